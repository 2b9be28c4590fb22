/*
 * Copies and compares a piece's cluster data; the copy's owner piece is not set here.
 */
#include "board/engine/clusters/Matchable.h"

namespace BoardEngine {

std::shared_ptr<IRuntimeState> MatchableState::CreateCopy() const {
    auto copy = std::make_shared<MatchableState>();
    copy->clusterId = clusterId;
    copy->rewardSpawnInfo = rewardSpawnInfo;
    copy->clusterCoords = clusterCoords;
    return copy;
}

bool MatchableState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const MatchableState*>(other);
    if (o == nullptr || o->clusterId != clusterId) return false;
    // Two rewards that earn nothing count as equal whatever else they hold; only earning ones are
    // compared in full.
    if (rewardSpawnInfo.Earns() != o->rewardSpawnInfo.Earns()) return false;
    if (rewardSpawnInfo.Earns() && rewardSpawnInfo != o->rewardSpawnInfo) return false;
    return clusterCoords == o->clusterCoords;
}

} // namespace BoardEngine
