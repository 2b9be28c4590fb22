/*
 * Drives the home-screen action system through its facade: scripted actions are registered, boot
 * fixes the run list, and a fiber then steps the routine returned by Invoke. The actions write to
 * a shared log, which the tests compare along with the completion count and captured console
 * output. Registration has to precede boot, because a later one is left out of the list. Tests
 * that need exact steps use a fiber in the manual bucket; others let the player's frames move it.
 * The last test wires registry, orchestrator and runner by hand to reach the errors raised where
 * they meet.
 */
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"
#include "tests/liveops/home_screen_actions/HomeScreenActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace HomeScreenActionsRunnerTest {

using namespace KorvaneModules::HomeScreenActions;
using Fibers::Routine;
using Log = std::vector<std::string>;

// Logs its start and end, and waits `frames` resumes in between; `throwAt` fails on that resume.
template <class Base> class Action : public Base {
public:
    // The default throwAt of -1 disables the failure: resumes is at least 1 whenever it is
    // compared.
    Action(std::string id, int frames, std::shared_ptr<Log> log, int throwAt = -1)
        : id_(std::move(id)), frames_(frames), throwAt_(throwAt), log_(std::move(log)) {}
    std::string Id() const override { return id_; }
    // The id is logged on the first step and the wait comes after it, so an action with 0 frames
    // starts and finishes within one step. With 2 frames it takes three steps: the id on the
    // first, a resume on the second, and a resume plus the "done" line on the third.
    Routine Run() override {
        log_->push_back(id_);
        for (int i = 0; i < frames_; ++i) {
            co_yield nullptr;
            ++resumes;
            // Throwing here skips the "done" line, so a failed action leaves only its id in the
            // log.
            if (resumes == throwAt_) throw std::runtime_error(id_ + " failed");
        }
        log_->push_back(id_ + " done");
    }
    // Counts over the object's whole life and is not reset between runs. A throwAt of 1 therefore
    // fails the first run only; a later run continues from 2.
    int resumes = 0;

private:
    std::string id_;
    int frames_;
    int throwAt_;
    std::shared_ptr<Log> log_;
};
using PlainAction = Action<IHomeScreenAction>;
using FastAction = Action<IFastForwardableHomeScreenAction>;

