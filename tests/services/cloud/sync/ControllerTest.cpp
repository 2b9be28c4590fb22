/*
 * Drives the synchronization controller with fakes for its collaborators and a hand-set clock, and
 * checks when it starts a synchronization and in which order the steps follow. Lifecycle and
 * session signals make the controller add background tasks, which the Tasks fake only collects; a
 * test launches them as fibers with LaunchTasks and then moves time and frames on together with
 * Frame. Device registration, delivery, download check and the completed event write to one log,
 * so their order can be compared as a single list.
 */
#include "boot/content/ISystemContentLoader.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ControllerTest {

namespace {

using TestSupport::LogCapture;

using namespace CloudTests;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;
namespace Loader = KorvaneModules::SystemContentLoader;

// Stands in for the synchronizer: passes keeps the isNewSession flag of each started pass, frames
// sets how long a pass takes and succeeds what it answers.
class CountingSynchronizer final : public Sync::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<Sync::ICloudSynchronizable>, std::int32_t) override {}
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                                bool isNewSession) override {
        // Recorded at the start of the pass, so the size of the list counts started passes, not
        // finished ones.
        passes.push_back(isNewSession);
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        result->value = succeeds;
    }
    Fibers::Routine SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<Sync::WaitForAllResult>>,
                                          bool, float, std::vector<std::type_index>,
                                          std::function<void()>) override {
        co_return;
    }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
    std::vector<bool> passes;
    int frames = 0;
    bool succeeds = true;
};

// One object plays three collaborators so that their calls land in the same log; with separate
// fakes the order between them would be lost.
class Steps final : public Sync::ICloudSynchronizableDataDistributor,
                    public KorvaneModules::DeviceSynchronization::IDeviceRegistrator,
                    public Sync::IManualAssetBundleDownloads {
public:
    void Deliver() override { log.push_back("deliver"); }
    Fibers::Routine CreateOrUpdateDevice() override {
        log.push_back("device");
        co_return;
    }
    void CheckForDownloads() override { log.push_back("downloads"); }
    std::vector<std::string> log;
};

class LifeCycle final : public KorvaneModules::Foundation::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

class SessionEvents final : public Sync::ILevelSessionEndedEvents {
public:
    Engine::Subscription AddSessionEnded(std::function<void()> handler) override {
        return ended.Subscribe(std::move(handler));
    }
    Engine::Signal<> ended;
};

// Keeps the tasks; the test steps them as fibers.
class Tasks final : public Loader::IBackgroundTaskRunner, public Loader::ISystemContentLoader {
public:
    void AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) override {
        ids.push_back(id);
        // Stays true once a task has asked for the live profiler, so a single check at the end of
        // a test covers the tasks added before it.
        profiled = profiled || sendToLiveProfiler;
        routines.push_back(std::move(enumerator));
    }
    void RegisterInitializer(std::string, Fibers::Routine, std::int32_t) override {}
    void RegisterNetworkTask(std::string id, Fibers::Routine enumerator, float timeoutSeconds,
                             std::int32_t weight) override {
        // Kept as a tuple so that id, timeout and weight can be compared in one expectation. The
        // routine is stored apart, and a test decides if and when the boot task runs.
        networkTask = {id, timeoutSeconds, weight};
        boot = std::move(enumerator);
    }
    Fibers::Routine Run(std::shared_ptr<Loader::SystemContentLoaderProgress>) override { co_return; }
    std::int32_t NumTasks() const override { return 0; }
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }

    std::vector<std::string> ids;
    std::vector<Fibers::Routine> routines;
    bool profiled = false;
    std::tuple<std::string, float, std::int32_t> networkTask;
    Fibers::Routine boot;
};

class ControllerTest : public ::testing::Test {
protected:
    // The steps object is passed three times, once for each role. The controller reads the time
    // through the lambda, so changing now is enough to move its clock.
    ControllerTest() {
        controller = std::make_shared<Sync::CloudSynchronizationController>(
            synchronizer, lifeCycle, steps, steps, steps, tasks, [this] { return now; });
        // The same Tasks object acts as the content loader here and as the background task runner
        // in the constructor call above; Start hands it the boot task.
        controller->Start(sessions, *tasks, {});
        completions =
            controller->OnSynchronizeCompleted().Subscribe([this] { steps->log.push_back("completed"); });
    }
    // Steps a frame of real time.
    void Frame(double seconds = 0.1) {
        // The clock moves before the frame is stepped, so the routines already see the new time in
        // that frame.
        now += seconds;
        frames.Frame();
    }
    // Moves the collected routines into fibers and empties the list, so that a later look at
    // routines shows just the tasks added since.
    void LaunchTasks() {
        for (auto& routine : tasks->routines)
            frames.Launch(std::move(routine));
        tasks->routines.clear();
    }

