// The game's side of the ads in the booted game: targeting, consent, interstitials and the no-ads
// offer are composed in the game's order, the shipped modules are read, and a finished run lets go.

#include "app/composition/GameComposition.h"
#include "boot/composition/BootPlugins.h"
#include "core/di/DIContainer.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/NoAdsRecords.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/analytics/AdsAnalytics.h"
#include "economy/ads/mediation/AdsTargeting.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/ads/AdsClient.h"
#include "game/ads/Interstitials.h"
#include "game/ads/NoAds.h"
#include "game/ads/personalized/PersonalizedAds.h"
#include "game/settings/SettingsView.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "services/analytics/MobileMeasurementPartnerUserId.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/platform/store_launcher/StoreLauncher.h"
#include "tests/app/composition/BootedGame.h"
#include "tests/app/composition/ComposedGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace AdsGameSideBootTest {

using namespace KorvaneModules;

TEST(AdsGameSideCompositionTest, TheGamesAdsComposersComeInTheGamesOrder) {
    Code::BootStrapping::BootPlugins plugins;
    const auto types = Code::BootStrapping::GameComposition::GetTypesToResolveForFullGame(plugins);
    const std::vector<std::type_index> order{
        typeid(ClientTargetingForAds::ClientTargetingForAdsSystemComposer),
        typeid(Client::Ads::ApplovinClientSystemComposer),
        typeid(Client::Ads::InterstitialsSystemComposer),
        typeid(Client::Ads::PersonalizedAds::PersonalizedAdsSystemComposer),
        typeid(Client::Ads::AdsCommonSystemComposer),
        typeid(AdsAnalytics::AdsAnalyticsSystemComposer),
        typeid(Client::Ads::NoAds::NoAdsSystemComposer),
    };
    auto at = types.begin();
    for (const auto& type : order) {
        auto found = std::find(at, types.end(), type);
        ASSERT_NE(found, types.end()) << type.name() << " missing or out of order";
        at = found + 1;
    }
}

class AdsGameSideBootTest : public BootedGameTesting::BootedGameTest {
protected:
    AdsGameSideBootTest() : BootedGameTest("ads-game-side-boot-test") {}
};

