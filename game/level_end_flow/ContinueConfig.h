#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::LevelEndFlow {

// The only reason the game asks for a continue with; it selects the price and reward entries.
struct AskForContinueReasonsConstants {
    static constexpr const char* DEFAULT = "You ran out of moves!";
};

// The price ladder of the continues of one reason. The base stays constructible: the JSON layer
// refuses to encode it, which its tests rely on.
struct ContinueCostData {
    virtual ~ContinueCostData() = default;
    virtual std::string GetAskForContinueReason() const { return {}; }
    virtual std::int32_t GetCost(std::int32_t /*continueIndex*/) const { return 0; }
};

struct OutOfMovesContinueCostTier {
    std::int32_t Cost = 0;
};

// The coins of each successive continue in one attempt; past the last tier its price holds.
struct TieredOutOfMovesContinueCostData final : ContinueCostData {
    std::vector<OutOfMovesContinueCostTier> CostTiers;

    std::string GetAskForContinueReason() const override { return AskForContinueReasonsConstants::DEFAULT; }
    // Free without tiers; the index is clamped into the ladder.
    std::int32_t GetCost(std::int32_t continueIndex) const override;
};

struct ContinueRewardData {
    virtual ~ContinueRewardData() = default;
    virtual std::string GetAskForContinueReason() const { return {}; }
    virtual std::int32_t GetMovesToAdd() const { return 0; }
};

struct DefaultOutOfMovesContinueRewardData final : ContinueRewardData {
    std::int32_t MovesToAdd = 5;

    std::string GetAskForContinueReason() const override { return AskForContinueReasonsConstants::DEFAULT; }
    std::int32_t GetMovesToAdd() const override { return MovesToAdd; }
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
