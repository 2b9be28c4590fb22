/*
 * Runs the home screen's actions as fibers, frame by frame, and checks their order and how long
 * each one lasts. Scripted doubles for animators, tutorials and activators either write to a
 * shared log or count down frames. A test starts an action's routine on the fixture's fiber, steps
 * the player until the fiber ends, then reads the log and the number of frames. The last test goes
 * through the composers and the actions runner instead of calling an action directly.
 */
#include "game/home_screen/HomeScreenActionImplementations.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"
#include "platform/engine/player/Player.h"
#include "tests/liveops/home_screen_actions/HomeScreenActionsTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace HomeScreenActionImplementationsTest {

using namespace Client::MainFlow;
using namespace KorvaneModules;
using Fibers::Routine;
using Log = std::vector<std::string>;

// Logs when it starts and when it ends, with a wait of the given number of frames between the two,
// so the log shows which animators overlap.
class Animator final : public IFeatureSideButtonAnimator {
public:
    Animator(std::string name, int frames, bool pending, std::shared_ptr<Log> log)
        : name_(std::move(name)), frames_(frames), pending_(pending), log_(std::move(log)) {}
    Routine PlayAnimations() override {
        log_->push_back(name_ + " plays");
        // Each yield gives up one frame; with 4 the end is logged on the fourth step after the
        // start.
        for (int i = 0; i < frames_; ++i)
            co_yield nullptr;
        log_->push_back(name_ + " done");
    }
    // Stays as constructed even after playing, so a registered animator that is pending would play
    // again on the next run.
    bool HasAnimationsToPlay() override { return pending_; }

private:
    std::string name_;
    int frames_;
    bool pending_;
    std::shared_ptr<Log> log_;
};

class Tutorial final : public Tutorials::IViewTutorial {
public:
    std::string Id() const override { return "intro"; }
};

// Starts its one tutorial when asked; the tutorial runs for `frames` frames.
class OneTutorial final : public Tutorials::ITutorials {
public:
    // Makes a new object on each call, so callers can rely on null or not null but not on
    // identity. With frames at 0 a start leaves nothing running.
    std::shared_ptr<Tutorials::IViewTutorial> RunningTutorial() const override {
        return framesLeft > 0 ? std::make_shared<Tutorial>() : nullptr;
    }
    void TryToRunAllTutorials() override { framesLeft = frames; }
    void Tick() {
        if (framesLeft > 0) --framesLeft;
    }
    int frames = 0;
    int framesLeft = 0;
};

class HomeScreenActionImplementationsTest : public ::testing::Test {
protected:
    HomeScreenActionImplementationsTest() { Fibers::FiberCtrl::AttachTo(player); }
    ~HomeScreenActionImplementationsTest() override {
        // The fiber is ended first, while the controller and the player that drive it are still in
        // place.
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }
    // Steps the fiber frame by frame until it ends; the number of frames it took.
    int FramesUntilDone(int limit = 20) {
        int frames = 0;
        // The limit keeps a fiber that never ends from hanging the test; such a fiber returns 20.
        // One that has already ended returns 0.
        while (!fiber.IsTerminated() && frames < limit) {
            player.Step(0.02);
            ++frames;
            // The countdown moves after the fiber's step, so the fiber notices the end of a
            // tutorial on the following step. Tests without tutorials leave the pointer null.
            if (tutorials) tutorials->Tick();
        }
        return frames;
    }

    Engine::Player player;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Fibers::Fiber fiber;
    std::shared_ptr<OneTutorial> tutorials;
};

TEST_F(HomeScreenActionImplementationsTest, PendingSideButtonAnimationsPlayTogetherOncePerAnimator) {
    SideButtonAnimationSystemComposer composer;
    auto slow = std::make_shared<Animator>("slow", 4, true, log);
    auto quick = std::make_shared<Animator>("quick", 1, true, log);
    auto idle = std::make_shared<Animator>("idle", 1, false, log);
    composer.registry->Register(slow);
    // The repeat is deliberate: slow must still appear once in the log. Taking out an animator
    // that was never registered must change nothing either.
    composer.registry->Register(slow);
    composer.registry->Register(quick);
    composer.registry->Register(idle);
    composer.registry->Unregister(std::make_shared<Animator>("stranger", 1, true, log));
    HomeScreenFeatureSideButtonAnimationsAction action(composer.animationRunner);
    EXPECT_EQ(action.Id(), "Feature Side Button Animations");
    fiber.Start(action.Run());
    // Both lines are there before any frame has passed, so the animators start together and in the
    // order they were registered.
    EXPECT_EQ(*log, (Log{"slow plays", "quick plays"}));
    const int frames = FramesUntilDone();
    // slow waits four frames, and one more is allowed for the action to notice; one after the
    // other, slow and quick would add their waits.
    EXPECT_GE(frames, 4) << "the action ends with the slower animator";
    EXPECT_LE(frames, 5);
    EXPECT_EQ(*log, (Log{"slow plays", "quick plays", "quick done", "slow done"}));

    // Both would still report pending animations, so they are taken out; idle stays registered
    // with nothing to play.
    composer.registry->Unregister(slow);
    composer.registry->Unregister(quick);
    log->clear();
    fiber.Start(action.Run());
    EXPECT_GE(FramesUntilDone(), 1) << "with nothing to play the run still lasts a frame";
    EXPECT_TRUE(log->empty());
}

