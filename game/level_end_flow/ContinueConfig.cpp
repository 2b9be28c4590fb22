/*
 * Prices a continue from its tier list and describes the continue configuration to the JSON layer.
 * The records hold costs and rewards through base pointers, so the concrete types register a JSON
 * type name along with their base.
 */
#include "game/level_end_flow/ContinueConfig.h"

#include <algorithm>

namespace Client::LevelEndFlow {

std::int32_t TieredOutOfMovesContinueCostData::GetCost(std::int32_t continueIndex) const {
    // Must come before the clamp: with no tiers, last would be -1, and std::clamp needs a lower
    // bound no greater than the upper one. With tiers of 10, 20 and 30, index 1 costs 20, index 7
    // costs 30 and index -1 costs 10.
    if (CostTiers.empty()) return 0;
    const std::int32_t last = static_cast<std::int32_t>(CostTiers.size()) - 1;
    return CostTiers[static_cast<std::size_t>(std::clamp(continueIndex, 0, last))].Cost;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContinueCostData>& r) {
    r.Name("Client.LevelEndFlow.ContinueCostData");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OutOfMovesContinueCostTier>& r) {
    r.Name("Client.LevelEndFlow.OutOfMovesContinueCostTier").Field("cost", &OutOfMovesContinueCostTier::Cost);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredOutOfMovesContinueCostData>& r) {
    r.Name("Client.LevelEndFlow.TieredOutOfMovesContinueCostData")
        .JsonType("TieredOutOfMovesContinueCostData")
        .Field("ccpc", &TieredOutOfMovesContinueCostData::CostTiers)
        .Base<ContinueCostData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContinueRewardData>& r) {
    r.Name("Client.LevelEndFlow.ContinueRewardData");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DefaultOutOfMovesContinueRewardData>& r) {
    r.Name("Client.LevelEndFlow.DefaultOutOfMovesContinueRewardData")
        .JsonType("DefaultOutOfMovesContinueRewardData")
        .Field("mta", &DefaultOutOfMovesContinueRewardData::MovesToAdd)
        .Base<ContinueRewardData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContinueConfig>& r) {
    r.Name("Client.LevelEndFlow.ContinueConfig")
        .Field("ccd", &ContinueConfig::ContinueCost)
        .Field("crd", &ContinueConfig::ContinueReward);
}

} // namespace Client::LevelEndFlow
