/*
 * Keeps the pieces standing on one cell, with one slot for each layer and null for an empty one.
 * Attach and Detach choose the slot by the layer in the piece's definition, write it, note the
 * cell's coordinate in the grid's change record and then raise the cell's signal. The look-ups
 * read the same slots. CellFactory builds the cells and gives each its coordinate before handing
 * it over.
 */
#include "board/engine/grid/Cell.h"

#include "board/engine/pieces/IPiece.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

namespace BoardEngine {

// mainSlot_ points into pieces_, so pieces_ has to be declared before it and be built first. With
// four layers and main layer 1 it points at the second slot; a negative layer count leaves no
// slots and a null mainSlot_.
Cell::Cell(ICells& cells, ICellFactory& cellFactory)
    : traits_(cellFactory.CreateCellTraitsCollection()), cells_(cells), changes_(cells.Changes()),
      pieces_(static_cast<std::size_t>(std::max(0, cells.Layers().Count())), nullptr),
      mainSlot_(cells.Layers().Main() >= 0 && static_cast<std::size_t>(cells.Layers().Main()) < pieces_.size()
                    ? pieces_.data() + cells.Layers().Main()
                    : nullptr) {}

void Cell::ThrowLayerOutOfRange() {
    throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
}

void Cell::ThrowLayerOccupied(const IPiece& attached, std::int32_t layer, const IPiece& occupant) const {
    throw System::InvalidOperationException(
        System::Format("Attaching piece {0} at layer {1}:{2} already occupied by {3}",
                       attached.Definition().Id(), layer, coord_.ToString(), occupant.Definition().Id()));
}

std::vector<IPiece*> Cell::IteratePieces() const {
    std::vector<IPiece*> result;
    for (IPiece* p : pieces_)
        if (p) result.push_back(p);
    return result;
}

void Cell::Attach(IPiece* p) {
    const std::int32_t layer = p->Definition().BoardLayer();
    IPiece*& slot = pieces_.at(static_cast<std::size_t>(layer));
    // Attaching a piece that already holds the slot does nothing: no change is noted and no signal
    // raised.
    if (slot == p) return;
    if (slot != nullptr) ThrowLayerOccupied(*p, layer, *slot);
    slot = p;
    changes_.NoteCell(coord_.x, coord_.y);
    // Hundreds of attaches a play, and a cell's own signals rarely have a listener: no call for none.
    if (pieceAttached_.Count() != 0) pieceAttached_.Raise(p);
}

void Cell::Detach(IPiece* p) {
    // The slot comes from the definition again, so a piece must report the same layer here as when
    // it was attached.
    const std::int32_t layer = p->Definition().BoardLayer();
    pieces_.at(static_cast<std::size_t>(layer)) = nullptr;
    changes_.NoteCell(coord_.x, coord_.y);
    if (pieceDetached_.Count() != 0) pieceDetached_.Raise(p);
}

IPiece* Cell::GetPiece(std::int32_t boardLayer) const {
    if (boardLayer < 0 || static_cast<std::size_t>(boardLayer) >= pieces_.size()) ThrowLayerOutOfRange();
    return pieces_[static_cast<std::size_t>(boardLayer)];
}

IPiece* Cell::GetTopPiece() const {
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

bool Cell::HasPieceAboveLayer(std::int32_t boardLayer) const {
    // The 64-bit index keeps boardLayer + 1 from overflowing at the largest 32-bit value. For
    // layer 1 of four, slots 2 and 3 are looked at.
    for (std::int64_t i = std::int64_t{boardLayer} + 1; i < static_cast<std::int64_t>(pieces_.size()); ++i)
        if (pieces_[static_cast<std::size_t>(i)]) return true;
    return false;
}

std::unique_ptr<ICell> CellFactory::CreateCell(ICells& cells, Coord coord) {
    auto cell = std::make_unique<Cell>(cells, *this);
    cell->SetCoord(coord);
    return cell;
}

std::unique_ptr<ICellTraitsCollection> CellFactory::CreateCellTraitsCollection() {
    return std::make_unique<CellTraitsCollection>();
}

} // namespace BoardEngine
