#include "board/engine/clusters/Matchable.h"

#include "core/fibers/BlockPool.h"

namespace BoardEngine {

std::shared_ptr<IRuntimeState> MatchableState::CreateCopy() const {
    auto copy = std::make_shared<MatchableState>();
    copy->clusterId = clusterId;
    if (rewardSpawnInfo)
        copy->rewardSpawnInfo = Fibers::MakePooledShared<ClusterRewardSpawnInfo>(*rewardSpawnInfo);
    copy->clusterCoords = clusterCoords;
    return copy;
}

bool MatchableState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const MatchableState*>(other);
    if (o == nullptr || o->clusterId != clusterId) return false;
    if ((rewardSpawnInfo == nullptr) != (o->rewardSpawnInfo == nullptr)) return false;
    if (rewardSpawnInfo && (rewardSpawnInfo->pieceToSpawn != o->rewardSpawnInfo->pieceToSpawn ||
                            rewardSpawnInfo->isHorizontal != o->rewardSpawnInfo->isHorizontal))
        return false;
    return clusterCoords == o->clusterCoords;
}

} // namespace BoardEngine
