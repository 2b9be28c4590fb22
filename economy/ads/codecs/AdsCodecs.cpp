/*
 * Registers the types of the ad configuration, the mediation and the rewarded-video rewards with
 * the codec registry. Plain records and lists get a Register call each, and abstract bases get a
 * RegisterBase call that names the concrete types standing behind them. The function keeps no
 * state of its own; what it leaves behind is in the registry passed in.
 */
#include "economy/ads/codecs/AdsCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/ads/AdConfiguration.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/NoAdsRecords.h"
#include "economy/ads/rewarded/PersistedRewardedAdRewards.h"
#include "economy/ads/rewarded/RewardedVideoAdsRecords.h"
#include "services/ads_mediation/AdsMediationConfig.h"

#include <string>
#include <vector>

namespace Codecs {

// The three using directives cover the unqualified names below, so a type name that exists in two
// of these namespaces would be ambiguous and has to be written in full.
void AddAdsCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::Ads::Configuration;
    using namespace KorvaneModules::RewardedVideoAds;
    using namespace KorvaneModules::AdsMediation;

    // The mediation SDK set-up, interstitial rules and the no-ads offer.
    registry.Register<Client::Ads::Applovin::ApplovinConfig>();
    registry.Register<Client::Ads::Applovin::InterstitialConfig>();
    registry.Register<Client::Ads::Applovin::RewardedVideoConfig>();
    registry.Register<Client::Ads::Applovin::AdUnitConfig>();
    registry.Register<std::vector<Client::Ads::Applovin::AdUnitConfig>>();
    // Not the InterstitialConfig registered above, which belongs to the nested Applovin namespace;
    // the full names keep the two apart.
    registry.Register<Client::Ads::InterstitialConfig>();
    registry.Register<Client::Ads::InterstitialDisplayCondition>();
    registry.Register<Client::Ads::NoAds::NoAdsConfig>();
    registry.Register<Client::Ads::NoAds::NoAdsAfterFirstInterstitialState>();

    // The list elements of the ad configuration and the mediation.
    registry.Register<BannerConfiguration>();
    registry.Register<BannerPlacement>();
    registry.Register<ConfigurationSelectionRule>();
    registry.Register<InterstitialConfiguration>();
    registry.Register<RewardedVideoContextConfiguration>();
    registry.Register<RewardedVideoRuleMatch>();
    registry.Register<AdUnitConfigData>();
    // One list for each of the seven element types above, in the same order. A new element type
    // that is also used in a list needs both lines.
    registry.Register<std::vector<BannerConfiguration>>();
    registry.Register<std::vector<BannerPlacement>>();
    registry.Register<std::vector<ConfigurationSelectionRule>>();
    registry.Register<std::vector<InterstitialConfiguration>>();
    registry.Register<std::vector<RewardedVideoContextConfiguration>>();
    registry.Register<std::vector<RewardedVideoRuleMatch>>();
    registry.Register<std::vector<AdUnitConfigData>>();

    // Rewarded-video context sequences and what their ads pay.
    registry.Register<RewardedVideoAdsContextSequencesData>();
    // The base is named first, then its concrete types; at present there is one.
    registry.RegisterBase<RewardedVideoContextConfigurationCustomData, RewardedVideoAdsContextSequencesData>(
        BaseFlavour::Abstract);
    registry.Register<ConsecutivePlacementRewards>();
    registry.Register<RandomRewardPlacementRewards>();
    registry.Register<SelectedRewardPlacementRewards>();
    registry.Register<SimplePlacementRewards>();
    // All four reward kinds stand under this base. A new kind has to be added here as well as
    // registered by itself.
    registry.RegisterBase<BasePlacementTypeRewards, ConsecutivePlacementRewards, RandomRewardPlacementRewards,
                          SelectedRewardPlacementRewards, SimplePlacementRewards>(BaseFlavour::Abstract);
    // A narrower base with three of the four kinds: ConsecutivePlacementRewards is left out. A new
    // kind that derives from this base belongs in both lists.
    registry.RegisterBase<BaseSimplePlacementTypeRewards, RandomRewardPlacementRewards,
                          SelectedRewardPlacementRewards, SimplePlacementRewards>(BaseFlavour::Abstract);
    registry.Register<RewardsPerAd>();
    registry.Register<AdRewardData>();
    registry.Register<WeightedAdRewardData>();
    registry.Register<std::vector<RewardsPerAd>>();
    registry.Register<std::vector<AdRewardData>>();
    registry.Register<std::vector<WeightedAdRewardData>>();
    // The pre-level rewards kept for the level they were won for.
    registry.Register<PersistedAdReward>();

    // The ad configuration module and the mediation's two modules.
    registry.Register<AdConfiguration>();
    registry.Register<RequirementsConfiguration>();
    registry.Register<RequirementsType>();
    registry.Register<BannerPlacementPosition>();
    registry.Register<AdUnitsConfig>();
    registry.Register<PlatformAdUnits>();
    registry.Register<AdUnitsFormatConfigData>();
    registry.Register<StandardAdUnitIdData>();
    registry.Register<InterstitialsSwapConfig>();
}

} // namespace Codecs
