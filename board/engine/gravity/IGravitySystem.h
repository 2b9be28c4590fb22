#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/play/BoardInputTypes.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace BoardEngine {

class ICell;
class IPiece;

class IGravityCellsFilter {
public:
    virtual ~IGravityCellsFilter() = default;
    virtual bool CanCellBeUsedForGravity(const ICell* cell) const = 0;
};

// All registered filters must accept; with none, exactly the enabled cells pass.
class GravityCellFilters final : public IGravityCellsFilter {
public:
    // Filters are referred to; their systems outlive the board's use of them.
    void RegisterGravityCellsFilter(IGravityCellsFilter* filter);
    bool CanCellBeUsedForGravity(const ICell* cell) const override;
    // The same answer for a cell the caller found holding no main-layer piece: the fall-through
    // filter, which refuses only a cell whose main piece falls through, is not asked.
    bool CanEmptyCellBeUsedForGravity(const ICell* cell) const {
        // Most boards register the fall-through filter alone: nothing is left to ask then.
        if (emptyCellFilters_.empty() && !filters_.empty()) return cell != nullptr;
        return AskEmptyCellFilters(cell);
    }

private:
    bool AskEmptyCellFilters(const ICell* cell) const;

    std::vector<IGravityCellsFilter*> filters_;
    std::vector<IGravityCellsFilter*> emptyCellFilters_; // those an empty cell is asked of
};

// Replaces the straight fall for some cells (portals).
class IGravityModifier {
public:
    virtual ~IGravityModifier() = default;
    virtual bool IsValid() = 0;
    virtual std::optional<Coord> TryFindDestination(IPiece* piece) = 0;
    // Null when the modifier has nothing to say about the cell; entries may be null (no cell).
    virtual const std::vector<ICell*>* TryFindNextCells(const ICell* from) = 0;
    // Counts the changes to the modifier's own state that may change its later answers.
    virtual std::uint64_t Changes() const = 0;
};

class IGravitySystem : public virtual ITickableSystem, public IBoardGravityState {
public:
    virtual bool FallingEnabled() const = 0;
    virtual void SetFallingEnabled(bool value) = 0;
    bool AnyFalling() const override = 0;
    virtual const IGravityCellsFilter& GravityCellsFilter() const = 0;
    virtual void RegisterGravityCellsFilter(IGravityCellsFilter* filter) = 0;
    virtual void BlockCellForSeconds(Coord at, float seconds) = 0;
    virtual void RemoveBlockCell(Coord at) = 0;
    virtual bool IsCellOccupiedByFall(const ICell* cell) const = 0;
    bool IsCellGravityBlocked(const ICell* cell) const override = 0;
    virtual void AddGravityModifier(IGravityModifier* modifier) = 0;
    // Told by a modifier whose count of changes moved: gravity asleep wakes to read it.
    virtual void ModifierChanged() {}
    virtual void Rebuild() = 0;
    virtual void StopGravityForPieceInstantly(IPiece* piece) = 0;
    // A negative speed means the configured start speed.
    virtual void StartFall(IPiece* piece, Coord from, Coord target, float startingSpeed) = 0;
    virtual Engine::Signal<IPiece*>& PieceLanded() = 0;
    virtual Engine::Signal<IPiece*>& PieceStartedFalling() = 0;
    virtual Engine::Signal<IPiece*>& DetachedPieceShouldReachBottom() = 0;
};

} // namespace BoardEngine
