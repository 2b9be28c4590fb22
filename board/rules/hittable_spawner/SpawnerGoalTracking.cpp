/*
 * Answers whether the piece a spawner would create still serves a goal. Both tracking classes
 * forward to SpawnerGoalQueries: the hittable one takes the colours from the given piece, the
 * layer one passes None. The queries share one search over the current goals and differ in the
 * test they put to each matching goal.
 */
#include "board/rules/hittable_spawner/SpawnerGoalTracking.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"

namespace BoardEngine {

namespace {

// A null piece and a piece without a colour state both give None, so callers need not check first.
MatchColors ColorsOf(const IPiece* piece) {
    const auto* colours = piece != nullptr ? piece->GetState<ColorableState>() : nullptr;
    return colours != nullptr ? colours->Colors : MatchColors::None;
}

// One goal that matches by id and colours and passes the predicate is enough. Null goals are
// skipped, and a missing tracker or spawned piece gives false.
template <class F>
bool AnyMatchingGoal(const IGoalsTracker* goals, const IPieceDefinition* spawned, MatchColors colors,
                     F&& predicate) {
    if (goals == nullptr || spawned == nullptr) return false;
    for (const auto& goal : goals->CollectGoals())
        if (goal && goal->IsMatch(spawned->Id(), colors) && predicate(*goal)) return true;
    return false;
}

} // namespace

bool SpawnerGoalQueries::IsPieceGoalMatch(const IPieceDefinition* spawned, MatchColors colors) const {
    return AnyMatchingGoal(goalsTracker_, spawned, colors, [](const IGoalData&) { return true; });
}

// False also when no goal matches, so a false answer does not prove that a goal is still open;
// IsPieceGoalMatch tells the two apart.
bool SpawnerGoalQueries::IsGoalComplete(const IPieceDefinition* spawned, MatchColors colors) const {
    return AnyMatchingGoal(goalsTracker_, spawned, colors,
                           [](const IGoalData& g) { return g.IsGoalComplete(); });
}

bool SpawnerGoalQueries::DidOrCanReachGoal(const IPieceDefinition* spawned, MatchColors colors,
                                           std::int32_t goalOffset) const {
    return AnyMatchingGoal(goalsTracker_, spawned, colors, [&](const IGoalData& g) {
        // Completion is tested first, which spares the walk over the board for finished goals.
        return g.IsGoalComplete() || HasEnoughPiecesOnBoardToCompleteGoal(g, goalOffset);
    });
}

// Counts enabled cells that contribute to the goal until no more than goalOffset remains. With 5
// left and an offset of 2, the third contributing cell brings the rest to 2 and ends the walk;
// with two such cells 3 remain and the answer is false. A cell counts once, however much it holds.
bool SpawnerGoalQueries::HasEnoughPiecesOnBoardToCompleteGoal(const IGoalData& goal,
                                                              std::int32_t goalOffset) const {
    std::int32_t left = goal.GoalAmountLeft();
    if (left <= goalOffset) return true;
    for (const ICell* cell : cells_.Iterate(CellsFilter::OnlyEnabledCells)) {
        if (!goal.CellContributesTowardsActiveGoal(cell)) continue;
        if (--left <= goalOffset) return true;
    }
    return left <= goalOffset;
}

bool HittableSpawnerGoalTracking::IsPieceGoalMatch(
    const TargetValueEvaluation::Elements::IHittableSpawner& spawner, IPiece* piece) const {
    return queries_.IsPieceGoalMatch(spawner.PieceToSpawn(), ColorsOf(piece));
}

bool HittableSpawnerGoalTracking::IsGoalComplete(
    const TargetValueEvaluation::Elements::IHittableSpawner& spawner, IPiece* piece) const {
    return queries_.IsGoalComplete(spawner.PieceToSpawn(), ColorsOf(piece));
}

bool HittableSpawnerGoalTracking::DidOrCanReachGoal(
    const TargetValueEvaluation::Elements::IHittableSpawner& spawner, IPiece* piece,
    std::int32_t goalOffset) const {
    return queries_.DidOrCanReachGoal(spawner.PieceToSpawn(), ColorsOf(piece), goalOffset);
}

bool LayerHittableSpawnerGoalTracking::IsPieceGoalMatch(
    const TargetValueEvaluation::Elements::ILayerHittableSpawner& spawner) const {
    return queries_.IsPieceGoalMatch(spawner.PieceToSpawn(), MatchColors::None);
}

bool LayerHittableSpawnerGoalTracking::IsGoalComplete(
    const TargetValueEvaluation::Elements::ILayerHittableSpawner& spawner) const {
    return queries_.IsGoalComplete(spawner.PieceToSpawn(), MatchColors::None);
}

bool LayerHittableSpawnerGoalTracking::DidOrCanReachGoal(
    const TargetValueEvaluation::Elements::ILayerHittableSpawner& spawner,
    std::int32_t goalsInActivePlacement) const {
    // The number of goals in the active placement serves as the offset, so that many may still be
    // missing from the board.
    return queries_.DidOrCanReachGoal(spawner.PieceToSpawn(), MatchColors::None, goalsInActivePlacement);
}

} // namespace BoardEngine
