#pragma once

#include "board/engine/grid/ICells.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

class Cell final : public ICell {
public:
    Cell(ICells& cells, ICellFactory& cellFactory);
    // Boards make their cells by the hundred: recycled between boards.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }

    Engine::Signal<IPiece*>& PieceAttachedToCell() override { return pieceAttached_; }
    Engine::Signal<IPiece*>& PieceDetachedFromCell() override { return pieceDetached_; }
    ICellTraitsCollection& Traits() const override { return *traits_; }
    bool IsDisabled() const override { return cells_.IsCellDisabled(this); }
    Coord coord() const override { return coord_; }
    void SetCoord(Coord value) override { coord_ = value; }
    std::vector<IPiece*> IteratePieces() const override;
    const CellPieceList& PiecesByLayer() const override { return pieces_; }
    void Attach(IPiece* p) override;
    void Detach(IPiece* p) override;
    IPiece* GetPiece(std::int32_t boardLayer) const override;
    // The main layer is asked for on every visit of a cell, so its slot is found once.
    IPiece* GetPiece() const override {
        if (mainSlot_ == nullptr) ThrowLayerOutOfRange();
        return *mainSlot_;
    }
    IPiece* GetTopPiece() const override;
    std::vector<ICell*> GetNeighbors(CellsFilter filter) const override {
        return cells_.GetNeighbors(coord_, filter);
    }
    ICell* GetNeighbor(Coord offset, CellsFilter filter) const override {
        return cells_.GetNeighbor(coord_, offset, filter);
    }
    bool HasPieceInMainLayer() const override { return GetPiece() != nullptr; }
    bool HasPieceInLayer(std::int32_t boardLayer) const override { return GetPiece(boardLayer) != nullptr; }
    bool HasPieceAboveMainLayer() const override { return HasPieceAboveLayer(cells_.Layers().Main()); }
    bool HasPieceAboveLayer(std::int32_t boardLayer) const override;

private:
    [[noreturn]] static void ThrowLayerOutOfRange();
    // Out of line, so that attaching saves no registers for the message it never builds.
    [[noreturn, gnu::noinline]] void ThrowLayerOccupied(const IPiece& attached, std::int32_t layer,
                                                        const IPiece& occupant) const;

    Engine::Signal<IPiece*> pieceAttached_;
    Engine::Signal<IPiece*> pieceDetached_;
    Coord coord_;
    std::unique_ptr<ICellTraitsCollection> traits_;
    ICells& cells_;
    GridChanges& changes_; // the grid's, asked once: every attach and detach notes itself there
    CellPieceList pieces_;
    // The main layer's slot in pieces_ (which never changes size); null when the layers name no
    // main slot of this cell.
    IPiece* const* mainSlot_;
};

class CellFactory final : public ICellFactory {
public:
    std::unique_ptr<ICell> CreateCell(ICells& cells, Coord coord) override;
    std::unique_ptr<ICellTraitsCollection> CreateCellTraitsCollection() override;
};

} // namespace BoardEngine
