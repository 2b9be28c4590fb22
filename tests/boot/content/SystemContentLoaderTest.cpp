/*
 * Drives the content loader and the background task runner frame by frame and checks when tasks
 * begin, end, time out and are counted. The fixture attaches the fibers to a player; Start
 * launches the loader's Run on a fiber and StepFrame moves the player on by 0.25 s. Subscriptions
 * write begin, end and progress changes with their frame number into events, which tests compare
 * with an expected order. Most tasks are coroutines that count their own steps, which shows
 * whether one kept running after its release. Tasks have to be registered before Start.
 */
#include "base/logging/Log.h"
#include "boot/content/SystemContentLoaderSystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace KorvaneModules::SystemContentLoader;
using Fibers::Routine;
using KorvaneModules::KorvaneLogging::Level;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Online until a test clears the flag. The fixture keeps a pointer to the same object that it
// gives the loader, so a test can go offline without building a new loader.
class FakeConnection : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

// Ends after `frames` yields, counting its steps.
Routine Frames(int frames, std::shared_ptr<int> steps) {
    // A run of n yields takes n + 1 steps, since the code after the last yield needs one more:
    // Frames(40) ends with the counter at 41, and Frames(0) ends in its first step at 1. The
    // counter is a shared_ptr taken by value, so the coroutine holds its own reference to it.
    for (int i = 0; i < frames; ++i) {
        ++*steps;
        co_yield nullptr;
    }
    ++*steps;
}

Routine Throws(std::shared_ptr<int> steps) {
    // The first step succeeds and the exception comes in the second, so the failure falls in a
    // later frame than the start.
    ++*steps;
    co_yield nullptr;
    throw std::runtime_error("socket closed");
}

class ContentLoaderTest : public ::testing::Test {
protected:
    // The player is attached first, because the boot fiber and the tasks advance through it.
    void SetUp() override {
        Fibers::FiberCtrl::AttachTo(player);
        loader = std::make_shared<SystemContentLoader>(configuration, connection);
        begins = loader->TaskRunBegin().Subscribe(
            [this](std::string id) { events.push_back("begin " + id + " @" + Frame()); });
        ends = loader->TaskRunEnd().Subscribe(
            [this](std::string id) { events.push_back("end " + id + " @" + Frame()); });
        // The text is count/weight, so 2/3 means two tasks done with a weight of 3 between them.
        progressed = progress->OnProgressChanged.Subscribe([this] {
            events.push_back("progress " + std::to_string(progress->NumTasksComplete()) + "/" +
                             std::to_string(progress->CompletedTaskWeight()) + " @" + Frame());
        });
    }
    // The fiber goes first, while the loader it runs still exists; detaching comes last, before
    // the player member is destroyed.
    void TearDown() override {
        boot.Terminate();
        loader.reset();
        Fibers::FiberCtrl::Detach();
    }
    std::string Frame() const { return std::to_string(frame); }
    // Start runs the routine up to its first yield within the call, so what happens there is
    // recorded as frame 0.
    void Start() { boot.Start(loader->Run(progress)); }
    // The number goes up before the step, so events raised in a step carry that step's number.
    // 0.25 has an exact binary form, so four steps add up to exactly 1 s and timeouts fall on a
    // known frame.
    void StepFrame() {
        ++frame;
        player.Step(0.25);
    }
    // The limit turns a boot that hangs into a failure instead of an endless loop. A failed ASSERT
    // leaves just this helper, so the test body goes on after it.
    void StepUntilBootEnds(int limit = 100) {
        while (!boot.IsTerminated() && limit-- > 0)
            StepFrame();
        ASSERT_TRUE(boot.IsTerminated()) << "the boot never ended";
    }

