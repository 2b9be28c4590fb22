#pragma once

#include "board/rules/targets/ValueEvaluatorTarget.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {
class ICell;
class IPiece;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation {

// How many attacks in flight claim each cell, and whether a cell's pieces are already covered.
class ICellsToTargetedCountTracker {
public:
    virtual ~ICellsToTargetedCountTracker() = default;
    // Raised after every change of a count.
    virtual Engine::Signal<>& OnTrackerUpdated() = 0;
    virtual bool IsTargetCell(const ICell* cell) const = 0;
    virtual void AddTargetCell(ICell* cell) = 0;
    virtual void RemoveTargetCell(ICell* cell) = 0;
    // Not overkill: no piece of the cell would already be destroyed by the claims on it.
    virtual bool IsCellTargetable(const ICell* cell) const = 0;
    virtual std::int32_t GetTargetedCount(const ICell* cell) const = 0;
    // The claimed cells, in the order they were first claimed.
    // The tracker's own list: copy it before claiming or releasing a cell while walking it.
    virtual const std::vector<ICell*>& GetTargetCells() const = 0;
};

// At most one single-cell target per attacker piece.
class IPieceToValueEvaluatorTargetTracker {
public:
    virtual ~IPieceToValueEvaluatorTargetTracker() = default;
    virtual void Add(IPiece* sourcePiece, ICell* newTarget) = 0;
    virtual void Remove(IPiece* sourcePiece) = 0;
    virtual bool HasTarget(IPiece* sourcePiece) const = 0;
    // Callers ask HasTarget first; an unknown source reads as the default target.
    virtual ValueEvaluatorTarget Get(IPiece* sourcePiece) const = 0;
};

// Which attacker aims at which cell (single targets) or set of cells (spans).
class ITargetsTracker {
public:
    virtual ~ITargetsTracker() = default;
    virtual void Add(IPiece* sourcePiece, ICell* targetCell) = 0;
    // A span's owner is only a key: a piece, or any object that stands for one attack.
    // "The source piece already owns a target span." for a second span of one owner.
    virtual void AddSpan(const void* owner, const std::vector<ICell*>& targetCells) = 0;
    virtual void Update(IPiece* sourcePiece, ICell* targetCell) = 0;
    virtual void Remove(IPiece* sourcePiece) = 0;
    virtual bool HasTarget(IPiece* sourcePiece) const = 0;
    // Without a target: the first enabled cell, or no cell at (0, 0); the fallback claims nothing.
    virtual ValueEvaluatorTarget Get(IPiece* sourcePiece) const = 0;
    virtual bool IsCellTargetable(const ICell* targetCell) const = 0;
    virtual void RemoveSpan(const void* owner, const std::vector<ICell*>& targetCells) = 0;
    virtual std::int32_t GetTargetedCount(const ICell* targetCell) const = 0;
};

} // namespace BoardEngine::TargetValueEvaluation
