#include "board/engine/grid/GridChanges.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {

void GridChanges::NoteColumn(std::int32_t x) {
    ++count_;
    if (x < 0 || static_cast<std::size_t>(x) >= columns_.size()) {
        ++anywhere_;
        return;
    }
    ++columns_[static_cast<std::size_t>(x)];
    Log(x, -1); // below every cell of it, so no reader takes it for its row 0
}

void GridChanges::NoteCell(std::int32_t x, std::int32_t y) {
    // A row below the grid is logged as the whole column.
    if (y < 0 || x < 0 || static_cast<std::size_t>(x) >= columns_.size()) {
        NoteColumn(x);
        return;
    }
    ++count_;
    ++columns_[static_cast<std::size_t>(x)];
    Log(x, y);
}

void GridChanges::SetColumns(std::int32_t columns) {
    columns_.assign(static_cast<std::size_t>(columns > 0 ? columns : 0), 0);
    Note();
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
