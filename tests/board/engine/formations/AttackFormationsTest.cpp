/*
 * Checks the coordinate offsets that the attack formations produce, relative to the attacked cell
 * at (0, 0), and the editor dimensions of the grid formations. Lists are compared as whole vectors
 * or by index, so a change of order fails as surely as a wrong offset. The square, neighbour and
 * custom formations are asked with no piece, while the line formation reads its direction from the
 * state of the piece passed in.
 */
#include "board/engine/formations/AttackFormations.h"

#include "tests/board/engine/clusters/ClusterFixture.h"

#include <gtest/gtest.h>

namespace AttackFormationsTest {
namespace {

using namespace BoardEngine;

TEST(AttackFormations, SquareAndNeighbourOffsetsInOrder) {
    SquareAttackFormation square;
    square.size = 0;
    EXPECT_EQ(square.GetFormation(nullptr), std::vector<Coord>{Coord(0, 0)});
    square.size = 1;
    // Size 1 spans -1 to 1 on both axes, giving 3 x 3 = 9 offsets, with x in the outer loop and y
    // in the inner.
    EXPECT_EQ(
        square.GetFormation(nullptr),
        (std::vector<Coord>{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(NeighbourAttackFormation().GetFormation(nullptr),
              (std::vector<Coord>{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
    CustomAttackFormation custom;
    EXPECT_TRUE(custom.GetFormation(nullptr).empty());
    custom.formation.coords = {{0, 0}, {2, 1}};
    auto copy = custom.GetFormation(nullptr);
    copy.clear();
    EXPECT_EQ(custom.Formation().Coords().size(), 2u) << "the caller's list is its own";
}

TEST(AttackFormations, LineFollowsThePiecesDirection) {
    ClusterTestSupport::ClusterBoard b({"."});
    IPiece* rocket = b.Put("h", Coord(0, 0), MatchColors::Red);
    auto* state = rocket->GetState<LineAttackFormation::State>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetDirection(), LineAttackFormation::Direction::Horizontal);
    const auto* line = rocket->Definition().GetComponent<LineAttackFormation>();
    auto horizontal = line->GetFormation(rocket);
    // The origin plus 19 cells each way: 1 + 2 * 19 = 39. Stopping here on a mismatch keeps the
    // indexing below in range.
    ASSERT_EQ(horizontal.size(), 39u);
    EXPECT_EQ(horizontal[1], Coord(1, 0));
    EXPECT_EQ(horizontal[2], Coord(-1, 0));
    int changes = 0;
    auto sub = state->Changed.Subscribe([&] { ++changes; });
    state->SetDirection(LineAttackFormation::Direction::Vertical);
    state->SetDirection(LineAttackFormation::Direction::Vertical);
    EXPECT_EQ(changes, 2) << "every assignment is announced";
    auto vertical = line->GetFormation(rocket);
    for (Coord c : vertical)
        EXPECT_EQ(c.x, 0);
    // Distance d sits at index 2d - 1 on the positive side and 2d on the negative, so d = 19 gives
    // 37 and 38.
    EXPECT_EQ(vertical[37], Coord(0, 19));
    EXPECT_EQ(vertical[38], Coord(0, -19));
}

TEST(AttackFormations, EditorBoundsFallBackToTheGridSize) {
    CoordFormation4x4 f;
    EXPECT_EQ(f.EditorWidth(), 4);
    // Zero height counts as unset and yields the grid's 4, while a width beyond the grid is kept.
    f.SetEditorBounds(7, 0);
    EXPECT_EQ(f.EditorWidth(), 7);
    EXPECT_EQ(f.EditorHeight(), 4);
    EXPECT_EQ(CoordFormation1x1().EditorWidth(), 1);
}

} // namespace
} // namespace AttackFormationsTest
