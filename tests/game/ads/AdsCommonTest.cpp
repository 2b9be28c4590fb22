// The game's ads wiring: requests at SDK start and configuration change, the mediation set-up
// record from "ApplovinConfig", the placement names, the safe-area freeze and the attribution
// set-up.

#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/ads/AdsClient.h"
#include "platform/engine/loop/Screen.h"
#include "tests/support/ads/NeutralRewardedVideoPresenter.h"
#include "ui/safe_area/SafeArea.h"

#include <gtest/gtest.h>

namespace AdsCommonTest {

using namespace KorvaneModules;
using Calls = std::vector<std::string>;

// Writes its requests into a list shared with the interstitial and banner fakes, so the order
// across the kinds of ad can be compared, not just the number of calls.
class RewardedVideos final : public TestSupport::NeutralRewardedVideoPresenter {
public:
    explicit RewardedVideos(Calls& calls) : calls_(calls) {}
    void RequestVideo() override { calls_.push_back("video"); }

private:
    // Held by reference, so the list must outlive the presenter.
    Calls& calls_;
};

// Presenter and event source in one object. Nothing is ever available and showing ends at once; a
// test raises the signals itself to play an ad's impression.
class Interstitials final : public Ads::IInterstitialPresenter, public Ads::IInterstitialEvents {
public:
    explicit Interstitials(Calls& calls) : calls_(calls) {}
    void Register(const std::shared_ptr<Ads::IInterstitialProvider>&) override {}
    bool IsInterstitialAvailable() override { return false; }
    bool IsInterstitialAvailableForProvider(const std::string&) override { return false; }
    void RegisterRequirement(const std::shared_ptr<Ads::IInterstitialRequirement>&) override {}
    void RequestInterstitial() override { calls_.push_back("interstitial"); }
    // The co_return makes this a routine that can be run and finishes at once.
    Fibers::Routine ShowInterstitial() override { co_return; }
    bool InterstitialRequirementsAreMet() override { return false; }
    Fibers::Routine FetchAndShowInterstitial(std::int32_t) override { co_return; }
    Engine::Signal<Ads::InterstitialEventData>& OnInterstitialCompleted() override { return completed; }
    Engine::Signal<Ads::InterstitialEventData>& OnInterstitialImpression() override { return impression; }
    Engine::Signal<Ads::InterstitialEventData>& OnInterstitialFailed() override { return failed; }
    Engine::Signal<Ads::InterstitialEventData> completed, impression, failed;

private:
    Calls& calls_;
};

class Banners final : public Ads::IBannerPresenter {
public:
    explicit Banners(Calls& calls) : calls_(calls) {}
    bool IsBannerActive() override { return false; }
    void RegisterProvider(const std::shared_ptr<Ads::IBannerProvider>&) override {}
    bool CanShow() override { return false; }
    void RequestBanner() override { calls_.push_back("banner"); }
    Fibers::Routine ShowBanner(std::string) override { co_return; }
    void HideBanner(const std::string&) override {}
    void DestroyBanner() override {}
    void RegisterPlacementShown() override {}

private:
    Calls& calls_;
};

// Knows no placements and answers null for each of them. The tests use it for its change signal.
class Configuration final : public Ads::IAdConfigurationProvider {
public:
    std::shared_ptr<const Ads::Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string&) override {
        return nullptr;
    }
    Engine::Signal<>& OnConfigurationChanged() override { return changed; }
    Engine::Signal<> changed;
};

class PayingUser final : public Ads::IPayingUserProvider {
public:
    bool IsPayingUser() override { return paying; }
    // Public, so that a test can change the answer after the composer has been built.
    bool paying = false;
};

