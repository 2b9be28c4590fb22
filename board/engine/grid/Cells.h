/*
 * Implements the grid behind ICells, with the frequent look-ups inline. Get checks the bounds,
 * reads the slot and then applies the filter, which consults predicates only if some are
 * registered; HasCell and the GetNeighbor overloads go through it. Registering a predicate or
 * announcing a new enabled set or stage is noted in changes_, because it can alter what a filter
 * lets through without any cell being touched.
 */
#pragma once

#include "board/engine/grid/ICells.h"

#include <cstdint>

namespace BoardEngine {

class Cells final : public ICells {
public:
    // The layers are kept by reference and must outlive the grid, while the factory is owned by
    // it.
    Cells(const IBoardLayers& layers, std::unique_ptr<ICellFactory> cellFactory);

    std::int32_t Columns() const override { return columns_; }
    std::int32_t Rows() const override { return rows_; }
    const IBoardLayers& Layers() const override { return layers_; }
    // Indexed by x + y * Columns(). Entries can be null, and no filter is applied.
    const std::vector<std::unique_ptr<ICell>>& Unsafe_RawCellData() const override { return cellLookup_; }
    Engine::Signal<>& EnabledCellsChanged() override { return enabledCellsChanged_; }
    Engine::Signal<>& ActiveStageChanged() override { return activeStageChanged_; }
    GridChanges& Changes() override { return changes_; }
    const GridChanges& Changes() const override { return changes_; }
    // The pointer is stored without ownership and asked on later look-ups, so the predicate has to
    // live as long as the grid is used. Registering raises no signal.
    void RegisterDisabledCellPredicate(IDisabledCellPredicate* predicate) override {
        disabledCellPredicate_.push_back(predicate);
        changes_.Note();
    }
    void RegisterActiveStagePredicate(IActiveStagePredicate* predicate) override {
        activeBoardPredicate_.push_back(predicate);
        changes_.Note();
    }
    void InvokeEnabledCellsChanged() override {
        // Noted first, so that a listener reading the change record already finds this change in
        // it. The grid does not watch its predicates and raises this signal nowhere else.
        changes_.Note();
        enabledCellsChanged_.Raise();
    }
    void InvokeActiveStageChanged() override {
        changes_.Note();
        activeStageChanged_.Raise();
    }
    void Resize(std::int32_t columns, std::int32_t rows) override;
    std::vector<Coord> IterateLocations(CellsFilter filter) const override;
    std::vector<ICell*> Iterate(CellsFilter filter) const override;
    void Iterate(CellsFilter filter, std::vector<ICell*>& into) const override;
    ICell* CreateCell(Coord c) override;
    // Here `at` is an offset from the origin cell, not a position on the grid.
    ICell* GetNeighbor(const ICell* origin, Coord at, CellsFilter filter) const override {
        return Get(origin->coord() + at, filter);
    }
    ICell* GetNeighbor(Coord from, Coord offset, CellsFilter filter) const override {
        return Get(from + offset, filter);
    }
    ICell* FindNextCell(const ICell* origin, Coord direction, CellsFilter filter) const override;
    ICell* Get(std::int32_t x, std::int32_t y, CellsFilter filter) const override {
        return Get(Coord(x, y), filter);
    }
    // Asked hundreds of thousands of times a play, nearly always of a grid that registers no
    // predicate of the filter asked: told inline, a predicate asked only where one is registered.
    ICell* Get(Coord at, CellsFilter filter) const override {
        // Must come before RawAt, which indexes the list without a check of its own.
        if (!IsInBounds(at)) return nullptr;
        ICell* cell = RawAt(at);
        // Null stands for a hole or a rejected cell as well as for a position out of bounds;
        // callers cannot tell these apart.
        return cell != nullptr && PassesFilter(cell, filter) ? cell : nullptr;
    }
    bool HasCell(Coord at, CellsFilter filter) const override { return Get(at, filter) != nullptr; }
    bool IsInBounds(Coord at) const override {
        // Neither side is ever negative (Resize refuses it): a negative coordinate reads as huge.
        return static_cast<std::uint32_t>(at.x) < static_cast<std::uint32_t>(columns_) &&
               static_cast<std::uint32_t>(at.y) < static_cast<std::uint32_t>(rows_);
    }
    bool IsLocationDisabled(Coord pos) const override;
    bool IsCellDisabled(const ICell* cell) const override {
        return !disabledCellPredicate_.empty() && AnyPredicateDisables(cell);
    }
    // False when no predicate may disable a cell: every cell is enabled.
    bool MayDisableCells() const { return !disabledCellPredicate_.empty(); }
    bool IsLocationOnActiveStage(Coord pos) const override;
    // A null cell counts as off the stage, even when no predicate is registered.
    bool IsCellOnActiveStage(const ICell* cell) const override {
        return cell != nullptr && (activeBoardPredicate_.empty() || EveryPredicateKeepsOnStage(cell));
    }
    void Set(std::unique_ptr<ICell> cell, Coord at) override;
    std::vector<ICell*> GetNeighbors(Coord at, CellsFilter filter) const override;

    // The largest grid side accepted; level texts are outside input.
    static constexpr std::int32_t MaxSide = 256;

private:
    ICell* RawAt(Coord at) const { return cellLookup_[Index(at)].get(); }
    // Valid only for coordinates in bounds. With 5 columns, (2, 3) gives 2 + 3 * 5 = 17.
    std::size_t Index(Coord at) const {
        return static_cast<std::size_t>(at.x) +
               static_cast<std::size_t>(at.y) * static_cast<std::size_t>(columns_);
    }
    bool PassesFilter(const ICell* cell, CellsFilter filter) const {
        switch (filter) {
        case CellsFilter::ActiveStage:
            return IsCellOnActiveStage(cell);
        case CellsFilter::OnlyEnabledCells:
            return !IsCellDisabled(cell);
        // AllCells ends here and consults no predicate.
        default:
            return true;
        }
    }
    bool AnyPredicateDisables(const ICell* cell) const;
    bool EveryPredicateKeepsOnStage(const ICell* cell) const;

    std::unique_ptr<ICellFactory> cellFactory_;
    std::vector<std::unique_ptr<ICell>> cellLookup_;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    const IBoardLayers& layers_;
    std::vector<IDisabledCellPredicate*> disabledCellPredicate_;
    std::vector<IActiveStagePredicate*> activeBoardPredicate_;
    Engine::Signal<> enabledCellsChanged_;
    Engine::Signal<> activeStageChanged_;
    // Each Cell takes a reference to this object when it is built, so the grid must not change
    // address while it has cells.
    GridChanges changes_;
};

// Bounding box of the existing cells; nothing in the game calls these.
struct CellsMeasurementExtensions {
    // The result is in cell coordinates and may fall between two cells: columns 0 to 7 have their
    // centre at 3.5.
    static Engine::Vector2 GetBoardCentre(const ICells& cells);
    static Engine::Vector2 GetCellBounds(const ICells& cells);
};

} // namespace BoardEngine
