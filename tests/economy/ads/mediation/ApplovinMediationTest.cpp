/*
 * Runs the mediation package against its SDK object and checks start-up, loading and showing,
 * translation of events, and teardown. Events arise on the SDK's thread: one set of listeners
 * hears them there at once, while the main set hears them when the main-thread queue is drained.
 * The tests therefore wait for the SDK's callbacks first and drain second before they look at
 * results. ApplovinWorld wraps that order in Settle, and Start raises boot completion before
 * settling. The teardown test builds its own objects, because it has to control the order in which
 * they go.
 */
#include "economy/ads/mediation/ApplovinMediation.h"

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ApplovinMediationTest {

namespace {

using namespace KorvaneModules::ApplovinMediation;
using namespace KorvaneModules::AdsMediation;
using Sdk::AdsMediation::MediationSdk;
using Sdk::AdsMediation::SdkAdInfo;
using Sdk::AdsMediation::SdkCallbacks;
using Sdk::AdsMediation::SdkError;

// Raising boot completion runs its handlers within the call, so the automatic start has been
// triggered by the time BootWasCompleted returns.
class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground_; }
    Engine::Signal<>& BootCompleted() override { return boot_; }
    void BootWasCompleted() override { boot_.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    Engine::Signal<> foreground_, boot_;
};

// The package composed over its own SDK and a main-thread queue the test drains as a frame would.
struct ApplovinWorld {
    explicit ApplovinWorld(bool startOnBoot = true) {
        // The settings are filled in before the composer receives them. Tests rely on two of them
        // later: muteAds shows up as a muted SDK, and the automatic start decides whether boot
        // completion is enough.
        data->mediationName = "Applovin";
        data->muteAds = true;
        data->initializeSDKAutomatically = startOnBoot;
        composer = std::make_unique<ApplovinSystemComposer>(lifeCycle, data, initializers, adapters, events,
                                                            sdk, mainThread);
    }
    ~ApplovinWorld() {
        // Waiting comes first because callbacks on the SDK's thread add work to the main-thread
        // queue. Draining first could miss whatever is added afterwards. The members are still
        // alive here, so late work finds its targets.
        sdk->WaitForCallbacks();
        mainThread->Drain();
    }
    // Every callback so far delivered on the SDK's thread, then one frame.
    void Settle() {
        sdk->WaitForCallbacks();
        mainThread->Drain();
    }
    // With startOnBoot false this still raises boot completion, but the SDK stays off.
    void Start() {
        lifeCycle->BootWasCompleted();
        Settle();
    }

    std::shared_ptr<MediationSdk> sdk = std::make_shared<MediationSdk>();
    std::shared_ptr<EngineMainThreadDispatcher> mainThread = std::make_shared<EngineMainThreadDispatcher>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    // This device id is what the SDK later reports as its user id.
    std::shared_ptr<ApplovinData> data = std::make_shared<ApplovinData>("device-7");
    std::shared_ptr<AdMediationInitializerService> initializers =
        std::make_shared<AdMediationInitializerService>();
    std::shared_ptr<AdMediationAdapterComposite> adapters = std::make_shared<AdMediationAdapterComposite>();
    std::shared_ptr<AdMediationEventsFacadeComposite> events =
        std::make_shared<AdMediationEventsFacadeComposite>();
    // Declared last and so destroyed first, while the SDK, the queue and the registries it was
    // given are still held by the world.
    std::unique_ptr<ApplovinSystemComposer> composer;
};

// What a set raised, in order, as "Event:adUnit:format".
struct Journal {
    std::vector<std::string> lines;
    // Declared after lines, so the subscriptions are dropped before the vector their handlers
    // write to.
    std::vector<Engine::Subscription> subscriptions;
    // A missing unit or format is written as empty text, so the line keeps its two colons and a
    // gap shows in the comparison.
    void Note(const std::string& event, const AdInfo& ad) {
        lines.push_back(event + ":" + ad.AdUnitIdentifier.value_or("") + ":" + ad.AdFormat.value_or(""));
    }
};

// Works for the main-thread set and for the SDK-thread set, since both offer the same interface.
// The handlers keep a reference to the journal, which must outlive the subscriptions.
void ListenToRewarded(IAdMediationRewardedVideoEvents& set, Journal& journal) {
    auto note = [&journal](const char* event) {
        return [&journal, event](const AdInfo& ad) { journal.Note(event, ad); };
    };
    // Loaded needs its own handler because it carries AdLoadInfo; the other four carry AdInfo and
    // share note.
    journal.subscriptions.push_back(
        set.Loaded().Subscribe([&journal](const AdLoadInfo& ad) { journal.Note("Loaded", ad); }));
    journal.subscriptions.push_back(set.Opened().Subscribe(note("Opened")));
    journal.subscriptions.push_back(set.Rewarded().Subscribe(note("Rewarded")));
    journal.subscriptions.push_back(set.Closed().Subscribe(note("Closed")));
    journal.subscriptions.push_back(set.Clicked().Subscribe(note("Clicked")));
}

TEST(ApplovinStartUp, BootCompletionStartsTheSdkOnceWithTheSetUp) {
    ApplovinWorld world;
    // The adapter is registered by composing the package, before boot completion. The SDK itself
    // is not started until then.
    ASSERT_NE(world.adapters->Get(), nullptr);
    EXPECT_EQ(world.adapters->Get()->MediationName(), "Applovin");
    EXPECT_FALSE(world.sdk->IsInitialized());

    world.Start();
    EXPECT_TRUE(world.sdk->IsInitialized());
    EXPECT_TRUE(world.composer->initializer->IsInitialized());
    EXPECT_TRUE(world.sdk->HasUserConsent());
    EXPECT_EQ(world.sdk->UserId(), "device-7");
    EXPECT_TRUE(world.sdk->IsMuted());

    // A second start (the console's) reaches the SDK with nothing.
    world.sdk->SetMuted(false);
    world.initializers->InitializeRegisteredAdMediations();
    // A repeated set-up would have muted the SDK again, as muteAds is true. Staying unmuted shows
    // that nothing was sent.
    EXPECT_FALSE(world.sdk->IsMuted());
}

TEST(ApplovinStartUp, WithoutAutomaticStartOnlyTheInitializerServiceStartsIt) {
    ApplovinWorld world(false);
    world.Start();
    EXPECT_FALSE(world.sdk->IsInitialized());
    world.initializers->InitializeRegisteredAdMediations();
    // No Settle is needed in between: the SDK counts as initialized when the call returns, even if
    // its callback is still on the way.
    EXPECT_TRUE(world.sdk->IsInitialized());
}

TEST(ApplovinAdapter, LoadsAndReadinessWaitForTheSdkWhileShowsNeverDo) {
    ApplovinWorld world;
    // Loads fill from here on, so the missing readiness before the start can't be put down to an
    // empty fill.
    world.sdk->SetDefaultFill({true, 0.02});
    auto adapter = world.adapters->Get();

    adapter->RequestRewardedVideo("rv");
    adapter->RequestInterstitial("int");
    adapter->LoadBanner("banner");
    world.Settle();
    // Requests made before the start are dropped and not kept for later: after the start the count
    // is 2, for the two new requests, and not 5.
    EXPECT_EQ(world.sdk->LoadsStarted(), 0);
    EXPECT_FALSE(adapter->IsVideoReady("rv"));

    world.Start();
    adapter->RequestRewardedVideo("rv");
    adapter->RequestInterstitial("int");
    world.Settle();
    EXPECT_EQ(world.sdk->LoadsStarted(), 2);
    EXPECT_TRUE(adapter->IsVideoReady("rv"));
    EXPECT_TRUE(adapter->IsInterstitialReady("int"));

    // The placement reaches the SDK as given, a missing one as empty.
    adapter->ShowInterstitial("int", std::nullopt);
    ASSERT_TRUE(world.sdk->Playing());
    EXPECT_EQ(world.sdk->Playing()->ad.placement, "");
    // Closing the first ad before the next show makes sure that Playing() then speaks of the
    // rewarded one.
    world.sdk->ClosePlaying();
    adapter->ShowRewardedVideo("rv", "Aftermath");
    ASSERT_TRUE(world.sdk->Playing());
    EXPECT_EQ(world.sdk->Playing()->ad.placement, "Aftermath");
    world.sdk->ClosePlaying();

    adapter->CreateBanner("banner");
    adapter->ShowBanner("banner");
    // Banner calls take effect on the SDK directly, so the state can be read without waiting for
    // callbacks.
    EXPECT_TRUE(world.sdk->IsBannerShown("banner"));
    adapter->HideBanner("banner");
    EXPECT_FALSE(world.sdk->IsBannerShown("banner"));
    adapter->ShowMediationDebugger();
    adapter->ShowCreativeDebugger();
    // Both debuggers add to the same counter, one opening each.
    EXPECT_EQ(world.sdk->DebuggerOpens(), 2);
}

TEST(ApplovinEvents, AWatchedRewardedAdReachesTheSdkThreadSetAtOnceAndTheMainSetAtTheFrame) {
    ApplovinWorld world;
    world.sdk->SetDefaultFill({true, 0.05});
    // The third journal just holds the revenue subscription; its lines stay empty.
    Journal main, immediate, revenue;
    // Both sets are subscribed before the start, so the two journals cover the same stretch of
    // events.
    ListenToRewarded(*world.events->RewardedVideoEvents(), main);
    ListenToRewarded(*world.events->RewardedVideoNotInMainThreadEvents(), immediate);
    std::vector<AdInfo> paid;
    revenue.subscriptions.push_back(world.events->RevenueEvents()->ImpressionRevenue().Subscribe(
        [&](const AdInfo& ad) { paid.push_back(ad); }));
    std::vector<AdInfo> opened;
    main.subscriptions.push_back(world.events->RewardedVideoEvents()->Opened().Subscribe(
        [&](const AdInfo& ad) { opened.push_back(ad); }));
    world.Start();

    auto adapter = world.adapters->Get();
    adapter->RequestRewardedVideo("rv");
    // The show follows the request with no wait in between. It doesn't depend on Loaded having
    // been delivered, yet the journals still list Loaded first.
    adapter->ShowRewardedVideo("rv", "Aftermath");
    world.sdk->FinishPlaying();
    // After this wait the SDK-thread journal is complete and can be read from the test's thread,
    // whereas the main set's events are still queued.
    world.sdk->WaitForCallbacks();
    EXPECT_TRUE(main.lines.empty()) << "nothing reaches the main-thread set before the frame";
    world.mainThread->Drain();

    const std::vector<std::string> expected{"Loaded:rv:REWARDED", "Opened:rv:REWARDED",
                                            "Rewarded:rv:REWARDED", "Closed:rv:REWARDED"};
    // The queue keeps the order, so the main set hears the same four events in the same sequence,
    // merely later.
    EXPECT_EQ(main.lines, expected);
    EXPECT_EQ(immediate.lines, expected);

    ASSERT_EQ(paid.size(), 1u);
    // The revenue payload words its format differently from the other events, which pass on the
    // SDK's REWARDED.
    EXPECT_EQ(paid[0].AdFormat, "RewardedVideo");
    EXPECT_EQ(paid[0].MediationName, "ApplovinMAX");
    EXPECT_DOUBLE_EQ(paid[0].Revenue, 0.05);
    ASSERT_TRUE(paid[0].CreativeId);
    EXPECT_EQ(paid[0].CreativeId, paid[0].UniqueIdentifier);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].CreativeId) << "only the revenue payload carries the creative id";
    EXPECT_EQ(opened[0].Placement, "Aftermath");
    // The shared identifier is what ties an opening to the revenue of the same ad.
    EXPECT_EQ(opened[0].UniqueIdentifier, paid[0].UniqueIdentifier);
}

