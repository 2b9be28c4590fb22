#pragma once

#include "core/json/Record.h"
#include "economy/rewards/chest/ChestVariant.h"
#include "liveops/level_rush/LevelRushTierRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Client::LevelRush {

struct LevelRushClientTierVisualSettings final : KorvaneModules::LevelRush::LevelRushTierVisualSettings {
    Client::Chest::ChestVariant Chest = Client::Chest::ChestVariant::Regular;
};

// The player's progress through the running level rush, kept in the user settings as "lrpp".
struct PersistentProgression {
    std::optional<std::string> FeatureInstanceId = std::string();
    std::int32_t AttemptsRemaining = 0;
    std::int32_t AttemptsAllowed = 0;
    std::int32_t CurrentTierIndex = 0;
    std::int32_t SuccessThisTier = 0;
    std::int32_t SuccessesRequiredThisTier = 0;
    std::int32_t CurrentStage = 0;
    bool MainViewShown = false;
    bool EndedViewShown = false;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelRushClientTierVisualSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistentProgression>& r);

} // namespace Client::LevelRush