    TestSupport::LogCapture logs;
    Engine::Player player;
    std::shared_ptr<SystemContentLoaderConfiguration> configuration =
        std::make_shared<SystemContentLoaderConfiguration>();
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<SystemContentLoader> loader;
    std::shared_ptr<SystemContentLoaderProgress> progress = std::make_shared<SystemContentLoaderProgress>();
    Fibers::Fiber boot{Fibers::FiberBucket::Update};
    std::vector<std::string> events;
    Engine::Subscription begins, ends, progressed;
    int frame = 0;
};

TEST_F(ContentLoaderTest, WithNoTasksRunEndsAtOnceInSerialModeAndAFrameLaterInParallel) {
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "parallel" : "serial");
        logs.Clear();
        configuration->SetRunTasksInParallel(parallel);
        // Made anew after the mode is switched, so that neither the old mode nor the finished
        // first run can affect this pass.
        loader = std::make_shared<SystemContentLoader>(configuration, connection);
        Start();
        // Serial mode has nothing to wait for and finishes within Start; parallel mode still needs
        // the step below.
        EXPECT_EQ(boot.IsTerminated(), !parallel);
        StepFrame();
        EXPECT_TRUE(boot.IsTerminated());
        EXPECT_EQ(progress->NumTasks, 0);
        EXPECT_EQ(progress->TotalTaskWeight, 0);
        const std::string report = logs.Text();
        EXPECT_THAT(report, HasSubstr("-- System Content Loader Report --\nTotal duration: "));
        EXPECT_THAT(report, HasSubstr("ms (network blocking: 0ms)\n"));
        // Two line ends, for the heading and the total, so no line for a task may appear.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2);
    }
}

TEST_F(ContentLoaderTest, SerialCountersRiseAFrameAfterTheEndAndParallelOnesInTheSameFrame) {
    auto steps = std::make_shared<int>(0);
    loader->RegisterInitializer("A", Frames(1, steps), 1);
    loader->RegisterInitializer("B", Frames(0, steps), 2);
    Start();
    StepUntilBootEnds();
    // A begins at 0 and yields once, so it ends at 1; its counters move at 2, the frame in which B
    // begins and ends, and B's move at 3. The task count changes before the weight and both
    // changes are announced, hence 1/0 and then 1/1.
    EXPECT_THAT(events, ElementsAre("progress 0/0 @0", "progress 0/0 @0", "begin A @0", "end A @1",
                                    "progress 1/0 @2", "progress 1/1 @2", "begin B @2", "end B @2",
                                    "progress 2/1 @3", "progress 2/3 @3"));

    // The second run uses a new loader and a new progress object. The subscriptions made in SetUp
    // belong to the old ones, so all three are made again, and the frame number restarts so that
    // both lists count from 0.
    events.clear();
    frame = 0;
    configuration->SetRunTasksInParallel(true);
    loader = std::make_shared<SystemContentLoader>(configuration, connection);
    progress = std::make_shared<SystemContentLoaderProgress>();
    progressed = progress->OnProgressChanged.Subscribe([this] {
        events.push_back("progress " + std::to_string(progress->NumTasksComplete()) + "/" +
                         std::to_string(progress->CompletedTaskWeight()) + " @" + Frame());
    });
    begins = loader->TaskRunBegin().Subscribe(
        [this](std::string id) { events.push_back("begin " + id + " @" + Frame()); });
    ends = loader->TaskRunEnd().Subscribe(
        [this](std::string id) { events.push_back("end " + id + " @" + Frame()); });
    loader->RegisterInitializer("A", Frames(1, steps), 1);
    loader->RegisterInitializer("B", Frames(0, steps), 2);
    Start();
    StepUntilBootEnds();
    // Both begin at 0. B needs no yield and ends first, so its weight of 2 is counted before A's:
    // 1/2 at frame 0, then 2/3 at frame 1.
    EXPECT_THAT(events, ElementsAre("progress 0/0 @0", "progress 0/0 @0", "begin A @0", "begin B @0",
                                    "end B @0", "progress 1/0 @0", "progress 1/2 @0", "end A @1",
                                    "progress 2/2 @1", "progress 2/3 @1"));
    EXPECT_EQ(loader->CompleteTasks(), 2);
}

