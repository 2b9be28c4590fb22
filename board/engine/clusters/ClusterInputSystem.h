#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/clusters/ClusterMerger.h"
#include "board/engine/play/BoardInput.h"

#include <memory>

namespace BoardEngine {

class ClusterSystem;

// What a tap needs of the clusters package: the tapped cluster and the clear and merge logics.
class ClusterInputSystem final : public SystemNoStart,
                                 public IBoardInputClusterSystem,
                                 public IBoardInputMoveRoutines {
public:
    // Without a trigger the board input's own events are used, found at the first merge.
    ClusterInputSystem(IGameBoard& gameBoard, ClusterSystem& clusterSystem, float mergeDuration,
                       IBoardInputEventsTrigger* boardInputEventsTrigger = nullptr);

    bool GetCluster(std::int32_t clusterId, std::vector<IBoardInputMatchable*>& members) const override;
    Fibers::Routine ClearCluster(std::vector<Coord> cluster, Coord inputCoord) override;
    Fibers::Routine MergeIntoPowerPiece(IBoardInputEntry* entry) override;
    // Power combos belong to the power-combo system; until a board has one a combo tap does nothing.
    Fibers::Routine DoCombo(std::vector<Coord> cluster, Coord at) override;

    ClusterMerger& Merger() { return clusterMerger_; }
    ClusterPowerPieceMerger& PowerPieceMerger();

private:
    static Fibers::Routine NoCombo();
    IGameBoard& gameBoard_;
    ClusterSystem& clusterSystem_;
    float mergeDuration_;
    IBoardInputEventsTrigger* trigger_;
    BoardInputEvents ownEvents_;
    ClusterMerger clusterMerger_;
    std::unique_ptr<ClusterPowerPieceMerger> powerPieceMerger_;
};

} // namespace BoardEngine
