#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/rules/targets/TargetElementContracts.h"

#include <cstdint>

namespace BoardEngine {

class ICells;
class IGoalData;
class IGoalsTracker;
class IPiece;
class IPieceDefinition;

// Whether the goal of what a spawner releases is complete, or covered by the pieces on the board
// and those on their way. Computed afresh on every question. A board without goal tracking
// matches nothing.
class SpawnerGoalQueries {
public:
    SpawnerGoalQueries(const IGoalsTracker* goalsTracker, const ICells& cells)
        : goalsTracker_(goalsTracker), cells_(cells) {}

    bool IsPieceGoalMatch(const IPieceDefinition* spawned, MatchColors colors) const;
    bool IsGoalComplete(const IPieceDefinition* spawned, MatchColors colors) const;
    bool DidOrCanReachGoal(const IPieceDefinition* spawned, MatchColors colors,
                           std::int32_t goalOffset) const;
    bool HasEnoughPiecesOnBoardToCompleteGoal(const IGoalData& goal, std::int32_t goalOffset) const;

private:
    const IGoalsTracker* goalsTracker_;
    const ICells& cells_;
};

// Matches by the spawned piece's id and the spawner piece's colours.
class HittableSpawnerGoalTracking final
    : public TargetValueEvaluation::Elements::IHittableSpawnerGoalTracking {
public:
    HittableSpawnerGoalTracking(const IGoalsTracker* goalsTracker, const ICells& cells)
        : queries_(goalsTracker, cells) {}

    bool IsPieceGoalMatch(const TargetValueEvaluation::Elements::IHittableSpawner& spawner,
                          IPiece* piece) const override;
    bool DidOrCanReachGoal(const TargetValueEvaluation::Elements::IHittableSpawner& spawner, IPiece* piece,
                           std::int32_t goalOffset) const override;
    bool IsGoalComplete(const TargetValueEvaluation::Elements::IHittableSpawner& spawner,
                        IPiece* piece) const;
    bool HasEnoughPiecesOnBoardToCompleteGoal(const IGoalData& goal, std::int32_t goalOffset) const {
        return queries_.HasEnoughPiecesOnBoardToCompleteGoal(goal, goalOffset);
    }

private:
    SpawnerGoalQueries queries_;
};

// The layer spawner's pieces carry no colour: goals are asked with none.
class LayerHittableSpawnerGoalTracking final
    : public TargetValueEvaluation::Elements::ILayerHittableSpawnerGoalTracking {
public:
    LayerHittableSpawnerGoalTracking(const IGoalsTracker* goalsTracker, const ICells& cells)
        : queries_(goalsTracker, cells) {}

    bool
    IsPieceGoalMatch(const TargetValueEvaluation::Elements::ILayerHittableSpawner& spawner) const override;
    bool DidOrCanReachGoal(const TargetValueEvaluation::Elements::ILayerHittableSpawner& spawner,
                           std::int32_t goalsInActivePlacement) const override;
    bool IsGoalComplete(const TargetValueEvaluation::Elements::ILayerHittableSpawner& spawner) const;

private:
    SpawnerGoalQueries queries_;
};

} // namespace BoardEngine
