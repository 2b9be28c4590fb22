#include "game/level_end_flow/ContinueConfig.h"

namespace Client::LevelEndFlow {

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