class LifeCycle final : public ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    // Raises the same signal that BootCompleted hands out, so whoever subscribed there learns of
    // the boot.
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// The event side of rewarded videos alone. The presenter is a separate fake here, unlike for
// interstitials.
class RewardedEvents final : public Ads::IRewardedVideoEvents {
public:
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoCompleted() override { return completed; }
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoImpression() override { return impression; }
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoFailed() override { return failed; }
    Engine::Signal<>& OnRewardedVideoAvailable() override { return available; }
    Engine::Signal<Ads::RewardedVideoEventData> completed, impression, failed;
    Engine::Signal<> available;
};

// Wires the composer to the fakes. A test raises a signal on one of them and reads the resulting
// requests from calls.
struct Rig {
    Rig() {
        // Put into the facade before the composer receives it, so that what a test raises on
        // sdkEvents reaches the composer.
        facade->sdk = sdkEvents;
        // The interstitials fake is passed twice, once as the presenter and once as the source of
        // its events.
        composer = std::make_unique<Client::Ads::AdsCommonSystemComposer>(
            lifeCycle, facade, interstitials, rewardedVideos, banners, configuration, payingUser,
            rewardedEvents, interstitials);
    }
    // Declared ahead of the presenters because their initialisers bind a reference to it. Members
    // are built in this order and destroyed in reverse, so the list also outlives the rig's hold
    // on them.
    Calls calls;
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<AdsMediation::SdkEventSet> sdkEvents = std::make_shared<AdsMediation::SdkEventSet>();
    std::shared_ptr<AdsMediation::AdMediationEventsFacade> facade =
        std::make_shared<AdsMediation::AdMediationEventsFacade>();
    std::shared_ptr<RewardedVideos> rewardedVideos = std::make_shared<RewardedVideos>(calls);
    std::shared_ptr<Interstitials> interstitials = std::make_shared<Interstitials>(calls);
    std::shared_ptr<Banners> banners = std::make_shared<Banners>(calls);
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    std::shared_ptr<PayingUser> payingUser = std::make_shared<PayingUser>();
    std::shared_ptr<RewardedEvents> rewardedEvents = std::make_shared<RewardedEvents>();
    // Declared last, so it is the first member to go, while the rig still holds the fakes it was
    // given.
    std::unique_ptr<Client::Ads::AdsCommonSystemComposer> composer;
};

TEST(AdsCommonTest, AdsAreRequestedAtSdkStartAndOnEachConfigurationChangeAPayingUserOnlyVideos) {
    struct Case {
        bool paying;
        Calls expected;
    };
    // A round for a non-paying user asks for the video twice, once before and once after the
    // interstitial, and ends with the banner. For a paying user the round is a single video.
    const std::vector<Case> cases{{false, {"video", "interstitial", "video", "banner"}}, {true, {"video"}}};
    for (const Case& c : cases) {
        Rig rig;
        // Set after the composer was built and still honoured, so the answer is asked for when ads
        // are requested, not when the wiring is made.
        rig.payingUser->paying = c.paying;
        EXPECT_TRUE(rig.calls.empty()); // composing requests nothing
        rig.sdkEvents->SDKInitialized().Raise(AdsMediation::SDKInfo{"Applovin", true});
        EXPECT_EQ(rig.calls, c.expected) << "paying " << c.paying;
        // Emptied so that the second round is compared by itself; a configuration change has to
        // give the same list as the SDK start.
        rig.calls.clear();
        rig.configuration->changed.Raise();
        EXPECT_EQ(rig.calls, c.expected) << "paying " << c.paying;
    }
}

TEST(AdsCommonTest, AFailedSdkStartRequestsNothingButALaterConfigurationChangeStillDoes) {
    Rig rig;
    // The false marks the start as failed; the test above raises the same event with true and gets
    // its requests.
    rig.sdkEvents->SDKInitialized().Raise(AdsMediation::SDKInfo{"Applovin", false});
    EXPECT_TRUE(rig.calls.empty());
    // The configuration change is a path of its own and does not depend on an earlier successful
    // start.
    rig.configuration->changed.Raise();
    EXPECT_EQ(rig.calls, (Calls{"video", "interstitial", "video", "banner"}));
}

