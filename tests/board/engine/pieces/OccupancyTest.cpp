/*
 * Checks which cells a piece covers and which object answers for them: a state that carries cells,
 * or the piece's own single cell. The fixture defines a rectangle, a fixed list of offsets, a
 * shape with selectable sizes and a plain piece on an 8 by 8 board. The tests place and move
 * these, then read the result from both sides, the piece's cell and occupancy and the piece found
 * in a cell. The later tests add states by hand while a piece is being made, across many state
 * classes, to check that the choice of occupancy holds.
 */
#include "board/engine/grid/ICells.h"
#include "board/engine/grid/PieceBounds.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

namespace OccupancyTest {

namespace {

using namespace BoardEngine;

// Turns the occupancy's relative offsets into board coordinates by adding the primary cell's
// position. The piece must be on a cell, since that cell is read without a check. The order of the
// offsets is kept, as a test relies on it.
std::vector<Coord> Covered(IPiece* piece) {
    std::vector<Coord> result;
    const Coord origin = piece->Cell()->coord();
    for (Coord offset : piece->CellOccupancy()->IterateCoords())
        result.push_back(origin + offset);
    return result;
}

class OccupancyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto rect = std::make_shared<RectangularMultiCellLayout>();
        // Negative on purpose: the shape uses the absolute size, so this is 2 wide.
        rect->width = -2;
        rect->height = 3;
        builder.Add("Rect", 1, 0).AddComponent(rect);
        auto fixed = std::make_shared<StaticMultiCellLayout>();
        // The order matters: the first offset, not (0, 0), decides the primary cell.
        fixed->coords = {{1, 0}, {0, 0}};
        builder.Add("Static", 1, 0).AddComponent(fixed);
        auto dynamic = std::make_shared<DynamicMultiCellLayout>();
        dynamic->multiCellSizeDatas = {{"large", 3, 2}, {"small", 1, 1}};
        builder.Add("Dynamic", 1, 0).AddComponent(dynamic);
        builder.Add("Single", 1, 0);
        board = BoardTest::MakeBoard(builder.Build(), 8, 8);
    }
    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
};

TEST_F(OccupancyTest, RectangleCoversColumnsThenRowsAndAbsoluteSizes) {
    BoardTest::DisabledSet disabled;
    // Lies inside the rectangle placed below, which spans x 4 to 5 and y 5 to 7.
    disabled.disabled = {Coord(5, 6)};
    board->Cells().RegisterDisabledCellPredicate(&disabled);
    IPiece* piece = board->Pieces().CreatePieceAt("Rect", Coord(4, 5));
    // Runs through y within one x before moving to the next x.
    EXPECT_EQ(Covered(piece), (std::vector<Coord>{{4, 5}, {4, 6}, {4, 7}, {5, 5}, {5, 6}, {5, 7}}));
    EXPECT_EQ(piece->Cell()->coord(), Coord(4, 5));
    EXPECT_EQ(board->Cells().Get(Coord(5, 6), CellsFilter::AllCells)->GetPiece(),
              piece); // disabled cells are covered
    EXPECT_EQ(piece->CellOccupancy()->CalculateSize(), Coord(2, 3));
}

TEST_F(OccupancyTest, ShapePastTheEdgeIsPlacedNowhere) {
    int changed = 0;
    // Being 2 wide, the shape would need x = 8, one past the last column. The piece is still made,
    // but without a cell.
    IPiece* piece = board->Pieces().CreatePieceAt("Rect", Coord(7, 0), [&](IPiece*) {});
    ASSERT_NE(piece, nullptr);
    auto sub = piece->CellOccupancy()->PrimaryCellChanged().Subscribe([&] { ++changed; });
    EXPECT_EQ(piece->Cell(), nullptr);
    // Fails on both axes from (7, 7). The change signal is raised once all the same, although the
    // cell was null before and stays null.
    piece->SetCell(board->Cells().Get(Coord(7, 7)));
    EXPECT_EQ(piece->Cell(), nullptr);
    EXPECT_EQ(changed, 1);
    // No part of the shape may be left behind, not even on the one cell that was on the board.
    EXPECT_EQ(board->Cells().Get(Coord(7, 7))->GetPiece(), nullptr);
}

TEST_F(OccupancyTest, StaticShapeStartsAtItsFirstOffset) {
    IPiece* piece = board->Pieces().CreatePieceAt("Static", Coord(3, 3));
    // Placed at (3, 3), plus the first offset (1, 0), gives (4, 3).
    EXPECT_EQ(piece->Cell()->coord(), Coord(4, 3));
    StaticMultiCellState negative;
    negative.coords = {{0, 0}, {-1, 0}};
    // The offset at -1 does not widen the size, which stays one column although two are named.
    EXPECT_EQ(negative.CalculateSize(), Coord(1, 1));
}

