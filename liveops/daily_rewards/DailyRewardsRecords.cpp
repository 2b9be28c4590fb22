/*
 * Maps the daily-reward records to their JSON keys, one DescribeJson overload per record, with the
 * nested records described by overloads of their own.
 */
#include "liveops/daily_rewards/DailyRewardsRecords.h"

namespace Client::DailyRewards {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardEntry>& r) {
    r.Name("Client.DailyRewards.DailyRewardEntry")
        .Field("id", &DailyRewardEntry::Id)
        .Field("amount", &DailyRewardEntry::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewards>& r) {
    // The key is "Items" while the member is Rewards; renaming the member is free, changing the
    // key stops existing configuration from being read.
    r.Name("Client.DailyRewards.DailyRewards")
        .Field("Day", &DailyRewards::Day)
        .Field("Items", &DailyRewards::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardsList>& r) {
    r.Name("Client.DailyRewards.DailyRewardsList").Field("Rewards", &DailyRewardsList::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardConfig>& r) {
    r.Name("Client.DailyRewards.DailyRewardConfig")
        .Field("Enabled", &DailyRewardConfig::FeatureEnabled)
        .Field("LevelRequired", &DailyRewardConfig::LevelRequired)
        .Field("DailyRewardsList", &DailyRewardConfig::DailyRewardsList);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardPersistableState>& r) {
    // Short keys of the player's saved state: changing one would leave the calendars or the last
    // login of existing saves unread.
    r.Name("Client.DailyRewards.DailyRewardPersistableState")
        .Field("drdt", &DailyRewardPersistableState::Data)
        .Field("drlli", &DailyRewardPersistableState::LastLoggedIn);
}

} // namespace Client::DailyRewards