TEST(AdsCommonTest, TheFirstFullScreenAdAfterTheBootFreezesTheLayoutSafeArea) {
    // Screen settings are global, so they are noted here and put back at the end for the tests
    // that follow.
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    const Engine::Rect before = Engine::Screen::safeArea();
    // The screen of the areas below: a safe area is clamped to the screen, which an earlier test may
    // have left smaller.
    Engine::Screen::SetResolution(720, 1280);
    Rig rig;
    Engine::Screen::SetSafeArea({0, 40, 720, 1200});
    // Had this impression been heard, the layout would be frozen at {0, 40, 720, 1200}. The check
    // below gets the newer area with 50 and 1180, so the getter is still following the screen.
    rig.interstitials->impression.Raise({}); // before the boot: not listened to
    Engine::Screen::SetSafeArea({0, 50, 720, 1180});
    EXPECT_EQ(KorvaneUI::SafeAreaGetter::GetSafeArea(), (Engine::Rect{0, 50, 720, 1180}));

    rig.lifeCycle->BootWasCompleted();
    // The first impression after the boot freezes the area in force at this moment, {0, 50, 720,
    // 1180}. A rewarded video does this as well as an interstitial.
    rig.rewardedEvents->impression.Raise({});
    Engine::Screen::SetSafeArea({0, 0, 720, 1280}); // the ad's own cut-out handling
    // The screen's area is now the full 720 by 1280, and a second freeze would take that over. The
    // getter keeps 50 and 1180, so the first impression, though of the other ad kind, ended the
    // listening for both.
    rig.interstitials->impression.Raise({});        // unsubscribed after the first
    EXPECT_EQ(KorvaneUI::SafeAreaGetter::GetSafeArea(), (Engine::Rect{0, 50, 720, 1180}));
    // The resolution comes back first: with the test's 720 by 1280 still set, a larger former area
    // would be cut down to it.
    Engine::Screen::SetResolution(width, height);
    Engine::Screen::SetSafeArea(before);
}

// Looks a configuration up by its type. ApplovinConfig is the only one it holds; asking for
// another type gives null.
class ConfigRepository final : public KorvaneModules::Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // The untyped pointer shares ownership with config and points to the same object, so a
        // test's later edits are visible to whoever asked for it.
        return type == typeid(Client::Ads::Applovin::ApplovinConfig) ? std::static_pointer_cast<void>(config)
                                                                     : nullptr;
    }
    std::shared_ptr<Client::Ads::Applovin::ApplovinConfig> config =
        std::make_shared<Client::Ads::Applovin::ApplovinConfig>();
};

class ConfigFactory final : public KorvaneModules::Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return repository;
    }
    // One repository for the factory's whole life, so what a test changes here is what every
    // getter handed out will read.
    std::shared_ptr<ConfigRepository> repository = std::make_shared<ConfigRepository>();
};

TEST(AdsCommonTest,
     TheMediationSetUpRecordTakesMutingPrioritiesAndTheInterstitialPlacementFromApplovinConfig) {
    struct Case {
        std::optional<std::string> adUnit;
        bool mute;
        std::string expectedPlacement;
    };
    // A missing ad unit and an empty one both lead to the default placement name; only a non-empty
    // one, such as "BetweenLevels", is taken over.
    const std::vector<Case> cases{{std::nullopt, false, "DefaultInterstitial"},
                                  {"", true, "DefaultInterstitial"},
                                  {"BetweenLevels", false, "BetweenLevels"}};
    for (const Case& c : cases) {
        auto factory = std::make_shared<ConfigFactory>();
        factory->repository->config->MuteAds = c.mute;
        // A freshly made config already has its interstitial and rewarded video parts, which is
        // why they can be written to without being created first.
        factory->repository->config->InterstitialConfig->AdUnit = c.adUnit;
        // The two priorities differ, 4 and 7, so mixing up the ad kinds would be noticed.
        factory->repository->config->InterstitialConfig->Priority = 4;
        factory->repository->config->RewardedVideoConfig->Priority = 7;
        // The values checked below come through the factory, so the first argument is left null.
        Client::Ads::ApplovinClientSystemComposer composer(nullptr, factory);
        // A reference into the composer's record, not a copy, so the last check in the loop sees
        // the record itself after the config was changed.
        const auto& data = *composer.applovinData;
        EXPECT_EQ(data.InterstitialPlacementName(), c.expectedPlacement);
        EXPECT_EQ(data.muteAds, c.mute);
        EXPECT_EQ(data.InterstitialAdPriority(), 4);
        EXPECT_EQ(data.RewardedVideoAdPriority(), 7);
        EXPECT_TRUE(data.initializeSDKAutomatically);
        EXPECT_EQ(data.MediationName(), "Applovin");
        // Later configuration changes leave the record as it was made.
        factory->repository->config->MuteAds = !c.mute;
        EXPECT_EQ(data.muteAds, c.mute);
    }
}