TEST_F(ContentLoaderTest, TheGamesWeightsGiveOneTwentyFifthPerInitializerAndTenForTheSync) {
    configuration->SetRunTasksInParallel(true);
    auto steps = std::make_shared<int>(0);
    // 20 yields take 5 s of frames, half of the 10 s timeout, so the sync ends by itself and not
    // by a release.
    loader->RegisterNetworkTask("CloudSynchronization", Frames(20, steps), 10.0f, 10);
    // Init i yields i times, so in parallel mode one initializer ends in each frame from 0 to 14
    // and the weights arrive one by one.
    for (int i = 0; i < 15; ++i)
        loader->RegisterInitializer("Init" + std::to_string(i), Frames(i, steps), 1);
    std::vector<int> weights;
    progressed =
        progress->OnProgressChanged.Subscribe([&] { weights.push_back(progress->CompletedTaskWeight()); });
    Start();
    StepUntilBootEnds();
    EXPECT_EQ(progress->TotalTaskWeight, 25);
    EXPECT_EQ(progress->NumTasks, 16);
    EXPECT_EQ(loader->CompletedTaskWeight(), 25);
    // Each initializer adds 1; the sync, ending last, adds 10.
    std::vector<int> distinct;
    // A finished task announces its count and its weight separately, so the same weight can be
    // seen twice in a row; repeats are folded here.
    for (int w : weights)
        if (distinct.empty() || distinct.back() != w) distinct.push_back(w);
    std::vector<int> expected = {0};
    for (int i = 1; i <= 15; ++i)
        expected.push_back(i);
    expected.push_back(25);
    EXPECT_EQ(distinct, expected);
}

TEST_F(ContentLoaderTest, ASlowNetworkTaskIsReleasedAtItsTimeoutAndKeepsRunning) {
    auto steps = std::make_shared<int>(0);
    // 40 yields would take 10 s, far beyond the timeout of 1 s.
    loader->RegisterNetworkTask("CloudSynchronization", Frames(40, steps), 1.0f, 10);
    Start();
    StepUntilBootEnds();
    // Registered at 0 s; frames of 0.25 s: the pass at 1 s releases it.
    EXPECT_THAT(events, ::testing::Contains("end CloudSynchronization @4"));
    // Counted here and again after the routine has really finished: the release raises the one end
    // event, and the natural end must not raise another.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("end"); }),
              1);
    ASSERT_EQ(logs.Count(Level::Warning), 1);
    EXPECT_EQ(logs.Lines()[0].message, "Network task 'CloudSynchronization' exceeded its 1s timeout; "
                                       "releasing it from the loading bar (it will "
                                       "keep running in the background until natural termination).");
    // A task released before its end shows -1ms in place of a duration, while the blocking time is
    // the full second of four frames.
    EXPECT_THAT(logs.Text(), HasSubstr("[network] CloudSynchronization Took -1ms (timed out)"));
    EXPECT_THAT(logs.Text(), HasSubstr("(network blocking: 1000ms)"));

    const int stepsAtRelease = *steps;
    // The routine needs 40 frames in all, so 50 more finish it wherever the boot stopped.
    for (int i = 0; i < 50; ++i)
        StepFrame();
    EXPECT_EQ(*steps, 41); // stepped to its natural end
    EXPECT_GT(*steps, stepsAtRelease);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("end"); }),
              1);
}