// Holds one composed system, a player whose steps move the fibers, and a log shared by the
// registered actions. Nothing is booted here, so each test decides what is registered before the
// list is fixed.
class HomeScreenActionsRunnerTest : public ::testing::Test {
protected:
    HomeScreenActionsRunnerTest() {
        // Has to happen before a test starts a fiber, since Frames moves fibers only through the
        // attached player.
        Fibers::FiberCtrl::AttachTo(player);
        completed = runner.OnActionCompleted().Subscribe([this] { ++completions; });
    }
    // Members outlive this body, so the fiber is ended while the runner, the actions and the
    // player still exist, and only then is the controller detached.
    ~HomeScreenActionsRunnerTest() override {
        caller.Terminate();
        Fibers::FiberCtrl::Detach();
    }
    // Hands back the concrete action so that a test can read its resumes later. Choosing
    // FastAction makes the action one that the runner can interrupt.
    template <class A = PlainAction>
    std::shared_ptr<A> Register(std::string id, int frames = 0, int throwAt = -1) {
        auto action = std::make_shared<A>(std::move(id), frames, log, throwAt);
        actions.facade->HomeScreenActionsRegisterer().Register(action);
        return action;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }
    // Runs the list once to its end; the frames it took.
    int RunToEnd() {
        caller.Start(runner.Invoke());
        int frames = 0;
        // The cap of 1000 frames turns a run that never ends into a failed expectation instead of
        // a hanging test.
        while (!caller.IsTerminated() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    Engine::Player player;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    HomeScreenActionsTesting::ComposedHomeScreenActions actions;
    // Refers into the facade held by actions, so actions has to be declared before it.
    IHomeScreenActionsRunnerHandler& runner = *actions.facade->HomeScreenActionsRunnerHandler();
    Fibers::Fiber caller;
    int completions = 0;
    // Declared last and therefore destroyed first, before the counter its handler writes to and
    // the system it subscribed to.
    Engine::Subscription completed;
};

// The ids are registered in exactly the reverse of the default order, so a runner that followed
// registration order would fail. The second pass shows that a finished run leaves the list intact.
TEST_F(HomeScreenActionsRunnerTest, EveryReturnHomeRunsTheDefaultOrderWhateverTheRegistrationOrder) {
    const Log order = {"Placements",       "Trigger View Tutorials", "Feature Side Button Animations",
                       "New App Version",  "Pending Visual Rewards", "Process Deferred Purchases",
                       "Reward Injection", "Feature Activation"};
    for (const std::string& id : order)
        Register(id, 1);
    // Capturing starts before boot so that a complaint about an unlisted id would be seen; all
    // eight ids are in the default order, so none is expected.
    TestSupport::LogCapture logs;
    actions.Boot();
    EXPECT_TRUE(logs.Console().empty()) << logs.Text();
    for (int run = 0; run < 2; ++run) {
        log->clear();
        completions = 0;
        RunToEnd();
        Log started;
        // Drops the "done" lines to leave just the starts, in the order they happened.
        for (const std::string& line : *log)
            if (line.find(" done") == std::string::npos) started.push_back(line);
        EXPECT_EQ(started, Log(order.rbegin(), order.rend())) << "run " << run;
        EXPECT_EQ(completions, 8);
        EXPECT_FALSE(runner.IsAnyActionRunning());
    }
    const std::vector<std::string> lines = logs.LinesOf("HomeScreenActions");
    // Eight actions over two runs give 16 lines; the capture is not cleared between the runs,
    // unlike the log.
    ASSERT_EQ(lines.size(), 16u) << "a debug line per action and run";
    EXPECT_EQ(lines[0], "HomeScreenActions: Running the home-screen action Feature Activation");
}

// One row of the run-list table. The name is only a trace message, so it can be free text.
struct ListCase {
    const char* name;
    std::vector<std::string> registered;
    std::vector<std::string> overrideIds; // none: no list bound
    // Separates a bound but empty list from no list at all, which is passed as nullptr. The rows
    // expect the default order in both cases.
    bool bindList;
    Log expectedRun;
    std::vector<std::string> expectedErrors;
};

TEST_F(HomeScreenActionsRunnerTest, TheRunListIsFixedAtBootByTheOverrideOrTheDefaultOrder) {
    const std::string unlisted =
        "Home screen action 'Daily Bonus' is registered but is not present in the default "
        "orchestrator list. Add it to HomeScreenActionsOrchestrator.AddDefaultActions, or "
        "supply a HomeScreenActionsList override that includes it.";
    const ListCase cases[] = {
        {"override runs only its ids, in its order, and reports nothing",
         {"Feature Activation", "Reward Injection", "Placements", "Daily Bonus"},
         {"Placements", "Feature Activation"},
         true,
         {"Placements", "Feature Activation"},
         {}},
        {"an empty override is the default order",
         {"Placements", "Feature Activation"},
         {},
         true,
         {"Feature Activation", "Placements"},
         {}},
        {"an id outside the default order is reported once and never runs",
         {"Daily Bonus", "Placements"},
         {},
         false,
         {"Placements"},
         {unlisted}},
        {"an override id nobody registered is a silent placeholder",
         {"Placements"},
         {"Nobody", "Placements"},
         true,
         {"Placements"},
         {}},
    };
    // Each row gets its own composed system and log, because the override is handed over at
    // construction and the list is fixed at boot.
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = c.bindList ? std::make_shared<HomeScreenActionsList>(HomeScreenActionsList{c.overrideIds})
                               : nullptr;
        HomeScreenActionsTesting::ComposedHomeScreenActions composed(list);
        auto caseLog = std::make_shared<Log>();
        for (const std::string& id : c.registered)
            composed.facade->HomeScreenActionsRegisterer().Register(
                std::make_shared<PlainAction>(id, 0, caseLog));
        TestSupport::LogCapture logs;
        composed.Boot();
        // The second boot event must add nothing: the unlisted "Daily Bonus" still has to appear
        // as one error, not two.
        composed.Boot();
        EXPECT_EQ(logs.Console(Engine::LogType::Error), c.expectedErrors);
        Fibers::Fiber run(composed.facade->HomeScreenActionsRunnerHandler()->Invoke());
        // These actions have no waits, so 20 steps are ample, and the limit keeps a stuck run from
        // looping forever.
        for (int i = 0; i < 20 && !run.IsTerminated(); ++i)
            run.Step();
        Log started;
        for (const std::string& line : *caseLog)
            if (line.find(" done") == std::string::npos) started.push_back(line);
        EXPECT_EQ(started, c.expectedRun);
    }
}

// Covers both sides of boot. The first run finds an empty list, so even the registered action
// stays unlogged; after boot, the late "Placements" leaves its slot to a placeholder.
TEST_F(HomeScreenActionsRunnerTest, AnActionRegisteredAfterBootNeverRunsAndBeforeBootNothingRuns) {
    Register("Feature Activation");
    EXPECT_EQ(RunToEnd(), 1) << "before boot the list is empty: the run ends a frame later";
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(completions, 0);
    actions.Boot();
    Register("Placements");
    RunToEnd();
    EXPECT_EQ(*log, (Log{"Feature Activation", "Feature Activation done"}));
    // The run before boot added no completions, so all 8 come from this one: one real action and
    // seven placeholders.
    EXPECT_EQ(completions, 8) << "placeholders complete too";
}

// The two registrations are different objects with the same id, so the refusal depends on the id
// and not on object identity.
TEST_F(HomeScreenActionsRunnerTest, ASecondIdIsRefusedByName) {
    Register("Placements");
    try {
        Register("Placements");
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "An action with ID: Placements is already registered!");
    }
}