TEST(AdsCommonTest, PlacementNamesAreReadAfreshOnEachCallAndAGroupListedTwiceKeepsItsFirstName) {
    auto factory = std::make_shared<ConfigFactory>();
    auto unit = [](std::string group, std::string placement) {
        Client::Ads::Applovin::AdUnitConfig config;
        config.AdGroupContext = std::move(group);
        config.PlacementName = std::move(placement);
        return config;
    };
    // Refers to the list inside the config, so the additions further down change what the provider
    // reads.
    auto& units = *factory->repository->config->RewardedVideoConfig->AdUnitConfig;
    units = {unit("OutOfLives", "Lives"), unit("Aftermath", "Won")};
    // Built once and kept across the edits: the second Get can only show the new entry if the
    // names are worked out again on each call.
    Client::Ads::RewardedVideoPlacementNamesProvider names(
        factory->GetConfiguration<Client::Ads::Applovin::ApplovinConfig>());
    EXPECT_EQ(names.Get(),
              (std::map<std::string, std::string>{{"OutOfLives", "Lives"}, {"Aftermath", "Won"}}));
    // OutOfLives is already listed with "Lives", so "Again" is ignored. WheelOfFortune is new and
    // is added, which makes three names out of four units.
    units.push_back(unit("OutOfLives", "Again"));
    units.push_back(unit("WheelOfFortune", "Wheel"));
    EXPECT_EQ(names.Get(), (std::map<std::string, std::string>{
                               {"OutOfLives", "Lives"}, {"Aftermath", "Won"}, {"WheelOfFortune", "Wheel"}}));
}

TEST(AdsCommonTest, TheAttributionSetUpIsForDirectMonetizationWithTheInstallationsOwnId) {
    Client::Ads::AppsFlyerClientSystemComposer composer;
    ASSERT_NE(composer.appsFlyerConfig, nullptr);
    EXPECT_EQ(composer.appsFlyerConfig->MediationNetwork,
              Sdk::Attribution::MediationNetwork::DirectMonetization);
    // The number is fixed along with the name, so renumbering the enum would be noticed here.
    EXPECT_EQ(static_cast<int>(composer.appsFlyerConfig->MediationNetwork), 14);
    EXPECT_FALSE(composer.appsFlyerConfig->IsDebug);
    EXPECT_EQ(composer.appsFlyerConfig->OneLinkId, "");
    EXPECT_EQ(composer.appsFlyerConfig->UriScheme, "");
    // Compared with what the builder returns, so the key itself need not be written in the test.
    EXPECT_EQ(composer.appsFlyerConfig->DevKey, AppsFlyer::BuildAppsFlyerConfig().DevKey);
    // Read twice: the id must not be empty, and a second call must return the same one instead of
    // making a new one.
    const std::string id = composer.mobileMeasurementPartnerId->Get();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(composer.mobileMeasurementPartnerId->Get(), id);
}

} // namespace AdsCommonTest
