/*
 * Runs a cloud synchronizer, put together by its system builder, against fake providers, a fake
 * network state and an in-memory store. Add registers probes that write to one shared run log as
 * they start; Pass launches a pass as a fiber and steps frames until it ends, after which a test
 * compares the log, the data the probes received and the result. Device and user results are held
 * back by the distributor, so a test must call Deliver after the pass to see them. Game time
 * advances by a fixed half second per frame, which turns timeouts into frame counts.
 */
#include "services/cloud/sync/CloudSynchronizer.h"

#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace CloudSynchronizerTest {

namespace {

using TestSupport::LogCapture;

using namespace CloudTests;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;
using KorvaneModules::RuntimeTools::NetworkReachability;
using Sync::SyncCompletionStatus;
using Sync::SynchronizationFrequency;

// Reports a reachable network by default; a test that wants a pass refused changes the public
// field, and the synchronizer sees the new value through the shared pointer it was built with.
class FakeApplication final : public KorvaneModules::RuntimeTools::IEngineApplication {
public:
    void Quit() override {}
    std::string GetEngineVersion() override { return "test"; }
    NetworkReachability GetInternetReachability() override { return reachability; }
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// A frame counts as 0.5 s of game time, so a 2 s timeout runs out after about four frames, however
// fast the test itself runs.
class FixedFrames final : public Sync::ITimeProvider {
public:
    float DeltaTime() override { return 0.5f; }
};

// Records into a shared run log; produces `produce` when set; waits `frames` frames when asked.
template <int Tag> class Probe : public Sync::ICloudSynchronizable {
public:
    // The Tag turns otherwise equal probes into separate C++ types. Waits and statuses are keyed
    // by type and skip messages print it, as in Probe<3>, so two probes in one test need different
    // tags. The log is held by reference and has to outlive the probe.
    Probe(std::vector<std::string>& log, std::string name, AuthenticationMode mode,
          SynchronizationFrequency frequency = SynchronizationFrequency::Resume)
        : log(log), name(std::move(name)), mode(mode), frequency(frequency) {}
    AuthenticationMode GetAuthenticationMode() override { return mode; }
    SynchronizationFrequency GetSynchronizationFrequency() override { return frequency; }
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override {
        // Written before the first wait, so the log shows the order in which probes start, even
        // while one of them is still running.
        log.push_back(name);
        // Each yield gives control back until the next frame; with frames = 3 the pass stays busy
        // over three yields.
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        // With produce unset the result stays null. The int travels as shared_ptr<void>, so this
        // type and the cast in OnNewData must change together.
        if (produce) result->value = std::make_shared<int>(*produce);
    }
    // The cast and the dereference are unchecked: this relies on being called with a non-null
    // result that Synchronize made.
    void OnNewData(std::shared_ptr<void> data) override {
        received.push_back(*std::static_pointer_cast<int>(data));
    }

    std::vector<std::string>& log;
    std::string name;
    AuthenticationMode mode;
    SynchronizationFrequency frequency;
    std::optional<int> produce;
    int frames = 0;
    std::vector<int> received;
};

class CloudSynchronizerTest : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so the providers, the analytics and the store
    // can be handed to the builder here. Both a device and a user provider are registered, which
    // makes the two modes available unless a test says otherwise.
    CloudSynchronizerTest() {
        providers->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "d"));
        providers->Register(user);
        Sync::CloudSynchronizableSystemBuilder builder(providers, analytics, application);
        builder.stateStorage = stateStore;
        system = std::static_pointer_cast<Sync::CloudSynchronizableSystem>(builder.Build());
        // The events interface is implemented by the synchronizer itself; the cast reaches
        // SetTimeProvider, which the interface pointer does not offer.
        events = std::dynamic_pointer_cast<Sync::CloudSynchronizer>(system->synchronizationEvents);
        events->SetTimeProvider(std::make_shared<FixedFrames>());
    }
    template <int Tag>
    std::shared_ptr<Probe<Tag>> Add(const std::string& name, AuthenticationMode mode, int priority,
                                    SynchronizationFrequency frequency = SynchronizationFrequency::Resume) {
        // Tag is named explicitly by the caller, as in Add<2>(...), since it cannot be deduced
        // from the arguments. The probe is returned so that a test can set produce or frames
        // before the pass.
        auto probe = std::make_shared<Probe<Tag>>(log, name, mode, frequency);
        system->cloudSynchronizer->RegisterCloudSynchronizable(probe, priority);
        return probe;
    }
    // Returns the value the pass left in its result. A refused pass gives false, and so does one
    // that has not finished within the frame limit, because the result starts out as false.
    bool Pass(bool isNewSession = true) {
        auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
        auto& fiber = frames.Launch(system->cloudSynchronizer->Synchronize(result, isNewSession));
        // The bound keeps a pass that does not end from hanging the test run.
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i)
            frames.Frame();
        return result->value;
    }

    std::vector<std::string> log;
    std::shared_ptr<AuthenticationProviderRepository> providers =
        std::make_shared<AuthenticationProviderRepository>();
    std::shared_ptr<FakeProvider> user = std::make_shared<FakeProvider>(AuthenticationMode::User, "u");
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<MemoryString> stateStore = std::make_shared<MemoryString>();
    std::shared_ptr<Sync::CloudSynchronizableSystem> system;
    std::shared_ptr<Sync::CloudSynchronizer> events;
    // Declared last and therefore destroyed first, ahead of the log and the synchronizer that
    // launched routines refer to.
    FiberFrames frames;
};

