#pragma once

#include "core/json/Record.h"
#include "economy/purchasing/Purchase.h"

#include <cstdint>
#include <memory>

namespace Client::Ads::NoAds {

// The no-ads offer ("NoAdsConfig"); switched off, its map side button is hidden.
struct NoAdsConfig {
    static constexpr const char* ConfigurationKey = "NoAdsConfig";

    bool FeatureEnabled = true;
    std::shared_ptr<KorvaneModules::Purchasing::Purchase> NoAdsPurchase;
    std::int32_t MinProgression = 0;
};

// Saved as "noAdsFirstInt": whether an interstitial has played and the offer has been shown.
struct NoAdsAfterFirstInterstitialState {
    static constexpr const char* SettingsProviderName = "noAdsFirstInt";

    bool InterstitialWasPlayed = false;
    bool Shown = false;

    // Both flags only move forward: true in either copy stays true.
    void MergeFromOther(const NoAdsAfterFirstInterstitialState* newest,
                        const NoAdsAfterFirstInterstitialState* last) {
        (void)last;
        if (!newest) return;
        InterstitialWasPlayed = InterstitialWasPlayed || newest->InterstitialWasPlayed;
        Shown = Shown || newest->Shown;
    }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NoAdsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NoAdsAfterFirstInterstitialState>& r);

} // namespace Client::Ads::NoAds