TEST_F(AdsGameSideBootTest, TheBootedGameCarriesTheAdsKeysTheOfferTheConsentAndTheShippedModules) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    // A new player's four keys beside the cloud's own.
    auto targeting = resolver.Resolve<KorvaneCloud::RequestManagement::ITargetingParametersHandler>();
    ASSERT_NE(targeting, nullptr);
    const auto parameters = targeting->GetTargetingParameters();
    ASSERT_NE(parameters.Find("adsWatchedLast7ActiveDays"), nullptr);
    EXPECT_EQ(parameters.Find("adsWatchedLast7ActiveDays")->AsFiniteNumber(), 0);
    EXPECT_EQ(parameters.Find("levelsCompletedSinceLastAdWatched")->AsFiniteNumber(), -1);
    EXPECT_EQ(parameters.Find("maxECPMValue")->AsFiniteNumber(), -1);
    EXPECT_EQ(parameters.Find("lifetimeAverageECPMValue")->AsFiniteNumber(), -1);
    EXPECT_NE(parameters.Find("deviceId"), nullptr);

    // The shipped modules are read, not their defaults.
    auto configuration = resolver.Resolve<Configuration::IConfigurationGetterFactory>();
    ASSERT_NE(configuration, nullptr);
    auto interstitials = configuration->GetConfiguration<Client::Ads::InterstitialConfig>()->Get();
    ASSERT_NE(interstitials, nullptr);
    EXPECT_EQ(interstitials->LevelLimitation, 2);
    EXPECT_EQ(interstitials->GracePeriod, 120);
    auto applovin = configuration->GetConfiguration<Client::Ads::Applovin::ApplovinConfig>()->Get();
    ASSERT_NE(applovin, nullptr);
    ASSERT_TRUE(applovin->RewardedVideoConfig && applovin->RewardedVideoConfig->AdUnitConfig);
    EXPECT_EQ(applovin->RewardedVideoConfig->AdUnitConfig->size(), 4u)
        << "level won, lives, the wheel's spin and one more";
    auto noAds = configuration->GetConfiguration<Client::Ads::NoAds::NoAdsConfig>()->Get();
    ASSERT_NE(noAds, nullptr);
    EXPECT_TRUE(noAds->FeatureEnabled);
    EXPECT_EQ(noAds->MinProgression, 5);
    ASSERT_NE(noAds->NoAdsPurchase, nullptr);
    EXPECT_EQ(noAds->NoAdsPurchase->PurchaseTypeName(), "IAP");

    // The side button is registered; a new player on level 1 is below its level.
    auto sideButtons = resolver.Resolve<FeatureSideButtons::IFeatureSideButtonsRegistry>();
    ASSERT_NE(sideButtons, nullptr);
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonFactory> noAdsButton;
    for (const auto& factory : sideButtons->Factories())
        if (factory->Id() == "NoAds") noAdsButton = factory;
    ASSERT_NE(noAdsButton, nullptr);
    EXPECT_FALSE(noAdsButton->CanBeShown());

    // The start-up bindings: the store page's configuration and the attribution partner's id.
    auto storeConfig = resolver.Resolve<AppStoreLauncher::AppStoreLauncherClientConfig>();
    ASSERT_NE(storeConfig, nullptr);
    EXPECT_FALSE(storeConfig->ItunesId.empty());
    EXPECT_NE(resolver.Resolve<AppStoreLauncher::IStoreLauncher>(), nullptr);
    auto partnerId = resolver.Resolve<Analytics::IMobileMeasurementPartnerUserId>();
    ASSERT_NE(partnerId, nullptr);
    EXPECT_NE(dynamic_cast<Client::Ads::AppsFlyerMobileMeasurementPartnerId*>(partnerId.get()), nullptr);
    EXPECT_FALSE(partnerId->Get().empty());
}

class AdsRestartTest : public ComposedGameTest::ComposedGame {
protected:
    AdsRestartTest() : ComposedGame("ads-restart-test") {}
};

// The targeting provider sits in the cloud requests' handler, which the first run's user settings
// reach: a strong link there kept the whole run, and the next boot found its feature manager.
TEST_F(AdsRestartTest, AFinishedRunLetsItsFeatureManagerGoAndTheNextBootsCleanly) {
    Start();
    if (HasFatalFailure()) return;
    Stop();
    EXPECT_EQ(FeatureManager::FeatureManager::Instance(), nullptr);
    Start();
    if (HasFatalFailure()) return;
    EXPECT_NE(Get<FeatureManager::IFeatureManager>(), nullptr);
}

// The settings screen's consent button: no check mark before consent, the form on a tap (the desktop
// consent form answers at once, every purpose granted), then the check mark.
TEST_F(AdsRestartTest, TheSettingsConsentButtonOpensTheFormAndShowsItsCheckMarkAfter) {
    StartAtLevel(2);
    if (HasFatalFailure()) return;
    Engine::GameObject* slot = Engine::GameObject::Find("SettingsButton");
    ASSERT_NE(slot, nullptr);
    auto* settingsButton = slot->GetComponent<Code::Settings::SettingsButton>();
    ASSERT_TRUE(settingsButton && settingsButton->button);
    settingsButton->button->onClick().Invoke();
    Step(2);
    Engine::GameObject* screen = Engine::GameObject::Find("SettingsView(Clone)");
    ASSERT_NE(screen, nullptr);
    auto widgets = screen->GetComponentsInChildren<
        Client::Ads::PersonalizedAds::SettingsViewPersonalizedAdsButtonWidget>();
    ASSERT_EQ(widgets.size(), 1u);
    auto* widget = widgets.front();
    ASSERT_TRUE(widget->button && widget->checkmark);
    EXPECT_FALSE(widget->checkmark->activeSelf());
    widget->button->onClick().Invoke();
    Step(30);
    EXPECT_TRUE(widget->checkmark->activeSelf());
}

} // namespace AdsGameSideBootTest
