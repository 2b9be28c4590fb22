#include "board/engine/grid/GridChanges.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

void GridChanges::NoteColumn(std::int32_t x) {
    ++count_;
    if (x < 0 || static_cast<std::size_t>(x) >= columns_.size()) {
        ++anywhere_;
        return;
    }
    ++columns_[static_cast<std::size_t>(x)];
    // Counted under the column's lowest cell: a reader finds its lowest moved row there.
    if (rows_ > 0) ++cells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_)];
}

void GridChanges::NoteCell(std::int32_t x, std::int32_t y) {
    // A row far past any board's is counted under the whole column, not given rows of its own.
    constexpr std::int32_t kMostRows = 1024;
    if (y < 0 || y >= kMostRows || x < 0 || static_cast<std::size_t>(x) >= columns_.size()) {
        NoteColumn(x);
        return;
    }
    if (y >= rows_) GrowRows(std::max({y + 1, rows_ * 2, 8}));
    ++count_;
    ++columns_[static_cast<std::size_t>(x)];
    ++cells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(y)];
}

void GridChanges::GrowRows(std::int32_t rows) {
    // A reader's copy of the old shape no longer tells rows apart: it reads every row as moved.
    std::vector<std::uint64_t> grown(columns_.size() * static_cast<std::size_t>(rows), 0);
    for (std::size_t x = 0; x < columns_.size(); ++x)
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(x * static_cast<std::size_t>(rows_)), rows_,
                    grown.begin() + static_cast<std::ptrdiff_t>(x * static_cast<std::size_t>(rows)));
    cells_.swap(grown);
    rows_ = rows;
}

void GridChanges::SetColumns(std::int32_t columns) {
    columns_.assign(static_cast<std::size_t>(columns > 0 ? columns : 0), 0);
    cells_.assign(columns_.size() * static_cast<std::size_t>(rows_), 0);
    Note();
}

std::int32_t GridChanges::LowestMovedRow(std::size_t x, std::uint64_t seenColumn,
                                         const std::vector<std::uint64_t>& seenCells) const {
    if (x >= columns_.size()) return 0;
    if (columns_[x] == seenColumn) return std::numeric_limits<std::int32_t>::max();
    if (seenCells.size() != cells_.size() || rows_ <= 0) return 0;
    const std::size_t first = x * static_cast<std::size_t>(rows_);
    for (std::int32_t y = 0; y < rows_; ++y)
        if (cells_[first + static_cast<std::size_t>(y)] != seenCells[first + static_cast<std::size_t>(y)])
            return y;
    return 0;
}

void GridChanges::NotePiece(const IPiece* piece) {
    const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
    // A piece off the grid is read by no column; placing it notes the cells it joins.
    if (cell == nullptr) {
        ++count_;
        return;
    }
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    if (occupancy == nullptr || occupancy->CoordCount() <= 1) {
        NoteCell(cell->coord().x, cell->coord().y);
        return;
    }
    for (Coord offset : occupancy->IterateCoords())
        NoteCell(cell->coord().x + offset.x, cell->coord().y + offset.y);
}

} // namespace BoardEngine
