#pragma once

namespace BoardEngine {
class ICell;
class IPiece;
class IGoalClassifier;
class ColorableState;
class UnlockableAreasSystem;
} // namespace BoardEngine
namespace BoardEngine::TargetValueEvaluation::Elements {
class IHittableSpawner;
class ILayerHittableSpawner;
} // namespace BoardEngine::TargetValueEvaluation::Elements

namespace BoardEngine::TargetValueEvaluation {

// Sub-goal questions shared by the evaluators: a sub-goal is the goal of a still-locked
// unlockable area. Without an areas system nothing is a sub-goal.
struct TargetEvaluatorHelper {
    static bool IsSubGoalPiece(IPiece* piece, const UnlockableAreasSystem* unlockableAreasSystem);
    static bool IsMainPieceGoalOrSubGoal(const ICell* cell, const IGoalClassifier& goalClassifier,
                                         const UnlockableAreasSystem* unlockableAreasSystem);
    static bool IsSpawnerOfSubGoalPiece(IPiece* piece, const UnlockableAreasSystem* unlockableAreasSystem);
    static bool IsSpawnedPieceASubGoal(const Elements::IHittableSpawner& hittableSpawner,
                                       const ColorableState* colorableState,
                                       const UnlockableAreasSystem* unlockableAreasSystem);
    static bool IsSpawnedPieceASubGoal(const Elements::ILayerHittableSpawner& layerHittableSpawner,
                                       const UnlockableAreasSystem* unlockableAreasSystem);
};

} // namespace BoardEngine::TargetValueEvaluation