// Three failures are produced: a load without fill, a load failure raised by hand, and a show of a
// unit that never loaded. The first two arrive as load errors in that order, the third as an open
// error.
TEST(ApplovinEvents, FailuresCarryTheUnitIdAndTheNetworkCodeAndADisplayFailureItsAd) {
    ApplovinWorld world;
    world.Start();
    std::vector<ErrorInfo> loadErrors;
    std::vector<std::pair<ErrorInfo, AdInfo>> openErrors;
    auto interstitials = world.events->InterstitialEvents();
    // The returned subscriptions are kept in a and b so that they last until the end of the test.
    auto a = interstitials->LoadError().Subscribe([&](const ErrorInfo& e) { loadErrors.push_back(e); });
    auto b = interstitials->OpenError().Subscribe(
        [&](const ErrorInfo& e, const AdInfo& ad) { openErrors.emplace_back(e, ad); });

    world.adapters->Get()->RequestInterstitial("int-1"); // never fills by default
    // Calls the registered callbacks with a failure of the test's choosing, which gives known
    // network details to compare: code 17 and its message.
    world.sdk->RaiseLate([](SdkCallbacks& callbacks) {
        for (auto& call : callbacks.interstitialLoadFailed)
            call("int-2", SdkError{-1009, "offline", 17, "network timed out"});
    });
    world.adapters->Get()->ShowInterstitial("int-1", "Default");
    world.Settle();

    ASSERT_EQ(loadErrors.size(), 2u);
    EXPECT_EQ(loadErrors[0].AdUnitIdentifier, "int-1");
    EXPECT_EQ(loadErrors[0].Code, 204);
    EXPECT_EQ(loadErrors[0].MediatedNetworkErrorCode, 0) << "given a value even when the SDK has 0";
    EXPECT_EQ(loadErrors[1].AdUnitIdentifier, "int-2");
    EXPECT_EQ(loadErrors[1].MediationName, "ApplovinMAX");
    EXPECT_EQ(loadErrors[1].Message, "offline");
    EXPECT_EQ(loadErrors[1].MediatedNetworkErrorCode, 17);
    EXPECT_EQ(loadErrors[1].MediatedNetworkErrorMessage, "network timed out");
    ASSERT_EQ(openErrors.size(), 1u);
    EXPECT_EQ(openErrors[0].first.AdUnitIdentifier, "int-1");
    // The open error delivers two payloads, and both must name the unit, since a listener may look
    // at either.
    EXPECT_EQ(openErrors[0].second.AdUnitIdentifier, "int-1");
}