// Mode outranks priority: "user" has priority 100 and still runs last, while "none10" runs first.
// Within Device the priorities go 10, 5, 5, 0, and the two equal ones keep the order in which they
// were added.
TEST_F(CloudSynchronizerTest, APassRunsByModeUpThenPriorityDownThenRegistration) {
    Add<1>("device0", AuthenticationMode::Device, 0);
    Add<2>("none10", AuthenticationMode::None, 10);
    Add<3>("device5", AuthenticationMode::Device, 5);
    Add<4>("device10", AuthenticationMode::Device, 10);
    Add<5>("user", AuthenticationMode::User, 100);
    Add<6>("device5later", AuthenticationMode::Device, 5);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(log,
              (std::vector<std::string>{"none10", "device10", "device5", "device5later", "device0", "user"}));
}

// Two separate reasons to leave a probe out: "session" is registered for new sessions and this
// pass is a resume, while "user" is a resume probe whose provider is unavailable. The pass as a
// whole still succeeds, and the missing authentication is logged with the probe's type.
TEST_F(CloudSynchronizerTest, AResumePassSkipsNewSessionSynchronizablesAndUnavailableModes) {
    Add<1>("resume", AuthenticationMode::Device, 0);
    Add<2>("session", AuthenticationMode::Device, 0, SynchronizationFrequency::NewSession);
    Add<3>("user", AuthenticationMode::User, 0);
    user->available = false;
    LogCapture capture;
    EXPECT_TRUE(Pass(false));
    EXPECT_EQ(log, std::vector<std::string>{"resume"});
    EXPECT_TRUE(capture.Logged("CloudSynchronization: Skipping Probe<3> due to missing authentication"));
}

TEST_F(CloudSynchronizerTest, AModeWithoutAnyProviderIsSkippedLikeAnUnavailableOne) {
    // The fixture's repository already holds a user provider, so the system is built again over
    // one that has none.
    auto deviceOnly = std::make_shared<AuthenticationProviderRepository>();
    deviceOnly->Register(std::make_shared<FakeProvider>(AuthenticationMode::Device, "d"));
    Sync::CloudSynchronizableSystemBuilder builder(deviceOnly, analytics, application);
    builder.stateStorage = std::make_shared<MemoryString>();
    // Add and Pass go through the system field, so from here on they use the new synchronizer; the
    // events field still points to the old one and is not used in this test.
    system = std::static_pointer_cast<Sync::CloudSynchronizableSystem>(builder.Build());
    std::dynamic_pointer_cast<Sync::CloudSynchronizer>(system->synchronizationEvents)
        ->SetTimeProvider(std::make_shared<FixedFrames>());
    Add<1>("device", AuthenticationMode::Device, 0);
    Add<2>("user", AuthenticationMode::User, 0);
    LogCapture capture;
    EXPECT_TRUE(Pass());
    EXPECT_EQ(log, std::vector<std::string>{"device"});
    EXPECT_TRUE(capture.Logged("CloudSynchronization: Skipping Probe<2> due to missing authentication"));
}

