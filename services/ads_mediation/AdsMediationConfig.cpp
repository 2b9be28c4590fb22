/*
 * Maps the ad mediation records to JSON by pairing each key with the member that holds its value.
 * The records nest: AdUnitsConfig holds one PlatformAdUnits per platform, which holds one
 * AdUnitsFormatConfigData per ad format, which holds the unit list and the standard unit. Members
 * can be renamed freely, but a changed key no longer matches existing JSON.
 */
#include "services/ads_mediation/AdsMediationConfig.h"

namespace KorvaneModules::AdsMediation {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitConfigData>& r) {
    r.Name("KorvaneModules.AdsMediation.AdUnitConfigData")
        .Field("name", &AdUnitConfigData::Name)
        .Field("id", &AdUnitConfigData::ID)
        .Field("timeout", &AdUnitConfigData::Timeout)
        .Field("failedToLoadDelays", &AdUnitConfigData::FailedToLoadDelays)
        .Field("noFillCooldown", &AdUnitConfigData::NoFillCooldown);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StandardAdUnitIdData>& r) {
    r.Name("KorvaneModules.AdsMediation.StandardAdUnitIdData")
        .Field("name", &StandardAdUnitIdData::Name)
        .Field("id", &StandardAdUnitIdData::ID)
        .Field("delay", &StandardAdUnitIdData::Delay);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitsFormatConfigData>& r) {
    // StandardAdUnit is a shared_ptr that starts null, while AdUnits starts as an empty list, so
    // readers must allow for both.
    r.Name("KorvaneModules.AdsMediation.AdUnitsFormatConfigData")
        .Field("maxCachedAds", &AdUnitsFormatConfigData::MaxCachedAds)
        .Field("adUnits", &AdUnitsFormatConfigData::AdUnits)
        .Field("standardAdUnit", &AdUnitsFormatConfigData::StandardAdUnit);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlatformAdUnits>& r) {
    r.Name("KorvaneModules.AdsMediation.PlatformAdUnits")
        .Field("interstitialAdUnits", &PlatformAdUnits::InterstitialAdUnits)
        .Field("rewardedVideoAdUnits", &PlatformAdUnits::RewardedVideoAdUnits);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitsConfig>& r) {
    // The key "iOSAdUnits" keeps its small first letter although the member is IOSAdUnits.
    r.Name("KorvaneModules.AdsMediation.AdUnitsConfig")
        .Field("enabled", &AdUnitsConfig::Enabled)
        .Field("androidAdUnits", &AdUnitsConfig::AndroidAdUnits)
        .Field("iOSAdUnits", &AdUnitsConfig::IOSAdUnits)
        .Field("kindleAdUnits", &AdUnitsConfig::KindleAdUnits);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialsSwapConfig>& r) {
    // Both keys begin with a capital, unlike the keys of the records above; keep that spelling.
    r.Name("KorvaneModules.AdsMediation.InterstitialsSwapConfig")
        .Field("SwapEnabled", &InterstitialsSwapConfig::SwapEnabled)
        .Field("SafetyMargin", &InterstitialsSwapConfig::SafetyMargin);
}

} // namespace KorvaneModules::AdsMediation