// With nothing registered, the list still has its eight slots, each filled by a placeholder that
// is skipped with a log line.
TEST_F(HomeScreenActionsRunnerTest, PlaceholdersNeverCountAsRunningAndTheEndlessListEndsAFrameLater) {
    actions.Boot();
    TestSupport::LogCapture logs;
    caller.Start(runner.Invoke());
    EXPECT_FALSE(runner.IsAnyActionRunning()) << "only placeholders ran";
    // The capture began after boot, so its first line belongs to the run, which starts with the
    // head of the default order.
    EXPECT_EQ(logs.LinesOf("HomeScreenActions").front(),
              "HomeScreenActions: No home-screen action is registered as Feature Activation: skipped");
    Frames(1);
    EXPECT_TRUE(caller.IsTerminated());
    EXPECT_EQ(completions, 8);
    EXPECT_FALSE(runner.IsAnyActionRunning());
}

// A fiber in the manual bucket ignores the player's frames, which shows that the runner has no
// stepping of its own: the actions stand still until the caller is stepped.
TEST_F(HomeScreenActionsRunnerTest, TheActionsAdvanceOnlyWhileTheCallerIsStepped) {
    Register("Placements", 3);
    actions.Boot();
    Fibers::Fiber manualCaller(Fibers::FiberBucket::Manual);
    manualCaller.Start(runner.Invoke());
    Frames(5);
    EXPECT_TRUE(log->empty());
    manualCaller.Step();
    // "Placements" is last in the default order, so this single step also passed the seven
    // placeholders ahead of it.
    EXPECT_EQ(*log, (Log{"Placements"}));
    EXPECT_TRUE(runner.IsAnyActionRunning());
    Fibers::Fiber second;
    second.Start(runner.Invoke());
    EXPECT_TRUE(second.IsTerminated()) << "a run already in progress: the second call ends at once";
    manualCaller.Step();
    manualCaller.Terminate();
    EXPECT_FALSE(runner.IsAnyActionRunning()) << "terminating the caller ends the run";
}

