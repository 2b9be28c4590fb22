/*
 * Drives the client side of the cloud feature lists step by step, with fakes in place of the back
 * end and the clock. The requester tests move fibers by hand and choose when a held fetch gets its
 * answer. The observer tests raise Done themselves and check what reaches the provider, the
 * handlers, the log and the trimmer. The monitor tests set the fiber clock and run frames at
 * chosen times. The remaining tests cover the request parameters, the refetch delay and the two
 * composers that pass signals on. Fixture members are declared in dependency order, because the
 * object under test takes the fakes in its constructor.
 */
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "liveops/feature_manager/cloud/CloudFeaturesObserver.h"
#include "liveops/feature_manager/cloud/FeatureSyncPoints.h"
#include "liveops/feature_manager/cloud/FeaturesCloud.h"
#include "liveops/feature_manager/cloud/UpcomingFeatureSyncMonitor.h"
#include "platform/system/Exceptions.h"
#include "tests/liveops/feature_manager/cloud/FeatureListTestSupport.h"

#include <gtest/gtest.h>

namespace FeatureListTests {

namespace FeatureListClientTest {

namespace {

// A fetch that waits until the test answers it.
class HeldFeaturesCloud final : public IFeaturesCloud {
public:
    Fibers::Routine RefreshFeatures(IFeatureManager&, Callback callback) override {
        ++fetches;
        // A step that finds no answer yields and comes back to this check, so the fetch stays
        // pending for as many steps as the test wants.
        while (!answer)
            co_yield nullptr;
        // The exchange empties the answer while taking it, so a later fetch waits for one of its
        // own instead of finishing at once with the old data.
        callback(std::make_shared<SynchronizationData>(*std::exchange(answer, std::nullopt)));
    }
    std::optional<SynchronizationData> answer;
    // Goes up when a fetch begins, answered or not, so a dropped request shows as an unchanged
    // count.
    int fetches = 0;
};

// Steps a routine in a fiber of its own, as the manager's update fiber would.
struct Stepped {
    explicit Stepped(Fibers::Routine routine) { fiber.Start(std::move(routine)); }
    // The count is an upper limit: stepping stops once the routine has terminated, so Step(2) also
    // suits a routine that finishes on its first step.
    void Step(int times = 1) {
        for (int i = 0; i < times && !fiber.IsTerminated(); ++i)
            fiber.Step();
    }
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

// The cloud must be declared before the requester that is built from it, and the list before the
// subscription whose callback writes to it. Destruction runs the other way, so the subscription
// goes before the list it fills.
struct RequesterTest : ::testing::Test {
    RequesterTest() { manager.handlers.push_back(std::make_shared<TestHandler>("TestFeature")); }
    FakeFeatureManager manager;
    std::shared_ptr<HeldFeaturesCloud> cloud = std::make_shared<HeldFeaturesCloud>();
    CloudFeaturesRequester requester{cloud};
    std::vector<std::string> done;
    Engine::Subscription doneSubscription =
        requester.Done().Subscribe([this](const SynchronizationData& data) {
            // A Done without available features still adds an entry, which is why an empty list
            // proves that Done was not raised at all.
            done.push_back(data.cloudAvailableFeatures.empty() ? "" : *data.cloudAvailableFeatures[0]->Id);
        });
};

TEST_F(RequesterTest, WithoutAHandlerNothingIsSentAndTheResultStaysEmpty) {
    // The fixture registered one handler in its constructor; with none left there is no feature
    // type to ask about, and the run must end in its first step without a fetch.
    manager.handlers.clear();
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationData>>>();
    Stepped run(requester.Run(manager, result));
    run.Step();
    EXPECT_TRUE(run.fiber.IsTerminated());
    EXPECT_EQ(cloud->fetches, 0);
    EXPECT_EQ(result->value, nullptr);
}

// The first run holds the requester while its fetch waits. The second ends in one step, leaves its
// result null and does not raise the fetch count. Once the first is answered the requester is free
// again, and Done has been raised once, with "a".
TEST_F(RequesterTest, AFetchAskedForDuringAFetchIsDroppedAndTheNextOneRuns) {
    auto first = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationData>>>();
    auto second = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationData>>>();
    Stepped one(requester.Run(manager, first));
    one.Step();
    Stepped two(requester.Run(manager, second));
    two.Step();
    EXPECT_TRUE(two.fiber.IsTerminated()) << "dropped, not queued";
    EXPECT_EQ(cloud->fetches, 1);
    SynchronizationData answer;
    answer.cloudAvailableFeatures.push_back(MakeFeature("a", "TestFeature"));
    cloud->answer = answer;
    one.Step(2);
    EXPECT_TRUE(one.fiber.IsTerminated());
    EXPECT_FALSE(requester.IsRunning());
    EXPECT_EQ(second->value, nullptr);
    ASSERT_NE(first->value, nullptr);
    EXPECT_EQ(done, std::vector<std::string>{"a"});

    // The second result can be reused because the dropped run never wrote to it. The count going
    // from 1 to 2 shows that this run really fetched.
    Stepped three(requester.Run(manager, second));
    three.Step();
    EXPECT_EQ(cloud->fetches, 2);
}

// The error travels inside the data: the result is non-null and carries cloudError, so a caller
// has to look at that field and not just test for null. Done stays silent, so its subscribers do
// not see the failed answer's empty lists.
TEST_F(RequesterTest, AFailedFetchLeavesItsErrorInTheResultAndRaisesNoDone) {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationData>>>();
    Stepped run(requester.Run(manager, result));
    run.Step();
    SynchronizationData failed;
    failed.cloudError = "Failed to get upcoming features: Chosen failure";
    cloud->answer = failed;
    run.Step(2);
    ASSERT_NE(result->value, nullptr);
    EXPECT_EQ(result->value->cloudError, "Failed to get upcoming features: Chosen failure");
    EXPECT_TRUE(done.empty());
}

// The running state has to be released when the fiber is terminated from outside, not only when
// the routine reaches its end. Otherwise one aborted fetch would make the requester drop every
// later one.
TEST_F(RequesterTest, ATerminatedFetchNoLongerBlocksTheNext) {
    {
        Stepped run(requester.Run(manager, nullptr));
        run.Step();
        ASSERT_TRUE(requester.IsRunning());
        run.fiber.Terminate();
    }
    EXPECT_FALSE(requester.IsRunning());
    Stepped again(requester.Run(manager, nullptr));
    again.Step();
    EXPECT_EQ(cloud->fetches, 2);
}

// The ids follow handler order and, within a handler, activation order: both instances of A come
// before b1. The instance whose source is "debug" is left out. Versions are keyed by feature type,
// so A's two reported instances share the single entry 3.
TEST(FeaturesCloudParametersTest, RunningIdsAreTheBackEndsInstancesLocalOnesIncluded) {
    FakeFeatureManager manager;
    manager.handlers = {std::make_shared<TestHandler>("A", true, 3), std::make_shared<TestHandler>("B")};
    manager.Activate(MakeFeature("a1", "A"));
    manager.Activate(MakeFeature("local-1700000000", "A", 0, ""));
    manager.Activate(MakeFeature("debug-1", "A", 0, "debug"));
    manager.Activate(MakeFeature("b1", "B", 0, "cloud"));
    manager.deactivatedIds = {"old"};
    FeaturesCloud cloud(nullptr, nullptr);
    const auto parameters = cloud.BuildParameters(manager);
    EXPECT_EQ(parameters.RunningFeatureIds, (std::vector<std::string>{"a1", "local-1700000000", "b1"}));
    ASSERT_EQ(parameters.AcceptedMetaDataVersions.size(), 2u);
    EXPECT_EQ(parameters.AcceptedMetaDataVersions.find("A")->second, 3);
    EXPECT_EQ(parameters.DeactivatedFeatureIds, std::vector<std::string>{"old"});
    // The handler goes straight into the fake's list, which accepts duplicates, so that
    // BuildParameters itself meets the repeated type and has to reject it.
    manager.handlers.push_back(std::make_shared<TestHandler>("A"));
    EXPECT_THROW(cloud.BuildParameters(manager), System::ArgumentException) << "a type registered twice";
}

// The observer over a requester whose Done the test raises.
class ManualRequester final : public ICloudFeaturesRequester {
public:
    Engine::Signal<const SynchronizationData&>& Done() override { return done; }
    // Ends without fetching or touching the result; the observer is driven through the done signal
    // alone.
    Fibers::Routine Run(IFeatureManager&, SynchronizationResult) override { co_return; }
    Engine::Signal<const SynchronizationData&> done;
};

struct ObserverTest : ::testing::Test {
    // This body runs after the observer member has been built, so the observer meets the handlers
    // only when Done is raised. The order given here is also the order in which removals are
    // logged.
    ObserverTest() { manager->handlers = {handler, other}; }
    std::shared_ptr<FakeFeatureManager> manager = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<TestHandler> handler = std::make_shared<TestHandler>("TestFeature", true);
    std::shared_ptr<TestHandler> other = std::make_shared<TestHandler>("Other", true);
    std::shared_ptr<CloudFeatureProvider> provider = std::make_shared<CloudFeatureProvider>();
    std::shared_ptr<ManualRequester> requester = std::make_shared<ManualRequester>();
    std::vector<std::vector<std::string>> trimmed;
    std::vector<std::string> logged;
    CloudFeaturesObserver observer{
        manager, [this](const FeatureData& data) { logged.push_back(*data.Id); }, provider, requester,
        [this](const std::vector<std::string>& ended) { trimmed.push_back(ended); }};
};

// The starts arrive as 300, 100, 200 and must come out ascending, so index 0 is "early" and index
// 2 is "late". The upcoming list is sorted in the same way, 8 before 9.
TEST_F(ObserverTest, TheListsGoToTheProviderEarliestStartFirstAndTheEndedIdsToTheTrimmer) {
    SynchronizationData data;
    data.cloudAvailableFeatures = {MakeFeature("late", "TestFeature", 300),
                                   MakeFeature("early", "TestFeature", 100),
                                   MakeFeature("mid", "TestFeature", 200)};
    data.cloudUpcomingFeatures = {MakeFeature("u2", "TestFeature", 9), MakeFeature("u1", "TestFeature", 8)};
    data.cloudEnded = {"gone"};
    requester->done.Raise(data);
    const auto& available = *provider->GetAvailableFeatures();
    ASSERT_EQ(available.size(), 3u);
    EXPECT_EQ(available[0]->Id, "early");
    EXPECT_EQ(available[2]->Id, "late");
    EXPECT_EQ((*provider->GetUpcomingFeatures())[0]->Id, "u1");
    EXPECT_EQ(trimmed, std::vector<std::vector<std::string>>{{"gone"}});
}

// An instance is removed when its id was reported in the request, it is neither local nor a debug
// one, and no list of the answer still has it under its own type. The activated instances each
// break one of these conditions or meet them all.
TEST_F(ObserverTest, OnlySentBackEndInstancesTheAnswerNoLongerListsAreRemovedFromTheDashboard) {
    auto local = MakeFeature("local-1700000000", "TestFeature");
    // MakeFeature does not set MetaData, so this relies on a new FeatureData having a table
    // already. The flag, not the form of the id, is what marks the instance as local.
    local->MetaData->Set("isLocal", true);
    const std::vector<std::shared_ptr<FeatureData>> activated{
        MakeFeature("kept", "TestFeature"),
        MakeFeature("gone", "TestFeature"),
        MakeFeature("retyped", "TestFeature"),
        MakeFeature("after-request", "TestFeature"),
        MakeFeature("debug", "TestFeature", 0, "debug"),
        local,
        MakeFeature("gone-too", "TestFeature", 0, "cloud")};
    for (const auto& feature : activated)
        manager->Activate(feature);
    manager->Activate(MakeFeature("other-gone", "Other"));
    SynchronizationData data;
    // "after-request" is left out on purpose: the back end was not told about it, so its absence
    // from the answer says nothing and it must stay.
    data.reportedRunningFeatureInstances = {"kept",     "gone",      "retyped", "debug", "local-1700000000",
                                            "gone-too", "other-gone"};
    // Being listed as unsupported still counts as being listed, so "kept" survives.
    data.cloudUnsupportedFeatures = {MakeFeature("kept", "TestFeature")};
    // The id matches but the type is now "Other", so the TestFeature instance counts as no longer
    // listed.
    data.cloudAvailableFeatures = {MakeFeature("retyped", "Other")};
    requester->done.Raise(data);
    EXPECT_EQ(handler->removed, (std::vector<std::string>{"gone-too", "retyped", "gone"})) << "last to first";
    EXPECT_EQ(other->removed, std::vector<std::string>{"other-gone"});
    // Logging goes handler by handler: the three of TestFeature, last to first, and then the one
    // of Other.
    EXPECT_EQ(logged, (std::vector<std::string>{"gone-too", "retyped", "gone", "other-gone"}));
}

// The delay is start - now + 10 when the start is not before now, otherwise 0. For 1005 and 1000
// that gives 15. The start 4294967296 would become 0 if cut to 32 bits, and INT64_MAX with now at
// -5 must stop at the maximum instead of overflowing. The last row gives -5 + 2147483648 + 10 =
// 2147483653.
TEST(RefetchDelayTest, TenSecondsAfterTheStartAndNoneForAStartPast) {
    struct Case {
        std::int64_t start;
        std::int32_t now;
        std::int64_t delay;
    };
    for (const Case& c : std::vector<Case>{{1000, 1000, 10},
                                           {999, 1000, 0},
                                           {1005, 1000, 15},
                                           {4'294'967'296, 0, 4'294'967'306},
                                           {INT64_MAX, -5, INT64_MAX},
                                           {INT64_MAX - 10, 0, INT64_MAX},
                                           {-5, INT32_MIN, 2'147'483'653}}) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(UpcomingFeatureSyncMonitor::RefetchDelay(c.start, c.now), c.delay);
    }
}

// The fiber environment is shared state, so it is copied before the clock is replaced and put back
// in the destructor. The replacement captures this fixture and would dangle if it outlived the
// test.
struct MonitorTest : ::testing::Test {
    MonitorTest() {
        saved = Fibers::FiberEnvironment::Current();
        Fibers::FiberEnvironment::Current().realtimeSinceStartup = [this] { return realtime; };
    }
    ~MonitorTest() override { Fibers::FiberEnvironment::Current() = saved; }
    // The clock has to be set before the update, because the timers that run in the update read it
    // to decide whether they are due.
    void FrameAt(float seconds) {
        realtime = seconds;
        Fibers::FiberCtrl::ForceUpdate();
    }
    Fibers::FiberEnvironment saved;
    float realtime = 0;
    std::shared_ptr<FakeFeatureManager> manager = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<CloudFeatureProvider> provider = std::make_shared<CloudFeatureProvider>();
    UpcomingFeatureSyncMonitor monitor{manager, provider};
};

// The server time stays fixed while the frames advance. The first update at 0 s has its earliest
// start 5 s ahead, so its timer is due at 5 + 10 = 15. The second comes at 10 s with the same
// start and is due at 25.
TEST_F(MonitorTest, EachUpdateWithAnUpcomingFeatureStartsATimerThatAsksForTheListsOnce) {
    const std::int64_t now = manager->serverTime;
    provider->UpdateFeatures({}, {MakeFeature("soon", "T", now + 5), MakeFeature("later", "T", now + 100)},
                             {}, {});
    FrameAt(10);
    provider->UpdateFeatures({}, {MakeFeature("soon", "T", now + 5)}, {}, {});
    // Two updates give two timers although the first listed two features: only the earliest start
    // gets one, and a new update does not replace a pending timer.
    EXPECT_EQ(monitor.PendingTimers(), 2u);
    FrameAt(14.9f);
    EXPECT_EQ(manager->updateRequests, 0);
    FrameAt(15);
    EXPECT_EQ(manager->updateRequests, 1) << "the first, 15 s after its start";
    FrameAt(24.9f);
    EXPECT_EQ(manager->updateRequests, 1);
    FrameAt(25);
    EXPECT_EQ(manager->updateRequests, 2) << "the second, 15 s after its own start";
    FrameAt(100);
    EXPECT_EQ(manager->updateRequests, 2) << "each fires once";
    EXPECT_EQ(monitor.PendingTimers(), 0u);
}

// The first update has a feature only in the available list, and the second has an upcoming start
// one second before the server time, for which the delay is 0.
TEST_F(MonitorTest, AStartAlreadyPastOrNoUpcomingFeatureStartsNoTimer) {
    provider->UpdateFeatures({MakeFeature("live", "T", 0)}, {}, {}, {});
    provider->UpdateFeatures({}, {MakeFeature("late", "T", manager->serverTime - 1)}, {}, {});
    EXPECT_EQ(monitor.PendingTimers(), 0u);
}

class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// One boot and two returns to the foreground add up to 3, so repeated returns are not merged into
// one.
TEST(FeatureSyncPointsTest, BootAndEveryReturnToTheForegroundAreSyncPoints) {
    auto lifeCycle = std::make_shared<LifeCycle>();
    FeatureManagerSyncPointsSystemComposer composer(lifeCycle);
    int points = 0;
    auto subscription = composer.featureSyncPoints->SafeForFeaturesToSync().Subscribe([&] { ++points; });
    lifeCycle->boot.Raise();
    lifeCycle->foreground.Raise();
    lifeCycle->foreground.Raise();
    EXPECT_EQ(points, 3);
}

class CountingRunner final : public KorvaneModules::FeatureActivation::IFeatureActivatorRunner {
public:
    void Run() override { ++runs; }
    int runs = 0;
};

class Synchronization final
    : public KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizationController {
public:
    Engine::Signal<>& OnSynchronizeCompleted() override { return completed; }
    void RequestSynchronize() override {}
    Engine::Signal<> completed;
};

TEST(FeatureActivatorOnCloudSyncTest, TheActivatorsRunAfterEveryListUpdateAndEverySynchronization) {
    auto runner = std::make_shared<CountingRunner>();
    auto synchronization = std::make_shared<Synchronization>();
    auto registry = std::make_shared<FeatureDataProviderRegistry>();
    auto provider = std::make_shared<CloudFeatureProvider>();
    registry->Register(provider);
    FeatureActivatorOnCloudSyncSystemComposer composer(runner, synchronization, registry);
    // Four empty lists still count as an update, so this gives the first run and the completed
    // synchronization the second.
    provider->UpdateFeatures({}, {}, {}, {});
    synchronization->completed.Raise();
    EXPECT_EQ(runner->runs, 2);
}

} // namespace

} // namespace FeatureListClientTest

} // namespace FeatureListTests