TEST(ApplovinEvents, EveryBannerLoadIsAlsoItsImpressionAndOnlyACollapseHidesIt) {
    ApplovinWorld world;
    world.Start();
    Journal journal;
    auto banners = world.events->BannerEvents();
    journal.subscriptions.push_back(
        banners->Loaded().Subscribe([&](const AdLoadInfo& ad) { journal.Note("Loaded", ad); }));
    journal.subscriptions.push_back(
        banners->Displayed().Subscribe([&](const AdInfo& ad) { journal.Note("Displayed", ad); }));
    journal.subscriptions.push_back(
        banners->Hidden().Subscribe([&](const AdInfo& ad) { journal.Note("Hidden", ad); }));
    // A second handler on the same event, because the journal lines don't include the load time.
    std::vector<double> loadTimes;
    journal.subscriptions.push_back(
        banners->Loaded().Subscribe([&](const AdLoadInfo& ad) { loadTimes.push_back(ad.LoadTimeMs); }));

    world.sdk->RaiseLate([](SdkCallbacks& callbacks) {
        SdkAdInfo ad{.adUnitId = "b", .format = "BANNER", .latencyMillis = 312};
        // Each load must yield a Loaded and then a Displayed before the next load's pair, so three
        // loads give six lines. The collapse adds a seventh.
        for (int refresh = 0; refresh < 3; ++refresh)
            for (auto& call : callbacks.bannerLoaded)
                call("b", ad);
        // Expanding leaves no line in the journal: neither a further Displayed nor a Hidden.
        for (auto& call : callbacks.bannerExpanded)
            call("b", ad);
        for (auto& call : callbacks.bannerCollapsed)
            call("b", ad);
    });
    world.Settle();

    const std::vector<std::string> expected{"Loaded:b:BANNER",    "Displayed:b:BANNER", "Loaded:b:BANNER",
                                            "Displayed:b:BANNER", "Loaded:b:BANNER",    "Displayed:b:BANNER",
                                            "Hidden:b:BANNER"};
    EXPECT_EQ(journal.lines, expected);
    EXPECT_EQ(loadTimes, (std::vector<double>{312, 312, 312}));
}

