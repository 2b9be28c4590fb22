/*
 * Chooses target cells for source pieces and steers them away from goals that earlier claims
 * already complete. The classifier turns the list of claimed cells into hits per goal;
 * AvailableTargetsTracker uses those to rule out cells and picks among the best values left;
 * TargetSearcher claims the pick for a source piece. Each claim or change of target is followed by
 * a recalculation, so that the next search works from the new state.
 */
#include "board/rules/targets/AvailableTargets.h"

#include "base/collections/CollectionExtensions.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/targets/DynamicTypeMemo.h"

#include <algorithm>

namespace BoardEngine::TargetValueEvaluation {

TargetedGoalClassifier::TargetedGoalClassifier(IGoalsTracker& goalsTracker,
                                               ICellsToTargetedCountTracker& cellsToTargetedCountTracker)
    : goalsTracker_(goalsTracker), cellsToTargetedCountTracker_(cellsToTargetedCountTracker) {
    // Until the first update arrives there are no counters: IsGoalPiece then asks the goals
    // tracker directly, and IsTargetedToCompleteGoal answers no.
    trackerUpdatedSubscription_ =
        cellsToTargetedCountTracker.OnTrackerUpdated().Subscribe([this] { RebuildCounters(); });
}

// Adds a zero entry for a goal not met before; FindGoalHits is the lookup that leaves the list
// unchanged.
std::int32_t& TargetedGoalClassifier::GoalHits(const IGoalData* goal) {
    for (auto& [counted, hits] : goalHitsCounter_)
        if (counted == goal) return hits;
    return goalHitsCounter_.emplace_back(goal, 0).second;
}

const std::int32_t* TargetedGoalClassifier::FindGoalHits(const IGoalData* goal) const {
    for (const auto& [counted, hits] : goalHitsCounter_)
        if (counted == goal) return &hits;
    return nullptr;
}

void TargetedGoalClassifier::RebuildCounters() {
    pieceHitsCounter_.clear();
    goalHitsCounter_.clear();
    countersBuilt_ = true;
    // Nothing below claims or releases a cell, so the tracker's own list is walked.
    for (ICell* cell : cellsToTargetedCountTracker_.GetTargetCells()) {
        IPiece* piece = cell->GetPiece();
        if (piece == nullptr || !goalsTracker_.HasActiveGoal(piece)) continue;
        const std::int32_t hits = ++pieceHitsCounter_[piece];
        const IGoalData* goal = goalsTracker_.FindGoalData(piece);
        if (goal == nullptr) continue;
        const auto* health = piece->States().GetStateImplementing<IHealthState>();
        // A piece with health counts toward its goal only once the claims cover its hit points:
        // with 3, the first two add nothing and the third adds one. A piece without health counts
        // from its first claim.
        if (health != nullptr && hits < health->HitPoints()) continue;
        GoalHits(goal) += 1;
    }
}

bool TargetedGoalClassifier::IsTargetedToCompleteGoal(IPiece* piece) const {
    if (!countersBuilt_ || piece == nullptr) return false;
    const IGoalData* goal = goalsTracker_.FindGoalData(piece);
    if (goal == nullptr || goal->IsGoalComplete()) return false;
    const std::int32_t* hits = FindGoalHits(goal);
    if (hits == nullptr) return false;
    // With 2 left and 2 hits claimed, the result is 0 and the goal is covered. Subtracting in 64
    // bits keeps the difference from overflowing.
    return static_cast<std::int64_t>(goal->GoalDistanceLeft()) - *hits <= 0;
}

// While held still, pieces of the same definition and colours share one answer. Once the
// kStillKinds slots are full, further kinds are worked out on each call and not stored.
bool TargetedGoalClassifier::IsGoalPiece(IPiece* piece) const {
    if (piece == nullptr) return false;
    if (!still_) return IsGoalPieceNow(piece);
    const IPieceDefinition* definition = &piece->Definition();
    const MatchColors colors = GoalTrackingUtility::GetColorsFromPiece(piece);
    for (std::size_t i = 0; i < stillKindCount_; ++i)
        if (stillKinds_[i].definition == definition && stillKinds_[i].colors == colors)
            return stillKinds_[i].goalPiece;
    const bool goalPiece = IsGoalPieceNow(piece);
    if (stillKindCount_ < kStillKinds) stillKinds_[stillKindCount_++] = {definition, colors, goalPiece};
    return goalPiece;
}

bool TargetedGoalClassifier::IsGoalPieceNow(IPiece* piece) const {
    if (!countersBuilt_) return goalsTracker_.HasActiveGoal(piece);
    const IGoalData* goal = goalsTracker_.FindGoalData(piece);
    if (goal == nullptr) return false;
    const std::int32_t* hits = FindGoalHits(goal);
    if (hits == nullptr) return DistanceLeft(*goal) > 0;
    // Zero still counts: with 2 left, 2 claimed hits keep the piece a goal piece and 3 do not.
    return static_cast<std::int64_t>(DistanceLeft(*goal)) - *hits >= 0;
}

// Switching either way empties both caches, but RebuildCounters does not. Hold still only over a
// stretch in which neither the goals nor the claimed cells change, or old answers are returned.
void TargetedGoalClassifier::HoldStill(bool still) const {
    still_ = still;
    stillDistances_.clear();
    stillKindCount_ = 0;
}

std::int32_t TargetedGoalClassifier::DistanceLeft(const IGoalData& goal) const {
    if (!still_) return goal.GoalDistanceLeft();
    for (const auto& [known, distance] : stillDistances_)
        if (known == &goal) return distance;
    const std::int32_t distance = goal.GoalDistanceLeft();
    stillDistances_.emplace_back(&goal, distance);
    return distance;
}

// A cell qualifies when one of its pieces accepts power hits and its goal is not already covered
// by claims. The callback cannot end the walk, so once a piece qualifies the remaining calls
// return at once.
bool AvailableTargetsTracker::IsAvailable(const ICell* cell) const {
    if (!counts_.IsCellTargetable(cell)) return false;
    bool available = false;
    ForEachPieceOf(*cell, [&](IPiece* piece) {
        if (available || goalClassifier_.IsTargetedToCompleteGoal(piece)) return;
        available = (static_cast<std::int32_t>(piece->Definition().HitFlags()) &
                     static_cast<std::int32_t>(HitType::Power)) != 0;
    });
    return available;
}

std::shared_ptr<const TargetCellInfo> AvailableTargetsTracker::GetPriorityTarget() {
    const auto result = targetCellInfoCache_.GetValueCalculatorResult();
    // One pass: whenever a better value turns up, the ties collected so far are dropped, which
    // leaves the available cells of the best value (never below 0) in calculation order.
    candidates_.clear();
    std::int32_t best = 0;
    const std::span<const TargetCellInfo> infos = result->Infos();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const TargetCellInfo& info = infos[i];
        // Availability is asked only for values that can still win. With values 3, 5, 5, 2, all
        // available, the 3 is dropped at the first 5 and the two fives remain.
        if (info.Value() < best || !IsAvailable(info.Cell())) continue;
        if (info.Value() > best) {
            best = info.Value();
            candidates_.clear();
        }
        candidates_.push_back(i);
    }
    if (candidates_.empty()) return nullptr;
    // Shuffling the indices and taking the front one breaks ties at random.
    CollectionExtensions::Shuffle(candidates_, *random_);
    auto chosen = result->InfoAt(candidates_.front());
    candidates_.clear();
    return chosen;
}

