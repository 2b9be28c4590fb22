#pragma once

#include "board/engine/grid/CellsFilter.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/ICellTraitsCollection.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

class IPiece;
class ICells;

// A cell's slots, one per layer: every board makes a list per cell.
using CellPieceList = std::vector<IPiece*, Fibers::PoolAllocator<IPiece*>>;

// One location of the grid: a slot per board layer and the cell's traits. A cell refers to its
// pieces; the piece store owns them.
class ICell {
public:
    virtual ~ICell() = default;

    virtual Engine::Signal<IPiece*>& PieceAttachedToCell() = 0;
    virtual Engine::Signal<IPiece*>& PieceDetachedFromCell() = 0;
    virtual ICellTraitsCollection& Traits() const = 0;
    virtual bool IsDisabled() const = 0;
    virtual Coord coord() const = 0;
    virtual void SetCoord(Coord value) = 0;
    // Bottom layer first, empty slots skipped.
    virtual std::vector<IPiece*> IteratePieces() const = 0;
    // One entry per layer, null where empty: IteratePieces without building a list.
    virtual const CellPieceList& PiecesByLayer() const = 0;
    virtual void Attach(IPiece* p) = 0;
    virtual void Detach(IPiece* p) = 0;
    // A layer outside 0 .. Count - 1 is an index error.
    virtual IPiece* GetPiece(std::int32_t boardLayer) const = 0;
    virtual IPiece* GetPiece() const = 0;
    virtual IPiece* GetTopPiece() const = 0;
    virtual std::vector<ICell*> GetNeighbors(CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual ICell* GetNeighbor(Coord offset, CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual bool HasPieceInMainLayer() const = 0;
    virtual bool HasPieceInLayer(std::int32_t boardLayer) const = 0;
    virtual bool HasPieceAboveMainLayer() const = 0;
    virtual bool HasPieceAboveLayer(std::int32_t boardLayer) const = 0;

    // Whether a piece of the cell, in any layer, has a definition component that is a T.
    template <class T> bool HasComponentInAnyLayerImplementing() const;
    template <class T> bool HasComponentInAnyLayer() const;
};

} // namespace BoardEngine

#include "board/engine/grid/ICellComponents.h"
