/*
 * Turns board changes into fresh clusters and rewards at most once per tick. Signals from pieces,
 * gravity, cells and the shuffle only set the dirty flag; the next Tick that finds it set, with no
 * shuffle running, recalculates. UpdateClusterInfo then works in a fixed order: groups the cells,
 * gives each cluster its reward, and raises ClustersChanged. The lookups below read the
 * calculator's results as they stand, so between a change and that tick they still show the
 * clusters from before it.
 */
#include "board/engine/clusters/ClusterSystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterRewardUtility.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/LogCategory.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"

namespace BoardEngine {

ClusterSystem::ClusterSystem(IGameBoard& gameBoard, IGravitySystem* gravitySystem)
    : gameBoard_(gameBoard), cells_(gameBoard.Cells()), random_(gameBoard.CreateRandom()) {
    // Takes whatever arguments a signal carries and drops them, so one handler serves signals of
    // different shapes.
    auto dirty = [this](auto&&...) { MarkDirty(); };
    // Room at once for these four and the shuffle's, taken at the start.
    subscriptions_.reserve(5);
    subscriptions_.push_back(SubscribePieceAdded(gameBoard.Pieces(), dirty));
    subscriptions_.push_back(SubscribePieceRemoved(gameBoard.Pieces(), dirty));
    if (gravitySystem != nullptr) subscriptions_.push_back(gravitySystem->PieceLanded().Subscribe(dirty));
    subscriptions_.push_back(cells_.EnabledCellsChanged().Subscribe(dirty));
}

void ClusterSystem::Start() {
    shuffleSystem_ = gameBoard_.GetSystem<IShuffleRunningState>();
    if (shuffleSystem_ != nullptr)
        subscriptions_.push_back(shuffleSystem_->ShuffleEnded().Subscribe([this] { MarkDirty(); }));
    // The flag starts out false, so without this direct call there would be no clusters until
    // something on the board changed.
    UpdateClusterInfo();
}

void ClusterSystem::Tick() {
    if (!isDirty_) { // only a change it hears of makes it dirty
        SleepTicks();
        return;
    }
    // Leaves the flag set and the ticks awake, so the recalculation happens on the first tick
    // after the shuffle stops running.
    if (shuffleSystem_ != nullptr && shuffleSystem_->ShuffleRunning()) return;
    UpdateClusterInfo();
}

void ClusterSystem::UpdateClusterInfo() {
    // Cleared before the work: a listener of ClustersChanged that marks the system dirty again
    // wakes the ticks, and its mark is not lost.
    isDirty_ = false;
    SleepTicks();
    clusterCalculator_.UpdateClusterInformation(cells_);
    if (formationSettings_ == nullptr) {
        formationSettings_ = gameBoard_.Setup().Get<FormationSettings>();
        if (formationSettings_ == nullptr) {
            // A board set up without rewards still plays: no cluster earns a power piece.
            KorvaneModules::KorvaneLogging::Log::Error(Logging::ClustersLogCategory::Instance(), [&] {
                return std::string(
                    "ClusterSystem: the board setup has no FormationSettings; clusters earn no power pieces");
            });
            // Static because the pointer to it is kept; being non-null from then on, it also
            // limits the error to once per system.
            static const FormationSettings empty;
            formationSettings_ = &empty;
        }
    }
    ClusterRewardUtility::SetClusterRewards(*formationSettings_, false, *random_, clusterCalculator_);
    ClustersChanged.Raise();
}

const ClusterMembers* ClusterSystem::GetCluster(std::int32_t clusterId) const {
    const auto& map = clusterCalculator_.ClustersPerGroup();
    auto it = map.find(clusterId);
    return it == map.end() ? nullptr : &it->second;
}

bool ClusterSystem::GetClusterForInput(std::int32_t clusterId,
                                       std::vector<IBoardInputMatchable*>& members) const {
    members.clear();
    const auto* cluster = GetCluster(clusterId);
    if (cluster == nullptr) return false;
    // An id whose list is now empty still gives true with no members; false means the id is not in
    // the map.
    members.assign(cluster->begin(), cluster->end());
    return true;
}

bool ClusterSystem::HasInteractableCluster() const {
    for (const ClusterCalculator::FilledCluster& filled : clusterCalculator_.FilledClusters())
        if (filled.members->size() >= 2) return true;
    return false;
}

} // namespace BoardEngine
