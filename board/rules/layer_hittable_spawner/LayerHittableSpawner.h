/*
 * A piece component states what to spawn, where and with which delays, and a board system acts on
 * it. Settings are shared by all pieces of the component, while what varies by piece lives in
 * LayerHittableSpawnerState. The system reacts to hits, runs each placement as a fiber stepped
 * from Tick, and announces the end of spawning through LayerHittableSpawnBlocking. Empty marker
 * components let other pieces allow or refuse being covered.
 */
#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/SpawnerGoalTracking.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IAttackSystem;
class IBoardClock;
class ICell;
class ICells;
class IGameBoard;
class IGoalData;
class IGoalsTracker;
class IPieceDefinitionDatabase;
class IPieces;
class PortalSystem;
struct HitInfo;

// A spawner on a board layer that spawns configured pieces onto its layer's cells after set
// delays.
class LayerHittableSpawner final : public PieceComponentOf<LayerHittableSpawnerState>,
                                   public TargetValueEvaluation::Elements::ILayerHittableSpawner {
public:
    // Id that the first PieceInitialized looks up; PieceToSpawn() is null until then.
    std::string pieceToSpawn;
    HittableSpawnerSpawningSettings spawningSettings;
    // Wait between the hit and the choice of cells.
    float delayBeforeFindingTarget = 0.1f;
    // How long the new pieces stay busy after they appear.
    float delayBeforeSpawningPiece = 1.3f;
    // Layers, besides the spawned piece's own, in which an existing piece rules a cell out.
    std::vector<std::int32_t> otherBlockedLayers;

    const IPieceDefinition* PieceToSpawn() const override { return pieceToSpawnDefinition_; }
    const HittableSpawnerSpawningSettings& SpawningSettings() const { return spawningSettings; }
    float DelayBeforeFindingTarget() const { return delayBeforeFindingTarget; }
    float DelayBeforeSpawningPiece() const { return delayBeforeSpawningPiece; }
    const std::vector<std::int32_t>& OtherBlockedLayers() const { return otherBlockedLayers; }

    void PieceInitialized(IPiece& piece) const override;
    // Lists the concrete type and the contract as well as the base keys, so the component can be
    // looked up under either.
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<LayerHittableSpawnerState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(LayerHittableSpawner));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::ILayerHittableSpawner));
    }

protected:
    // Adds nothing to the values the state starts with.
    void SetInitialState(LayerHittableSpawnerState&) const override {}

private:
    // Mutable because PieceInitialized is const. It stays true after a failed lookup too, so a
    // null definition then means there is nothing to spawn.
    mutable bool resolved_ = false;
    mutable const IPieceDefinition* pieceToSpawnDefinition_ = nullptr;
};

// Marker: the layer spawner may not spawn into this piece's cell.
class LayerSpawnBlocker final : public PieceComponent {};
// Marker: layer pieces (bubbles) may cover this piece.
class AllowBubbles final : public PieceComponent {};
// Marker: layer pieces (bubbles) may never cover this piece.
class BlockBubbles final : public PieceComponent {};

// Tells the views, once a level, that layer spawns are over.
class LayerHittableSpawnBlocking final {
public:
    Engine::Signal<>& SpawnBlockedForCurrentLevel() { return spawnBlockedForCurrentLevel_; }
    void BlockSpawn();
    bool IsSpawnBlocked() const { return isSpawnBlocked_; }

private:
    Engine::Signal<> spawnBlockedForCurrentLevel_;
    // Goes from false to true and is not reset by this class.
    bool isSpawnBlocked_ = false;
};

// Borrows the pieces, cells and portal system, which must outlive it, but holds its own random
// source and a share of the clock. Subscriptions and fibers both reach back into this object, so
// the destructor ends them before the members go.
class LayerHittableSpawnerSystem final : public SystemNoStart,
                                         public ITickableSystem,
                                         public TargetValueEvaluation::Elements::ILayerHittableSpawnerSystem {
public:
    // Marks a new piece until its placement ends.
    class BusyState final : public IBusyState {};

    // Null goals, attack or portal systems are boards without them.
    LayerHittableSpawnerSystem(IPieces& pieces, const ICells& cells, IAttackSystem* attackSystem,
                               IGameBoard& gameBoard, IGoalsTracker* goalsTracker,
                               PortalSystem* portalSystem);
    ~LayerHittableSpawnerSystem() override;

    void Tick() override {
        // Stepping comes before the emptiness test, so the tick that finishes the last fiber also
        // puts the system to sleep.
        fiberRunner_.Step();
        // Most boards place no such pieces: nothing to step until a hit starts a placement.
        if (fiberRunner_.fibers.empty()) SleepTicks(); // until a placement starts
    }
    // The return type needs its namespace because the method of the same name hides it inside the
    // class.
    const BoardEngine::LayerHittableSpawnerGoalTracking& LayerHittableSpawnerGoalTracking() const override {
        return goalTracking_;
    }
    BoardEngine::LayerHittableSpawnBlocking& LayerHittableSpawnBlocking() { return blocking_; }
    // A sum of estimates, which can differ from the number of pieces really created.
    std::int32_t PiecesInActivePlacement() const { return piecesInActivePlacement_; }

private:
    void HandlePieceCollected(IGoalData* goalData, IPiece* piece);
    void OnPieceHit(const HitInfo& hitInfo);
    bool ShouldBlockSpawn(const LayerHittableSpawner& spawner, const LayerHittableSpawnerState& state) const;
    void SpawnPieces(IPiece& piece, const LayerHittableSpawner& spawner, LayerHittableSpawnerState& state);
    // Takes values and pointers, not references to temporaries, because the routine reads its
    // arguments again after a wait.
    Fibers::Routine DelayedSpawnedPieces(Coord coord, const LayerHittableSpawner* spawner,
                                         LayerHittableSpawnerState* state);
    Fibers::Routine DelayedPieceUnblocking(std::vector<IPiece*> createdPieces,
                                           const LayerHittableSpawner* spawner);
    std::vector<ICell*> CollectCells(Coord coord, const LayerHittableSpawner& spawner) const;
    // Judges one cell against the board as it stands; false for null.
    bool CanTargetCell(const ICell* cell, const LayerHittableSpawner& spawner) const;
    bool IsThereAnyMultiCellPieceWithGravityAbove(const ICell& cell) const;
    // Searches upwards from startingCell, itself included; null if the column ends or has a gap
    // before a portal destination is found.
    ICell* TryGetDestinationPortalCellAbove(const ICell& startingCell) const;

    BoardEngine::LayerHittableSpawnerGoalTracking goalTracking_;
    BoardEngine::LayerHittableSpawnBlocking blocking_;
    IPieces& pieces_;
    const ICells& cells_;
    std::shared_ptr<const IBoardClock> clock_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    PortalSystem* portalSystem_;
    // Overlapping placements add up: estimates of 3 and 4 make 7, and each placement takes back
    // its own share when its pieces are unblocked.
    std::int32_t piecesInActivePlacement_ = 0;
    Engine::Subscription pieceCollected_;
    Engine::Subscription pieceHit_;
    // In the manual bucket, stepped by this system's Tick.
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
