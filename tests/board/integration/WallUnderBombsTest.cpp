#include "board/engine/pieces/Health.h"
#include "tests/board/integration/PowerBoardFixture.h"

namespace PowerBoardIntegration {

namespace WallUnderBombsTest {
namespace {

class WallUnderBombsTest : public ::testing::Test {
protected:
    PowerResources resources_;
};

struct Case {
    const char* fixture;
    std::int32_t blasts; // activations announced
    std::int32_t combos;
    std::int32_t wallHits;
};

// Every fixture taps the bomb at (2, 2), beside the wall's left side.
const Case kCases[] = {
    {"wall_bomb_one", 1, 0, 1},
    {"wall_bomb_pair", 1, 1, 1},  // with a bomb at (2, 1): the pair merges into one bigger blast
    {"wall_bomb_chain", 2, 0, 2}, // with a bomb at (2, 0), in the blast but not beside the tapped one
    // With a second pair at (5, 1) and (5, 2): the combo reaches it, and its bombs go off one by one.
    {"wall_bomb_pairs", 3, 1, 3},
};

// The 2x2 wall on cells (3..4, 1..2) with 4 hit points takes one hit from each blast that reaches
// it, however many of its cells the blast covers. Bombs side by side tapped together merge into
// one bigger blast, so they count once; a bomb that another bomb's blast sets off blasts on its own
// and counts again.
TEST_F(WallUnderBombsTest, TheWallTakesOneHitPerBlast) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        PowerBoard b(c.fixture);
        ASSERT_TRUE(b.Ready());
        ASSERT_TRUE(b.Settle());
        IPiece* wall = b.MainPieceAt(3, 1);
        ASSERT_NE(wall, nullptr);
        ASSERT_EQ(wall->Definition().Id(), "Wall");
        for (const Coord at : {Coord(4, 1), Coord(3, 2), Coord(4, 2)})
            ASSERT_EQ(b.MainPieceAt(at.x, at.y), wall) << at.ToString();
        auto* attacks = b.board->GetSystem<AttackSystem>();
        std::int32_t hits = 0;
        const auto counted =
            attacks->PieceWasHit().Subscribe([&](const HitInfo& hit) { hits += hit.piece == wall; });

        b.Tap(2, 2);
        ASSERT_TRUE(b.Settle());
        EXPECT_EQ(static_cast<std::int32_t>(b.activations.size()), c.blasts);
        EXPECT_EQ(static_cast<std::int32_t>(b.comboTypes.size()), c.combos);
        EXPECT_EQ(b.Count("b"), 0);
        EXPECT_EQ(hits, c.wallHits);
        ASSERT_EQ(b.Count("Wall"), 1);
        EXPECT_EQ(wall->GetState<HealthState>()->HitPoints(), 4 - c.wallHits);
    }
}

} // namespace
} // namespace WallUnderBombsTest

} // namespace PowerBoardIntegration