TEST_F(ContentLoaderTest, ATimeoutCountsFromRegistrationUnlessTheFirstStepEndsTheTask) {
    auto steps = std::make_shared<int>(0);
    // Both timeouts are 1 s and have run out when Run starts at 2 s. Quick ends in its first step
    // and counts as done, while Slow is still unfinished after its first step and is released with
    // a warning.
    loader->RegisterNetworkTask("Slow", Frames(5, steps), 1.0f, 1);
    loader->RegisterNetworkTask("Quick", Frames(0, steps), 1.0f, 1);
    // Slow would be finished after 6 steps, fewer than these 8, so its later timeout also shows
    // that tasks are not stepped before Run. The player is stepped directly, which leaves the
    // frame number at 0.
    for (int i = 0; i < 8; ++i)
        player.Step(0.25); // 2 s pass before Run
    Start();
    EXPECT_EQ(loader->CompleteTasks(), 2);
    StepUntilBootEnds();
    EXPECT_EQ(logs.Count(Level::Warning), 1);
    EXPECT_THAT(logs.Lines()[0].message, HasSubstr("'Slow' exceeded"));
}

TEST_F(ContentLoaderTest, OfflineReleasesNetworkTasksAtOnceOnlyWhenAllowed) {
    connection->connected = false;
    auto steps = std::make_shared<int>(0);
    // A timeout of 100 s is out of reach here, so the release can come from the offline check
    // alone.
    loader->RegisterNetworkTask("Sync", Frames(10, steps), 100.0f, 10);
    Start();
    EXPECT_TRUE(boot.IsTerminated()); // not waited for
    // Offline is how the game was started, not a fault: said, not warned.
    EXPECT_EQ(logs.Count(Level::Warning), 0);
    ASSERT_EQ(logs.Count(Level::Info), 1);
    EXPECT_EQ(logs.Lines()[0].message,
              "Network task 'Sync' was released because the device is offline; releasing it from the loading "
              "bar (it "
              "will keep running until natural termination if connectivity returns).");
    for (int i = 0; i < 20; ++i)
        StepFrame();
    // A released task still runs to its end, even offline: 10 yields make 11 steps.
    EXPECT_EQ(*steps, 11);
    EXPECT_EQ(logs.Count(Level::Warning), 0);

    logs.Clear();
    // With skipping turned off, the same offline device gives no early release. 100 yields would
    // take 25 s, so it is the 1 s timeout that lets the boot go.
    configuration->SetSkipNetworkTasksIfUnreachable(false);
    loader = std::make_shared<SystemContentLoader>(configuration, connection);
    loader->RegisterNetworkTask("Sync", Frames(100, steps), 1.0f, 10);
    Start();
    EXPECT_FALSE(boot.IsTerminated());
    StepUntilBootEnds();
    ASSERT_EQ(logs.Count(Level::Warning), 1);
    EXPECT_THAT(logs.Lines()[0].message, HasSubstr("exceeded its 1s timeout"));
}

TEST_F(ContentLoaderTest, ANetworkTaskThatFailsIsLoggedAndCountsAsComplete) {
    auto failing = std::make_shared<int>(0);
    auto other = std::make_shared<int>(0);
    loader->RegisterNetworkTask("Failing", Throws(failing), 100.0f, 10);
    loader->RegisterNetworkTask("Other", Frames(3, other), 100.0f, 1);
    Start();
    StepUntilBootEnds();
    // 10 for the failed task plus 1 for the other: a failure still fills the bar, and the other
    // task goes on to its fourth and last step.
    EXPECT_EQ(loader->CompletedTaskWeight(), 11);
    EXPECT_EQ(*other, 4);
    ASSERT_EQ(logs.Count(Level::Error), 1);
    EXPECT_EQ(logs.Lines()[0].message, "Network task 'Failing' failed: socket closed");
    EXPECT_EQ(logs.Lines()[0].category, "SystemContentLoader");
    // The first step ran at frame 0 and the throw comes in the step of frame 1, where the end is
    // raised as for a task that finished.
    EXPECT_THAT(events, ::testing::Contains("end Failing @1"));
}

// Lets a test switch the pause on and off between frames through the pointer it shares with the
// runner.
class Pausable : public IBackgroundTaskControl {
public:
    bool IsPaused() const override { return paused; }
    bool paused = false;
};

