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

namespace Client::DailyRewards {

// One rewarded item of a day: a daily-reward item id and its amount.
struct DailyRewardEntry {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

// The rewards of one day.
struct DailyRewards {
    std::int32_t Day = 0;
    std::optional<std::vector<DailyRewardEntry>> Rewards = std::vector<DailyRewardEntry>();
};

// The rewards of every player outside a segment, one entry per day.
struct DailyRewardsList {
    std::optional<std::vector<DailyRewards>> Rewards = std::vector<DailyRewards>();
};

// The configuration module "DailyRewardConfig".
struct DailyRewardConfig {
    bool FeatureEnabled = false;
    std::int32_t LevelRequired = 0;
    std::shared_ptr<Client::DailyRewards::DailyRewardsList> DailyRewardsList =
        std::make_shared<Client::DailyRewards::DailyRewardsList>();
};

// The player's calendars and last login, kept by the user-settings store.
struct DailyRewardPersistableState : Korvane::IPersistableState<DailyRewardPersistableState> {
    static constexpr const char* SettingsProviderName = "drps";

    DailyRewardPersistableState() = default;
    DailyRewardPersistableState(const DailyRewardPersistableState&) = default;
    DailyRewardPersistableState& operator=(const DailyRewardPersistableState&) = default;

    // The copy whose last login has the latest calendar date wins, its calendars with it; on equal
    // dates this copy keeps its own.
    void MergeFromOther(const DailyRewardPersistableState* newest,
                        const DailyRewardPersistableState* last) override;

    std::optional<KorvaneModules::DailyRewardCommon::DailyRewardDataByKey> Data =
        KorvaneModules::DailyRewardCommon::DailyRewardDataByKey();
    System::DateTime LastLoggedIn;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardsList>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardPersistableState>& r);

} // namespace Client::DailyRewards
