/*
 * Drives LevelUnboxingSystem, which leads the player through scripted opening moves by limiting
 * the cells that may be tapped. Loading a level hands the first move's mask to the input as its
 * white list, each move made advances to the next mask, and the list is removed after the last
 * one. Registered blockers suspend this without losing the position. A recording input stands in
 * for the real one and counts how often the list is set, so that tests can tell "unchanged" from
 * "set again to the same value". The last test covers the level intro trigger and its content
 * record.
 */
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelIntroPieceTrigger.h"
#include "board/engine/level_data/LevelUnboxingSystem.h"
#include "board/engine/pieces/IPieces.h"
#include "tests/board/engine/tutorials/TutorialTestBoardParts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace LevelUnboxingTest {

using namespace BoardEngine;
using TutorialTestSupport::RecordingInput;

// Takes the members of "sd" as raw text and returns null when the codec refuses them. There is no
// "b" record, which the codec accepts because only the validator asks for it.
std::shared_ptr<LevelData> Level(const std::string& unboxing) {
    return BoardDataCodec::DecodeLevelData(R"({"sd":{)" + unboxing + R"(},"bd":{"width":8,"height":8}})");
}

const char* kTwoMoves =
    R"("Unboxing":{"_type_":"Unboxing","um":[{"inp":[{"x":3,"y":4}]},{"inp":[{"x":5,"y":5},{"x":5,"y":6}]}]})";

// Adds nothing to the interface, since the system tells blockers apart by address.
class Blocker final : public IUnboxingBlocker {};

// The order of the members matters: system works on input, so input has to be built first and
// destroyed last. The level is kept here because the white list points into its data. It must not
// be null, as the constructor dereferences it.
struct Unboxing {
    explicit Unboxing(std::shared_ptr<LevelData> data) : level(std::move(data)), system(input) {
        system.LoadLevelData(*level);
    }
    std::shared_ptr<LevelData> level;
    RecordingInput input;
    LevelUnboxingSystem system;
};

TEST(LevelUnboxingTest, LevelWithoutUnboxingIsCompleteAndLeavesTheWhiteListAlone) {
    Unboxing u(Level(""));
    EXPECT_TRUE(u.system.IsUnboxingComplete());
    EXPECT_EQ(u.system.MovesLeft(), 0);
    EXPECT_EQ(u.system.MaxMoves(), 0);
    EXPECT_EQ(u.system.CurrentMoveData(), nullptr);
    u.input.MakeMove({1, 1});
    // Zero calls means the list was not even cleared, so a white list set by someone else would
    // survive loading such a level.
    EXPECT_EQ(u.input.whiteListSets, 0);
}

TEST(LevelUnboxingTest, ScriptedMovesNarrowTheTappableCellsOneMoveAfterTheOther) {
    Unboxing u(Level(kTwoMoves));
    const auto* data = u.level->FindUnboxingData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->UnboxingMoves.size(), 2u);
    EXPECT_EQ(u.system.MovesLeft(), 2);
    // The level's own list, not a copy.
    EXPECT_EQ(u.input.whiteList.get(), &data->UnboxingMoves[0]->InputMask);
    EXPECT_TRUE(u.input.IsWhiteListed({3, 4}));
    EXPECT_FALSE(u.input.IsWhiteListed({5, 5}));

    u.input.MakeMove({3, 4});
    EXPECT_EQ(u.system.MovesLeft(), 1);
    EXPECT_EQ(u.system.CurrentMoveData(), data->UnboxingMoves[1].get());
    EXPECT_FALSE(u.input.IsWhiteListed({3, 4}));
    EXPECT_TRUE(u.input.IsWhiteListed({5, 6}));

    u.input.MakeMove({5, 6});
    EXPECT_EQ(u.system.MovesLeft(), 0);
    EXPECT_TRUE(u.system.IsUnboxingComplete());
    // A null list lifts the restriction. It is not an empty mask, though both let every cell
    // through.
    EXPECT_EQ(u.input.whiteList, nullptr);
    const int sets = u.input.whiteListSets;
    // Moves after the end neither push the counter below zero nor touch the white list again.
    u.input.MakeMove({0, 0});
    EXPECT_EQ(u.system.MovesLeft(), 0);
    EXPECT_EQ(u.input.whiteListSets, sets);
}

TEST(LevelUnboxingTest, EmptyMaskAllowsEveryCellAndStillCounts) {
    Unboxing u(Level(R"("Unboxing":{"_type_":"Unboxing","um":[{"inp":[]},{"inp":[{"x":1,"y":1}]}]})"));
    // An empty mask means no limit, not that nothing may be tapped. The move still uses up one
    // step, after which only (1, 1) is open and (7, 7) is closed.
    EXPECT_TRUE(u.input.IsWhiteListed({7, 7}));
    u.input.MakeMove({7, 7});
    EXPECT_EQ(u.system.MovesLeft(), 1);
    EXPECT_FALSE(u.input.IsWhiteListed({7, 7}));
}