// A None result is handed over while the pass runs. A Device result waits for the distributor, and
// the second Deliver shows that delivering empties what was held: the probe has one 2, not two.
TEST_F(CloudSynchronizerTest, NoneResultsArriveDuringThePassOthersOnlyAtDeliveryOnce) {
    auto none = Add<1>("none", AuthenticationMode::None, 0);
    auto device = Add<2>("device", AuthenticationMode::Device, 0);
    none->produce = 1;
    device->produce = 2;
    Pass();
    EXPECT_EQ(none->received, std::vector<int>{1});
    EXPECT_TRUE(device->received.empty());
    system->cloudSynchronizableDataDistributor->Deliver();
    system->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_EQ(device->received, std::vector<int>{2});
}

TEST_F(CloudSynchronizerTest, TurningUserSynchronizablesOffSkipsThemAndDropsTheirHeldResults) {
    auto device = Add<1>("device", AuthenticationMode::Device, 0);
    auto userMode = Add<2>("user", AuthenticationMode::User, 0);
    device->produce = 1;
    userMode->produce = 2;
    Pass();
    // Switched off between the pass and the delivery, when the user result 2 is already held. It
    // is dropped then, while the device result 1 is still delivered.
    system->cloudSynchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(false);
    system->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_EQ(device->received, std::vector<int>{1});
    EXPECT_TRUE(userMode->received.empty());
    // Clears the entries of the first pass, so that the comparison below covers the second one
    // alone.
    log.clear();
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"device"});
}

TEST_F(CloudSynchronizerTest, APassStartedWhileOneRunsOrWithoutNetworkIsRefusedWithoutEvents) {
    auto slow = Add<1>("slow", AuthenticationMode::None, 0);
    // Three frames keep the first pass under way while the second is tried.
    slow->frames = 3;
    int started = 0, completed = 0;
    auto a = events->SynchronizationStarted().Subscribe([&] { ++started; });
    auto b = events->SynchronizationCompleted().Subscribe([&] { ++completed; });
    auto first = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto& running = frames.Launch(system->cloudSynchronizer->Synchronize(first, true));
    // The refusal shows as a false result, and the counters below stay at one: a refused pass
    // raises neither the started nor the completed event.
    EXPECT_FALSE(Pass()) << "refused while the first runs";
    while (!running.IsTerminated())
        frames.Frame();
    EXPECT_TRUE(first->value);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    application->reachability = NetworkReachability::NotReachable;
    EXPECT_FALSE(Pass());
    EXPECT_EQ(started, 1);
}

TEST_F(CloudSynchronizerTest, WaitingForTypesSucceedsAtOnceWhenEmptyAndTimesOutOnGameTime) {
    auto slow = Add<1>("slow", AuthenticationMode::None, 0);
    slow->frames = 1000;
    auto empty = std::make_shared<Fibers::EnumeratorResult<Sync::WaitForAllResult>>();
    // An empty type list is answered during Launch, before a frame is stepped; that is why the
    // result can be read on the next line.
    frames.Launch(system->cloudSynchronizer->SynchronizeAndWaitFor(empty, true, 1, {}, nullptr));
    EXPECT_TRUE(empty->value.Success);
    EXPECT_TRUE(log.empty()) << "no pass for an empty list";

    auto waited = std::make_shared<Fibers::EnumeratorResult<Sync::WaitForAllResult>>();
    // The probe would need 1000 frames, the wait allows 2.0 s, which is about four frames of 0.5
    // s. The wait therefore ends long before the probe does, and the probe's type is marked as
    // timed out.
    auto& fiber = frames.Launch(
        system->cloudSynchronizer->SynchronizeAndWaitFor(waited, true, 2.0f, {typeid(Probe<1>)}, nullptr));
    for (int i = 0; i < 10000 && !fiber.IsTerminated(); ++i)
        frames.Frame();
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(waited->value.Success);
    EXPECT_TRUE(waited->value.TimedOut);
    EXPECT_EQ(waited->value.SyncStatus->GetStatus<Probe<1>>(), SyncCompletionStatus::TimedOut);
}

