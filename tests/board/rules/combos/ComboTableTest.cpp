/*
 * Checks how a set of pieces is matched against the combo table and which piece a combo then
 * treats as its active one. Most tests build pieces that stand on no cell, so matching has nothing
 * but their ids and their order to go by. CombosDefinitions searches its rows and hands back a
 * ComboDefinition, which in turn picks the pieces it needs. The last test places pieces on the
 * board, because the active piece is found through the tapped coordinate.
 */
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/CombosLogicFactoryMap.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <optional>

namespace ComboTableTest {
namespace {

using namespace BoardEngine;

class ComboTable : public ::testing::Test {
protected:
    ComboTable() {
        for (const char* id : {"m", "b", "h", "p", "n"})
            builder.Add(id);
        board = BoardTest::MakeBoard(builder.Build(), 6, 1);
    }
    std::vector<IPiece*> Pieces(const std::string& ids) {
        std::vector<IPiece*> out;
        for (char c : ids)
            out.push_back(board->Pieces().CreatePieceWithNoPosition(std::string(1, c)));
        return out;
    }
    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
};

// The search order and the multiset matching, row by row, with the bomb-rocket rows on and off.
TEST_F(ComboTable, FindsTheFirstMatchingRowInTableOrder) {
    // Both expectations come from the same pieces. The rows differ only where a bomb and a single
    // rocket meet: "hb" is BombRocket in the separated table and BombRockets in the joined one.
    struct Case {
        const char* pieces;
        std::optional<ComboType> separated;
        std::optional<ComboType> joined;
    };
    // Surplus pieces do not prevent a match, so "nhnh" is still Rockets. In "pbh" the bomb and
    // rocket row wins over both propeller rows, which shows that the row order decides.
    const Case cases[] = {
        {"mm", ComboType::Magics, ComboType::Magics},
        {"bbh", ComboType::Bombs, ComboType::Bombs},
        {"hbh", ComboType::BombRockets, ComboType::BombRockets},
        {"hb", ComboType::BombRocket, ComboType::BombRockets},
        {"mbh", ComboType::MagicBombs, ComboType::MagicBombs},
        {"hm", ComboType::MagicRockets, ComboType::MagicRockets},
        {"mp", ComboType::PropellerMagic, ComboType::PropellerMagic},
        {"pbh", ComboType::BombRocket, ComboType::BombRockets},
        {"pb", ComboType::PropellerBomb, ComboType::PropellerBomb},
        {"hp", ComboType::PropellerRocket, ComboType::PropellerRocket},
        {"pp", ComboType::Propellers, ComboType::Propellers},
        {"hh", ComboType::Rockets, ComboType::Rockets},
        {"nhnh", ComboType::Rockets, ComboType::Rockets},
        {"h", std::nullopt, std::nullopt},
        {"nn", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    const CombosDefinitions separated(true);
    const CombosDefinitions joined(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        const auto pieces = Pieces(c.pieces);
        const IComboDefinition* a = separated.Find(pieces);
        const IComboDefinition* b = joined.Find(pieces);
        // A null result becomes nullopt, so "no row matches" is compared like any other expected
        // value.
        EXPECT_EQ(a ? std::optional(a->GetComboType()) : std::nullopt, c.separated);
        EXPECT_EQ(b ? std::optional(b->GetComboType()) : std::nullopt, c.joined);
    }
}

TEST_F(ComboTable, SelectRequiredConsumesEachIdOnceInWalkOrder) {
    const ComboDefinition bombRockets({"b", "h", "h"}, ComboType::BombRockets);
    const auto pieces = Pieces("hnbhhb");
    // The walk takes h at 0, b at 2 and h at 3. The n at 1 is not required, and h at 4 and b at 5
    // come after their ids are used up.
    const auto selected = bombRockets.SelectRequired(pieces);
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0], pieces[0]);
    EXPECT_EQ(selected[1], pieces[2]);
    EXPECT_EQ(selected[2], pieces[3]);
    // A short selection is returned as it is, so a caller needs Matches to learn whether the
    // requirement is met.
    EXPECT_EQ(bombRockets.SelectRequired(Pieces("hb")).size(), 2u) << "short of the requirement";
    EXPECT_FALSE(bombRockets.Matches(Pieces("hb")));
    EXPECT_TRUE(bombRockets.Contains(pieces[0]));
    EXPECT_FALSE(bombRockets.Contains(pieces[1]));
    EXPECT_FALSE(ComboDefinition({}, ComboType::Bombs).Matches(pieces))
        << "an empty requirement never matches";
}

TEST_F(ComboTable, MissingFactoryNamesTheComboType) {
    CombosLogicFactoryMap map;
    // The exception is caught by hand because its text is compared, not just its type.
    try {
        map.Get(ComboType::MagicBombs);
        FAIL() << "no exception";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No combo logic found for combo type 'MagicBombs'.");
    }
}

TEST_F(ComboTable, ActivePieceIsTheTappedOneWhenTheComboTakesIt) {
    IPiece* bomb1 = board->Pieces().CreatePieceAt("b", Coord(0, 0));
    IPiece* bomb2 = board->Pieces().CreatePieceAt("b", Coord(1, 0));
    IPiece* rocket = board->Pieces().CreatePieceAt("h", Coord(2, 0));
    const CombosDefinitions table(true);
    const std::vector<IPiece*> group{bomb1, bomb2, rocket};
    const IComboDefinition* bombs = table.Find(group);
    ASSERT_NE(bombs, nullptr);
    EXPECT_EQ(PowerComboSystem::GetActivePieceContainedInCombo(*board, Coord(1, 0), group, *bombs), bomb2);
    // The tapped rocket is no part of the Bombs row, so the choice falls back to bomb1, the first
    // piece of the group that is.
    EXPECT_EQ(PowerComboSystem::GetActivePieceContainedInCombo(*board, Coord(2, 0), group, *bombs), bomb1);
}

} // namespace
} // namespace ComboTableTest
