#pragma once

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/IDisabledCellPredicate.h"

#include <memory>
#include <vector>

namespace BoardEngine {

// The board's grid: Columns x Rows locations, each a hole or one cell. Look-ups outside the
// bounds answer nothing without error.
class ICells {
public:
    virtual ~ICells() = default;

    virtual std::int32_t Columns() const = 0;
    virtual std::int32_t Rows() const = 0;
    virtual const IBoardLayers& Layers() const = 0;
    // The live lookup array (element X + Y * Columns); stale after the next Resize.
    virtual const std::vector<std::unique_ptr<ICell>>& Unsafe_RawCellData() const = 0;
    virtual Engine::Signal<>& EnabledCellsChanged() = 0;
    virtual Engine::Signal<>& ActiveStageChanged() = 0;
    virtual GridChanges& Changes() = 0;
    virtual const GridChanges& Changes() const = 0;
    // The grid refers to predicates; their systems own them and outlive the grid's use of them.
    virtual void RegisterDisabledCellPredicate(IDisabledCellPredicate* predicate) = 0;
    virtual void RegisterActiveStagePredicate(IActiveStagePredicate* predicate) = 0;
    virtual void InvokeEnabledCellsChanged() = 0;
    virtual void InvokeActiveStageChanged() = 0;
    virtual void Resize(std::int32_t columns, std::int32_t rows) = 0;
    // Column by column: X outer, Y inner; holes included.
    virtual std::vector<Coord> IterateLocations(CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    // Row by row from the bottom, left to right; holes skipped.
    virtual std::vector<ICell*> Iterate(CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    // The same cells into a list of the caller's, emptied first: a list kept between walks
    // allocates nothing.
    virtual void Iterate(CellsFilter filter, std::vector<ICell*>& into) const = 0;
    virtual ICell* CreateCell(Coord c) = 0;
    virtual ICell* GetNeighbor(const ICell* origin, Coord at,
                               CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual ICell* GetNeighbor(Coord from, Coord offset,
                               CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual ICell* FindNextCell(const ICell* origin, Coord direction,
                                CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual ICell* Get(std::int32_t x, std::int32_t y,
                       CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual ICell* Get(Coord at, CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual bool HasCell(Coord at, CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual bool IsInBounds(Coord at) const = 0;
    virtual bool IsLocationDisabled(Coord pos) const = 0;
    virtual bool IsCellDisabled(const ICell* cell) const = 0;
    virtual bool IsLocationOnActiveStage(Coord pos) const = 0;
    virtual bool IsCellOnActiveStage(const ICell* cell) const = 0;
    // No bounds test beyond the array's: an index outside it is an index error.
    virtual void Set(std::unique_ptr<ICell> cell, Coord at) = 0;
    // Left, up, right, down.
    virtual std::vector<ICell*> GetNeighbors(Coord at,
                                             CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
};

class ICellFactory {
public:
    virtual ~ICellFactory() = default;
    virtual std::unique_ptr<ICell> CreateCell(ICells& cells, Coord coord) = 0;
    virtual std::unique_ptr<ICellTraitsCollection> CreateCellTraitsCollection() = 0;
};

} // namespace BoardEngine
