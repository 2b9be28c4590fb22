/*
 * Binds the ad configuration structs to their JSON form, one description function for each type,
 * with the overload chosen by the builder's type argument. The key strings are the outside format:
 * a C++ member can be renamed freely, while a changed key no longer matches existing configuration
 * text.
 */
#include "economy/ads/AdsClientConfigs.h"

namespace Client::Ads {

// Pairs each enum value with a text name, so the names here have to stay as the configuration
// spells them even if the enumerators are renamed.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<InterstitialDisplayCondition>& e) {
    e.Name("Client.Ads.InterstitialDisplayCondition")
        .Member("ShowOnWin", InterstitialDisplayCondition::ShowOnWin)
        .Member("ShowOnLose", InterstitialDisplayCondition::ShowOnLose)
        .Member("ShowAlways", InterstitialDisplayCondition::ShowAlways);
}

// Most keys are abbreviations unlike their member names, so this table is the place to look when
// matching a configuration text to the struct.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialConfig>& r) {
    r.Name("Client.Ads.InterstitialConfig")
        .Field("idc", &InterstitialConfig::InterstitialDisplayCondition)
        .Field("apri", &InterstitialConfig::AnyPurchaseRemovesInterstitials)
        .Field("ll", &InterstitialConfig::LevelLimitation)
        .Field("sr", &InterstitialConfig::ShopRedirection)
        .Field("gracePeriod", &InterstitialConfig::GracePeriod);
}

} // namespace Client::Ads

namespace Client::Ads::Applovin {

// A different type from the Client::Ads struct of the same short name; the longer registered name
// keeps the two apart.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialConfig>& r) {
    r.Name("Client.Ads.Applovin.InterstitialConfig")
        .Field("priority", &InterstitialConfig::Priority)
        .Field("adUnit", &InterstitialConfig::AdUnit);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitConfig>& r) {
    r.Name("Client.Ads.Applovin.AdUnitConfig")
        .Field("context", &AdUnitConfig::AdGroupContext)
        .Field("placementName", &AdUnitConfig::PlacementName);
}

// The key "adUnitConfig" is singular but holds a list of ad units.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoConfig>& r) {
    r.Name("Client.Ads.Applovin.RewardedVideoConfig")
        .Field("adUnitConfig", &RewardedVideoConfig::AdUnitConfig)
        .Field("priority", &RewardedVideoConfig::Priority)
        .Field("requestOnBoot", &RewardedVideoConfig::RequestOnBoot);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ApplovinConfig>& r) {
    r.Name("Client.Ads.Applovin.ApplovinConfig")
        .Field("interstitialConfig", &ApplovinConfig::InterstitialConfig)
        .Field("rewardedVideoConfig", &ApplovinConfig::RewardedVideoConfig)
        .Field("initializeAlways", &ApplovinConfig::InitializeAlways)
        .Field("muteAds", &ApplovinConfig::MuteAds);
}

} // namespace Client::Ads::Applovin