// Gives the piece a target, or replaces one that has lost its worth. A target still valued above 0
// is kept even when a better one exists.
void TargetSearcher::UpdateTarget(IPiece* sourcePiece) {
    if (!targetsTracker_.HasTarget(sourcePiece)) {
        const auto best = availableTargetsCache_.GetPriorityValidTargetCellInfo();
        if (best == nullptr) return;
        targetsTracker_.Add(sourcePiece, best->Cell());
        availableTargetsCache_.RecalculateAvailableTargets();
        return;
    }
    const ValueEvaluatorTarget current = targetsTracker_.Get(sourcePiece);
    std::int32_t value = 0;
    if (current.Target() != nullptr)
        if (const auto info = availableTargetsCache_.GetTargetCellInfo(current.Target()))
            value = info->Value();
    if (value > 0) return;
    const auto best = availableTargetsCache_.GetPriorityValidTargetCellInfo();
    if (best == nullptr) return;
    // The value is 0 or less here, and 0 when the target has no info. A replacement must be
    // strictly better, so a best value of 0 does not displace a target worth 0.
    if (best->Cell() != current.Target() && value < best->Value()) {
        targetsTracker_.Update(sourcePiece, best->Cell());
        availableTargetsCache_.RecalculateAvailableTargets();
    }
}

} // namespace BoardEngine::TargetValueEvaluation
