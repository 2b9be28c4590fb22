/*
 * Hands each tap request on: lookups to the cluster system, clears to the merger held here, combos
 * to the board's runner. Merges go to a second merger, built on first use around the clear merger,
 * whose neighbour hits it shares. A null entry or a missing combo runner yields a routine that
 * ends at once.
 */
#include "board/engine/clusters/ClusterInputSystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/LogCategory.h"

namespace BoardEngine {

ClusterInputSystem::ClusterInputSystem(IGameBoard& gameBoard, ClusterSystem& clusterSystem,
                                       float mergeDuration, IBoardInputEventsTrigger* boardInputEventsTrigger)
    : gameBoard_(gameBoard), clusterSystem_(clusterSystem), mergeDuration_(mergeDuration),
      trigger_(boardInputEventsTrigger), clusterMerger_(gameBoard) {}

bool ClusterInputSystem::GetCluster(std::int32_t clusterId,
                                    std::vector<IBoardInputMatchable*>& members) const {
    return clusterSystem_.GetClusterForInput(clusterId, members);
}

Fibers::Routine ClusterInputSystem::ClearCluster(std::vector<Coord> cluster, Coord inputCoord) {
    return clusterMerger_.Run(std::move(cluster), inputCoord);
}

ClusterPowerPieceMerger& ClusterInputSystem::PowerPieceMerger() {
    // The trigger is settled once, with the merger; an input system the board gains later is not
    // picked up.
    if (!powerPieceMerger_) {
        IBoardInputEventsTrigger* trigger = trigger_;
        if (trigger == nullptr)
            if (auto* input = gameBoard_.GetSystem<IBoardInput>())
                trigger = dynamic_cast<IBoardInputEventsTrigger*>(&input->Events());
        // Covers both a board without input and events that fail the cast, as the merger needs a
        // reference.
        if (trigger == nullptr) trigger = &ownEvents_;
        powerPieceMerger_ =
            std::make_unique<ClusterPowerPieceMerger>(clusterMerger_, gameBoard_, *trigger, mergeDuration_);
    }
    return *powerPieceMerger_;
}

Fibers::Routine ClusterInputSystem::MergeIntoPowerPiece(IBoardInputEntry* entry) {
    if (entry == nullptr) return NoCombo();
    // This Run overload is no coroutine: it moves the entry's coordinates out before returning, so
    // the routine holds no reference to the entry.
    return PowerPieceMerger().Run(*entry);
}

Fibers::Routine ClusterInputSystem::DoCombo(std::vector<Coord> cluster, Coord at) {
    if (auto* combos = gameBoard_.GetSystem<IPowerComboRunner>())
        return combos->DoCombo(std::move(cluster), at);
    KorvaneModules::KorvaneLogging::Log::Error(Logging::ClustersLogCategory::Instance(), [&] {
        return std::string(
            "ClusterInputSystem: this board has no power-combo system; the combo tap does nothing");
    });
    return NoCombo();
}

Fibers::Routine ClusterInputSystem::NoCombo() {
    // This statement alone makes the function a coroutine.
    co_return;
}

} // namespace BoardEngine
