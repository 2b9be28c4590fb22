/*
 * Estimates the work left for spawners, pendants, two-stage containers and locked areas as a
 * weighted number, where 0 means nothing is left to count. The first three walk the pieces the
 * calculator claimed or was handed, so that step must come before the calculation; the areas come
 * from a board system instead. The total is returned, and the figures are also noted in the
 * proximity map. The spawner estimate keeps its working lists as members between calls, so one
 * calculator cannot serve two estimates at once.
 */
#include "board/rules/proximity/SpawnerCalculators.h"

#include "board/engine/areas/UnlockableArea.h"
#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/engine/spawning/PendantState.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"

#include <algorithm>

namespace KorvaneModules::BoardProximityToCompletion {

using namespace BoardEngine;

namespace {

// A type with both components is answered by its HittableSpawner alone. Null means the type has
// neither, and the caller skips it.
const IPieceDefinition* SpawnedType(const IPieceDefinition& type) {
    if (const auto* spawner = type.GetComponent<HittableSpawner>()) return spawner->PieceToSpawn();
    if (const auto* layerSpawner = type.GetComponent<LayerHittableSpawner>())
        return layerSpawner->PieceToSpawn();
    return nullptr;
}

} // namespace

float HittableSpawnersProximityCalculatorComponent::CalculateProximityValue(
    IGameBoard& gameBoard, ProximityMap& proximityMap, const IProximityGoalPieces& goalPieces) {
    alreadyCalculatedPieceIds_.clear();
    // The spawners whose released type a goal still asks for, in walk order; their released pieces
    // already on the board are counted after, only when some spawner needs them.
    needs_.clear();
    for (IPiece* piece : PiecesToIterateOn()) {
        const std::string& id = piece->Definition().Id();
        // The id is marked before the other tests, so a type that fails them is not tested again,
        // and three spawners of one type make one need, not three.
        if (!alreadyCalculatedPieceIds_.insert(id).second) continue;
        const IPieceDefinition* spawned = SpawnedType(piece->Definition());
        if (spawned == nullptr || !goalPieces.HasGoalWithId(spawned->Id())) continue;
        const std::int32_t left = goalPieces.GetGoalAmountLeftForNoneColorablePiece(spawned->Id());
        if (left <= 0) continue;
        // Points at the definition's own id string instead of copying it; the list is emptied
        // again before the method ends. The weight is the spawner type's, not the released type's.
        needs_.push_back({&spawned->Id(), left, GetIdWeight(id), 0});
    }
    if (needs_.empty()) return 0.0f;
    // Pieces of one type come together: each type's ids are compared once per run of it. One
    // reference is all the handler holds, so it needs no room of its own.
    struct Walk {
        std::vector<Need>& needs;
        const IPieceDefinition* last = nullptr;
        bool matches = false;
    } walk{needs_};
    gameBoard.Pieces().IteratePieces(
        [&walk](IPiece* piece) {
            const IPieceDefinition* definition = &piece->Definition();
            // The last type starts as null, so the first piece always triggers a comparison.
            // Pieces of types A, A, B compare ids for the first and third only.
            if (definition != walk.last) {
                walk.last = definition;
                walk.matches = std::ranges::any_of(
                    walk.needs, [&](const Need& need) { return *need.spawnedId == definition->Id(); });
            }
            if (!walk.matches) return;
            // No early exit: two spawner types may release the same type, and each need keeps its
            // own count.
            for (Need& need : walk.needs)
                if (*need.spawnedId == definition->Id()) ++need.onBoard;
        },
        CellsFilter::OnlyEnabledCells);
    float value = 0.0f;
    // Clamped need by need, so a surplus of one type cannot pay for a shortage of another. At
    // weight 1, 10 left with 4 on the board adds 6, and 3 left with 5 on the board adds 0, not -2.
    for (const Need& need : needs_)
        value += need.weight * static_cast<float>(std::max(need.left - need.onBoard, 0));
    needs_.clear();
    if (value > 0.0f) proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

// Scores each pendant by its stage, whatever the goals ask. At weight 1 an untouched pendant
// counts 5, and one hit but with nothing spawned yet counts 4. After that the spawned pieces' hit
// points count instead: two pieces with 2 and 1 left give 3.
float PendantProximityCalculatorComponent::CalculateProximityValue(IGameBoard&, ProximityMap& proximityMap,
                                                                   const IProximityGoalPieces&) {
    float value = 0.0f;
    for (IPiece* piece : PiecesToIterateOn()) {
        const auto* pendant = piece->GetState<PendantState>();
        if (pendant == nullptr) continue;
        const std::string& id = piece->Definition().Id();
        const float w = GetIdWeight(id);
        float work = 0.0f;
        if (!pendant->WasHit) {
            work = 5.0f * w;
        } else if (!pendant->HasSpawnedAnyPieces()) {
            work = 4.0f * w;
        } else {
            std::int32_t hitPoints = 0;
            // Null entries and pieces without a HealthState add nothing, so a pendant whose
            // spawned pieces are all like that scores 0.
            for (const IPiece* spawned : pendant->GetSpawnedPieces())
                if (const auto* health = spawned != nullptr ? spawned->GetState<HealthState>() : nullptr)
                    hitPoints += health->HitPoints();
            work = w * static_cast<float>(hitPoints);
        }
        value += work;
        proximityMap.AddValueInfo(id, work);
    }
    return value;
}

float TwoStageContainerProximityCalculatorComponent::CalculateProximityValue(IGameBoard&,
                                                                             ProximityMap& proximityMap,
                                                                             const IProximityGoalPieces&) {
    float value = 0.0f;
    for (IPiece* piece : PiecesToIterateOn()) {
        const auto* container = piece->GetState<TwoStageItemsContainerState>();
        if (container == nullptr) continue;
        // Opening costs one step on top of the hit points: with 3 hit points a closed container
        // counts 4 and an open one 3.
        const std::int32_t work = container->IsOpen() ? container->HitPoints() : container->HitPoints() + 1;
        value += GetIdWeight(piece->Definition()) * static_cast<float>(work);
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

// Sums the goal amounts left of the areas still locked, using the calculator's own area weight
// rather than a weight per type. Null areas, unlocked ones and those without a goal add nothing.
// Two locked areas with 3 and 5 left give 8 at weight 1.
float UnlockableAreaProximityCalculatorComponent::CalculateProximityValue(IGameBoard& gameBoard,
                                                                          ProximityMap& proximityMap,
                                                                          const IProximityGoalPieces&) {
    const auto* areas = gameBoard.GetSystem<UnlockableAreasSystem>();
    // A board without the areas system has nothing to unlock, so it scores 0 and notes nothing in
    // the map.
    if (areas == nullptr) return 0.0f;
    float value = 0.0f;
    for (const UnlockableArea* area : areas->IterateAreas())
        if (area != nullptr && !area->IsUnlocked() && area->Goal() != nullptr)
            value += unlockableAreaWeight * static_cast<float>(area->Goal()->GoalAmountLeft());
    if (value > 0.0f) proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

} // namespace KorvaneModules::BoardProximityToCompletion
