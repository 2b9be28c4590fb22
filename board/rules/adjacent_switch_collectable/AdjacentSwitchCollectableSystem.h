#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class ICells;
class IGoalLogicFactoryRegistry;
class IInputBlockingSystem;
class IMovesTracker;
class IPieceTrackingList;
class IPieceTrackingListFactory;
class IPieces;
class MovesBasedBlockingSystem;
class PowerComboSystem;

// The states of the adjacent switch collectables on the board, in the order their pieces came.
class AdjacentSwitchCollectablePieceTrackingList {
public:
    using State = AdjacentSwitchCollectableState;

    explicit AdjacentSwitchCollectablePieceTrackingList(IPieceTrackingListFactory& pieceTrackingListFactory);

    Engine::Signal<State*>& PieceCollected() { return pieceCollected_; }
    Engine::Signal<>& PieceRemoved() { return pieceRemoved_; }
    const std::vector<State*>& GetStates() const { return states_; }
    // Where the birds are, for those on the grid.
    std::vector<Coord> GetOccupiedPositions() const;

private:
    void OnAdded(IPiece* piece);
    void OnRemoved(IPiece* piece);

    Engine::Signal<State*> pieceCollected_;
    Engine::Signal<> pieceRemoved_;
    std::vector<State*> states_;
    std::shared_ptr<IPieceTrackingList> pieceTrackingList_;
    std::vector<Engine::Subscription> subscriptions_;
};

// One notice per move that uses up a move; moves added do not count until the count falls below
// where it stood, and moves bought after running out resume counting with the next move.
class AdjacentSwitchCollectableMovesTracker {
public:
    explicit AdjacentSwitchCollectableMovesTracker(IMovesTracker& movesTracker);

    Engine::Signal<>& OnMoveChanged() { return onMoveChanged_; }
    void Start();

private:
    void OnMovesAmountChanged();

    Engine::Signal<> onMoveChanged_;
    IMovesTracker& movesTracker_;
    bool initializedMoves_ = false;
    std::int32_t lastCurrentMoves_ = 0;
    Engine::Subscription onMovesChanged_;
};

class AdjacentSwitchCollectableCluster {
public:
    using State = AdjacentSwitchCollectableState;

    const std::vector<State*>& GetStates() const { return cluster_; }
    std::int32_t ClusterSize() const { return static_cast<std::int32_t>(cluster_.size()); }
    std::int32_t GetBirdCount() const;

private:
    friend class AdjacentSwitchCollectableClusters;
    std::vector<State*> cluster_;
};

// Groups the pieces into clusters of touching pieces and removes the clusters left without a live
// bird.
class AdjacentSwitchCollectableClusters {
public:
    using State = AdjacentSwitchCollectableState;
    using Cluster = AdjacentSwitchCollectableCluster;

    AdjacentSwitchCollectableClusters(AdjacentSwitchCollectablePieceTrackingList& pieceTrackingList,
                                      ICells& cells);

    const std::vector<std::shared_ptr<Cluster>>& GetClusters() const { return clusters_; }
    void RequestRebuild() { shouldRebuild_ = true; }
    bool RebuildRequested() const { return shouldRebuild_; }
    void Tick();

private:
    void Rebuild();
    std::shared_ptr<Cluster> FindOrCreate(State* state);
    bool IsEmpty(const Cluster& cluster, const State* ignored) const;
    void DestroyEmptyClusters(const State* ignored);
    void OnCollected(State* state);

    std::vector<std::shared_ptr<Cluster>> clusters_;
    AdjacentSwitchCollectablePieceTrackingList& pieceTrackingList_;
    bool shouldRebuild_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

// After each move lets every bird hop to a random touching piece of its cluster that has none.
class AdjacentSwitchCollectableSwitcher {
public:
    using State = AdjacentSwitchCollectableState;
    // Up, down, left, right.
    static constexpr std::array<Coord, 4> AdjacentCoords = {Coord(0, 1), Coord(0, -1), Coord(-1, 0),
                                                            Coord(1, 0)};

    AdjacentSwitchCollectableSwitcher(IPieces& pieces, ICells& cells,
                                      std::unique_ptr<KorvaneModules::Random::IRandom> random,
                                      AdjacentSwitchCollectablePieceTrackingList& pieceTrackingList,
                                      AdjacentSwitchCollectableMovesTracker& movesTracker);

    bool SwitchRequested() const { return shouldSwitch_; }
    void Tick();

private:
    void Switch();
    bool TryHop(State* state, const std::vector<Coord>& occupied);

    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    bool shouldSwitch_ = false;
    std::vector<State*> processedCollectables_;
    AdjacentSwitchCollectablePieceTrackingList& pieceTrackingList_;
    IPieces& pieces_;
    ICells& cells_;
    Engine::Subscription onMoveChanged_;
};

// Runs the adjacent switch collectables: clusters, birds hopping and their goal logic.
class AdjacentSwitchCollectableSystem final : public ITickableSystem {
public:
    // Null blocking or combo systems are boards without them.
    AdjacentSwitchCollectableSystem(IMovesTracker& movesTracker,
                                    MovesBasedBlockingSystem* movesBasedBlockingSystem,
                                    IInputBlockingSystem* inputBlockingSystem,
                                    PowerComboSystem* powerComboSystem, IPieces& pieces, ICells& cells,
                                    std::unique_ptr<KorvaneModules::Random::IRandom> random,
                                    IPieceTrackingListFactory& pieceTrackingListFactory,
                                    IGoalLogicFactoryRegistry& goalLogicFactoryRegistry);

    void Start() override;
    void Tick() override;
    const AdjacentSwitchCollectableClusters& Clusters() const { return adjacentSwitchCollectableClusters_; }

private:
    bool CanTick() const;

    MovesBasedBlockingSystem* movesBasedBlockingSystem_;
    IInputBlockingSystem* inputBlockingSystem_;
    PowerComboSystem* powerComboSystem_;
    AdjacentSwitchCollectablePieceTrackingList pieceTrackingList_;
    AdjacentSwitchCollectableMovesTracker adjacentSwitchCollectableMovesTracker_;
    AdjacentSwitchCollectableClusters adjacentSwitchCollectableClusters_;
    AdjacentSwitchCollectableSwitcher adjacentSwitchCollectableSwitcher_;
    // The events that ask for a rebuild or a switch wake the tick, which sleeps without them.
    std::array<Engine::Subscription, 3> wakes_;
};

} // namespace BoardEngine
