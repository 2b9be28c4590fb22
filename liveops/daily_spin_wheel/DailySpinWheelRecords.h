#pragma once

#include "core/json/Record.h"
#include "liveops/daily_reward_common/DailyRewardData.h"
#include "platform/system/DateTime.h"
#include "platform/system/OrderedMap.h"
#include "services/user_settings/IUserSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::DailySpinWheel {

// One wheel reward: an item id of the daily-reward ids and its amount.
struct DailySpinWheelReward {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

// One slot of the wheel and its weight in the draw.
struct DailySpinWheelRewardEntry {
    std::shared_ptr<DailySpinWheelReward> Reward = std::make_shared<DailySpinWheelReward>();
    float Weight = 1.0F;
};

// The configuration module "DailySpinWheelConfig".
struct DailySpinWheelConfig {
    bool FeatureEnabled = false;
    std::int32_t LevelRequired = 0;
    std::optional<std::vector<DailySpinWheelRewardEntry>> Rewards = std::vector<DailySpinWheelRewardEntry>();
    std::int32_t SpinsPerDay = 1;
    // Closes the main view after the last spin and hides the map button while no spin is left.
    bool HideFeatureIfNoSpinsAvailable = false;
};

// The player's wheel, kept by the user-settings store.
struct DailySpinWheelPersistableState : Korvane::IPersistableState<DailySpinWheelPersistableState> {
    static constexpr const char* SettingsProviderName = "dsps";

    DailySpinWheelPersistableState() = default;
    DailySpinWheelPersistableState(const DailySpinWheelPersistableState&) = default;
    DailySpinWheelPersistableState& operator=(const DailySpinWheelPersistableState&) = default;

    // The record comes whole from the copy with the latest login, then spin day, then ad-spin day
    // (whole days only); having been shown once is kept from any copy.
    void MergeFromOther(const DailySpinWheelPersistableState* newest,
                        const DailySpinWheelPersistableState* last) override;

    std::optional<KorvaneModules::DailyRewardCommon::DailyRewardDataByKey> Data =
        KorvaneModules::DailyRewardCommon::DailyRewardDataByKey();
    System::DateTime LastLoggedIn;
    std::int32_t SpinsUsedToday = 0;
    System::DateTime SpinsLastDate;
    bool WasMainViewEverShown = false;
    // The spin paid for by watching an ad.
    System::DateTime AdSpinLastUsedDate;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelRewardEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelPersistableState>& r);

} // namespace Client::DailySpinWheel
