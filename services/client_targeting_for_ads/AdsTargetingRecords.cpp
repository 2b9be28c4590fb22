#include "services/client_targeting_for_ads/AdsTargetingRecords.h"

namespace KorvaneModules::ClientTargetingForAds {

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

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsTargetingParametersPersistableState>& r) {
    r.Name("KorvaneModules.ClientTargetingForAds.AdsTargetingParametersPersistableState")
        .Field("e", &AdsTargetingParametersPersistableState::Entries)
        .Field("llaw", &AdsTargetingParametersPersistableState::LevelForLastAdWatched)
        .Field("av", &AdsTargetingParametersPersistableState::AdValueData);
}

} // namespace KorvaneModules::ClientTargetingForAds