TEST_F(HomeScreenActionImplementationsTest, TheTutorialActionWaitsForTheTutorialItStarted) {
    tutorials = std::make_shared<OneTutorial>();
    HomeScreenViewTutorialTriggerAction action(tutorials);
    fiber.Start(action.Run());
    // This action was never registered, so its routine ends inside Start, before a frame is
    // stepped.
    EXPECT_TRUE(fiber.IsTerminated()) << "without the registry's callback it ends at once";

    Tutorials::ViewTutorialTriggerRegistry registry(tutorials);
    auto registered = std::make_shared<HomeScreenViewTutorialTriggerAction>(tutorials);
    registry.Register(registered);
    fiber.Start(registered->Run());
    // frames is still 0, so the request starts no tutorial and only the action's own frame is
    // left.
    EXPECT_EQ(FramesUntilDone(), 1) << "no tutorial due: one frame";
    tutorials->frames = 5;
    fiber.Start(registered->Run());
    EXPECT_GE(FramesUntilDone(), 5);
    EXPECT_EQ(tutorials->framesLeft, 0);
}

// Does its work in one call and logs its name, so the log gives the order of the activators.
class Activator final : public FeatureActivation::IFeatureActivator {
public:
    Activator(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
    std::string Name() const override { return name_; }
    void Run() override { log_->push_back(name_); }

private:
    std::string name_;
    std::shared_ptr<Log> log_;
};

TEST_F(HomeScreenActionImplementationsTest,
       TheComposersRegisterTheActionsAndActivationRunsEveryActivatorInOrder) {
    HomeScreenActionsTesting::ComposedHomeScreenActions actions;
    HomeScreenActions::IHomeScreenActionsFacade& facade = *actions.facade;
    FeatureActivation::FeatureActivationSystem activation;
    auto activators = activation.runner;
    activation.registry->Register(std::make_shared<Activator>("first", log));
    activation.registry->Register(std::make_shared<Activator>("second", log));
    Engine::Subscription done =
        activation.events->FeatureActivatorRunCompleted().Subscribe([this] { log->push_back("completed"); });
    // Kept in the fixture's member so that FramesUntilDone ticks it; with frames at 0 it never
    // holds up the run.
    tutorials = std::make_shared<OneTutorial>();
    Tutorials::ViewTutorialTriggerRegistry tutorialTriggers{
        std::shared_ptr<Tutorials::ITutorials>(tutorials)};
    // The facade and the trigger registry are owned elsewhere in this test, so the shared pointers
    // get a deleter that does nothing; the default one would delete objects it does not own.
    HomeScreenActionsImplementationsSystemComposer composer(
        std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade>(&facade, [](auto*) {}),
        std::shared_ptr<Tutorials::IViewTutorialTriggerRegistry>(&tutorialTriggers, [](auto*) {}), activators,
        tutorials);
    // Follows the composer, so its actions are registered before the boot and the run.
    actions.Boot();
    fiber.Start(facade.HomeScreenActionsRunnerHandler()->Invoke());
    FramesUntilDone();
    EXPECT_EQ(*log, (Log{"first", "second", "completed"}));
    // The composer registers in its constructor, so the refusal of repeated ids comes out of the
    // construction itself.
    EXPECT_THROW(
        HomeScreenActionsImplementationsSystemComposer(
            std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade>(&facade, [](auto*) {}),
            std::shared_ptr<Tutorials::IViewTutorialTriggerRegistry>(&tutorialTriggers, [](auto*) {}),
            activators, tutorials),
        std::exception)
        << "the same ids a second time are refused";
}

} // namespace HomeScreenActionImplementationsTest
