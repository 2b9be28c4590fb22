/*
 * Runs the consent form flow and the ad console commands against in-process fakes. In the form
 * tests the loading view, the reporter and a subscription to the platform's presented signal
 * append to one shared journal, so a single vector comparison fixes the order of their steps. The
 * console tests replace the ad network with an adapter that writes its calls down as strings.
 * Commands are static functions, so what they reach depends on which command objects or composer
 * were built earlier and still exist, and events must be raised on the facade those objects were
 * given.
 */
#include "economy/ads/mediation/PersonalizedAds.h"

#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/ads/mediation/AdsMediationComposer.h"
#include "economy/ads/mediation/MediationConsole.h"
#include "economy/ads/mediation/MediationCore.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace PersonalizedAdsTest {

namespace {

using namespace KorvaneModules::AdsMediation;
using Sdk::AdsMediation::ConsentFormSdk;

class Tracking final : public ITrackingStatus {
public:
    TrackingAuthorizationStatus GetTrackingAuthorizationStatus() override { return status; }
    Engine::Signal<TrackingAuthorizationStatus>& OnStatusChanged() override { return changed; }
    Engine::Signal<TrackingAuthorizationStatus> changed;
    // Read afresh on every query, so a test may change it after the controller has been built.
    // Left alone, it lets a required form show, as the first row of the case table expects.
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NotSupported;
};

// Records the order of what the form's show does.
struct Journal {
    std::vector<std::string> steps;
};

class LoadingView final : public IPersonalizedAdsLoadingViewController {
public:
    explicit LoadingView(Journal& journal) : journal_(journal) {}
    Fibers::Routine ShowLoadingView() override {
        // Suspends before writing the entry, so "loading up" appears only if the caller keeps
        // stepping the routine. A controller that went on without waiting for the view would
        // journal "cmpShown" first.
        co_yield nullptr;
        journal_.steps.push_back("loading up");
    }
    Fibers::Routine CloseLoadingView() override {
        journal_.steps.push_back("loading gone");
        co_return;
    }

private:
    // Held by reference: the journal has to outlive the view. FormFixture ensures this by
    // declaring the journal ahead of the controller that shares ownership of the view.
    Journal& journal_;
};

class Reporter final : public IPersonalizedAdsConsentAnalyticsReporter {
public:
    explicit Reporter(Journal& journal) : journal_(journal) {}
    void ReportConsentFormShown() override { journal_.steps.push_back("cmpShown"); }
    void ReportConsentFormClosed() override { journal_.steps.push_back("cmpClosed"); }

private:
    Journal& journal_;
};

// Declaration order matters here. Members initialize top to bottom, so sdk, platform, cheats and
// tracking exist before the controller receives them, and destruction runs in reverse, dropping
// the subscription before the journal it writes to. The lambda captures this, so a fixture must
// stay where it was built and not be copied or moved.
struct FormFixture {
    Journal journal;
    std::shared_ptr<ConsentFormSdk> sdk = std::make_shared<ConsentFormSdk>();
    std::shared_ptr<UserMessagingPlatform> platform = std::make_shared<UserMessagingPlatform>(sdk);
    // Wraps the platform, and the controller is given this wrapper instead of the platform itself.
    // That is why toggling the cheat changes what the controller answers.
    std::shared_ptr<CheatsUserMessagingPlatform> cheats =
        std::make_shared<CheatsUserMessagingPlatform>(platform);
    std::shared_ptr<Tracking> tracking = std::make_shared<Tracking>();
    PersonalizedAdsFormController controller{cheats, std::make_shared<LoadingView>(journal), tracking,
                                             std::make_shared<Reporter>(journal)};
    Engine::Subscription presented =
        cheats->OnConsentFormPresented().Subscribe([this] { journal.steps.push_back("form"); });
};

// NotSupported and Authorized let the platform's requirement decide; Denied, Restricted and
// NotDetermined block the form even when it is required.
TEST(PersonalizedAdsFormControllerTest, ShouldShowOnlyWhenTrackingAllowsAndThePlatformRequiresIt) {
    struct Case {
        TrackingAuthorizationStatus status;
        bool required, expected;
    };
    const std::vector<Case> cases{
        {TrackingAuthorizationStatus::NotSupported, true, true},
        {TrackingAuthorizationStatus::NotSupported, false, false},
        {TrackingAuthorizationStatus::Authorized, true, true},
        {TrackingAuthorizationStatus::Denied, true, false},
        {TrackingAuthorizationStatus::Restricted, true, false},
        {TrackingAuthorizationStatus::NotDetermined, true, false},
    };
    for (const Case& c : cases) {
        // A new fixture per row keeps the status and requirement of one case out of the next.
        FormFixture f;
        f.tracking->status = c.status;
        f.sdk->SetRequired(c.required);
        EXPECT_EQ(f.controller.ShouldShowForm(), c.expected) << static_cast<int>(c.status);
    }
}

TEST(PersonalizedAdsFormControllerTest, AFailedFormIsLoggedOnceAndStillReportsAndClosesInOrder) {
    Engine::Player player;
    FormFixture f;
    f.sdk->SetRequired(true);
    // Code and text come back in reverse order in the log: {7, "no network"} becomes
    // "ErrorConsent: no network: 7".
    f.sdk->SetFailure({7, "no network"});
    TestSupport::LogCapture capture;
    Fibers::Fiber fiber;
    fiber.Start(f.controller.ShowForm());
    // The bound turns a form that hangs into a failed expectation instead of an endless loop: 20
    // rounds of 0.05 s give it at most one simulated second. The fiber is stepped by hand after
    // the player in each round.
    for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) {
        player.Step(0.05);
        fiber.Step();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    // The failure does not cut the sequence short: the closed report and the removal of the
    // loading view still follow, in that order.
    EXPECT_EQ(f.journal.steps,
              (std::vector<std::string>{"loading up", "cmpShown", "form", "cmpClosed", "loading gone"}));
    // Compares the whole list of error messages, so a second log of the same failure would break
    // it too.
    EXPECT_EQ(capture.Messages(KorvaneModules::KorvaneLogging::Level::Error),
              std::vector<std::string>{"ErrorConsent: no network: 7"});
    EXPECT_FALSE(f.controller.HasShownFormBefore());

    // The console cheat makes the form count as answered.
    OverrideHasShownFormBeforeConsoleCommand::InjectDependencies(f.cheats);
    // The command flips a state instead of setting one, hence true after this call and false again
    // after the next.
    OverrideHasShownFormBeforeConsoleCommand::ToggleHasConsentedBefore();
    EXPECT_TRUE(f.controller.HasShownFormBefore());
    OverrideHasShownFormBeforeConsoleCommand::ToggleHasConsentedBefore();
    EXPECT_FALSE(f.controller.HasShownFormBefore());
    // Injection goes through a static function, so the dependency would otherwise stay behind
    // after the fixture is gone and be visible to later tests.
    OverrideHasShownFormBeforeConsoleCommand::InjectDependencies(nullptr);
}

TEST(PersonalizedAdsConsentAnalyticsReporterTest, OneEventPerCall) {
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    PersonalizedAdsConsentAnalyticsReporter reporter(analytics);
    reporter.ReportConsentFormShown();
    reporter.ReportConsentFormClosed();
    // An assertion, because the lines below index into the vector and must not run with fewer than
    // two events.
    ASSERT_EQ(analytics->events.size(), 2U);
    EXPECT_EQ(analytics->events[0]->EventName(), "cmpShown");
    EXPECT_EQ(analytics->events[1]->EventName(), "cmpClosed");
    EXPECT_TRUE(analytics->events[0]->Parameters().empty());
}

// ---- console ----

class CountingAdapter final : public IAdMediationAdapter {
public:
    std::string MediationName() const override { return "Counting"; }
    bool IsVideoReady(const std::string&) override { return true; }
    void RequestRewardedVideo(const std::string& id) override { calls.push_back("request rv " + id); }
    void ShowRewardedVideo(const std::string& id, const std::optional<std::string>& p) override {
        // A missing placement is written as "<null>", which keeps it apart from an empty one.
        // "show int int-0@" therefore means that an empty string was passed, not that the
        // placement was absent.
        calls.push_back("show rv " + id + "@" + p.value_or("<null>"));
    }
    // Answers false, yet the interstitial show command is still expected to reach
    // ShowInterstitial: readiness does not gate it.
    bool IsInterstitialReady(const std::string&) override { return false; }
    void RequestInterstitial(const std::string& id) override { calls.push_back("request int " + id); }
    void ShowInterstitial(const std::string& id, const std::optional<std::string>& p) override {
        calls.push_back("show int " + id + "@" + p.value_or("<null>"));
    }
    // Banner calls leave no entry, so comparisons of the call list say nothing about them.
    void CreateBanner(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void ShowMediationDebugger() override { calls.push_back("mediation debugger"); }
    void ShowCreativeDebugger() override { calls.push_back("creative debugger"); }
    std::vector<std::string> calls;
};

class Data final : public IAdMediationDataGetter {
public:
    std::string UserID() const override { return ""; }
    std::string MediationName() const override { return ""; }
    std::shared_ptr<IAdUnitsData> AdUnitData() const override { return units; }
    std::int32_t InterstitialAdPriority() const override { return 0; }
    std::int32_t RewardedVideoAdPriority() const override { return 0; }
    std::int32_t BannerAdPriority() const override { return 0; }
    std::int32_t BannerRetryAttempts() const override { return 0; }
    std::string InterstitialPlacementName() const override { return ""; }
    // These ids surface in the expected call strings, such as "request int int-0" and "show rv
    // rv-0@Aftermath".
    std::shared_ptr<IAdUnitsData> units = std::make_shared<AdUnitsData>(nullptr, "int-0", "rv-0", "ban-0");
};

TEST(AdMediationConsoleCommandsTest, DriveTheAdapterDirectlyAndReportTheLastShownAd) {
    auto adapter = std::make_shared<CountingAdapter>();
    auto adapters = std::make_shared<AdMediationAdapterComposite>();
    adapters->Register(adapter);
    auto events = std::make_shared<AdMediationEventsFacadeComposite>();
    auto data = std::make_shared<Data>();
    // The three command objects are not used by name afterwards. Building them is what connects
    // the static functions to this test's adapter, events and data, so they have to stay alive as
    // locals.
    AdMediationConsoleCommands commands(adapters, events);
    AdMediationInterstitialConsoleCommands interstitials(data, events, adapters);
    AdMediationRewardedVideoCommands videos(data, events, adapters);

    AdMediationConsoleCommands::LaunchMediationDebugger(); // before the SDK said it started
    // The early request is dropped, not queued: the later list holds "mediation debugger" once,
    // from the call made after initialization.
    EXPECT_TRUE(adapter->calls.empty());
    SDKInfo started;
    started.IsInitialized = true;
    events->SDKEvents()->SDKInitialized().Raise(started);
    AdMediationConsoleCommands::LaunchMediationDebugger();
    AdMediationConsoleCommands::LaunchCreativeDebugger();
    AdMediationInterstitialConsoleCommands::RequestInterstitial();
    AdMediationInterstitialConsoleCommands::ShowInterstitial();
    AdMediationRewardedVideoCommands::ShowRewardedVideoWithPlacement("Aftermath");
    EXPECT_EQ(adapter->calls,
              (std::vector<std::string>{"mediation debugger", "creative debugger", "request int int-0",
                                        "show int int-0@", "show rv rv-0@Aftermath"}));

    // Starts here so that messages from the earlier commands stay out of the comparison, which
    // covers all levels.
    TestSupport::LogCapture capture;
    AdMediationInterstitialConsoleCommands::ShowLastShownInterstitialInfo();
    AdInfo closed;
    closed.NetworkName = "Net";
    closed.UniqueIdentifier = "auction-1";
    // The Closed event supplies the ad's details. Before it the info command reports that nothing
    // was shown; after it the same command prints network and auction id.
    events->InterstitialEvents()->Closed().Raise(closed);
    AdMediationInterstitialConsoleCommands::ShowLastShownInterstitialInfo();
    AdMediationRewardedVideoCommands::IsRewardedVideoReady();
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"No interstitial shown this session!", "Network: Net",
                                        "AuctionId: auction-1", "Rewarded Rewarded Video Ready? True"}));
}

