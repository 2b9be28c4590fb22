#pragma once

#include "board/rules/targets/DynamicTypeMemo.h"
#include "board/rules/targets/ITargetsTracker.h"
#include "board/rules/targets/TargetElementContracts.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {
class ICells;
class IHealthState;
}

namespace BoardEngine::TargetValueEvaluation {

class CellsToTargetedCountTracker final : public ICellsToTargetedCountTracker {
public:
    Engine::Signal<>& OnTrackerUpdated() override { return onTrackerUpdated; }
    bool IsTargetCell(const ICell* cell) const override;
    void AddTargetCell(ICell* cell) override;
    void RemoveTargetCell(ICell* cell) override;
    bool IsCellTargetable(const ICell* cell) const override;
    std::int32_t GetTargetedCount(const ICell* cell) const override;
    std::vector<ICell*> GetTargetCells() const override { return claimOrder; }

private:
    bool IsOverkill(IPiece* piece, const ICell* cell) const;

    // Counts by cell; claimOrder keeps the claimed cells in first-claim order, since the goal
    // coverage walks them.
    std::unordered_map<const ICell*, std::int32_t> cellToTargetCountMap;
    std::vector<ICell*> claimOrder;
    Engine::Signal<> onTrackerUpdated;
    DynamicTypeMemo<const IHealthState> healthStates;
    DynamicTypeMemo<const Elements::IPendantState> pendantStates;
};

class PieceToValueEvaluatorTargetTracker final : public IPieceToValueEvaluatorTargetTracker {
public:
    void Add(IPiece* sourcePiece, ICell* newTarget) override;
    void Remove(IPiece* sourcePiece) override { map.erase(sourcePiece); }
    bool HasTarget(IPiece* sourcePiece) const override { return sourcePiece != nullptr && map.count(sourcePiece) != 0; }
    ValueEvaluatorTarget Get(IPiece* sourcePiece) const override;

private:
    std::unordered_map<const IPiece*, ValueEvaluatorTarget> map;
};

class TargetsTracker final : public ITargetsTracker {
public:
    TargetsTracker(ICells& cells, IPieceToValueEvaluatorTargetTracker& pieceToValueEvaluatorTargetTracker,
                   ICellsToTargetedCountTracker& cellsToTargetedCountTracker)
        : cells(cells), pieceTargets(pieceToValueEvaluatorTargetTracker), counts(cellsToTargetedCountTracker) {}

    void Add(IPiece* sourcePiece, ICell* targetCell) override;
    void AddSpan(IPiece* sourcePiece, const std::vector<ICell*>& targetCells) override;
    void Update(IPiece* sourcePiece, ICell* targetCell) override;
    void Remove(IPiece* sourcePiece) override;
    bool HasTarget(IPiece* sourcePiece) const override { return sourcePiece != nullptr && pieceTargets.HasTarget(sourcePiece); }
    ValueEvaluatorTarget Get(IPiece* sourcePiece) const override;
    bool IsCellTargetable(const ICell* targetCell) const override { return counts.IsCellTargetable(targetCell); }
    void RemoveSpan(IPiece* sourcePiece, const std::vector<ICell*>& targetCells) override;
    std::int32_t GetTargetedCount(const ICell* targetCell) const override { return counts.GetTargetedCount(targetCell); }

private:
    ICells& cells;
    IPieceToValueEvaluatorTargetTracker& pieceTargets;
    ICellsToTargetedCountTracker& counts;
    std::unordered_set<const IPiece*> spanTargetOwners;
};

} // namespace BoardEngine::TargetValueEvaluation
