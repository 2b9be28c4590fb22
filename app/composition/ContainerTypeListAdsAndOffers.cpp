// The level progress and rewards and the ads (the consequences' and the offers' groups that stand
// among these are in their modules).

#include "app/composition/ContainerTypeListParts.h"
#include "economy/ads/mediation/MediationConsole.h"
#include "game/ads/AdsClient.h"
#include "game/ads/Interstitials.h"
#include "game/ads/NoAds.h"
#include "game/ads/personalized/PersonalizedAds.h"
#include "game/ads/rewarded/RewardedAdsClient.h"
#include "game/level_progress/LevelBoardState.h"
#include "game/level_progress/LevelFlowLiveProfiling.h"
#include "game/level_progress/LevelProgressTypes.h"
#include "game/level_progress/LevelProgressor.h"
#include "game/level_progress/LevelStreakTrackingClient.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_rewards/LevelRewardsTypes.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

void AddAdsAndOffers(Packages& packages) {
    packages.insert(
        packages.end(),
        {
            {"LevelProgress",
             &Client::LevelProgress::RegisterLevelProgressTypes,
             {typeid(Client::LevelProgress::ProgressorClientSystem),
              typeid(Client::LevelProgress::LevelStreakTrackingClientSystemComposer),
              typeid(Client::LevelProgress::LevelBoardStateAccessSystemComposer),
              typeid(Client::LevelProgress::ClientLiveProfilingSystemComposer)}},
            Phase("OffersClient"),
            Phase("com.zarozudidado.offersingame"),
            // Known to the container; the level road composes them.
            {"LevelRewards",
             &Client::LevelRewards::RegisterLevelRewardsTypes,
             {typeid(Client::LevelRewards::LevelRewardsSystemComposer)}},
            Phase("ConsequencesAssets"),
            // The game's ads providers are built when the ads packages ask for them.
            {"AdsClient",
             &Client::Ads::RegisterAdsClientTypes,
             // Left unbuilt: the start-up bindings give the partner id and the attribution package its own
             // configuration, so no composer asks for what this one offers.
             {typeid(Client::Ads::AppsFlyerClientSystemComposer),
              typeid(Client::Ads::AdsCommonSystemComposer), typeid(Client::Ads::AdsProvidersSystemComposer),
              typeid(Client::Ads::PersonalizedAds::PersonalizedAdsSystemComposer),
              typeid(Client::Ads::NoAds::NoAdsSystemComposer),
              typeid(Client::Ads::InterstitialsSystemComposer),
              typeid(Client::Ads::ApplovinClientSystemComposer)}},
            {"RewardedAdsClient",
             &KorvaneModules::Ads::RegisterRewardedAdsClientTypes,
             {typeid(KorvaneModules::Ads::RewardedAdsPlacementsSystemComposer),
              typeid(KorvaneModules::Ads::RewardedAdsClientSystemComposer)}},
            {"com.zarozudidado.adsmediation",
             &KorvaneModules::AdsMediation::RegisterAdsMediationConsoleTypes,
             {}},
        });
}

} // namespace ContainerTypeListParts