TEST_F(ContentLoaderTest, BackgroundTasksStepOncePerFrameFromTheirAddition) {
    auto control = std::make_shared<Pausable>();
    BackgroundTaskRunner runner(control);
    auto a = std::make_shared<int>(0);
    auto b = std::make_shared<int>(0);
    runner.AddTask("A", Frames(1, a), false);
    EXPECT_EQ(*a, 1); // stepped inside AddTask while the runner was idle
    runner.AddTask("B", Frames(5, b), true);
    EXPECT_EQ(*b, 0); // the runner is busy: first step in its next pass
    StepFrame();
    // One pass steps both tasks: A takes its second and last step, B its first.
    EXPECT_EQ(*a, 2);
    EXPECT_EQ(*b, 1);
    EXPECT_EQ(runner.Count(), 1u); // A was removed in the pass that found it done
    control->paused = true;
    StepFrame();
    StepFrame();
    // Two paused frames go by without a step, and B keeps its place to carry on from 1.
    EXPECT_EQ(*b, 1);
    control->paused = false;
    // B has 5 of its 6 steps left, so ten frames are more than enough and the spare ones must not
    // step it again.
    for (int i = 0; i < 10; ++i)
        StepFrame();
    EXPECT_EQ(*b, 6);
    EXPECT_EQ(runner.Count(), 0u);
    auto c = std::make_shared<int>(0);
    runner.AddTask("C", Frames(0, c), false);
    EXPECT_EQ(*c, 1); // idle again, so stepped at once
}

// Holds what it is given for as long as it runs, which is for ever.
Routine Holding(std::shared_ptr<void> held) {
    // The argument lives in the coroutine's frame and the loop has no end, so the reference is
    // released when the routine is destroyed.
    for (;;)
        co_yield nullptr;
}

TEST_F(ContentLoaderTest, ATaskStillRunningWhenTheRunEndsIsDroppedWithWhatItHolds) {
    // Held by a shared_ptr, since the cycle needs shared ownership: the runner holds the task, the
    // task's routine holds the runner, and dropping the outer pointer below frees neither.
    auto runner = std::make_shared<BackgroundTaskRunner>(std::make_shared<Pausable>());
    // The task's routine holds the runner, as a service's routine holds the services that hold it.
    runner->AddTask("cycle", Holding(runner), false);
    StepFrame();
    // A weak_ptr watches the runner without adding to its count.
    const std::weak_ptr<BackgroundTaskRunner> weak = runner;
    runner.reset();
    ASSERT_FALSE(weak.expired()) << "the task's routine keeps its runner while the run goes on";
    // Raising this has to drop the task, which destroys its routine and with it the last
    // reference, so the runner goes away before Raise returns.
    Engine::Application::quitting().Raise();
    EXPECT_TRUE(weak.expired()) << "the run's end left the task and its runner alive";
}

TEST(SystemContentLoaderSystemComposerTest, OffersOneLoaderUnderBothInterfaces) {
    SystemContentLoaderSystemComposer composer(std::make_shared<SystemContentLoaderConfiguration>(),
                                               std::make_shared<BackgroundTaskControl>(),
                                               std::make_shared<FakeConnection>());
    // The two pointers have different interface types and may hold different addresses for one
    // object, so both are cast to the concrete class before they are compared.
    EXPECT_EQ(dynamic_cast<SystemContentLoader*>(composer.systemContentLoader.get()),
              dynamic_cast<SystemContentLoader*>(composer.systemContentLoaderEvents.get()));
    EXPECT_NE(composer.backgroundTaskRunner, nullptr);
    // Tests above lean on these defaults: those that set no mode run serially, and the offline
    // test expects the early release without asking for it.
    SystemContentLoaderConfiguration defaults;
    EXPECT_FALSE(defaults.RunTasksInParallel());
    EXPECT_TRUE(defaults.SkipNetworkTasksIfUnreachable());
}

} // namespace
