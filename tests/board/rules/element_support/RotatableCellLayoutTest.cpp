/*
 * Checks the footprint arithmetic of a layout state on its own, then the same state working on a
 * real 3 x 3 grid. The first part needs no board: size and rotation alone decide the covered
 * offsets and the direction. The later tests build a board around one block and follow how its
 * primary cell drives which cells hold it, including detaching, a footprint that does not fit,
 * copying, and the size used when no record is given.
 */
#include "board/rules/element_support/RotatableCellLayout.h"

#include "board/engine/grid/ICell.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace RotatableCellLayoutTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using Sollery::BoardEngine::RotatableCellLayoutState;
using Rotation = RotatableCellLayoutState::Rotation;

std::unique_ptr<RotatableCellLayoutState> Layout(Coord size, Rotation rotation) {
    auto state = std::make_unique<RotatableCellLayoutState>();
    state->Size = size;
    state->CurrentRotation = rotation;
    return state;
}

TEST(RotatableCellLayout, AQuarterTurnSwapsTheFootprintAndTheDirectionFollowsTheRotation) {
    struct Case {
        Coord size;
        Rotation rotation;
        std::vector<Coord> covered;
        Coord direction;
    };
    // The lists are compared in order, x in the outer loop and y in the inner one. A 1 x 3 facing
    // left becomes 3 x 1, so its offsets run along x: (0, 0), (1, 0), (2, 0).
    const Case cases[] = {
        {{1, 3}, Rotation::Up, {{0, 0}, {0, 1}, {0, 2}}, Coord::Up},
        {{1, 3}, Rotation::Down, {{0, 0}, {0, 1}, {0, 2}}, Coord::Down},
        {{1, 3}, Rotation::Left, {{0, 0}, {1, 0}, {2, 0}}, Coord::Left},
        {{1, 3}, Rotation::Right, {{0, 0}, {1, 0}, {2, 0}}, Coord::Right},
        {{2, 2}, Rotation::Left, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, Coord::Left},
        {{2, 2}, Rotation::Down, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, Coord::Down},
    };
    for (const Case& c : cases) {
        const auto state = Layout(c.size, c.rotation);
        SCOPED_TRACE(static_cast<int>(c.rotation));
        EXPECT_EQ(state->IterateCoords(), c.covered);
        EXPECT_EQ(state->CoordCount(), static_cast<std::int32_t>(c.covered.size()));
        EXPECT_EQ(state->GetDirectionCoord(), c.direction);
    }
    EXPECT_EQ(Layout({1, 3}, Rotation::Right)->CalculateSize(), Coord(3, 1));
    EXPECT_EQ(Layout({1, 3}, Rotation::Down)->CalculateSize(), Coord(1, 3));
    // A value outside the enum falls through to the zero direction.
    EXPECT_EQ(Layout({1, 1}, static_cast<Rotation>(7))->GetDirectionCoord(), Coord::Zero);
}

// A turned block of 1 x 3 facing left, lying over the middle row.
class Board : public ElementBoard {
public:
    // The default record's rotation 2 is read back as Left. Passing "[]" gives the piece no record
    // at all.
    explicit Board(
        const std::string& states = R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":3},"cr":2}])")
        : ElementBoard({"...", "R..", "..."}, {{'R', {"rtb", states}}}) {}
    IPiece* Block() const {
        for (IPiece* piece : board->Pieces().IteratePieces())
            if (piece->Definition().Id() == "rtb") return piece;
        return nullptr;
    }
};

TEST(RotatableCellLayout, AttachesThePieceToEveryCellOfTheTurnedFootprint) {
    Board b;
    ASSERT_TRUE(b.Ready());
    IPiece* block = b.Block();
    ASSERT_NE(block, nullptr);
    auto* state = block->GetState<RotatableCellLayoutState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Size, Coord(1, 3));
    EXPECT_EQ(state->CurrentRotation, Rotation::Left);
    for (std::int32_t x = 0; x < 3; ++x)
        EXPECT_EQ(b.At(x, 1), block) << x;
    EXPECT_EQ(b.At(0, 2), nullptr);
    // The primary cell is the lowest x of the turned footprint, the cell where R stands in the
    // picture.
    EXPECT_EQ(block->Cell(), b.board->Cells().Get(0, 1));

    int changes = 0;
    auto subscription = state->PrimaryCellChanged().Subscribe([&] { ++changes; });
    // Clearing the cell has to empty all three covered cells but raise the change event once, not
    // once per cell.
    block->SetCell(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(state->occupiedCells.empty());
    for (std::int32_t x = 0; x < 3; ++x)
        EXPECT_EQ(b.At(x, 1), nullptr) << x;

    // A footprint reaching out of the grid attaches nowhere, and still tells.
    state->SetPrimaryCell(b.board->Cells().Get(1, 2));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(state->GetPrimaryCell(), nullptr);
    EXPECT_EQ(b.At(1, 2), nullptr);
}

TEST(RotatableCellLayout, ACopyIsDetachedAndComparesEqualToItsSource) {
    Board b;
    ASSERT_TRUE(b.Ready());
    const auto* state = b.Block()->GetState<RotatableCellLayoutState>();
    const auto copy = state->CreateCopy();
    const auto* typed = dynamic_cast<const RotatableCellLayoutState*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->occupiedCells.empty());
    EXPECT_TRUE(state->CompareValues(copy.get()));
    // The sizes are equal here, so the difference in rotation alone must make the comparison fail.
    EXPECT_FALSE(Layout({1, 3}, Rotation::Up)->CompareValues(copy.get()));
}

TEST(RotatableCellLayout, WithoutARecordThePieceTakesTheDefinitionsSizeFacingUp) {
    Board b("[]");
    ASSERT_TRUE(b.Ready());
    IPiece* block = b.Block();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetState<RotatableCellLayoutState>()->Size, Coord(1, 2));
    EXPECT_EQ(b.At(0, 1), block);
    EXPECT_EQ(b.At(0, 2), block);
    EXPECT_EQ(b.At(1, 1), nullptr);
}

} // namespace
} // namespace RotatableCellLayoutTest
