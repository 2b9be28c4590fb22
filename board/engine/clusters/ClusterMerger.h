#pragma once

#include "board/engine/clusters/ClusterRewardSpawnInfo.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <span>
#include <vector>

namespace BoardEngine {

class IBoardInputEntry;
class IBoardInputEventsTrigger;
class IGameBoard;
class IPiece;

// The plain clear of a tapped cluster; it also gives both logics their neighbour hits.
class ClusterMerger {
public:
    explicit ClusterMerger(IGameBoard& gameboard) : gameboard_(gameboard) {}

    // Completes in its first step.
    Fibers::Routine Run(std::vector<Coord> cluster, Coord inputCoord);
    static MatchColors GetClusterColor(std::span<IPiece* const> pieces);
    // One hit per adjacency (up, down, left, right of every cluster cell), duplicates and the
    // cluster's own cells included; the scope and the resolver sort out what is hit.
    void AttackNeighbors(std::span<IPiece* const> pieces, const std::vector<Coord>& cluster,
                         MatchColors matchColor, Coord inputCoord);

private:
    IGameBoard& gameboard_;
};

// The merge of a rewarded cluster into its power piece at the tapped cell.
class ClusterPowerPieceMerger {
public:
    ClusterPowerPieceMerger(ClusterMerger& clusterMerger, IGameBoard& gameBoard,
                            IBoardInputEventsTrigger& boardInputEventsTrigger, float mergeDuration)
        : clusterMerger_(clusterMerger), gameBoard_(gameBoard),
          boardInputEventsTrigger_(boardInputEventsTrigger), mergeDuration_(mergeDuration) {}

    // Reads the entry at once: the entry lives only for the tap.
    Fibers::Routine Run(IBoardInputEntry& entry);
    Fibers::Routine Run(std::vector<Coord> cluster, Coord target, ClusterRewardSpawnInfo reward,
                        Coord inputCoord);
    float MergeDuration() const { return mergeDuration_; }

private:
    // `pieces` lives in the calling merge's frame, which stays until this nested routine ends.
    Fibers::Routine Merge(std::span<IPiece* const> pieces);

    ClusterMerger& clusterMerger_;
    IGameBoard& gameBoard_;
    IBoardInputEventsTrigger& boardInputEventsTrigger_;
    float mergeDuration_;
};

} // namespace BoardEngine
