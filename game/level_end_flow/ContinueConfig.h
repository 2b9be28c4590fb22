#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Client::LevelEndFlow {

struct ContinueCostData {
    virtual ~ContinueCostData() = default;
};

struct OutOfMovesContinueCostTier {
    std::int32_t Cost = 0;
};

// The coins of each successive continue in one attempt; past the last tier its price holds.
struct TieredOutOfMovesContinueCostData final : ContinueCostData {
    std::vector<OutOfMovesContinueCostTier> CostTiers;
};

struct ContinueRewardData {
    virtual ~ContinueRewardData() = default;
};

struct DefaultOutOfMovesContinueRewardData final : ContinueRewardData {
    std::int32_t MovesToAdd = 5;
};

// What continuing a level after failing costs and grants.
struct ContinueConfig {
    std::vector<std::shared_ptr<ContinueCostData>> ContinueCost;
    std::vector<std::shared_ptr<ContinueRewardData>> ContinueReward;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContinueCostData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OutOfMovesContinueCostTier>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredOutOfMovesContinueCostData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContinueRewardData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DefaultOutOfMovesContinueRewardData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContinueConfig>& r);

} // namespace Client::LevelEndFlow