// The mediation composer hands the console its services: the commands reach the composed adapter
// and the consent cheat the composed form controller, and both let go with the composition.
TEST(AdMediationConsoleCommandsTest, TheMediationComposerWiresTheCommands) {
    FormFixture f;
    auto adapter = std::make_shared<CountingAdapter>();
    // The composer builds its own form controller from the platform and tracking passed in, so the
    // checks below go through the composer and not through f.controller.
    auto composer = std::make_unique<AdsMediationSystemComposer>(nullptr, f.platform, nullptr, f.tracking,
                                                                 std::make_shared<Data>(), nullptr, nullptr,
                                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
    // Registered after composition, yet the commands reach it, so they must look adapters up
    // through the registry when called.
    composer->adMediationAdapterRegistry->Register(adapter);
    SDKInfo started;
    started.IsInitialized = true;
    composer->adMediationEventsFacade->SDKEvents()->SDKInitialized().Raise(started);
    AdMediationConsoleCommands::LaunchMediationDebugger();
    AdMediationInterstitialConsoleCommands::RequestInterstitial();
    AdMediationRewardedVideoCommands::RequestRewardedVideo();
    EXPECT_EQ(adapter->calls,
              (std::vector<std::string>{"mediation debugger", "request int int-0", "request rv rv-0"}));

    EXPECT_FALSE(composer->personalizedAdsFormController->HasShownFormBefore());
    OverrideHasShownFormBeforeConsoleCommand::ToggleHasConsentedBefore();
    EXPECT_TRUE(composer->personalizedAdsFormController->HasShownFormBefore());

    composer.reset();
    // Removes the entries made while the composer lived, so an empty list at the end proves that
    // the later commands reached nothing.
    adapter->calls.clear();
    AdMediationConsoleCommands::LaunchMediationDebugger();
    AdMediationInterstitialConsoleCommands::RequestInterstitial();
    OverrideHasShownFormBeforeConsoleCommand::ToggleHasConsentedBefore();
    EXPECT_TRUE(adapter->calls.empty());
}

} // namespace

} // namespace PersonalizedAdsTest