TEST(ApplovinEvents, SdkStartReachesBothSetsAndTheAdsOwnTextsPassUnchanged) {
    ApplovinWorld world;
    // Written from both threads without a lock. That works because Settle lets the SDK's thread
    // finish its callbacks before the main-thread ones run.
    std::vector<std::string> heard;
    auto a =
        world.events->SDKNotInMainThreadSDKEvents()->SDKInitialized().Subscribe([&](const SDKInfo& info) {
            heard.push_back("sdk-thread:" + info.MediationName.value_or("") + ":" +
                            (info.IsInitialized ? "1" : "0"));
        });
    auto b = world.events->SDKEvents()->SDKInitialized().Subscribe([&](const SDKInfo& info) {
        heard.push_back("main:" + info.MediationName.value_or("") + ":" + (info.IsInitialized ? "1" : "0"));
    });
    world.Start();
    // Events name the mediation ApplovinMAX, while the adapter reports the name from the settings,
    // Applovin. Code matching on the name has to know which of the two it holds.
    EXPECT_EQ(heard, (std::vector<std::string>{"sdk-thread:ApplovinMAX:1", "main:ApplovinMAX:1"}));

    // The translation is called directly, with no SDK involved, so each text can be compared with
    // what went in.
    const AdInfo rewarded = EventDataTranslation::TranslateAdInfo(SdkAdInfo{.adUnitId = "rv",
                                                                            .format = "REWARDED",
                                                                            .revenue = 0.3,
                                                                            .revenuePrecision = "exact",
                                                                            .creativeId = "c-1",
                                                                            .networkName = "Net",
                                                                            .placement = "p",
                                                                            .dspName = "dsp"});
    EXPECT_EQ(rewarded.RevenuePrecision, "exact");
    EXPECT_EQ(rewarded.NetworkName, "Net");
    EXPECT_EQ(rewarded.DspName, "dsp");
    // Fields the SDK didn't supply stay absent. Ecpm likewise stays 0 and isn't derived from the
    // revenue of 0.3.
    EXPECT_FALSE(rewarded.Country);
    EXPECT_DOUBLE_EQ(rewarded.Ecpm, 0);
}

