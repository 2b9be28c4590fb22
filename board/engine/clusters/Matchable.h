#pragma once

#include "board/engine/clusters/ClusterRewardSpawnInfo.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/BoardInputTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

// A piece's cluster number (0: none) and the reward its cluster would earn.
class MatchableState final : public RuntimeState, public IBoardInputMatchable {
public:
    std::int32_t clusterId = 0;
    ClusterRewardSpawnInfo rewardSpawnInfo;
    // Only on the tapped piece of a cleared or merged cluster.
    std::vector<Coord> clusterCoords;

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

    std::int32_t ClusterId() const override { return clusterId; }
    bool HasRewardSpawnInfo() const override { return rewardSpawnInfo.Earns(); }
    IPiece* OwnerPiece() const override { return Piece; }
};

// Lets the piece join match clusters and tracks which cluster it belongs to and the power-up
// that cluster spawns.
class Matchable final : public PieceComponentOf<MatchableState> {
public:
    static constexpr const char* Description = "Lets the piece join match clusters and tracks which cluster "
                                               "it belongs to and the power-up that cluster spawns.";

protected:
    void SetInitialState(MatchableState&) const override {}
};

// Marker: this piece can never take part in a match.
class MatchBlocker final : public PieceComponent {
public:
    static constexpr const char* Description = "Marker: this piece can never take part in a match.";
};

// The cage blocker's mark: a caged cell keeps its pieces out of clusters and same-colour groups.
class Cage final : public PieceComponent {};
// Marker: the shuffle never moves a piece of this cell, and a power piece here is no move left.
class AttackBlocker final : public PieceComponent {};

// A busy state that keeps its piece out of every cluster while it is held.
class IMatchClusterBlockingBusyState : public IBusyState {};

} // namespace BoardEngine
