/*
 * Describes the daily rewards feature to the game as one constant record: the type registrations,
 * the system types, the codecs, the saved state and the baked configuration. The registrations and
 * codecs are given as function pointers, so building the record runs none of them.
 */
#include "liveops/daily_rewards/module/DailyRewardsModule.h"

#include "liveops/daily_reward_common/DailyReward.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "liveops/daily_rewards/DailyRewardsRecords.h"
#include "liveops/daily_rewards/codecs/DailyRewardCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> DailyRewardsSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<Client::DailyRewards::DailyRewardPersistableState>("drps", false),
    };
}
} // namespace

const FeatureModule& DailyRewardsModule() {
    // A function-local static is built once, on the first call, so every caller gets a reference
    // to the same record.
    static const FeatureModule module{
        .Folder = "liveops/daily_rewards",
        .DIPackages =
            {
                {"com.zarozudidado.dailyrewardcommon",
                 &DailyRewardCommon::RegisterDailyRewardCommonTypes,
                 {typeid(DailyRewardCommon::DailyRewardSystemComposer)}},
            },
        .DIGroups =
            {
                {"DailyRewards",
                 &Client::DailyRewards::RegisterDailyRewardsClientTypes,
                 {typeid(Client::DailyRewards::DailyRewardsClientSystem)}},
            },
        .Types = {{.Phase = "DailyRewards",
                   .Types = {typeid(Client::DailyRewards::DailyRewardsClientSystem)}}},
        .Codecs = {{"DailyRewards", &::Codecs::AddDailyRewardCodecs}},
        .SettingsProviders = &DailyRewardsSettingsProviders,
        .BakedConfigurations = {{"DailyRewardConfig", "Client.DailyRewards.DailyRewardConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
