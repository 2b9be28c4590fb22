/*
 * Declares the two stores behind targeting, claim counts by cell and targets by piece, and the
 * tracker that keeps them in step. TargetsTracker works through the interfaces of both stores,
 * which it is handed and does not own. Cells and pieces are held as raw pointers and compared by
 * address, so a claim has to be removed before its piece or cell goes away.
 */
#pragma once

#include "board/rules/targets/DynamicTypeMemo.h"
#include "board/rules/targets/ITargetsTracker.h"
#include "board/rules/targets/TargetElementContracts.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {
class ICells;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation {

class CellsToTargetedCountTracker final : public ICellsToTargetedCountTracker {
public:
    Engine::Signal<>& OnTrackerUpdated() override { return onTrackerUpdated_; }
    bool IsTargetCell(const ICell* cell) const override;
    void AddTargetCell(ICell* cell) override;
    void RemoveTargetCell(ICell* cell) override;
    bool IsCellTargetable(const ICell* cell) const override;
    std::int32_t GetTargetedCount(const ICell* cell) const override;
    // Hands out the live list, so adding or removing claims while walking it can invalidate the
    // walk.
    const std::vector<ICell*>& GetTargetCells() const override { return claimOrder_; }

private:
    // True when the claims already made are enough for the piece, so that another one would be
    // wasted.
    bool IsOverkill(IPiece* piece, const ICell* cell) const;

    // Counts by cell; claimOrder keeps the claimed cells in first-claim order, since the goal
    // coverage walks them.
    std::unordered_map<const ICell*, std::int32_t> cellToTargetCountMap_;
    std::vector<ICell*> claimOrder_;
    Engine::Signal<> onTrackerUpdated_;
    DynamicTypeMemo<const Elements::IPendantState> pendantStates_;
};

class PieceToValueEvaluatorTargetTracker final : public IPieceToValueEvaluatorTargetTracker {
public:
    void Add(IPiece* sourcePiece, ICell* newTarget) override;
    // Touches the piece's entry alone; the cell's count is lowered by TargetsTracker::Remove.
    // Erasing an unknown piece does nothing.
    void Remove(IPiece* sourcePiece) override { map_.erase(sourcePiece); }
    bool HasTarget(IPiece* sourcePiece) const override {
        return sourcePiece != nullptr && map_.count(sourcePiece) != 0;
    }
    ValueEvaluatorTarget Get(IPiece* sourcePiece) const override;

private:
    // One target per piece: a later Add replaces the earlier one.
    std::unordered_map<const IPiece*, ValueEvaluatorTarget> map_;
};

class TargetsTracker final : public ITargetsTracker {
public:
    // Keeps references to all three arguments, so they must outlive the tracker.
    TargetsTracker(ICells& cells, IPieceToValueEvaluatorTargetTracker& pieceToValueEvaluatorTargetTracker,
                   ICellsToTargetedCountTracker& cellsToTargetedCountTracker)
        : cells_(cells), pieceTargets_(pieceToValueEvaluatorTargetTracker),
          counts_(cellsToTargetedCountTracker) {}

    void Add(IPiece* sourcePiece, ICell* targetCell) override;
    void AddSpan(const void* owner, const std::vector<ICell*>& targetCells) override;
    void Update(IPiece* sourcePiece, ICell* targetCell) override;
    void Remove(IPiece* sourcePiece) override;
    bool HasTarget(IPiece* sourcePiece) const override {
        return sourcePiece != nullptr && pieceTargets_.HasTarget(sourcePiece);
    }
    ValueEvaluatorTarget Get(IPiece* sourcePiece) const override;
    bool IsCellTargetable(const ICell* targetCell) const override {
        return counts_.IsCellTargetable(targetCell);
    }
    void RemoveSpan(const void* owner, const std::vector<ICell*>& targetCells) override;
    std::int32_t GetTargetedCount(const ICell* targetCell) const override {
        return counts_.GetTargetedCount(targetCell);
    }

private:
    ICells& cells_;
    IPieceToValueEvaluatorTargetTracker& pieceTargets_;
    ICellsToTargetedCountTracker& counts_;
    // Owners of live spans, used purely as identities: the pointers are compared and never
    // followed, so any object with a stable address can own a span.
    std::unordered_set<const void*> spanTargetOwners_;
};

} // namespace BoardEngine::TargetValueEvaluation
