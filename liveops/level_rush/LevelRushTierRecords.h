#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::LevelRush {

enum class LevelRushRewardChestSkin { Regular = 0, Golden = 1, Purple = 2 };

// How one level-rush tier looks; each game may bring its own settings.
struct LevelRushTierVisualSettings {
    virtual ~LevelRushTierVisualSettings() = default;
};

struct LevelRushDefaultTierVisualSettings final : LevelRushTierVisualSettings {
    LevelRushRewardChestSkin ChestSkin = LevelRushRewardChestSkin::Regular;
};

struct LevelRushReward {
    // The item id in its text form.
    std::optional<std::string> ItemId = std::string();
    std::int32_t Amount = 0;
};

struct LevelRushRewardsPackage {
    std::optional<std::vector<LevelRushReward>> Rewards = std::vector<LevelRushReward>();
};

// One tier of the rush: the level successes that complete it and what completing it pays.
struct LevelRushTier {
    // For the configuration tools only.
    std::optional<std::string> Label;
    std::shared_ptr<LevelRushTierVisualSettings> VisualSettings =
        std::make_shared<LevelRushDefaultTierVisualSettings>();
    std::int32_t NumberOfLevelsToComplete = 3;
    std::shared_ptr<LevelRushRewardsPackage> RewardsPackage;
};

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<LevelRushRewardChestSkin>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushTierVisualSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushDefaultTierVisualSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushRewardsPackage>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushTier>& r);

} // namespace KorvaneModules::LevelRush
