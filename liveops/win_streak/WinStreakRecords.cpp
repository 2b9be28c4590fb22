/*
 * Ties the win streak's configuration and saved records to their JSON field names, and settles
 * what happens when copies of a saved state meet. Progress counters merge by taking the largest
 * value, while the attempt flag ignores the other copies. Stored data is matched by the names
 * given here, so renaming a C++ member is harmless but changing a string is not.
 */
#include "liveops/win_streak/WinStreakRecords.h"

#include <algorithm>

namespace Client::WinStreak {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakItem>& r) {
    r.Name("Client.WinStreak.WinStreakItem")
        .Field("id", &WinStreakItem::Id)
        .Field("amount", &WinStreakItem::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakTierConfig>& r) {
    r.Name("Client.WinStreak.WinStreakTierConfig").Field("items", &WinStreakTierConfig::Items);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakConfig>& r) {
    r.Name("Client.WinStreak.WinStreakConfig")
        .Field("Enabled", &WinStreakConfig::FeatureEnabled)
        .Field("UnlocksAtMainProgression", &WinStreakConfig::UnlocksAtMainProgression)
        .Field("Tiers", &WinStreakConfig::Tiers)
        .Field("RefillPrice", &WinStreakConfig::RefillPrice);
}

// These short keys are the stored form of the state: a changed key would no longer match the
// values already saved under the old one.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakPersistableState>& r) {
    r.Name("Client.WinStreak.WinStreakPersistableState")
        .Field("ct", &WinStreakPersistableState::CurrentTier)
        .Field("lt", &WinStreakPersistableState::LastTier)
        .Field("sl", &WinStreakPersistableState::StreakLength)
        .Field("sbl", &WinStreakPersistableState::StreakTopLength);
}

void WinStreakPersistableState::MergeFromOther(const WinStreakPersistableState* newest,
                                               const WinStreakPersistableState* last) {
    for (const WinStreakPersistableState* other : {newest, last}) {
        if (other == nullptr) continue;
        // Each counter is compared on its own, so the result may equal none of the copies. A local
        // state with tier 2 and last tier 0, merged with one holding tier 0 and last tier 3, gives
        // tier 2 and last tier 3.
        CurrentTier = std::max(CurrentTier, other->CurrentTier);
        LastTier = std::max(LastTier, other->LastTier);
        StreakLength = std::max(StreakLength, other->StreakLength);
        StreakTopLength = std::max(StreakTopLength, other->StreakTopLength);
    }
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WinStreakAttemptState>& r) {
    r.Name("Client.WinStreak.WinStreakAttemptState")
        .Field("attemptInProgress", &WinStreakAttemptState::AttemptInProgress);
}

// The flag tells of this device's own run: another device's copy says nothing about it.
void WinStreakAttemptState::MergeFromOther(const WinStreakAttemptState*, const WinStreakAttemptState*) {}

} // namespace Client::WinStreak
