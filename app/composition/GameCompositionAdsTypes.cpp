// The full game's types: the audio, ads, offers, boosters, smoke tests and what is left.

#include "app/composition/DeferredPurchasesComposition.h"
#include "app/composition/GameCompositionParts.h"
#include "devtools/debuggers/SpineOverviewTool.h"
#include "devtools/level_testing/PoolTrackingHooks.h"
#include "devtools/level_testing/RaviZezuEvents.h"
#include "devtools/smoke_test_client/SmokeTestClientSystemComposer.h"
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"
#include "economy/ads/analytics/AdsAnalytics.h"
#include "economy/ads/mediation/AdsMediationComposer.h"
#include "economy/ads/mediation/AdsTargeting.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/rewards/prize_presentation/FinalPrizeView.h"
#include "foundation/audio/AudioCoreComposer.h"
#include "game/ads/AdsClient.h"
#include "game/ads/Interstitials.h"
#include "game/ads/NoAds.h"
#include "game/ads/personalized/PersonalizedAds.h"
#include "game/ads/rewarded/RewardedAdsClient.h"
#include "game/menu_audio/MenuAudioSystemComposer.h"
#include "game/stateful_parameters/StatefulParameters.h"
#include "game/stateful_parameters_client/StatefulParametersClient.h"
#include "services/files/UserImagesUpdater.h"
#include "ui/audio/AudioAssetLoader.h"
#include "ui/audio/GameAudioSystemComposer.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

// Appends the last group of the game's own types. GameOwnTypeOrder calls it after the loop over
// LiveEventPhases, so these entries start out behind the 17 live event phases, and
// PlaceTypesAmongTheOthers, which runs next, sees them already in the list. A live event that has
// to be composed after something in this group therefore can't get there by its place in
// LiveEventPhases. These are not the last types of the full game either:
// GetTypesToResolveForFullGame joins in the modules' runs and then lets the boot plug-ins add
// theirs. Like the other groups, it is meant to run once per list, as nothing here filters
// repeats.
void GameCompositionParts::AddAudioAdsAndOfferTypes(OwnTypeOrder& types) {
    // Four entries are phases, places kept for the modules' types, and the rest are types of the
    // game's own. Counting from the first entry here, 22 types come before "Offers" at index 22,
    // with "OffersInGame" at 23, "LastChanceSale" at 24 and DeferredPurchasesSystemComposer at 25.
    // Modules that name those phases are thus composed after the ads types and before deferred
    // purchases, the offers ahead of their in-game cards. "SideButtons" is kept apart, after the
    // smoke test types. Removing or respelling a phase doesn't drop its modules' types: they move
    // to the end of the joined list, with an error logged. Take care with the qualifiers, as
    // Client::Ads and KorvaneModules::Ads are different namespaces and both are used here.
    types.insert(types.end(),
                 {
                     typeid(Client::Audio::GameAudioSystemComposer),
                     typeid(Client::Audio::ClientAudioSystem),
                     // The level tester's play-flow factory and event hub, and the tools that follow
                     // its play flows, in every build: only the tester creates play flows.
                     typeid(BoardEngineLevelTesting::GameboardDataSystemComposer),
                     typeid(BoardEngineLevelTesting::RaviZezuFactorySystemComposer),
                     typeid(BoardEngineLevelTesting::PersistentObjectPoolingClientSystemComposer),
                     typeid(BoardEngine::SpineOverviewToolClientSystemComposer),
                     typeid(BoardEngine::AudioCore::AudioCoreComposer),
                     typeid(Client::MenuAudio::MenuAudioSystemComposer),
                     typeid(KorvaneModules::Ads::AdsSystemComposer),
                     typeid(KorvaneModules::AdsMediation::AdsMediationSystemComposer),
                     typeid(KorvaneModules::ClientTargetingForAds::ClientTargetingForAdsSystemComposer),
                     typeid(KorvaneModules::ApplovinMediation::ApplovinSystemComposer),
                     typeid(Client::Ads::ApplovinClientSystemComposer),
                     typeid(KorvaneModules::RewardedVideoAds::RewardedVideoAdsSystemComposer),
                     typeid(KorvaneModules::RewardedVideoAdsViews::RewardedVideoAdsViewsSystemComposer),
                     typeid(Client::Ads::InterstitialsSystemComposer),
                     typeid(Client::Ads::PersonalizedAds::PersonalizedAdsSystemComposer),
                     typeid(KorvaneModules::Ads::RewardedAdsClientSystemComposer),
                     typeid(KorvaneModules::Ads::RewardedAdsPlacementsSystemComposer),
                     typeid(Client::Ads::AdsCommonSystemComposer),
                     typeid(KorvaneModules::AdsAnalytics::AdsAnalyticsSystemComposer),
                     typeid(Client::Ads::NoAds::NoAdsSystemComposer),
                     // The offers, their cards on the level's screens and the last-chance sale.
                     OrderEntry::Phase("Offers"),
                     OrderEntry::Phase("OffersInGame"),
                     OrderEntry::Phase("LastChanceSale"),
                     typeid(DeferredPurchases::DeferredPurchasesSystemComposer),
                     typeid(KorvaneModules::Prize3DModelPresentation::Prize3DModelPresentationSystemComposer),
                     typeid(KorvaneModules::Boosters::BoostersSystemComposer),
                     typeid(SmokeTest::SmokeTestClientConfigurationComposer),
                     typeid(SmokeTest::SmokeTestSystemComposer),
                     typeid(Client::SmokeTestClient::SmokeTestClientSystemComposer),
                     OrderEntry::Phase("SideButtons"),
                     typeid(UserImages::UserImagesSystemComposer),
                     typeid(UserImages::UserImagesForCanvasSystemComposer),
                     typeid(Client::StatefulParametersClient::StatefulParametersClientSystemComposer),
                     typeid(Client::StatefulParameters::StatefulParametersSystemComposer),
                 });
}

} // namespace Code::BootStrapping