// A wait that gives up leaves its pass running on the shared pool; the pass must not run on a
// synchronizer its composition has already let go.
TEST_F(CloudSynchronizerTest, APassLeftRunningByATimedOutWaitOutlivesTheSystemThatStartedIt) {
    auto slow = Add<1>("slow", AuthenticationMode::None, 0);
    // Four frames outlast the wait of 0.5 s, a single frame of game time, so the pass is still
    // running when the wait gives up.
    slow->frames = 4;
    slow->produce = 7;
    bool completed = false;
    auto waited = std::make_shared<Fibers::EnumeratorResult<Sync::WaitForAllResult>>();
    auto& fiber = frames.Launch(system->cloudSynchronizer->SynchronizeAndWaitFor(
        waited, true, 0.5f, {typeid(Probe<1>)}, [&completed] { completed = true; }));
    for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
        frames.Frame();
    ASSERT_TRUE(fiber.IsTerminated());
    ASSERT_TRUE(waited->value.TimedOut);
    ASSERT_TRUE(slow->received.empty()) << "the pass is still under way";

    // A weak pointer watches the lifetime without extending it. Both owning fields have to be
    // reset, or the test itself would keep the synchronizer alive.
    const std::weak_ptr<Sync::CloudSynchronizer> synchronizer = events;
    system.reset();
    events.reset();
    EXPECT_FALSE(synchronizer.expired()) << "held by the pass under way";
    for (int i = 0; i < 10 && !synchronizer.expired(); ++i)
        frames.Frame();
    // The mode is None, so the 7 arrives within the pass and needs no Deliver; the distributor's
    // owner is gone by now. The completion callback runs as well, although the wait that was given
    // it had already timed out.
    EXPECT_EQ(slow->received, std::vector<int>{7});
    EXPECT_TRUE(completed);
    EXPECT_TRUE(synchronizer.expired()) << "let go once the pass ended";
}

TEST(SyncStatusTest, WaitForAllIgnoresUnknownTypesAndEndsWhenTrackedOnesComplete) {
    FiberFrames frames;
    auto status = std::make_shared<Sync::SyncStatus>(std::make_shared<FixedFrames>());
    // The types serve as mere keys here: int is tracked as pending, double is not known to the
    // status.
    status->MarkPending(typeid(int));
    auto result = std::make_shared<Fibers::EnumeratorResult<Sync::WaitForAllResult>>();
    LogCapture capture;
    auto& fiber = frames.Launch(status->WaitForAll(10, result, {typeid(int), typeid(double)}));
    EXPECT_TRUE(capture.Logged("WaitForAll: Type double is not registered, ignoring"));
    frames.Frame();
    EXPECT_FALSE(fiber.IsTerminated());
    // A skipped type counts as finished, so the wait ends in success on the next frame, well
    // before its 10 s.
    status->MarkSkipped(typeid(int));
    frames.Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(result->value.Success);
    EXPECT_EQ(result->value.SyncStatus, status);
}

TEST_F(CloudSynchronizerTest, TheFirstSuccessfulNewSessionPassReportsTheStoredFlagThenStoresIt) {
    // A resume pass sends no analytics event but does store the flag, so a later new session would
    // report true.
    Pass(false);
    ASSERT_EQ(analytics->events.size(), 0u) << "a resume pass is not reported";
    EXPECT_EQ(stateStore->value, R"({"hasEverSynced":true})");
    // Emptying the store and building a new system over it imitates a fresh installation; the
    // analytics object is shared, so its event list goes on.
    stateStore->value.clear();
    Sync::CloudSynchronizableSystemBuilder fresh(providers, analytics, application);
    fresh.stateStorage = stateStore;
    system = std::static_pointer_cast<Sync::CloudSynchronizableSystem>(fresh.Build());
    // The first pass reports the flag as it stood before, false, and then stores it; the second
    // reports true.
    Pass();
    Pass();
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0]->EventName(), "cloudSynchronized");
    EXPECT_EQ(analytics->events[0]->Parameters()[0].value, KorvaneModules::JSON::Value(false));
    EXPECT_EQ(analytics->events[1]->Parameters()[0].value, KorvaneModules::JSON::Value(true));
    // One save comes from the resume pass of the first system and one from the first pass of the
    // rebuilt one. The last pass finds the flag set and saves nothing.
    EXPECT_EQ(stateStore->saves, 2) << "saved once per installation";
}

} // namespace

} // namespace CloudSynchronizerTest
