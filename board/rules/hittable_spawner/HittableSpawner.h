#pragma once

#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/element_support/GoalPieceInterfaces.h"
#include "board/rules/targets/TargetElementContracts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BoardEngine {

class IPieceDefinitionDatabase;

// Where a spawn lands and how many it takes.
struct HittableSpawnerSpawningSettings {
    bool spawnAtAtRandomPositions = false;
    std::int32_t spawnAmountAtRandomPositions = 3;
    // Board coordinates for a hittable spawner; offsets from its own cell for a layer spawner.
    std::vector<Coord> spawnPositions;

    bool SpawnAtAtRandomPositions() const { return spawnAtAtRandomPositions; }
    std::int32_t SpawnAmountAtRandomPositions() const { return spawnAmountAtRandomPositions; }
    const std::vector<Coord>& SpawnPositions() const { return spawnPositions; }
    std::int32_t SpawnCountEstimate() const {
        return spawnAtAtRandomPositions ? spawnAmountAtRandomPositions
                                        : static_cast<std::int32_t>(spawnPositions.size());
    }
};

// Counts the hits this piece takes and, once it has taken enough, spawns configured pieces onto
// target cells elsewhere on the board.
class HittableSpawner : public PieceComponentOf<HittableSpawnerState>,
                        public TargetValueEvaluation::Elements::IHittableSpawner,
                        public IGoalPieceSpawner {
public:
    // Piece ids, resolved against the board's definitions when the first piece is initialised.
    std::string pieceToTarget;
    std::string pieceToSpawn;
    std::int32_t hitsNeededToSpawn = 3;
    float delayBeforeSpawningPiece = 1.4f;
    float maxSearchDuration = 1.0f;
    float searchInterval = 0.1f;
    bool waitForBoardToBecomeStable = false;
    bool canOnlyTargetTopmostCells = false;
    HittableSpawnerSpawningSettings spawningSettings;
    bool allowTargetingEmptyMainLayerCell = false;
    bool allowGravityForReservedTargets = true;

    const IPieceDefinition* PieceToTarget() const { return pieceToTargetDefinition_; }
    const IPieceDefinition* PieceToSpawn() const override { return pieceToSpawnDefinition_; }
    float DelayBeforeSpawningPiece() const { return delayBeforeSpawningPiece; }
    float MaxSearchDuration() const { return maxSearchDuration; }
    float SearchInterval() const { return searchInterval; }
    bool WaitForBoardToBecomeStable() const { return waitForBoardToBecomeStable; }
    bool CanOnlyTargetTopmostCells() const { return canOnlyTargetTopmostCells; }
    const HittableSpawnerSpawningSettings& SpawningSettings() const { return spawningSettings; }
    bool AllowTargetingEmptyMainLayerCell() const { return allowTargetingEmptyMainLayerCell; }
    bool AllowGravityForReservedTargets() const { return allowGravityForReservedTargets; }

    // The resolved piece's id, else the id as the definition names it.
    std::string SpawnedGoalPieceId() const override;
    std::int32_t SpawnedGoalPiecesAtATime() const override {
        return spawningSettings.SpawnAmountAtRandomPositions();
    }

    void PieceInitialized(IPiece& piece) const override;
    // Ids no definition names are logged once and left unresolved.
    void ResolveDefinitions(const IPieceDefinitionDatabase& definitions) const;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<HittableSpawnerState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(HittableSpawner));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IHittableSpawner));
    }

protected:
    void SetInitialState(HittableSpawnerState& state) const override;

private:
    // A component belongs to one definition database, so what it resolves stays valid.
    mutable bool resolved_ = false;
    mutable const IPieceDefinition* pieceToTargetDefinition_ = nullptr;
    mutable const IPieceDefinition* pieceToSpawnDefinition_ = nullptr;
};

// Marker: the hittable spawner may not target this piece's cell.
class HittableSpawnerBlocker final : public PieceComponent {};

// A reserved target until it is replaced: busy, and out of clusters.
class BusyAsHittableSpawnerTarget final : public IMatchClusterBlockingBusyState {};

} // namespace BoardEngine