TEST(LevelUnboxingTest, BlockerSuspendsTheScriptAndRestoresTheCurrentMask) {
    Unboxing u(Level(kTwoMoves));
    Blocker blocker, stranger;
    u.system.RegisterUnboxingBlocker(&blocker);
    EXPECT_TRUE(u.system.HasUnboxingBlockers());
    EXPECT_EQ(u.input.whiteList, nullptr);
    // Moves made while a blocker is registered are free: after two of them both scripted moves are
    // still left.
    u.input.MakeMove({0, 0});
    u.input.MakeMove({1, 0});
    EXPECT_EQ(u.system.MovesLeft(), 2);

    const int sets = u.input.whiteListSets;
    // Removing a blocker that was never registered must do nothing. The unchanged call count shows
    // that the mask is not set again by mistake.
    u.system.UnregisterUnboxingBlocker(&stranger);
    EXPECT_EQ(u.input.whiteListSets, sets);
    u.system.UnregisterUnboxingBlocker(&blocker);
    EXPECT_FALSE(u.system.HasUnboxingBlockers());
    // The list returns to the mask of the move that was current when the block began, here still
    // the first.
    EXPECT_EQ(u.input.whiteList.get(), &u.level->FindUnboxingData()->UnboxingMoves[0]->InputMask);

    // A blocker present at load keeps the white list untouched.
    RecordingInput other;
    LevelUnboxingSystem blockedAtLoad(other);
    blockedAtLoad.RegisterUnboxingBlocker(&blocker);
    blockedAtLoad.LoadLevelData(*u.level);
    EXPECT_EQ(other.whiteList, nullptr);
    // The script is loaded although no mask is applied, so it can start once the blocker goes.
    EXPECT_EQ(blockedAtLoad.MovesLeft(), 2);
}

TEST(LevelUnboxingTest, RecordRoundTripsAndBadFormsRefuseTheLevel) {
    auto level = Level(R"("Unboxing":{"_type_":"Unboxing","um":[null,{"inp":[{"x":2,"y":3}]}]})");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->FindUnboxingData()->UnboxingMoves.size(), 2u); // a null move still counts
    auto again = BoardDataCodec::DecodeLevelData(BoardDataCodec::EncodeLevelData(*level));
    ASSERT_NE(again, nullptr);
    const auto& moves = again->FindUnboxingData()->UnboxingMoves;
    ASSERT_EQ(moves.size(), 2u);
    // The null move comes back as a real entry with an empty mask. The list keeps its length, so
    // later moves stay at their positions.
    EXPECT_TRUE(moves[0]->InputMask.empty());
    EXPECT_EQ(moves[1]->InputMask, (std::vector<Coord>{{2, 3}}));

    TestSupport::LogCapture log;
    // The faults sit at three depths: the list itself, an element of it, and a coordinate inside a
    // mask. Each refuses the whole level, while a null element is accepted.
    for (const char* bad :
         {R"("Unboxing":{"_type_":"Unboxing","um":7})", R"("Unboxing":{"_type_":"Unboxing","um":[5]})",
          R"("Unboxing":{"_type_":"Unboxing","um":[{"inp":[{"x":"far"}]}]})"})
        EXPECT_EQ(Level(bad), nullptr) << bad;
}

TEST(LevelIntroTest, TriggerAppendsTheDynamicSuffixForEveryPieceOfTheType) {
    BoardTest::DefinitionsBuilder defs;
    auto trigger = std::make_shared<LevelIntroPieceTrigger>();
    defs.Add("Owl").AddComponent(trigger);
    auto board = BoardTest::MakeBoard(defs.Build(), 2, 1);
    IPiece* first = board->Pieces().CreatePieceAt("Owl", {0, 0});
    IPiece* second = board->Pieces().CreatePieceAt("Owl", {1, 0});
    std::vector<std::string> heard;
    // The component belongs to the definition, which both owls share. A listener added through the
    // first piece therefore hears a trigger fired through the second.
    auto sub = first->Definition().GetComponent<LevelIntroPieceTrigger>()->OnTriggered().Subscribe(
        [&](const std::string& id) { heard.push_back(id); });
    second->Definition().GetComponent<LevelIntroPieceTrigger>()->Trigger("Chick");
    EXPECT_EQ(heard, (std::vector<std::string>{"Chick_Dynamic"}));

    // Lists given as nullopt read back as empty vectors, so callers need no separate test for a
    // missing list.
    LevelIntroContent content(std::nullopt, std::vector<std::string>{"CTBG"}, std::nullopt, true);
    EXPECT_TRUE(content.PieceIds().empty());
    EXPECT_EQ(content.CellTraitIds(), (std::vector<std::string>{"CTBG"}));
    EXPECT_TRUE(content.SpecialSystemIds().empty());
    EXPECT_TRUE(content.HasScriptedFirstLevelTutorial());
}

} // namespace LevelUnboxingTest
