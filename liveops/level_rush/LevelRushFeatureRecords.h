#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/level_rush/LevelRushTierRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::LevelRush {

// What one scheduled level rush offers: its theme, the attempts per tier and the tiers.
struct LevelRushMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    static constexpr std::int32_t MetaDataVersion = 6;

    std::optional<std::string> Theme = std::string("Default");
    std::int32_t AttemptsPerTier = 3;
    // In ladder order.
    std::optional<std::vector<LevelRushTier>> Tiers = std::vector<LevelRushTier>();
};

// The configuration module "LevelRush".
struct LevelRushConfig {
    bool FeatureEnabled = true;
    // The main-level progress needed before level rush is offered.
    std::int32_t UnlocksAtLevel = 39;
};

// The player's state in one activated level rush.
struct LevelRushInstanceCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    std::int32_t AttemptsRemaining = 0;
    // From 0; also the number of tiers completed.
    std::int32_t CurrentTierIndex = 0;
    std::int32_t SuccessCurrentTier = 0;
    // In the order of claiming.
    std::optional<std::vector<std::int32_t>> TiersClaimed = std::vector<std::int32_t>();
    bool MainViewShown = false;
};

struct LevelRushTypeCustomData final : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushTypeCustomData>& r);

} // namespace KorvaneModules::LevelRush