// The action needs 150 resumes, more than the 100 an interrupt grants, so it is cut off with 50
// waits left and logs no "done" line.
TEST_F(HomeScreenActionsRunnerTest, InterruptFastForwardsAtMostAHundredStepsThenKills) {
    auto slow = Register<FastAction>("Pending Visual Rewards", 150);
    Register("Placements", 1);
    actions.Boot();
    Fibers::Fiber manualCaller(Fibers::FiberBucket::Manual);
    manualCaller.Start(runner.Invoke());
    // This step only reaches the first wait, where resumes is still 0, so the 100 counted below
    // come entirely from Interrupt.
    manualCaller.Step();
    EXPECT_TRUE(runner.IsAnyActionRunning());
    EXPECT_TRUE(runner.CanInterrupt());
    runner.Interrupt();
    EXPECT_EQ(slow->resumes, 100);
    EXPECT_FALSE(runner.IsAnyActionRunning());
    EXPECT_EQ(*log, (Log{"Pending Visual Rewards"})) << "the rest of the run is dropped";
    manualCaller.Step();
    EXPECT_TRUE(manualCaller.IsTerminated()) << "Invoke ends on its next resume";
}

// The two actions are neighbours in the default order and need 3 + 2 resumes, well under the
// limit. The steps left after the first one finishes therefore carry the second to its end,
// although it cannot be fast-forwarded itself.
TEST_F(HomeScreenActionsRunnerTest, AnInterruptedShortActionFinishesAndTheStepsCarryTheRestOfTheRun) {
    Register<FastAction>("Pending Visual Rewards", 3);
    Register("New App Version", 2);
    actions.Boot();
    caller.Start(runner.Invoke());
    EXPECT_TRUE(runner.CanInterrupt());
    runner.Interrupt();
    EXPECT_EQ(*log, (Log{"Pending Visual Rewards", "Pending Visual Rewards done", "New App Version",
                         "New App Version done"}));
    EXPECT_EQ(completions, 8);
    EXPECT_FALSE(runner.IsAnyActionRunning());
    // With the run over, both calls must be harmless: they neither throw nor make an action
    // current again.
    runner.Interrupt();
    runner.Kill();
    EXPECT_FALSE(runner.CanInterrupt()) << "the finished run left a placeholder current";
}

// Kill is called from inside the runner's own signal, between two actions. The second action must
// not start, and the single entry in runningInHandler shows that no further completion is raised.
TEST_F(HomeScreenActionsRunnerTest, KillFromACompletionHandlerStopsBeforeTheNextAction) {
    Register("Feature Activation", 1);
    Register("Reward Injection", 1);
    actions.Boot();
    std::vector<bool> runningInHandler;
    Engine::Subscription kill = runner.OnActionCompleted().Subscribe([&] {
        runningInHandler.push_back(runner.IsAnyActionRunning());
        if (runningInHandler.size() == 1) runner.Kill();
    });
    RunToEnd();
    EXPECT_EQ(*log, (Log{"Feature Activation", "Feature Activation done"}));
    EXPECT_EQ(runningInHandler, (std::vector<bool>{true})) << "the finished action is still current";
    EXPECT_FALSE(runner.IsAnyActionRunning());
    EXPECT_FALSE(runner.CanInterrupt());
}

// "Reward Injection" is second in the default order, so only the second of the eight completions
// sees a running action; the others come from placeholders.
TEST_F(HomeScreenActionsRunnerTest, InsideACompletionHandlerOnlyARealActionCountsAsRunning) {
    Register("Reward Injection", 1);
    actions.Boot();
    std::vector<bool> running;
    Engine::Subscription s =
        runner.OnActionCompleted().Subscribe([&] { running.push_back(runner.IsAnyActionRunning()); });
    RunToEnd();
    EXPECT_EQ(running, (std::vector<bool>{false, true, false, false, false, false, false, false}));
}