    double now = 100;
    std::shared_ptr<CountingSynchronizer> synchronizer = std::make_shared<CountingSynchronizer>();
    std::shared_ptr<Steps> steps = std::make_shared<Steps>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<Tasks> tasks = std::make_shared<Tasks>();
    SessionEvents sessions;
    std::shared_ptr<Sync::CloudSynchronizationController> controller;
    Engine::Subscription completions;
    FiberFrames frames;
};

// The boot task works without LaunchTasks because it is registered as a network task and not added
// as a background one. Its pass counts as a new session, hence the single true.
TEST_F(ControllerTest, TheBootTaskRegistersTheDeviceThenPassesDeliversAndTellsOnce) {
    EXPECT_EQ(tasks->networkTask, std::make_tuple(std::string("CloudSynchronization"), 10.0f, 10));
    auto& boot = frames.Launch(std::move(tasks->boot));
    for (int i = 0; i < 5 && !boot.IsTerminated(); ++i)
        Frame();
    ASSERT_TRUE(boot.IsTerminated());
    EXPECT_EQ(steps->log, (std::vector<std::string>{"device", "deliver", "downloads", "completed"}));
    EXPECT_EQ(synchronizer->passes, std::vector<bool>{true});
    // The time kept is that of the start: the clock read 100 at the launch, and the frames stepped
    // afterwards have moved it on.
    EXPECT_EQ(controller->LastSynchronizationTime(), 100);
}

TEST_F(ControllerTest, ASecondSessionEndDuringASynchronizationStartsNothingAndLaterOnesWaitFiveSeconds) {
    // Five frames keep the first pass running across the second session end.
    synchronizer->frames = 5;
    sessions.ended.Raise();
    LaunchTasks();
    Frame();
    ASSERT_TRUE(controller->IsSynchronizing());
    // The clock goes from 100.1 to 102.1, so the second session end comes while the pass is
    // running and also less than 5 s after its start.
    Frame(2);
    sessions.ended.Raise();
    EXPECT_TRUE(tasks->routines.empty()) << "dropped, not queued";
    while (controller->IsSynchronizing())
        Frame();
    EXPECT_EQ(synchronizer->passes.size(), 1u);
    ASSERT_LT(now, 103);

    // 3 s after the previous start, the next one waits until 5 s have passed.
    now = 103;
    synchronizer->frames = 0;
    sessions.ended.Raise();
    LaunchTasks();
    // A frame without any time passing: the clock stays at 103, and the new task has started but
    // holds its pass back.
    Frame(0);
    EXPECT_EQ(synchronizer->passes.size(), 1u);
    // The first start was at 100, so the next is due at 105. Steps of 0.5 s from 103 reach that on
    // the fourth frame, which is why the recorded time lies from 105 up to, but not including,
    // 105.5.
    while (synchronizer->passes.size() < 2)
        Frame(0.5);
    EXPECT_GE(controller->LastSynchronizationTime(), 105);
    EXPECT_LT(controller->LastSynchronizationTime(), 105.5);
    // Two synchronizations have run in this test, yet the device step appears once; the second
    // went straight to its pass.
    EXPECT_EQ(std::count(steps->log.begin(), steps->log.end(), "device"), 1) << "once per run";
    EXPECT_FALSE(tasks->profiled);
}

// The first foreground signal is ignored since the boot is not complete. The one id at the end
// belongs to the second signal, which also shows that completing the boot adds no background task
// itself.
TEST_F(ControllerTest, ForegroundReturnsStartSynchronizationsOnlyAfterTheBoot) {
    lifeCycle->foreground.Raise();
    EXPECT_TRUE(tasks->ids.empty());
    lifeCycle->BootWasCompleted();
    lifeCycle->foreground.Raise();
    EXPECT_EQ(tasks->ids, std::vector<std::string>{"CloudSynchronization"});
}

TEST_F(ControllerTest, ARefusedPassIsLoggedAndStillDeliversAndTells) {
    // A false result is how the synchronizer tells that it refused the pass. The controller logs
    // that and carries on to the completed event, so listeners are not left waiting.
    synchronizer->succeeds = false;
    LogCapture capture;
    controller->RequestSynchronize();
    LaunchTasks();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(
        capture.Logged("ExternalAccountsSynchronization: Synchronization aborted, already in progress"));
    EXPECT_EQ(steps->log.back(), "completed");
}

} // namespace

} // namespace ControllerTest
