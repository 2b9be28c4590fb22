#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::LevelClimb {

struct LevelClimbReward {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct LevelClimbRewardsPackage {
    std::optional<std::vector<LevelClimbReward>> Items = std::vector<LevelClimbReward>();
};

// Ranks from MinimumRank to MaximumRank, both included, receive the package.
struct LevelClimbRankReward {
    std::int32_t MinimumRank = 0;
    std::int32_t MaximumRank = 0;
    std::shared_ptr<LevelClimbRewardsPackage> Rewards = std::make_shared<LevelClimbRewardsPackage>();
};

struct RewardSet {
    std::optional<std::string> Set;
    std::vector<LevelClimbRankReward> RankRewards;
};

struct LevelClimbBotsDistribution {
    std::optional<std::string> BotModelId;
    std::int32_t Count = 0;
};

// One tier: the levels to beat, the reward sets one of which a tournament draws, and its bots.
struct LevelClimbTierData {
    std::int32_t Tier = 0;
    std::int32_t Levels = 0;
    std::optional<std::vector<RewardSet>> RewardSets;
    // Empty or none: no bots in the tier.
    std::optional<std::vector<LevelClimbBotsDistribution>> BotsDistribution;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbRewardsPackage>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbRankReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardSet>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbBotsDistribution>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbTierData>& r);

} // namespace KorvaneModules::LevelClimb
