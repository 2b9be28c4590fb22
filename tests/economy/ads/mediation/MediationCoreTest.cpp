/*
 * Tests the pieces of ad mediation beneath the providers: the registries of adapters and events,
 * the no-fill timers, the fill limiter, main-thread dispatch, single ad units and the desktop SDK.
 * The unit tests join a unit to an adapter that records calls and to an event set on which the
 * test raises what an SDK would report. Shows are coroutines, so a small driver steps them and
 * lets the test raise events between frames. Retry and cool-down times come from scripted timers
 * that expire on demand, while the ten-minute limit is reached by stepping an engine player.
 */
#include "economy/ads/mediation/MediationCore.h"

#include "economy/ads/mediation/AdUnits.h"
#include "economy/ads/mediation/MediationConsole.h"
#include "foundation/timers/TimeTracker.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/sdk/ads_mediation/MediationSdk.h"
#include "tests/support/ads/ScriptedTimers.h"

#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace MediationCoreTest {

namespace {

using namespace KorvaneModules::AdsMediation;
using KorvaneModules::TimeTracking::ITimer;
using KorvaneModules::TimeTracking::TimerData;

using TestSupport::ScriptedTimers;

// Records what a unit asks of its adapter and does nothing more, so loads and shows go on only
// through events the test raises. A show is logged as id@placement, with a missing placement
// written as <null>; this keeps it apart from an empty one, which leaves nothing after the @.
class NamedAdapter final : public IAdMediationAdapter {
public:
    explicit NamedAdapter(std::string name) : name_(std::move(name)) {}
    std::string MediationName() const override { return name_; }
    bool IsVideoReady(const std::string& id) override { return ready.contains(id); }
    void RequestRewardedVideo(const std::string& id) override { requests.push_back(id); }
    void ShowRewardedVideo(const std::string& id, const std::optional<std::string>& placement) override {
        shows.push_back(id + "@" + placement.value_or("<null>"));
    }
    bool IsInterstitialReady(const std::string& id) override { return ready.contains(id); }
    void RequestInterstitial(const std::string& id) override { requests.push_back(id); }
    void ShowInterstitial(const std::string& id, const std::optional<std::string>& placement) override {
        shows.push_back(id + "@" + placement.value_or("<null>"));
    }
    void CreateBanner(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void ShowMediationDebugger() override {}
    void ShowCreativeDebugger() override {}

    std::string name_;
    // Holds the ids of both formats, so an id put here is ready as a rewarded video and as an
    // interstitial alike.
    std::set<std::string> ready;
    std::vector<std::string> requests, shows;
};

TEST(AdMediationAdapterCompositeTest, FirstOfANameStaysAndGetNeverReturnsNull) {
    AdMediationAdapterComposite registry;
    auto none1 = registry.Get();
    auto none2 = registry.Get();
    EXPECT_EQ(none1->MediationName(), "Empty Mediation Adapter");
    EXPECT_FALSE(none1->IsVideoReady("x"));
    EXPECT_FALSE(none1->IsInterstitialReady("x"));
    // Each call on an empty registry makes a new adapter. Both are still held here, so their
    // addresses cannot be equal by reuse.
    EXPECT_NE(none1, none2);

    auto a = std::make_shared<NamedAdapter>("A");
    auto b = std::make_shared<NamedAdapter>("B");
    registry.Register(a);
    registry.Register(b);
    // A second adapter named A is dropped; the check below compares pointers, so it would notice
    // if the new object had replaced the first.
    registry.Register(std::make_shared<NamedAdapter>("A"));
    EXPECT_EQ(registry.Get(), a);
    // The choice goes by name: this object is not registered itself, yet it makes the registered b
    // active.
    registry.SetActive(std::make_shared<NamedAdapter>("B"));
    EXPECT_EQ(registry.Get(), b);
    // An unknown name leaves the active adapter as it was, and does not fall back to the first or
    // to an empty one.
    registry.SetActive(std::make_shared<NamedAdapter>("C"));
    EXPECT_EQ(registry.Get(), b);
}

TEST(AdMediationEventsFacadeCompositeTest, EveryRegisteredFacadeReachesEverySubscriberOnce) {
    AdMediationEventsFacadeComposite composite;
    std::vector<std::string> heard;
    // Subscribing comes before either facade is registered, so the composite has to pass on events
    // from sources that join later.
    auto sub = composite.RewardedVideoEvents()->Loaded().Subscribe(
        [&](const AdLoadInfo& info) { heard.push_back(info.AdUnitIdentifier.value_or("")); });
    auto first = std::make_shared<AdMediationEventsFacade>();
    first->rewarded = std::make_shared<RewardedVideoEventSet>();
    auto second = std::make_shared<AdMediationEventsFacade>();
    second->rewarded = std::make_shared<RewardedVideoEventSet>();
    composite.Register(first);
    composite.Register(second);
    AdLoadInfo info;
    info.AdUnitIdentifier = "one";
    first->rewarded->Loaded().Raise(info);
    info.AdUnitIdentifier = "two";
    second->rewarded->Loaded().Raise(info);
    // Comparing the whole list also catches a double delivery, which a check for the presence of
    // both names would miss.
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
}

TEST(AdMediationInitializerServiceTest, SkipsInitializedOnesInRegistrationOrder) {
    // Logs its id when it runs and then reports itself done, so a second pass over the same list
    // must skip it.
    struct Init final : IAdMediationInitializer {
        Init(std::vector<int>& log, int id, bool done) : log(log), id(id), done(done) {}
        bool IsInitialized() const override { return done; }
        void Initialize() override {
            log.push_back(id);
            done = true;
        }
        std::vector<int>& log;
        int id;
        bool done;
    };
    std::vector<int> log;
    auto service = std::make_shared<AdMediationInitializerService>();
    service->Register(std::make_shared<Init>(log, 1, false));
    service->Register(std::make_shared<Init>(log, 2, true));
    service->Register(std::make_shared<Init>(log, 3, false));
    // The console command runs the same loop.
    InitializeMediationsConsoleCommand::InjectDependencies(service);
    InitializeMediationsConsoleCommand::InitializeAdMediations();
    // Adds nothing to the log: 1 and 3 became done in the pass before, and 2 was done from the
    // start.
    service->InitializeRegisteredAdMediations();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    // Number 4 is still waiting when the test gives up its reference to the service. If the
    // command kept the service alive, the next call would log 4.
    service->Register(std::make_shared<Init>(log, 4, false));
    service.reset();
    InitializeMediationsConsoleCommand::InitializeAdMediations(); // its service is gone: nothing runs
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

// Failure k <= n waits delays[k-1], failure n+1 the cool-down; a failure while the timer runs
// counts without extending it.
TEST(AdTimeTrackerTest, NoFillSchedule) {
    struct Case {
        std::vector<std::int32_t> delays;
        std::int32_t cooldown;
        std::vector<std::int32_t> timerAfterEachFailure; // -1: no timer
    };
    // In the first row failures 1, 2 and 3 start timers of 5, 10 and 60 seconds. In the second,
    // failure 2 would start the cool-down, but a length of 0 starts no timer. The empty list is an
    // exception to the rule above: with no delays, not even the cool-down of 60 starts.
    const std::vector<Case> cases{
        {{5, 10}, 60, {5, 10, 60}},
        {{5}, 0, {5, -1}},
        {{}, 60, {-1, -1, -1}},
        {{7, 7, 9}, 30, {7, 7, 9, 30}},
    };
    for (const Case& c : cases) {
        auto timers = std::make_shared<ScriptedTimers>();
        AdTimeTracker tracker(timers, "U", c.delays, c.cooldown);
        for (std::size_t k = 0; k < c.timerAfterEachFailure.size(); ++k) {
            tracker.NotifyLoadFailed();
            EXPECT_EQ(timers->Duration("AdUnit.U"), c.timerAfterEachFailure[k]) << "failure " << k + 1;
            // The timer must end before the next failure, since a failure during a running timer
            // starts no new one and the schedule would not move on.
            timers->Expire("AdUnit.U");
        }
    }
}

TEST(AdTimeTrackerTest, FailureDuringTimerCountsWithoutExtendingAndCooldownEndResets) {
    auto timers = std::make_shared<ScriptedTimers>();
    AdTimeTracker tracker(timers, "U", std::vector<std::int32_t>{5}, 60);
    tracker.NotifyLoadFailed();
    // Arrives while the 5-second timer runs: the count goes to 2, past the single delay in the
    // list, but no second timer is added.
    tracker.NotifyLoadFailed();
    EXPECT_EQ(tracker.NoFillCount(), 2);
    EXPECT_EQ(timers->added["AdUnit.U"], 1);
    EXPECT_FALSE(tracker.IsAllowedToRequest(false, false)); // exhausted, timer running
    timers->Expire("AdUnit.U");
    // No timer runs now and the cool-down has not begun, so it is the count of 2 that still blocks
    // the request.
    EXPECT_FALSE(tracker.IsAllowedToRequest(false, false)); // exhausted
    // With no timer running, this third failure is the one that starts the 60-second cool-down.
    // Its end clears the count, and the unit may ask again.
    tracker.NotifyLoadFailed();
    EXPECT_TRUE(tracker.IsCoolingDown());
    EXPECT_EQ(timers->Duration("AdUnit.U"), 60);
    timers->Expire("AdUnit.U");
    EXPECT_EQ(tracker.NoFillCount(), 0);
    EXPECT_TRUE(tracker.IsAllowedToRequest(false, false));
    // Either flag blocks a request by itself, even with no failures counted and no timer running.
    EXPECT_FALSE(tracker.IsAllowedToRequest(true, false));
    EXPECT_FALSE(tracker.IsAllowedToRequest(false, true));
}

TEST(NoFillCountDailyResetterTest, StartsWithTheFirstUnitAndClearsEveryCount) {
    auto timers = std::make_shared<ScriptedTimers>();
    NoFillCountDailyResetter resetter(timers);
    EXPECT_FALSE(timers->HasTimer("NoFillDailyReset"));
    auto tracker = std::make_shared<AdTimeTracker>(timers, "U", std::vector<std::int32_t>{5}, 0);
    resetter.Register(tracker);
    resetter.Register(std::make_shared<AdTimeTracker>(timers, "V", std::vector<std::int32_t>{5}, 0));
    // The second registration finds the timer already running and must not start it again, or each
    // new unit would add another.
    EXPECT_EQ(timers->added["NoFillDailyReset"], 1);
    const std::int32_t seconds = NoFillCountDailyResetter::SecondsUntilNextMidnight();
    // The result must lie between 1 and 86400, so a call exactly at midnight has to give a whole
    // day and not 0, which would leave the daily timer no time to wait.
    EXPECT_GT(seconds, 0);
    EXPECT_LE(seconds, 86400);
    tracker->NotifyLoadFailed();
    // The second failure uses up the single delay, so the unit is blocked and has a timer running.
    // The daily reset must clear both the count and that timer, and then start its own timer for
    // the next day.
    tracker->NotifyLoadFailed();
    timers->Expire("NoFillDailyReset");
    EXPECT_EQ(tracker->NoFillCount(), 0);
    EXPECT_FALSE(timers->HasTimer("AdUnit.U"));
    EXPECT_TRUE(timers->HasTimer("NoFillDailyReset"));
}

TEST(AdsFilledLimiterTest, NeverBelowZeroAndNegativeMaximumIsZero) {
    AdsFilledLimiter limiter(2);
    limiter.DecreaseFillRateCount();
    EXPECT_EQ(limiter.Current(), 0);
    // The count may go above the maximum of 2: four increases make 4. Two decreases bring it to 2,
    // which is still full, and the third to 1, which leaves room. Were the count held at 2, there
    // would be room after the first decrease.
    for (int i = 0; i < 4; ++i)
        limiter.IncreaseFillRateCount();
    EXPECT_FALSE(limiter.CanRequestAnother());
    limiter.DecreaseFillRateCount();
    limiter.DecreaseFillRateCount();
    EXPECT_FALSE(limiter.CanRequestAnother());
    limiter.DecreaseFillRateCount();
    EXPECT_TRUE(limiter.CanRequestAnother());
    EXPECT_FALSE(AdsFilledLimiter(-3).CanRequestAnother());
}

// Queues work from a second thread and drains it on this one. The order list has no lock because
// the queued calls that write to it are meant to run on the main thread alone.
TEST(EngineMainThreadDispatcherTest, SdkThreadCallbacksRunOnTheMainThreadInOrder) {
    EngineMainThreadDispatcher dispatcher;
    std::vector<int> order;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread sdk([&] {
        for (int i = 0; i < 100; ++i)
            dispatcher.QueueOnMainThread(
                [&, mainThread](int value) {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    order.push_back(value);
                },
                i);
    });
    sdk.join();
    // Queuing must not run anything by itself, and the thread has been joined, so the list can be
    // read here without a race.
    EXPECT_TRUE(order.empty());
    // The outer call queues another while the queue is being drained. One Drain has to run that
    // one too, which gives 101 entries with 1000 at the end.
    dispatcher.QueueOnMainThread([&] { dispatcher.QueueOnMainThread([&] { order.push_back(1000); }); });
    dispatcher.Drain();
    ASSERT_EQ(order.size(), 101U);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(order.back(), 1000);
    EXPECT_TRUE(allOnMain);
}

// Holds one rewarded unit with the id rv-1 and the objects it works with. The unit is built from
// the members above it, and members are initialised in the order of their declaration, so it has
// to stay below them. Its tracker has a single delay of 5 seconds and no cool-down.
struct RewardedUnitFixture {
    std::shared_ptr<NamedAdapter> adapter = std::make_shared<NamedAdapter>("A");
    std::shared_ptr<RewardedVideoEventSet> events = std::make_shared<RewardedVideoEventSet>();
    std::shared_ptr<ScriptedTimers> timers = std::make_shared<ScriptedTimers>();
    std::shared_ptr<AdTimeTracker> tracker =
        std::make_shared<AdTimeTracker>(timers, "R", std::vector<std::int32_t>{5}, 0);
    RewardedVideoAdUnit unit{AdUnitDTO("rv-1", 1), adapter, events, tracker};

    AdInfo Info(const std::string& id, double revenue = 0) {
        AdInfo info;
        info.AdUnitIdentifier = id;
        info.Revenue = revenue;
        return info;
    }
    AdLoadInfo Load(const std::string& id, double revenue) {
        AdLoadInfo info;
        info.AdUnitIdentifier = id;
        info.Revenue = revenue;
        return info;
    }
};

TEST(RewardedVideoAdUnitTest, FollowsOnlyItsOwnIdAndStaleLoadErrorsCountNothing) {
    RewardedUnitFixture f;
    // Before its first load the unit has neither a revenue nor ad information to report.
    EXPECT_EQ(f.unit.Revenue(), 0);
    EXPECT_FALSE(f.unit.GetAdInfo().AdUnitIdentifier.has_value());
    f.unit.Request();
    // All units of a format share one event set, so each has to compare the id. Without that, this
    // load would end the wait of rv-1 and give it a revenue of 3.
    f.events->Loaded().Raise(f.Load("other", 3));
    EXPECT_TRUE(f.unit.IsLoading());
    f.events->Loaded().Raise(f.Load("rv-1", 0.5));
    EXPECT_FALSE(f.unit.IsLoading());
    EXPECT_DOUBLE_EQ(f.unit.Revenue(), 0.5);
    ErrorInfo error;
    error.AdUnitIdentifier = "rv-1";
    f.events->LoadError().Raise(error); // not loading: stale
    EXPECT_EQ(f.tracker->NoFillCount(), 0);
    // The same error now comes during a load and counts as one no-fill. Loading is what separates
    // a real failure from a late one.
    f.unit.Request();
    f.events->LoadError().Raise(error);
    EXPECT_EQ(f.tracker->NoFillCount(), 1);
}

// Runs a unit's show routine frame by frame, with `between` called after each frame.
template <class F> void Drive(Fibers::Routine routine, F between, int frames = 20) {
    auto fiber = std::make_shared<Fibers::Fiber>();
    fiber->Start(std::move(routine));
    // The frame limit keeps a show that never ends from hanging the test. The callback also runs
    // after the step that ends the routine, and frame 0 means that one step has been made.
    for (int i = 0; i < frames && !fiber->IsTerminated(); ++i) {
        fiber->Step();
        between(i);
    }
}

TEST(RewardedVideoAdUnitTest, CompletesOnlyWithTheRewardHeardDuringTheShow) {
    struct Case {
        const char* name;
        bool opened, rewarded, closed, openError;
        bool expectCompleted;
        bool expectCallback;
    };
    // The second flag alone decides the result: an ad that was opened and closed without a reward
    // still calls completed, but with false, and so does one that could not be displayed.
    const std::vector<Case> cases{
        {"watched", true, true, true, false, true, true},
        {"skipped: opened then closed, no reward", true, false, true, false, false, true},
        {"display failed", false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        RewardedUnitFixture f;
        f.adapter->ready.insert("rv-1");
        std::optional<bool> completed;
        bool started = false;
        Drive(f.unit.Show(
                  "Aftermath", [&](const AdInfo&) { started = true; },
                  [&](const AdInfo&, bool done) { completed = done; }),
              [&](int frame) {
                  // Frame 1 comes after the second step, when the show is under way, so these
                  // events count as heard during it. The reward is raised before the close, as the
                  // close ends the wait.
                  if (frame != 1) return;
                  if (c.opened) f.events->Opened().Raise(f.Info("rv-1"));
                  if (c.rewarded) f.events->Rewarded().Raise(f.Info("rv-1"));
                  if (c.closed) f.events->Closed().Raise(f.Info("rv-1"));
                  if (c.openError) f.events->OpenError().Raise(ErrorInfo(), f.Info("rv-1"));
              });
        // Started is also expected when the display failed. No Opened was raised in that case, so
        // the callback does not depend on that event.
        EXPECT_TRUE(started) << c.name;
        ASSERT_EQ(completed.has_value(), c.expectCallback) << c.name;
        EXPECT_EQ(*completed, c.expectCompleted) << c.name;
        EXPECT_EQ(f.adapter->shows, (std::vector<std::string>{"rv-1@Aftermath"})) << c.name;
        EXPECT_FALSE(f.unit.IsPlaying()) << c.name;
    }
}

TEST(RewardedVideoAdUnitTest, ARewardBeforeTheShowOrForAnotherIdDoesNotComplete) {
    RewardedUnitFixture f;
    f.adapter->ready.insert("rv-1");
    // Comes while no show runs. If the unit kept it, the show below would count as watched.
    f.events->Rewarded().Raise(f.Info("rv-1")); // late, from an earlier show
    std::optional<bool> completed;
    Drive(f.unit.Show(std::nullopt, nullptr, [&](const AdInfo&, bool done) { completed = done; }),
          [&](int frame) {
              if (frame != 1) return;
              f.events->Opened().Raise(f.Info("rv-1"));
              // Comes during the show but carries another unit's id, so it must not earn the
              // reward for rv-1.
              f.events->Rewarded().Raise(f.Info("rv-2"));
              f.events->Closed().Raise(f.Info("rv-1"));
          });
    ASSERT_TRUE(completed.has_value());
    EXPECT_FALSE(*completed);
    // A missing placement reaches the adapter as missing; an interstitial unit turns it into empty
    // text instead.
    EXPECT_EQ(f.adapter->shows, (std::vector<std::string>{"rv-1@<null>"}));
}

// The player's clock drives real time: a show still open after ten minutes is given up.
TEST(RewardedVideoAdUnitTest, AShowOpenLongerThanTenMinutesCompletesAsNotShownAndResets) {
    Engine::Player player;
    RewardedUnitFixture f;
    f.adapter->ready.insert("rv-1");
    std::optional<bool> completed;
    double closedAt = -1;
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    Drive(
        f.unit.Show(std::nullopt, nullptr,
                    [&](const AdInfo&, bool done) {
                        completed = done;
                        closedAt = Engine::Time::realtimeSinceStartupAsDouble() - start;
                    }),
        [&](int frame) {
            if (frame == 0) {
                f.events->Opened().Raise(f.Info("rv-1"));
                // The reward does not save the show: giving up after the time limit reports false
                // even though a reward was heard.
                f.events->Rewarded().Raise(f.Info("rv-1")); // rewarded, but never closed
            }
            // Each frame adds 59 seconds, so ten frames make 590 and the eleventh 649. That is
            // past the limit of 600 and less than 60 beyond it, which is why the window below is
            // 60 seconds wide. The 40 frames allowed are more than enough to get there.
            player.Step(59.0);
        },
        40);
    ASSERT_TRUE(completed.has_value());
    EXPECT_FALSE(*completed);
    EXPECT_GT(closedAt, FullScreenAdUnit::MaxShowSeconds);
    EXPECT_LT(closedAt, FullScreenAdUnit::MaxShowSeconds + 60);
    EXPECT_FALSE(f.unit.IsPlaying());
    EXPECT_FALSE(f.unit.GetAdInfo().AdUnitIdentifier.has_value()); // reset
}

// The adapter's ready set is left empty. A caller cannot rely on completed to learn that such a
// show is over; it has to watch for the end of the routine.
TEST(RewardedVideoAdUnitTest, NotReadyEndsAtOnceWithNeitherCallback) {
    RewardedUnitFixture f;
    bool called = false;
    Drive(f.unit.Show(
              "x", [&](const AdInfo&) { called = true; }, [&](const AdInfo&, bool) { called = true; }),
          [](int) {});
    EXPECT_FALSE(called);
    EXPECT_FALSE(f.unit.IsPlaying());
}

TEST(InterstitialAdUnitTest, EmptyOrNullPlacementGoesAsEmptyText) {
    auto adapter = std::make_shared<NamedAdapter>("A");
    auto events = std::make_shared<InterstitialEventSet>();
    InterstitialAdUnit unit(AdUnitDTO("int-1", 0), adapter, events, nullptr);
    std::optional<bool> shown;
    Drive(unit.Show(std::nullopt, nullptr, [&](const AdInfo&, bool s) { shown = s; }), [&](int frame) {
        if (frame != 0) return;
        AdInfo info;
        info.AdUnitIdentifier = "int-1";
        events->Opened().Raise(info);
        events->Closed().Raise(info);
    });
    // A null placement passed on unchanged would be logged as int-1@<null>; the bare @ shows that
    // it became empty text.
    EXPECT_EQ(adapter->shows, (std::vector<std::string>{"int-1@"}));
    ASSERT_TRUE(shown.has_value());
    // An interstitial has no reward to wait for, so opening and closing is enough for the result
    // to be true.
    EXPECT_TRUE(*shown);
}

TEST(BannerAdUnitTest, RetriesThenGivesUpForTheSession) {
    struct Data final : IAdMediationDataGetter {
        std::string UserID() const override { return ""; }
        std::string MediationName() const override { return "A"; }
        std::shared_ptr<IAdUnitsData> AdUnitData() const override { return nullptr; }
        std::int32_t InterstitialAdPriority() const override { return 0; }
        std::int32_t RewardedVideoAdPriority() const override { return 0; }
        std::int32_t BannerAdPriority() const override { return 0; }
        std::int32_t BannerRetryAttempts() const override { return 2; }
        std::string InterstitialPlacementName() const override { return "Default"; }
    };
    auto events = std::make_shared<BannerEventSet>();
    BannerAdUnit banner("b", std::make_shared<NamedAdapter>("A"), events, std::make_shared<Data>());
    bool displayed = false;
    // Nothing has loaded yet, so asking to show must not report a banner as displayed.
    banner.Show([&](const AdInfo&) { displayed = true; });
    EXPECT_FALSE(displayed);
    banner.Request();
    // Two retries are allowed, so the third failure goes past the limit and ends banners for the
    // session.
    for (int i = 0; i < 3; ++i)
        events->LoadError().Raise(ErrorInfo());
    EXPECT_FALSE(banner.CanShowBannersThisSession());
    // A load that succeeds after the banner gave up must not bring it back.
    events->Loaded().Raise(AdLoadInfo());
    EXPECT_FALSE(banner.IsReady());
}

// Plays one ad that is closed early and one that is finished, and compares the full list of
// callbacks, so their order is checked as well as their number.
TEST(MediationSdkTest, DeliversCallbacksOnItsOwnThreadAndRewardsOnlyAWatchedAd) {
    Sdk::AdsMediation::MediationSdk sdk;
    std::vector<std::string> log;
    std::mutex mutex;
    bool offMain = true;
    const auto mainThread = std::this_thread::get_id();
    auto note = [&](std::string what) {
        // The callbacks write from the SDK's thread, so the log and the flag are changed under the
        // lock.
        std::lock_guard lock(mutex);
        offMain = offMain && std::this_thread::get_id() != mainThread;
        log.push_back(std::move(what));
    };
    Sdk::AdsMediation::SdkCallbacks callbacks;
    callbacks.rewardedLoaded.push_back(
        [&](std::string id, Sdk::AdsMediation::SdkAdInfo) { note("loaded " + id); });
    callbacks.rewardedLoadFailed.push_back(
        [&](std::string id, Sdk::AdsMediation::SdkError) { note("nofill " + id); });
    callbacks.rewardedDisplayed.push_back(
        [&](std::string, Sdk::AdsMediation::SdkAdInfo) { note("displayed"); });
    callbacks.rewardedReceivedReward.push_back(
        [&](std::string, std::string, std::int32_t, Sdk::AdsMediation::SdkAdInfo) { note("reward"); });
    callbacks.rewardedHidden.push_back([&](std::string, Sdk::AdsMediation::SdkAdInfo) { note("hidden"); });
    const auto listener = sdk.Listen(std::move(callbacks));
    sdk.SetFill("full", {true, 0.2});
    // No fill was set for this id, so the load ends in a failure callback.
    sdk.LoadRewardedAd("empty");
    sdk.LoadRewardedAd("full");
    sdk.ShowRewardedAd("full", "p");
    // Closing early gives hidden with no reward before it. The shown ad is used up, so the same id
    // is loaded again for the second show, where finishing gives the reward and then hidden.
    sdk.ClosePlaying();
    sdk.LoadRewardedAd("full");
    sdk.ShowRewardedAd("full", "p");
    sdk.FinishPlaying();
    // After this wait no callback is left to run, so the checks below can read the log without the
    // lock.
    sdk.WaitForCallbacks();
    EXPECT_TRUE(offMain);
    EXPECT_EQ(log, (std::vector<std::string>{"nofill empty", "loaded full", "displayed", "hidden",
                                             "loaded full", "displayed", "reward", "hidden"}));
}

} // namespace

} // namespace MediationCoreTest