TEST_F(OccupancyTest, DynamicShapeFollowsItsSizeAndBoundsAreNeverCached) {
    IPiece* piece = board->Pieces().CreatePieceAt("Dynamic", Coord(4, 1));
    PieceBoundsUtility bounds;
    // Index 0 is the 3 by 2 size: from (4, 1) it reaches x = 4 + 3 - 1 = 6 and y = 1 + 2 - 1 = 2.
    const PieceBounds large = bounds.CalculateBoundsFromDynamicMultiCellPiece(piece);
    EXPECT_EQ(large.ToString(), "Size: 4, MinX: 4, MaxX: 6, MinY: 1, MaxY: 2");

    auto* state = piece->GetState<DynamicMultiCellState>();
    auto copy = std::static_pointer_cast<DynamicMultiCellState>(state->CreateCopy());
    EXPECT_EQ(copy->SizeDataIndex, 0);
    // A copy takes over the chosen size but not the cell, so it does not claim a place the
    // original holds.
    EXPECT_EQ(copy->GetPrimaryCell(), nullptr);

    // The new size takes effect on the board with the SetCell that follows, which also has to free
    // the cells covered at the old size, such as (5, 1).
    state->SizeDataIndex = 1;
    piece->SetCell(board->Cells().Get(Coord(0, 0)));
    EXPECT_EQ(bounds.CalculateBoundsFromDynamicMultiCellPiece(piece).ToString(),
              "Size: 1, MinX: 0, MaxX: 0, MinY: 0, MaxY: 0");
    EXPECT_EQ(board->Cells().Get(Coord(5, 1))->GetPiece(), nullptr);

    state->SizeDataIndex = 99; // outside input naming no size: treated as one cell
    EXPECT_EQ(state->CalculateSize(), Coord(1, 1));

    IPiece* single = board->Pieces().CreatePieceAt("Single", Coord(7, 7));
    // Without a dynamic state the bounds describe one cell at the origin, hence MaxX 0 for a piece
    // standing at (7, 7).
    EXPECT_EQ(bounds.CalculateBoundsFromDynamicMultiCellPiece(single).Size(), 1);
    EXPECT_EQ(bounds.CalculateBoundsFromDynamicMultiCellPiece(single).MaxX(), 0);
}

TEST_F(OccupancyTest, SingleCellReattachesOnTheSameCell) {
    IPiece* piece = board->Pieces().CreatePieceAt("Single", Coord(2, 2));
    int attached = 0, detached = 0, changed = 0;
    ICell* cell = piece->Cell();
    auto a = cell->PieceAttachedToCell().Subscribe([&](IPiece*) { ++attached; });
    auto d = cell->PieceDetachedFromCell().Subscribe([&](IPiece*) { ++detached; });
    auto c = piece->CellOccupancy()->PrimaryCellChanged().Subscribe([&] { ++changed; });
    // Setting the cell a piece already has is not skipped: it detaches, attaches and reports a
    // change, once each.
    piece->SetCell(cell);
    EXPECT_EQ(std::tie(attached, detached, changed), std::make_tuple(1, 1, 1));
    EXPECT_EQ(cell->GetTopPiece(), piece);
    EXPECT_FALSE(cell->HasPieceAboveMainLayer());
}

// A state class per N that is plain, and one that carries the piece's cells.
template <int N> class PlainState final : public RuntimeState {
public:
    std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<PlainState>(); }
    // Inside the template the bare name means this very N, so states of different numbers are
    // unequal.
    bool CompareValues(const IRuntimeState* other) const override {
        return dynamic_cast<const PlainState*>(other) != nullptr;
    }
};
template <int N> class CarrierState final : public MultiCellStateBase {
public:
    std::vector<Coord> IterateCoords() const override { return {Coord::Zero}; }
    Coord CalculateSize() const override { return {1, 1}; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<CarrierState>(); }
    bool CompareValues(const IRuntimeState* other) const override {
        return dynamic_cast<const CarrierState*>(other) != nullptr;
    }
};

