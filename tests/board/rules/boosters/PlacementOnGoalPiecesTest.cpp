// Pre-level boosters on a board where every piece that may be replaced counts for a goal: the
// fixture pregame_all_goal_pieces is four columns of plain pieces of four colours, two bombs in its
// bottom row, and one goal of plain pieces of any colour (as a "clear 90 pieces" level has).

#include "BuildPaths.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/EngineBoard.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace PlacementOnGoalPiecesTest {

using namespace BoardEngine;

class PlacementOnGoalPieces : public ::testing::Test {
protected:
    PlacementOnGoalPieces() : previousRoot_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        level_ = LevelAsset("pregame_all_goal_pieces",
                            BoardTest::ReadFixture("levels/pregame_all_goal_pieces.json"))
                     .LevelData();
        board_ = BoardTest::LoadEngineBoard(*level_);
        if (board_) board_->Start();
    }
    ~PlacementOnGoalPieces() override {
        if (board_) board_->Destroy();
        board_.reset();
        Engine::Resources::SetRoot(previousRoot_);
    }

    // Runs the booster with the automatic placement a pre-level booster gets.
    void Place(const std::string& boosterId) {
        auto* boosters = board_->GetSystem<BoosterSystem>();
        ASSERT_NE(boosters, nullptr);
        Fibers::Fiber fiber(boosters->CheckAndRunBooster(boosterId, BoosterActivationResult::NoCell()),
                            Fibers::FiberBucket::Manual);
        for (int i = 0; i < 200 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            if (!fiber.IsTerminated()) board_->Tick();
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }

    std::map<std::string, int> Pieces() const {
        std::map<std::string, int> count;
        board_->Pieces().IterateAllPieces([&count](IPiece* piece) { ++count[piece->Definition().Id()]; });
        return count;
    }

    std::filesystem::path previousRoot_;
    std::shared_ptr<LevelData> level_;
    std::unique_ptr<GameBoard> board_;
};

TEST_F(PlacementOnGoalPieces, EachPowerPieceBoosterTakesAGoalPieceWhenNoOtherIsLeft) {
    ASSERT_NE(board_, nullptr);
    auto* goals = board_->GetSystem<IGoalsTracker>();
    ASSERT_NE(goals, nullptr);
    // The fault's condition: every plain piece counts for the goal.
    board_->Pieces().IterateAllPieces([goals](IPiece* piece) {
        if (piece->Definition().Id() == "n") EXPECT_TRUE(goals->HasActiveGoal(piece));
    });
    const int plain = Pieces()["n"];
    ASSERT_EQ(plain, 10);
    Place("BoosterBomb");
    Place("BoosterRocket");
    Place("BoosterMagic");
    const auto after = Pieces();
    EXPECT_EQ(after.at("b"), 3) << "the two bombs of the level stay and one is placed";
    EXPECT_EQ(after.count("h") ? after.at("h") : 0, 1);
    EXPECT_EQ(after.count("m") ? after.at("m") : 0, 1);
    EXPECT_EQ(after.at("n"), plain - 3) << "each took the place of one plain piece";
}

// Where every plain piece counts for a goal, a power piece brought in still takes a plain piece,
// never an element: spawners and endless collectors are never replaced (the forbidden list names
// their classes), and any other element only on a board without a plain piece. Before, a brought
// rocket stood in place of an owl nest, a flower bed or a soap bucket, and the owls, crates or
// bubbles the level asked for never came.
TEST(PlacementBesideElements, APowerPieceBroughtInTakesAPlainPieceNotAnElement) {
    struct Case {
        const char* id;
        const char* states;
    };
    for (const Case& c :
         {Case{"on", "[]"}, Case{"fbd", R"([{"_type_":"ColorableState","hp":1}])"}, Case{"Launcher", "[]"},
          Case{"lbd", "[]"}, Case{"BubbleDispenser", "[]"}, Case{"Bell", "[]"}, Case{"SoapBucket", "[]"},
          Case{"BubbleBlower", "[]"}, Case{"Box", "[]"}, Case{"Mailbox", "[]"}, Case{"csb", "[]"}}) {
        // One plain piece, the goal's, above five elements.
        ElementBoardTest::ElementBoard b({"nEE", "EEE"}, {{'n', {"n"}}, {'E', {c.id, c.states}}});
        ASSERT_TRUE(b.Ready()) << c.id;
        Fibers::Fiber fiber(b.board->GetSystem<BoosterSystem>()->CheckAndRunBooster(
                                "BoosterRocket", BoosterActivationResult::NoCell()),
                            Fibers::FiberBucket::Manual);
        for (int i = 0; i < 200 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            if (!fiber.IsTerminated()) b.board->Tick();
        }
        ASSERT_TRUE(fiber.IsTerminated()) << c.id;
        EXPECT_EQ(b.Count(c.id), 5) << c.id;
        EXPECT_EQ(b.IdAt(0, 1), "h") << c.id << ": the rocket stands where the plain piece stood";
    }
}

} // namespace PlacementOnGoalPiecesTest
