#include "board/engine/grid/GridChanges.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/Piece.h"

#include <typeinfo>

namespace BoardEngine {

void GridChanges::NoteColumn(std::int32_t x) {
    ++count_;
    Wake();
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
    Wake();
    ++columns_[static_cast<std::size_t>(x)];
    Log(x, y);
}

void GridChanges::SetColumns(std::int32_t columns) {
    columns_.assign(static_cast<std::size_t>(columns > 0 ? columns : 0), 0);
    Note();
}

void GridChanges::NotePiece(const IPiece* piece) {
    // Noted on every change of a piece's states or busyness: the game makes its pieces as Piece,
    // most standing in a SingleCellOccupancy (both final), and those are read without virtual calls.
    if (const Piece* made = piece != nullptr ? AsMadePiece(piece) : nullptr) {
        const ICell* cell = made->Piece::Cell();
        const ICellOccupancy* occupancy = made->Piece::CellOccupancy();
        if (cell != nullptr && (occupancy == nullptr || typeid(*occupancy) == typeid(SingleCellOccupancy))) {
            const Coord at = cell->coord();
            NoteCell(at.x, at.y);
            return;
        }
    }
    const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
    // A piece off the grid is read by no column; placing it notes the cells it joins.
    if (cell == nullptr) {
        ++count_;
        Wake();
        return;
    }
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    const Coord at = cell->coord();
    if (occupancy == nullptr || occupancy->CoordCount() <= 1) {
        NoteCell(at.x, at.y);
        return;
    }
    for (Coord offset : occupancy->IterateCoords())
        NoteCell(at.x + offset.x, at.y + offset.y);
}

} // namespace BoardEngine