// The action fails on its first resume. The error has to leave through the fiber's Step, and the
// runner must not stay marked as busy, or the next Invoke would end at once.
TEST_F(HomeScreenActionsRunnerTest, AFailingActionReachesTheCallerAndTheNextReturnHomeRunsAgain) {
    auto failing = Register("Feature Activation", 2, 1);
    Register("Placements", 0);
    actions.Boot();
    Fibers::Fiber manualCaller(Fibers::FiberBucket::Manual);
    manualCaller.Start(runner.Invoke());
    // Reaches the first wait; the next step resumes it and meets the failure.
    manualCaller.Step();
    EXPECT_THROW(manualCaller.Step(), std::runtime_error);
    EXPECT_FALSE(runner.IsAnyActionRunning());
    EXPECT_EQ(*log, (Log{"Feature Activation"})) << "the actions after it do not start";

    log->clear();
    RunToEnd();
    EXPECT_EQ(*log, (Log{"Feature Activation", "Feature Activation done", "Placements", "Placements done"}))
        << "the failure left the runner free";
    // One resume from the failed run plus two from the complete one; the count had already passed
    // throwAt, so the second run does not fail.
    EXPECT_EQ(failing->resumes, 3);
}

// Here the failure comes out of Interrupt rather than a fiber step: its third resume throws to
// whoever called Interrupt, and the suspended Invoke still needs one frame to end.
TEST_F(HomeScreenActionsRunnerTest, AnActionFailingWhileFastForwardedLeavesTheRunnerAbleToRunAgain) {
    auto failing = Register<FastAction>("Pending Visual Rewards", 5, 3);
    actions.Boot();
    caller.Start(runner.Invoke());
    EXPECT_THROW(runner.Interrupt(), std::runtime_error);
    EXPECT_FALSE(runner.IsAnyActionRunning());
    Frames(1);
    EXPECT_TRUE(caller.IsTerminated());

    log->clear();
    const int frames = RunToEnd();
    EXPECT_EQ(*log, (Log{"Pending Visual Rewards", "Pending Visual Rewards done"}));
    // Five waits need only a few frames, so 8 leaves a little room while still failing a run that
    // hangs until the cap of RunToEnd.
    EXPECT_LE(frames, 8) << "the run steps again: nothing is left fast-forwarding";
    EXPECT_EQ(failing->resumes, 5 + 3);
}

TEST(HomeScreenActionsPartsTest, TheRunnerRefusesAnUnregisteredIdAndTheHandlerARunnerWithoutItsViews) {
    auto registry = std::make_shared<HomeScreenActionsRegistry>();
    auto lifeCycle = std::make_shared<HomeScreenActionsTesting::TestLifeCycle>();
    // The registry is passed twice because it fills two of the orchestrator's parameters; the null
    // last argument means no override list.
    auto orchestrator =
        std::make_shared<HomeScreenActionsOrchestrator>(registry, registry, lifeCycle, nullptr);
    // Fixes the list, so it has to come after the orchestrator exists. The eight slots are there
    // although nothing was registered.
    lifeCycle->BootWasCompleted();
    ASSERT_EQ(orchestrator->Actions().size(), 8u);
    EXPECT_NE(registry->GetAction("Placements"), nullptr) << "a miss is a new placeholder, never null";
    HomeScreenActionsRunner runner(registry, orchestrator);
    Fibers::Fiber run(Fibers::FiberBucket::Manual);
    // Run is driven directly, without the handler. The first step fails on the reserved id named
    // in the message, for which there is no registration.
    run.Start(runner.Run());
    try {
        run.Step();
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "There is no home screen action registered with the ID: Reserved (Do not use)");
    }

    // Implements the runner interface and nothing more, so the handler's constructor cannot obtain
    // the further interfaces it needs from the object and throws.
    class BareRunner final : public IHomeScreenActionsRunner {
        Routine Run() override { co_return; }
    };
    EXPECT_THROW(HomeScreenActionsRunnerHandler(std::make_shared<BareRunner>()),
                 System::InvalidCastException);
}

} // namespace HomeScreenActionsRunnerTest