// At the end of a run the facade's registry can let the translators go while the SDK's thread is
// still about to say it started, and the main thread then waits in the SDK's end for that thread.
// The thread is held before its first delivery until the translators are gone: none of them may be
// called after.
TEST(ApplovinTeardown, TranslatorsLetGoBeforeTheSdkAreNeverCalledFromItsThread) {
    // Both orders are run, as the remaining deliveries take place at different points: in an
    // explicit wait while the SDK is still held, or during the release of the SDK.
    for (const bool sdkGoesLast : {true, false}) {
        SCOPED_TRACE(sdkGoesLast ? "the SDK let go after the rest" : "the SDK let go with the rest");
        auto sdk = std::make_shared<MediationSdk>();
        auto mainThread = std::make_shared<EngineMainThreadDispatcher>();
        auto lifeCycle = std::make_shared<LifeCycle>();
        auto data = std::make_shared<ApplovinData>("device-7");
        auto events = std::make_shared<AdMediationEventsFacadeComposite>();
        auto composer = std::make_unique<ApplovinSystemComposer>(
            lifeCycle, data, std::make_shared<AdMediationInitializerService>(),
            std::make_shared<AdMediationAdapterComposite>(), events, sdk, mainThread);
        // A weak pointer watches the facade without keeping it alive; a shared one would stop the
        // hook below from ever seeing it go.
        std::weak_ptr<AdMediationEventsFacade> facade = composer->eventsFacade;
        std::atomic<int> deliveries = 0;
        // The hook runs on the SDK's thread before a delivery and spins until the facade is gone.
        // It is set before boot completion, so the very first delivery is held too. A reference to
        // the facade left anywhere would keep the thread here and the test would hang.
        sdk->SetBeforeDeliveryForTests([facade, &deliveries] {
            while (!facade.expired())
                std::this_thread::yield();
            ++deliveries;
        });
        sdk->SetDefaultFill({.fills = true});
        // The start, the rewarded load and the banner lead to the three deliveries counted further
        // down. The first one is held by the hook and the others wait behind it.
        lifeCycle->BootWasCompleted();
        composer->adapter->RequestRewardedVideo("rv");
        composer->adapter->CreateBanner("b");

        // Composer and events registry are released together, since the held thread moves on once
        // the facade has no owner left.
        composer.reset();
        events.reset();
        if (sdkGoesLast) {
            sdk->WaitForCallbacks();
            EXPECT_EQ(deliveries, 3);
        }
        // In the second round this release is what waits for the held thread. It must come before
        // deliveries goes out of scope, because the hook refers to that counter.
        sdk.reset();
        // Work queued for the main thread may outlast the translators, so draining it now also
        // checks that running it does no harm and leaves the queue empty.
        mainThread->Drain();
        EXPECT_EQ(mainThread->Pending(), 0u);
    }
}

} // namespace

} // namespace ApplovinMediationTest
