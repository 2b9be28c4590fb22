/*
 * Merges saved ad-targeting states and declares the JSON keys they are stored under.
 * MergeFromOther changes this state in place, choosing the history, the level and the ad values by
 * separate rules, so the result can mix parts of several copies.
 */
#include "services/client_targeting_for_ads/AdsTargetingRecords.h"

#include <algorithm>

namespace KorvaneModules::ClientTargetingForAds {

namespace {

// An absent history counts as 0, the same as an empty one.
std::size_t Count(const AdsTargetingParametersPersistableState& s) {
    return s.Entries ? s.Entries->size() : 0;
}

// Absent values become the defaults, -1 for both figures and 0 for the count, so any real copy
// outranks them.
AdValueData Values(const AdsTargetingParametersPersistableState& s) {
    return s.AdValueData ? *s.AdValueData : AdValueData{};
}

} // namespace

void AdsTargetingParametersPersistableState::MergeFromOther(
    const AdsTargetingParametersPersistableState* newest,
    const AdsTargetingParametersPersistableState* last) {
    // Without a newest copy nothing changes, even when last is given.
    if (!newest) return;
    // The type is qualified because a member of the same name hides it inside this struct.
    const ClientTargetingForAds::AdValueData current = Values(*this);
    const ClientTargetingForAds::AdValueData fromNewest = Values(*newest);
    auto merged = std::make_shared<ClientTargetingForAds::AdValueData>();
    if (!last) {
        // A tie goes to newest: 3 entries against 3 takes the newest list, 4 against 3 keeps the
        // current one.
        if (Count(*this) <= Count(*newest)) Entries = newest->Entries;
        LevelForLastAdWatched = std::max(LevelForLastAdWatched, newest->LevelForLastAdWatched);
        // The default -1 loses to any real value: -1 against 12.5 gives 12.5.
        merged->MaxAdValue = std::max(current.MaxAdValue, fromNewest.MaxAdValue);
        // Average and count are taken from the same copy, since an average means nothing beside
        // another copy's count. Equal counts choose newest.
        const ClientTargetingForAds::AdValueData& average =
            current.LifetimeAverageAdCount > fromNewest.LifetimeAverageAdCount ? current : fromNewest;
        merged->LifetimeAverageAdValue = average.LifetimeAverageAdValue;
        merged->LifetimeAverageAdCount = average.LifetimeAverageAdCount;
    } else {
        const ClientTargetingForAds::AdValueData fromLast = Values(*last);
        // Current only when strictly longest; between the other two, last only when strictly longer.
        const AdsTargetingParametersPersistableState* other = Count(*last) > Count(*newest) ? last : newest;
        // With 5 current entries, 5 newest and 4 last, other is newest and its list is taken.
        if (Count(*this) <= Count(*other)) Entries = other->Entries;
        LevelForLastAdWatched =
            std::max({LevelForLastAdWatched, newest->LevelForLastAdWatched, last->LevelForLastAdWatched});
        merged->MaxAdValue = std::max({current.MaxAdValue, fromNewest.MaxAdValue, fromLast.MaxAdValue});
        const ClientTargetingForAds::AdValueData& average =
            current.LifetimeAverageAdCount > fromLast.LifetimeAverageAdCount      ? current
            : fromNewest.LifetimeAverageAdCount > fromLast.LifetimeAverageAdCount ? fromNewest
                                                                                  : fromLast;
        merged->LifetimeAverageAdValue = average.LifetimeAverageAdValue;
        merged->LifetimeAverageAdCount = average.LifetimeAverageAdCount;
    }
    // A fresh object replaces the pointer, so state copies that share the previous one are not
    // altered.
    AdValueData = std::move(merged);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsEntry>& r) {
    r.Name("KorvaneModules.ClientTargetingForAds.AdsEntry")
        .Field("day", &AdsEntry::Day)
        .Field("adsWatchedThisDay", &AdsEntry::AdsWatchedThisDay);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdValueData>& r) {
    r.Name("KorvaneModules.ClientTargetingForAds.AdValueData")
        .Field("mav", &AdValueData::MaxAdValue)
        .Field("lav", &AdValueData::LifetimeAverageAdValue)
        .Field("laac", &AdValueData::LifetimeAverageAdCount);
}

// Saved states are read back by these short keys, so renaming one loses the values already stored
// under it.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsTargetingParametersPersistableState>& r) {
    r.Name("KorvaneModules.ClientTargetingForAds.AdsTargetingParametersPersistableState")
        .Field("e", &AdsTargetingParametersPersistableState::Entries)
        .Field("llaw", &AdsTargetingParametersPersistableState::LevelForLastAdWatched)
        .Field("av", &AdsTargetingParametersPersistableState::AdValueData);
}

} // namespace KorvaneModules::ClientTargetingForAds
