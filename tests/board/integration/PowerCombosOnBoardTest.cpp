#include "board/engine/formations/AttackFormations.h"
#include "board/rules/combos/BombComboSettings.h"
#include "tests/board/integration/PowerBoardFixture.h"

namespace PowerBoardIntegration {

namespace PowerCombosOnBoardTest {
namespace {

using Cells = std::set<std::pair<std::int32_t, std::int32_t>>;

class PowerCombosOnBoardTest : public ::testing::Test {
protected:
    PowerResources resources_;
};

constexpr std::int32_t kSize = 7; // the combo fixtures are 7x7

Cells Rows(std::initializer_list<std::int32_t> ys) {
    Cells cells;
    for (std::int32_t y : ys)
        for (std::int32_t x = 0; x < kSize; ++x)
            cells.emplace(x, y);
    return cells;
}
Cells Columns(std::initializer_list<std::int32_t> xs) {
    Cells cells;
    for (std::int32_t x : xs)
        for (std::int32_t y = 0; y < kSize; ++y)
            cells.emplace(x, y);
    return cells;
}
Cells Union(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Each combo row that has a logic on this board, fired by a tap on a small board: the table picks
// the combo, the logic's heads fly the lines the row gives, and the group leaves the board.
TEST_F(PowerCombosOnBoardTest, EachComboRowFiresItsLinesFromTheTappedCell) {
    struct Row {
        const char* fixture;
        Coord tap;
        ComboType type;
        Cells lines;
        bool verticalRockets = false;
    };
    const Row rows[] = {
        // Four heads from the tapped cell: its whole row and column.
        {"power_combo_rockets", Coord(3, 3), ComboType::Rockets, Union(Rows({3}), Columns({3}))},
        // A horizontal rocket with a bomb: three rows through the tapped cell and its neighbours.
        {"power_combo_bomb_rocket", Coord(4, 3), ComboType::BombRocket, Rows({2, 3, 4})},
        // The same with a vertical rocket: three columns instead.
        {"power_combo_bomb_rocket", Coord(4, 3), ComboType::BombRocket, Columns({3, 4, 5}), true},
        // Two rockets with a bomb: three rows and three columns, tapped on the bomb.
        {"power_combo_bomb_rockets", Coord(3, 3), ComboType::BombRockets,
         Union(Rows({2, 3, 4}), Columns({2, 3, 4}))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + (row.verticalRockets ? " vertical" : ""));
        PowerBoard b(row.fixture);
        ASSERT_TRUE(b.Ready());
        ASSERT_TRUE(b.Settle());
        if (row.verticalRockets)
            b.board->Pieces().IterateAllPieces([](IPiece* piece) {
                if (auto* line = piece->GetState<LineAttackFormation::State>())
                    line->SetDirection(LineAttackFormation::Direction::Vertical);
            });
        b.Tap(row.tap.x, row.tap.y);
        ASSERT_TRUE(b.Settle());
        EXPECT_EQ(b.comboTypes, std::vector<ComboType>{row.type});
        EXPECT_EQ(b.CellsHitByHeads(), row.lines);
        EXPECT_EQ(b.Count("h") + b.Count("b"), 0);
        ASSERT_FALSE(b.activations.empty());
        EXPECT_EQ(b.activations.back().origin, row.tap);
    }
}

// Two bombs blast the combo's own formation around the tapped bomb, not their own small one.
TEST_F(PowerCombosOnBoardTest, BombPairBlastsTheComboFormationAroundTheTappedBomb) {
    PowerBoard b("power_combo_bombs");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    const auto* settings = b.board->Setup().Get<BombComboSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->Formation().coords.empty());
    const Coord tap(4, 3);
    b.Tap(tap.x, tap.y);
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(b.comboTypes, std::vector<ComboType>{ComboType::Bombs});

    Cells expected;
    for (Coord offset : settings->Formation().coords) {
        const Coord c = tap + offset;
        if (c.x >= 0 && c.x < kSize && c.y >= 0 && c.y < kSize) expected.emplace(c.x, c.y);
    }
    EXPECT_EQ(b.CellsHitBy(false, "b"), expected);
    ASSERT_EQ(b.activations.size(), 1u);
    EXPECT_EQ(b.activations[0].pieceId, "b");
    EXPECT_EQ(b.activations[0].origin, tap);
    EXPECT_EQ(b.activations[0].expectedHits, static_cast<std::int32_t>(settings->Formation().coords.size()));
    EXPECT_EQ(b.Count("b"), 0);
}

// A magic with a bomb: the table's magic row is searched first, the magic takes the tapped cell and
// the bombs it shoots into the group's other cells and into its colour's pieces go off.
TEST_F(PowerCombosOnBoardTest, MagicWithBombFiresTheMagicRow) {
    PowerBoard b("power_combo_magic_bomb");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    b.Tap(4, 3); // on the bomb
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(b.comboTypes, std::vector<ComboType>{ComboType::MagicBombs});
    EXPECT_EQ(b.Count("m"), 0);
    EXPECT_EQ(b.Count("b"), 0);
    std::int32_t bombs = 0;
    for (const auto& a : b.activations)
        bombs += a.pieceId == "b" ? 1 : 0;
    EXPECT_GE(bombs, 1);
    b.board->Pieces().IterateAllPieces(
        [](IPiece* piece) { EXPECT_FALSE(piece->IsBusy()) << piece->Definition().Id(); });
}

// Same level, seed and taps twice: the same board on every tick, through merges, combos, blasts,
// refills and shuffles.
TEST_F(PowerCombosOnBoardTest, ComboHeavyLevelReplaysTickByTick) {
    const Coord taps[] = {Coord(1, 2), Coord(4, 0), Coord(4, 5), Coord(3, 3),
                          Coord(6, 3), Coord(2, 2), Coord(0, 0), Coord(5, 5)};
    auto play = [&taps](std::vector<ComboType>& combos, std::int32_t& activations) {
        PowerBoard b("power_replay", true);
        EXPECT_TRUE(b.Ready());
        if (!b.Ready()) return std::vector<std::uint64_t>{};
        EXPECT_TRUE(b.Settle());
        for (Coord tap : taps) {
            b.Tap(tap.x, tap.y);
            EXPECT_TRUE(b.Settle()) << tap.ToString();
        }
        combos = b.comboTypes;
        activations = static_cast<std::int32_t>(b.activations.size());
        return b.hashes;
    };
    std::vector<ComboType> firstCombos, secondCombos;
    std::int32_t firstActivations = 0, secondActivations = 0;
    const auto first = play(firstCombos, firstActivations);
    const auto second = play(secondCombos, secondActivations);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstCombos, secondCombos);
    EXPECT_EQ(firstActivations, secondActivations);
    // The taps do reach combos and power pieces, so the replay covers them.
    EXPECT_GE(firstCombos.size(), 2u);
    EXPECT_GE(firstActivations, 3);
}

} // namespace
} // namespace PowerCombosOnBoardTest

} // namespace PowerBoardIntegration
