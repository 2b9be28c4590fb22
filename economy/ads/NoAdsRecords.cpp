/*
 * Ties the no-ads configuration and its saved state to JSON keys, some of which differ from the
 * member names.
 */
#include "economy/ads/NoAdsRecords.h"

namespace Client::Ads::NoAds {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NoAdsConfig>& r) {
    r.Name("Client.Ads.NoAds.NoAdsConfig")
        .Field("Enabled", &NoAdsConfig::FeatureEnabled)
        .Field("NoAdsPurchase", &NoAdsConfig::NoAdsPurchase)
        .Field("MinProgression", &NoAdsConfig::MinProgression);
}

// Saved data uses these short keys; under a changed key, flags already stored would not be found.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NoAdsAfterFirstInterstitialState>& r) {
    r.Name("Client.Ads.NoAds.NoAdsAfterFirstInterstitialState")
        .Field("intPlayed", &NoAdsAfterFirstInterstitialState::InterstitialWasPlayed)
        .Field("shown", &NoAdsAfterFirstInterstitialState::Shown);
}

} // namespace Client::Ads::NoAds
