#include "board/rules/targets/AvailableTargets.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/targets/DynamicTypeMemo.h"
#include "foundation/collections/CollectionExtensions.h"

#include <algorithm>

namespace BoardEngine::TargetValueEvaluation {

TargetedGoalClassifier::TargetedGoalClassifier(IGoalsTracker& goalsTracker, ICellsToTargetedCountTracker& cellsToTargetedCountTracker)
    : goalsTracker(goalsTracker), cellsToTargetedCountTracker(cellsToTargetedCountTracker) {
    trackerUpdatedSubscription = cellsToTargetedCountTracker.OnTrackerUpdated().Subscribe([this] { RebuildCounters(); });
}

void TargetedGoalClassifier::RebuildCounters() {
    pieceHitsCounter.emplace();
    goalHitsCounter.emplace();
    for (ICell* cell : cellsToTargetedCountTracker.GetTargetCells()) {
        IPiece* piece = cell->GetPiece();
        if (piece == nullptr || !goalsTracker.HasActiveGoal(piece)) continue;
        const std::int32_t hits = ++(*pieceHitsCounter)[piece];
        const IGoalData* goal = goalsTracker.FindGoalData(piece);
        if (goal == nullptr) continue;
        const auto* health = piece->States().GetStateImplementing<IHealthState>();
        if (health != nullptr && hits < health->HitPoints()) continue;
        (*goalHitsCounter)[goal] += 1;
    }
}

bool TargetedGoalClassifier::IsTargetedToCompleteGoal(IPiece* piece) const {
    if (!goalHitsCounter || piece == nullptr) return false;
    const IGoalData* goal = goalsTracker.FindGoalData(piece);
    if (goal == nullptr || goal->IsGoalComplete()) return false;
    auto it = goalHitsCounter->find(goal);
    if (it == goalHitsCounter->end()) return false;
    return static_cast<std::int64_t>(goal->GoalDistanceLeft()) - it->second <= 0;
}

bool TargetedGoalClassifier::IsGoalPiece(IPiece* piece) const {
    if (piece == nullptr) return false;
    if (!goalHitsCounter) return goalsTracker.HasActiveGoal(piece);
    const IGoalData* goal = goalsTracker.FindGoalData(piece);
    if (goal == nullptr) return false;
    auto it = goalHitsCounter->find(goal);
    if (it == goalHitsCounter->end()) return goal->GoalDistanceLeft() > 0;
    return static_cast<std::int64_t>(goal->GoalDistanceLeft()) - it->second >= 0;
}

bool AvailableTargetsTracker::IsAvailable(const ICell* cell) const {
    if (!counts.IsCellTargetable(cell)) return false;
    bool available = false;
    ForEachPieceOf(*cell, [&](IPiece* piece) {
        if (available || goalClassifier.IsTargetedToCompleteGoal(piece)) return;
        available = (static_cast<std::int32_t>(piece->Definition().HitFlags()) & static_cast<std::int32_t>(HitType::Power)) != 0;
    });
    return available;
}

std::shared_ptr<const TargetCellInfo> AvailableTargetsTracker::GetPriorityTarget() {
    const auto result = targetCellInfoCache.GetValueCalculatorResult();
    // One pass: whenever a better value turns up, the ties collected so far are dropped, which
    // leaves the available cells of the best value (never below 0) in calculation order.
    candidates.clear();
    std::int32_t best = 0;
    for (const auto& info : result->GetAllResults()) {
        if (info->Value() < best || !IsAvailable(info->Cell())) continue;
        if (info->Value() > best) {
            best = info->Value();
            candidates.clear();
        }
        candidates.push_back(&info);
    }
    if (candidates.empty()) return nullptr;
    CollectionExtensions::Shuffle(candidates, *random);
    auto chosen = *candidates.front();
    candidates.clear();
    return chosen;
}

void TargetSearcher::UpdateTarget(IPiece* sourcePiece) {
    if (!targetsTracker.HasTarget(sourcePiece)) {
        const auto best = availableTargetsCache.GetPriorityValidTargetCellInfo();
        if (best == nullptr) return;
        targetsTracker.Add(sourcePiece, best->Cell());
        availableTargetsCache.RecalculateAvailableTargets();
        return;
    }
    const ValueEvaluatorTarget current = targetsTracker.Get(sourcePiece);
    std::int32_t value = 0;
    if (current.Target() != nullptr)
        if (const auto info = availableTargetsCache.GetTargetCellInfo(current.Target())) value = info->Value();
    if (value > 0) return;
    const auto best = availableTargetsCache.GetPriorityValidTargetCellInfo();
    if (best == nullptr) return;
    if (best->Cell() != current.Target() && value < best->Value()) {
        targetsTracker.Update(sourcePiece, best->Cell());
        availableTargetsCache.RecalculateAvailableTargets();
    }
}

} // namespace BoardEngine::TargetValueEvaluation