// The piece's occupancy is its first state that carries cells, else its own single cell, however
// many state classes the thread has seen (more than it remembers), asked afresh or from memory.
void ExpectOccupancy(IPieces& pieces, const std::vector<std::shared_ptr<IRuntimeState>>& states,
                     int carrier) {
    std::vector<IRuntimeState*> added;
    // The callback runs while the piece is being made, so the states are in place before the
    // occupancy is first asked for below.
    IPiece* piece = pieces.CreatePieceWithNoPosition("Single", [&](IPiece* made) {
        for (const auto& state : states)
            added.push_back(made->States().AddState(state));
    });
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->CellOccupancy(), nullptr);
    // A negative index means that no added state carries cells. The piece's own occupancy is not a
    // runtime state, so the cast must give null.
    if (carrier < 0)
        EXPECT_EQ(dynamic_cast<IRuntimeState*>(piece->CellOccupancy()), nullptr)
            << "a plain state took the cells";
    else
        EXPECT_EQ(piece->CellOccupancy(),
                  dynamic_cast<ICellOccupancy*>(added[static_cast<std::size_t>(carrier)]));
}

// Runs the checks for each number in the sequence. The number travels as the type of an
// integral_constant, so that the lambda can use it as a template argument and create separate
// state classes for it.
template <int... N> void ExpectOccupancyForEach(IPieces& pieces, std::integer_sequence<int, N...>) {
    const auto one = [&pieces]<int M>(std::integral_constant<int, M>) {
        const auto plain = [] { return std::make_shared<PlainState<M>>(); };
        const auto carrier = [] { return std::make_shared<CarrierState<M>>(); };
        ExpectOccupancy(pieces, {plain()}, -1);
        // Limits the mixed cases to part of the numbers: 0, 1, 3, 6 and 8 go on, while 2, 4 and 5
        // stop after the plain check.
        if (M % 3 != 0 && M % 7 != 1) return;
        ExpectOccupancy(pieces, {plain(), carrier()}, 1);
        ExpectOccupancy(pieces, {carrier(), plain()}, 0);
        // With two carriers the earlier one wins. The second uses -1, which is outside the tested
        // sequence, so it is a different class from the first.
        ExpectOccupancy(pieces, {plain(), carrier(), std::make_shared<CarrierState<-1>>()}, 1);
    };
    // The second round meets classes that were already seen in the first, after all the others
    // have passed in between.
    for (int round = 0; round < 2; ++round)
        (one(std::integral_constant<int, N>{}), ...);
}

TEST_F(OccupancyTest, CellsGoToTheFirstStateThatCarriesThemAcrossManyStateClasses) {
    ExpectOccupancyForEach(board->Pieces(), std::make_integer_sequence<int, 160>{});
}

// A piece's cell comes from whichever occupancy it has: none while it is being made, its own single
// cell (moved by the piece or straight through the occupancy), or a state that carries its cells,
// also when its own single cell was made first.
TEST_F(OccupancyTest, CellFollowsWhicheverOccupancyThePieceHas) {
    auto at = [&](int x, int y) { return board->Cells().Get(Coord(x, y)); };
    bool madeHeard = false;
    IPiece* single = board->Pieces().CreatePieceAt("Single", Coord(1, 1), [&](IPiece* made) {
        madeHeard = true;
        // The position given to CreatePieceAt is applied after this callback, so neither an
        // occupancy nor a cell exists yet.
        EXPECT_EQ(made->CellOccupancy(), nullptr);
        EXPECT_EQ(made->Cell(), nullptr);
    });
    ASSERT_TRUE(madeHeard);
    EXPECT_EQ(single->Cell(), at(1, 1));
    single->SetCell(at(2, 2));
    EXPECT_EQ(single->Cell(), at(2, 2));
    // Goes past the piece, so its Cell() must not answer from a value remembered at the last
    // SetCell.
    single->CellOccupancy()->SetPrimaryCell(at(3, 3));
    EXPECT_EQ(single->Cell(), at(3, 3));
    single->SetCell(nullptr);
    EXPECT_EQ(single->Cell(), nullptr);

    auto carrier = std::make_shared<CarrierState<0>>();
    IPiece* switched = board->Pieces().CreatePieceWithNoPosition("Single", [&](IPiece* made) {
        made->SetCell(at(4, 4)); // makes its own single cell
        EXPECT_EQ(made->Cell(), at(4, 4));
        // Leaves the cell again before the carrier is added, so the piece holds no place when its
        // occupancy changes hands.
        made->SetCell(nullptr);
        made->States().AddState(carrier);
    });
    // The cast selects the ICellOccupancy part of the state, the same view of the object that the
    // piece returns.
    ASSERT_EQ(switched->CellOccupancy(), static_cast<ICellOccupancy*>(carrier.get()));
    EXPECT_EQ(switched->Cell(), nullptr);
    switched->SetCell(at(5, 5));
    EXPECT_EQ(switched->Cell(), at(5, 5));
    // The link must hold from the cell's side too, through the occupancy that replaced the first
    // one.
    EXPECT_EQ(at(5, 5)->GetPiece(), switched);
}

} // namespace

} // namespace OccupancyTest
