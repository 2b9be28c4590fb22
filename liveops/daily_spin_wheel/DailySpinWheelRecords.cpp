/*
 * Maps the wheel's records to JSON: each function gives a record its type name and ties JSON keys
 * to members. The key strings are the data format, so a member can be renamed freely, but a
 * changed key no longer matches data written under the old one.
 */
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"

namespace Client::DailySpinWheel {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelReward>& r) {
    r.Name("Client.DailySpinWheel.DailySpinWheelReward")
        .Field("id", &DailySpinWheelReward::Id)
        .Field("amount", &DailySpinWheelReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelRewardEntry>& r) {
    r.Name("Client.DailySpinWheel.DailySpinWheelRewardEntry")
        .Field("reward", &DailySpinWheelRewardEntry::Reward)
        .Field("weight", &DailySpinWheelRewardEntry::Weight);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelConfig>& r) {
    // The JSON key is "Enabled" although the member is FeatureEnabled; the other keys here match
    // their members.
    r.Name("Client.DailySpinWheel.DailySpinWheelConfig")
        .Field("Enabled", &DailySpinWheelConfig::FeatureEnabled)
        .Field("LevelRequired", &DailySpinWheelConfig::LevelRequired)
        .Field("Rewards", &DailySpinWheelConfig::Rewards)
        .Field("SpinsPerDay", &DailySpinWheelConfig::SpinsPerDay)
        .Field("HideFeatureIfNoSpinsAvailable", &DailySpinWheelConfig::HideFeatureIfNoSpinsAvailable);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailySpinWheelPersistableState>& r) {
    // These short keys belong to the player's saved state, and a new field needs one that is not
    // yet taken.
    r.Name("Client.DailySpinWheel.DailySpinWheelPersistableState")
        .Field("dsdt", &DailySpinWheelPersistableState::Data)
        .Field("dslli", &DailySpinWheelPersistableState::LastLoggedIn)
        .Field("dssu", &DailySpinWheelPersistableState::SpinsUsedToday)
        .Field("dssld", &DailySpinWheelPersistableState::SpinsLastDate)
        .Field("dsmve", &DailySpinWheelPersistableState::WasMainViewEverShown)
        .Field("dsasld", &DailySpinWheelPersistableState::AdSpinLastUsedDate);
}

} // namespace Client::DailySpinWheel
