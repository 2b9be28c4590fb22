/*
 * Stores the grid's cells in one flat list, row after row, and answers look-ups, walks and
 * neighbour queries through a filter. Resize sets the sides and has to come before CreateCell,
 * which returns null for a coordinate outside them. Registered predicates decide what is disabled
 * or on the active stage. The grid owns its cells and hands out plain pointers, which stay good
 * only until the cell is replaced or dropped by a resize.
 */
#include "board/engine/grid/Cells.h"

#include "board/engine/grid/CellNeighbors.h"
#include "platform/system/Exceptions.h"

#include <limits>
#include <unordered_map>

namespace BoardEngine {

Cells::Cells(const IBoardLayers& layers, std::unique_ptr<ICellFactory> cellFactory)
    : cellFactory_(std::move(cellFactory)), layers_(layers) {}

void Cells::Resize(std::int32_t columns, std::int32_t rows) {
    // Outside input sizes the grid: refuse what would be a negative or huge allocation.
    if (columns < 0 || rows < 0 || columns > MaxSide || rows > MaxSide) {
        throw System::ArgumentOutOfRangeException("Grid size " + std::to_string(columns) + "x" +
                                                  std::to_string(rows) + " is outside 0.." +
                                                  std::to_string(MaxSide));
    }
    // Cells are moved out by coordinate because a new column count changes their index: going from
    // 3 to 5 columns, the cell at (1, 2) moves from index 7 to 11. Only the owning pointers move,
    // so plain pointers to the cells that are kept remain valid.
    std::unordered_map<Coord, std::unique_ptr<ICell>> kept;
    for (auto& cell : cellLookup_)
        if (cell) {
            const Coord at = cell->coord();
            kept[at] = std::move(cell);
        }
    // The new sides must be in place before IterateLocations and Index are used below, as both
    // read them.
    columns_ = columns;
    rows_ = rows;
    changes_.SetColumns(columns);
    cellLookup_.clear();
    cellLookup_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    if (kept.empty()) return;
    // Cells beyond the new sides or at disabled locations are not put back, and are destroyed with
    // the map when the function returns.
    for (Coord at : IterateLocations(CellsFilter::OnlyEnabledCells)) {
        auto found = kept.find(at);
        if (found != kept.end()) cellLookup_[Index(at)] = std::move(found->second);
    }
}

// Walks column by column, so a 2x2 grid gives (0,0), (0,1), (1,0), (1,1), while Iterate goes row
// by row. Locations that hold no cell are listed too.
std::vector<Coord> Cells::IterateLocations(CellsFilter filter) const {
    std::vector<Coord> result;
    for (std::int32_t x = 0; x < columns_; ++x) {
        for (std::int32_t y = 0; y < rows_; ++y) {
            const Coord at(x, y);
            if (filter == CellsFilter::OnlyEnabledCells && IsLocationDisabled(at)) continue;
            if (filter == CellsFilter::ActiveStage && !IsLocationOnActiveStage(at)) continue;
            result.push_back(at);
        }
    }
    return result;
}

std::vector<ICell*> Cells::Iterate(CellsFilter filter) const {
    std::vector<ICell*> result;
    Iterate(filter, result);
    return result;
}

void Cells::Iterate(CellsFilter filter, std::vector<ICell*>& into) const {
    into.clear();
    // Room for every cell at once: growing one by one regrew a board's list seven times.
    into.reserve(cellLookup_.size());
    for (const auto& cell : cellLookup_) {
        // Slots stay null after a resize until CreateCell or Set fills them.
        if (!cell) continue;
        if (filter == CellsFilter::OnlyEnabledCells && IsCellDisabled(cell.get())) continue;
        if (filter == CellsFilter::ActiveStage && !IsCellOnActiveStage(cell.get())) continue;
        into.push_back(cell.get());
    }
}

// A cell already at this coordinate is destroyed by the assignment, so pointers to it must not be
// used afterwards.
ICell* Cells::CreateCell(Coord c) {
    if (!IsInBounds(c)) return nullptr;
    auto cell = cellFactory_->CreateCell(*this, c);
    // Taken before the move, which leaves the local pointer empty.
    ICell* raw = cell.get();
    cellLookup_[Index(c)] = std::move(cell);
    changes_.Note();
    return raw;
}

ICell* Cells::FindNextCell(const ICell* origin, Coord direction, CellsFilter filter) const {
    Coord at = origin->coord() + direction;
    // A zero direction would never leave the start; one full walk across the grid is the most.
    for (std::int64_t steps = 0; steps <= std::int64_t{columns_} + rows_; ++steps) {
        if (!IsInBounds(at)) return nullptr;
        // Only holes are stepped over. The first existing cell ends the search, and if the filter
        // rejects it the answer is null, not a cell further on. Going right from x = 2 with a hole
        // at 3, the cell at 4 is the one tested.
        if (ICell* cell = RawAt(at)) return PassesFilter(cell, filter) ? cell : nullptr;
        at = at + direction;
    }
    return nullptr;
}

// One predicate is enough to disable a location; with none registered, all are enabled.
bool Cells::IsLocationDisabled(Coord pos) const {
    for (auto* predicate : disabledCellPredicate_)
        if (predicate->IsLocationDisabled(pos)) return true;
    return false;
}

// Out of line, so that a look-up with no predicate to ask saves no registers for the loop.
[[gnu::noinline]] bool Cells::AnyPredicateDisables(const ICell* cell) const {
    for (auto* predicate : disabledCellPredicate_)
        if (predicate->IsCellDisabled(cell)) return true;
    return false;
}

// The reverse of the disabled test: a single refusal takes the location off the stage, and with no
// predicates all are on it.
bool Cells::IsLocationOnActiveStage(Coord pos) const {
    for (auto* predicate : activeBoardPredicate_)
        if (!predicate->IsLocationOnActiveStage(pos)) return false;
    return true;
}

[[gnu::noinline]] bool Cells::EveryPredicateKeepsOnStage(const ICell* cell) const {
    for (auto* predicate : activeBoardPredicate_)
        if (!predicate->IsCellOnActiveStage(cell)) return false;
    return true;
}

void Cells::Set(std::unique_ptr<ICell> cell, Coord at) {
    // Computed in 64 bits so that extreme coordinates cannot overflow before the range check. A
    // null cell is accepted and leaves a hole.
    const std::int64_t index = std::int64_t{at.x} + std::int64_t{at.y} * columns_;
    if (index < 0 || index >= static_cast<std::int64_t>(cellLookup_.size()))
        throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    cellLookup_[static_cast<std::size_t>(index)] = std::move(cell);
    changes_.Note();
}

std::vector<ICell*> Cells::GetNeighbors(Coord at, CellsFilter filter) const {
    std::vector<ICell*> result;
    result.reserve(4); // one allocation, not one for each size the list grows through
    ForEachNeighbor(*this, at, filter, [&](ICell* cell) { result.push_back(cell); });
    return result;
}

namespace {
struct Box {
    // The minima start at the largest value so that the first cell measured replaces them.
    std::int32_t minX = std::numeric_limits<std::int32_t>::max(),
                 minY = std::numeric_limits<std::int32_t>::max();
    std::int32_t maxX = 0, maxY = 0;
};
Box Measure(const ICells& cells) {
    Box box;
    for (ICell* cell : cells.Iterate(CellsFilter::AllCells)) {
        const Coord c = cell->coord();
        box.minX = std::min(box.minX, c.x);
        box.minY = std::min(box.minY, c.y);
        box.maxX = std::max(box.maxX, c.x);
        box.maxY = std::max(box.maxY, c.y);
    }
    return box;
}
} // namespace

Engine::Vector2 CellsMeasurementExtensions::GetBoardCentre(const ICells& cells) {
    const Box b = Measure(cells);
    const float maxX = static_cast<float>(b.maxX), maxY = static_cast<float>(b.maxY);
    // Goes halfway from the highest coordinate back to the lowest: columns 0 to 8 give 8 + (0 - 8)
    // * 0.5 = 4.
    return Engine::Vector2(maxX + (static_cast<float>(b.minX) - maxX) * 0.5f,
                           maxY + (static_cast<float>(b.minY) - maxY) * 0.5f);
}

Engine::Vector2 CellsMeasurementExtensions::GetCellBounds(const ICells& cells) {
    const Box b = Measure(cells);
    // Both end cells count, hence the + 1: columns 0 to 8 are 9 wide. Subtracting in 64 bits
    // avoids overflow.
    return Engine::Vector2(static_cast<float>(std::int64_t{b.maxX} - b.minX + 1),
                           static_cast<float>(std::int64_t{b.maxY} - b.minY + 1));
}

} // namespace BoardEngine
