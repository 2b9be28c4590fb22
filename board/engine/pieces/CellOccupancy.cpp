/*
 * Keeps pieces and the cells they stand in pointing at each other, for pieces of one cell and of
 * several. Setting a primary cell first releases the old cells, then attaches the new ones, and
 * raises the change signal last, so listeners see the finished placement. Multi-cell states get
 * their footprint from offsets added to the primary cell and record the result in occupiedCells,
 * which the containment tests, comparisons and centroid read. The rest copies and compares these
 * states and works out their sizes.
 */
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/MultiCellStates.h"

#include <algorithm>

namespace BoardEngine {

void SingleCellOccupancy::SetPrimaryCell(ICell* value) {
    // The old cell must be released before cell_ is overwritten, as nothing else here remembers
    // it. Null takes the piece off the grid.
    if (cell_ != nullptr) cell_->Detach(piece_);
    cell_ = value;
    if (value != nullptr) value->Attach(piece_);
    // Every move of every piece comes here, and few pieces have anyone listening: no raise then.
    if (primaryCellChanged_.Count() != 0) primaryCellChanged_.Raise();
}

void MultiCellStateBase::SetPrimaryCell(ICell* value) {
    Detach();
    if (value != nullptr) Attach(value->coord());
    if (primaryCellChanged_.Count() != 0) primaryCellChanged_.Raise();
}

// Expects Detach to have run, since it appends to occupiedCells. Cells are gathered before any is
// touched, so if one offset finds no cell the piece is attached nowhere, rather than to part of
// its footprint. The old cells are already released by then, and the signal is still raised.
void MultiCellStateBase::Attach(Coord at) {
    ICells& cells = Piece->GameBoard().Cells();
    std::vector<ICell*> gathered;
    for (Coord offset : IterateCoords()) {
        ICell* cell = cells.Get(at + offset, CellsFilter::AllCells);
        if (cell == nullptr) return; // all or nothing
        gathered.push_back(cell);
    }
    for (ICell* cell : gathered) {
        cell->Attach(Piece);
        occupiedCells.push_back(cell);
    }
}

void MultiCellStateBase::Detach() {
    for (ICell* cell : occupiedCells)
        cell->Detach(Piece);
    // Emptying the list makes a second Detach harmless and leaves Attach a clean start.
    occupiedCells.clear();
}

bool MultiCellStateBase::IsOccupyingCell(const ICell* cell) const {
    return std::find(occupiedCells.begin(), occupiedCells.end(), cell) != occupiedCells.end();
}

// Order does not matter, and a state that occupies no cells is covered by any other.
bool MultiCellStateBase::OccupiesAllOf(const MultiCellStateBase& other) const {
    return std::all_of(other.occupiedCells.begin(), other.occupiedCells.end(),
                       [&](ICell* c) { return IsOccupyingCell(c); });
}

// Goes column by column: size (2, 2) gives (0, 0), (0, 1), (1, 0), (1, 1). A zero or negative side
// gives an empty list.
std::vector<Coord> RectangleCoords(Coord size) {
    std::vector<Coord> coords;
    for (std::int32_t x = 0; x < size.x; ++x)
        for (std::int32_t y = 0; y < size.y; ++y)
            coords.emplace_back(x, y);
    return coords;
}

std::shared_ptr<IRuntimeState> RectangularMultiCellState::CreateCopy() const {
    auto copy = std::make_shared<RectangularMultiCellState>();
    copy->size_ = size_;
    // Only the list of pointers is copied; no cell is told about the copy.
    copy->occupiedCells = occupiedCells;
    return copy;
}

bool RectangularMultiCellState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const RectangularMultiCellState*>(other);
    // The cell lists must match in order as well as in content.
    return o != nullptr && o->size_ == size_ && o->occupiedCells == occupiedCells;
}

// Offsets count from 0, hence the added 1: offsets (0, 0) and (2, 1) give size (3, 2). Negative
// offsets do not enlarge the result, and no offsets at all give (1, 1).
Coord StaticMultiCellState::CalculateSize() const {
    std::int32_t maxX = 0, maxY = 0;
    for (Coord c : coords) {
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    return Coord(maxX + 1, maxY + 1);
}

// Averages the board coordinates of the occupied cells, not the offsets: cells (1, 1) and (2, 1)
// give (1.5, 1). The early return avoids dividing by zero while the piece stands nowhere.
Engine::Vector2 StaticMultiCellState::CalculateCentroid() const {
    if (occupiedCells.empty()) return Engine::Vector2(0, 0);
    float x = 0, y = 0;
    for (ICell* cell : occupiedCells) {
        x += static_cast<float>(cell->coord().x);
        y += static_cast<float>(cell->coord().y);
    }
    const auto n = static_cast<float>(occupiedCells.size());
    return Engine::Vector2(x / n, y / n);
}

std::shared_ptr<IRuntimeState> StaticMultiCellState::CreateCopy() const {
    auto copy = std::make_shared<StaticMultiCellState>();
    copy->coords = coords;
    copy->occupiedCells = occupiedCells;
    return copy;
}

bool StaticMultiCellState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const StaticMultiCellState*>(other);
    if (o == nullptr || !OccupiesAllOf(*o)) return false;
    return std::all_of(o->coords.begin(), o->coords.end(),
                       [&](Coord c) { return std::find(coords.begin(), coords.end(), c) != coords.end(); });
}

// Returns a reference either into the layout component or to the static one-cell size, so the
// caller gets a valid size even before the state belongs to a piece.
const MultiCellSizeData& DynamicMultiCellState::GetCurrentSizeData() const {
    static const MultiCellSizeData oneCell{"", 1, 1};
    const auto* layout = Piece ? Piece->Definition().GetComponent<DynamicMultiCellLayout>() : nullptr;
    if (layout == nullptr || SizeDataIndex < 0 ||
        static_cast<std::size_t>(SizeDataIndex) >= layout->MultiCellSizeDatas().size())
        return oneCell; // an index from outside input that names no size
    return layout->MultiCellSizeDatas()[static_cast<std::size_t>(SizeDataIndex)];
}

std::shared_ptr<IRuntimeState> DynamicMultiCellState::CreateCopy() const {
    auto copy = std::make_shared<DynamicMultiCellState>();
    // Only the size index is carried over; the copy occupies no cells until it is given a primary
    // cell.
    copy->SizeDataIndex = SizeDataIndex;
    return copy;
}

bool DynamicMultiCellState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const DynamicMultiCellState*>(other);
    return o != nullptr && OccupiesAllOf(*o) && o->SizeDataIndex == SizeDataIndex;
}

} // namespace BoardEngine
