/*
 * Builds one FeatureModule that lists what the ads feature brings to the application: codecs,
 * settings providers, baked configurations and a side button. The codecs are given as function
 * addresses and are not run here.
 */
#include "economy/ads/module/AdsModule.h"

#include "economy/ads/AdsPersistableState.h"
#include "economy/ads/NoAdsRecords.h"
#include "economy/ads/codecs/AdStateCodecs.h"
#include "economy/ads/codecs/AdsCodecs.h"
#include "services/client_targeting_for_ads/AdsTargetingRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& AdsModule() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller gets the same object.
    static const FeatureModule module{
        .Folder = "economy/ads",
        .Codecs = {{"AdState", &Codecs::AddAdStateCodecs}, {"Ads", &Codecs::AddAdsCodecs}},
        .SettingsProviders =
            [] {
                // The providers sit behind a function, so building the module creates none of
                // them; each call makes a new list.
                return Providers{
                    MakeSettingsProvider<Client::Ads::NoAds::NoAdsAfterFirstInterstitialState>(
                        "noAdsFirstInt", false),
                    MakeSettingsProvider<KorvaneModules::Ads::AdsPersistableState>("ads", false),
                    MakeSettingsProvider<ClientTargetingForAds::AdsTargetingParametersPersistableState>(
                        "adstp", false),
                };
            },
        .BakedConfigurations = {{"AdConfig", "KorvaneModules.Ads.Configuration.AdConfiguration"},
                                {"InterstitialConfig", "Client.Ads.InterstitialConfig"},
                                {"ApplovinConfig", "Client.Ads.Applovin.ApplovinConfig"},
                                {"NoAdsConfig", "Client.Ads.NoAds.NoAdsConfig"},
                                {"InterstitialsSwapConfig",
                                 "KorvaneModules.AdsMediation.InterstitialsSwapConfig"},
                                {"AdUnitsConfig", "KorvaneModules.AdsMediation.AdUnitsConfig"}},
        .SideButtons = {"NoAds"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
