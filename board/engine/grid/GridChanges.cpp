#include "board/engine/grid/GridChanges.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {

void GridChanges::NotePiece(const IPiece* piece) {
    const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
    // A piece off the grid is read by no column; placing it notes the columns it joins.
    if (cell == nullptr) {
        ++count_;
        return;
    }
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    if (occupancy == nullptr || occupancy->CoordCount() <= 1) {
        NoteColumn(cell->coord().x);
        return;
    }
    for (Coord offset : occupancy->IterateCoords())
        NoteColumn(cell->coord().x + offset.x);
}

} // namespace BoardEngine
