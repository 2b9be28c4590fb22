/*
 * Decides whether a piece, or the piece it would spawn, counts toward the goal of an unlockable
 * area that is not yet complete. Pieces on the board are put to the areas system itself, while a
 * spawned piece is known only by its definition and is compared with the area goals by id and
 * colours. The functions keep no state and pass their answer back as a plain bool.
 */
#include "board/rules/targets/TargetEvaluatorHelper.h"

#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/targets/TargetElementContracts.h"

namespace BoardEngine::TargetValueEvaluation {

namespace {

bool AnyLockedAreaWants(const IPieceDefinition* spawned, MatchColors colours,
                        const UnlockableAreasSystem* areas) {
    if (spawned == nullptr || areas == nullptr) return false;
    for (UnlockableArea* area : areas->IterateAreas()) {
        // A completed area wants nothing more, so its goal is passed over. An area may also have
        // no goal, hence the null test before the match.
        if (area->GoalComplete()) continue;
        if (area->Goal() != nullptr && area->Goal()->IsMatch(spawned->Id(), colours)) return true;
    }
    return false;
}

} // namespace

bool TargetEvaluatorHelper::IsSubGoalPiece(IPiece* piece,
                                           const UnlockableAreasSystem* unlockableAreasSystem) {
    return piece != nullptr && unlockableAreasSystem != nullptr && unlockableAreasSystem->IsGoalPiece(piece);
}

bool TargetEvaluatorHelper::IsMainPieceGoalOrSubGoal(const ICell* cell, const IGoalClassifier& goalClassifier,
                                                     const UnlockableAreasSystem* unlockableAreasSystem) {
    if (cell == nullptr) return false;
    IPiece* main = cell->GetPiece();
    if (main == nullptr) return false;
    // The areas are consulted only when the classifier says no, so ordinary goals still count when
    // the areas system is null.
    return goalClassifier.IsGoalPiece(main) || IsSubGoalPiece(main, unlockableAreasSystem);
}

bool TargetEvaluatorHelper::IsSpawnerOfSubGoalPiece(IPiece* piece,
                                                    const UnlockableAreasSystem* unlockableAreasSystem) {
    if (piece == nullptr) return false;
    const auto& definition = piece->Definition();
    // The hittable spawner decides alone when it is present: the layer spawner is not consulted
    // for a definition that has both.
    if (const auto* spawner = definition.GetComponent<Elements::IHittableSpawner>())
        return IsSpawnedPieceASubGoal(*spawner, piece->GetState<ColorableState>(), unlockableAreasSystem);
    if (const auto* layerSpawner = definition.GetComponent<Elements::ILayerHittableSpawner>())
        return IsSpawnedPieceASubGoal(*layerSpawner, unlockableAreasSystem);
    return false;
}

bool TargetEvaluatorHelper::IsSpawnedPieceASubGoal(const Elements::IHittableSpawner& hittableSpawner,
                                                   const ColorableState* colorableState,
                                                   const UnlockableAreasSystem* unlockableAreasSystem) {
    // The spawned piece is matched with the colours of its spawner; a spawner without colour state
    // asks with None.
    return AnyLockedAreaWants(hittableSpawner.PieceToSpawn(),
                              colorableState != nullptr ? colorableState->Colors : MatchColors::None,
                              unlockableAreasSystem);
}

bool TargetEvaluatorHelper::IsSpawnedPieceASubGoal(
    const Elements::ILayerHittableSpawner& layerHittableSpawner,
    const UnlockableAreasSystem* unlockableAreasSystem) {
    return AnyLockedAreaWants(layerHittableSpawner.PieceToSpawn(), MatchColors::None, unlockableAreasSystem);
}

} // namespace BoardEngine::TargetValueEvaluation
