/*
 * Exercises the running of placements after a level and on the home screen, with fakes that record
 * what they were asked to do. The post-level runner takes its runnables from a registry and drives
 * them one after another until one reports a break. The home screen action waits for its context
 * validator, hands the "HomeScreen" location to a placement runner and then decides from the
 * number of views shown whether a pending tap is dropped. Most routines are stepped by hand on
 * Manual fibers, so only the presenter test needs an engine player.
 */
#include "game/level_flow/LevelPlacements.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "core/hooks/HookList.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_session/LevelSessionStarter.h"
#include "game/main_flow/IMainFlow.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace LevelPlacementsTest {

using namespace KorvaneModules;
using namespace KorvaneModules::Placements;
using namespace Client::Placements;
using Log = std::vector<std::string>;

// Steps a routine until it ends, at most 50 times, so one that never finishes fails the test
// instead of hanging it. The ASSERT leaves only this helper; the calling test goes on with its own
// checks.
void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 50 && fiber.Step(); ++i) {
    }
    ASSERT_TRUE(fiber.IsTerminated());
}

// A runnable that cannot stop the walk. It keeps a reference to the log, which therefore has to
// outlive it.
class NoBreak final : public IPlacementRunnableNoBreak {
public:
    NoBreak(Log& log, std::string id, bool willRun) : log_(log), id_(std::move(id)), willRun_(willRun) {}
    std::string ID() const override { return id_; }
    bool WillRun() override { return willRun_; }
    Fibers::Routine Run() override {
        // Logging only after a yield proves that the runner waits for the routine: one that merely
        // started it would never get "first" into the log, or would get it there out of order.
        co_yield nullptr;
        log_.push_back(id_);
    }

private:
    Log& log_;
    std::string id_;
    bool willRun_;
};

// A runnable that tells through the result whether the walk stops after it. It ends without
// yielding, so the result is set by the first step.
class CanBreak final : public IPlacementRunnableCanBreak {
public:
    CanBreak(Log& log, std::string id, bool breaks) : log_(log), id_(std::move(id)), breaks_(breaks) {}
    std::string ID() const override { return id_; }
    bool WillRun() override { return true; }
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        log_.push_back(id_);
        result->value = breaks_;
        co_return;
    }

private:
    Log& log_;
    std::string id_;
    bool breaks_;
};

// Says it will run but offers no Run method, as it implements neither derived interface. The
// runner has to pass over it and continue.
class Neither final : public IPlacementRunnable {
public:
    std::string ID() const override { return "neither"; }
    bool WillRun() override { return true; }
};

class Registry final : public IPlacementRunnableRegistry {
public:
    void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) override {
        list.push_back(std::move(runnable));
    }
    // Only "PostLevel" gets the registered list, and any other location gets an empty one. Each
    // request is noted, so a wrong or repeated question shows up in the test.
    RunnableList GetAllRunnables(const std::string& location) override {
        asked.push_back(location);
        return location == "PostLevel" ? list : RunnableList{};
    }
    RunnableList GetPriorityRunnables(const std::string&) override { return {}; }
    RunnableList list;
    Log asked;
};

TEST(PostLevelPlacementRunnerTest, WalksTheRunnablesInOrderSkippingAndStoppingAtABreak) {
    Log log;
    auto registry = std::make_shared<Registry>();
    registry->RegisterRunnable(std::make_shared<NoBreak>(log, "skipped", false));
    registry->RegisterRunnable(std::make_shared<NoBreak>(log, "first", true));
    registry->RegisterRunnable(std::make_shared<Neither>());
    registry->RegisterRunnable(std::make_shared<CanBreak>(log, "goes on", false));
    registry->RegisterRunnable(std::make_shared<CanBreak>(log, "breaks", true));
    registry->RegisterRunnable(std::make_shared<NoBreak>(log, "after the break", true));
    // The temporary runner lives until the end of this statement, and RunToEnd finishes the
    // routine within it, so the routine never outlives its runner.
    RunToEnd(PostLevelPlacementRunner(registry).Run());
    // "skipped" declines in WillRun, "neither" has nothing to run, "goes on" reports false and
    // "breaks" reports true, which keeps "after the break" out. The inner parentheses stop the
    // macro from splitting the list at its commas.
    EXPECT_EQ(log, (Log{"first", "goes on", "breaks"}));
    EXPECT_EQ(registry->asked, Log{"PostLevel"});
}

TEST(PostLevelPlacementRunnerTest, AnUnconfiguredLocationEndsAtOnce) {
    auto registry = std::make_shared<Registry>();
    // A named runner is needed here, since the fiber steps the routine in a later statement than
    // the one that creates it.
    PostLevelPlacementRunner runner(registry);
    Fibers::Fiber fiber(runner.Run(), Fibers::FiberBucket::Manual);
    // False on the very first step means that the routine ended without yielding, so an empty list
    // costs no frame.
    EXPECT_FALSE(fiber.Step());
}

// Records the locations it is asked to run and reports a chosen number of views.
class PlacementRunner final : public IPlacementRunner {
public:
    std::string RunningPlacementId() const override { return {}; }
    Fibers::Routine RunPriorityOnly(std::string, std::shared_ptr<Fibers::EnumeratorResult<bool>>,
                                    std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>>) override {
        co_return;
    }
    Fibers::Routine RunAll(std::string location, std::shared_ptr<Fibers::EnumeratorResult<bool>> broken,
                           std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> shown) override {
        ran.push_back(location);
        // The results are filled in only after this yield, so a caller that does not wait for the
        // routine reads them too early.
        co_yield nullptr;
        // Reports a break whatever the number of views, so the action cannot pass the test by
        // looking at this flag instead of the count.
        broken->value = true;
        shown->value = views;
    }
    bool WillAnyPriorityRun(const std::string&) override { return false; }
    bool WillAnyRun(const std::string&) override { return true; }
    std::int32_t views = 0;
    Log ran;
};

class Invalidator final : public Client::LevelSessionClient::IPendingClickInvalidator {
public:
    void InvalidatePendingClick() override { ++calls; }
    int calls = 0;
};

// With 0 views the pending tap is kept, and with 1 or 3 it is dropped exactly once, so the call
// does not repeat per view. The action gets no validator here and goes on to the runner without a
// screen being set up.
TEST(HomeScreenPlacementActionTest, DropsAPendingPlayTapOnlyWhenAViewWasShown) {
    for (std::int32_t views : {0, 1, 3}) {
        auto runner = std::make_shared<PlacementRunner>();
        runner->views = views;
        auto invalidator = std::make_shared<Invalidator>();
        HomeScreenPlacementAction action(runner, invalidator);
        EXPECT_EQ(action.Id(), "Placements");
        RunToEnd(action.Run());
        EXPECT_EQ(runner->ran, Log{"HomeScreen"});
        EXPECT_EQ(invalidator->calls, views > 0 ? 1 : 0) << views;
    }
}

// Derives virtually, so a class that also reaches IFullScreenOwner virtually through another base
// shares one copy of it, and these bodies serve for both.
class Owner : public virtual PuzzleGames::GameCore::IFullScreenOwner {
public:
    Fibers::Routine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
// Differs from Owner only in type, which is what tells the main flow from another screen's owner
// in the cases below.
class MainFlow final : public Owner, public Client::MainFlow::IMainFlow {};

// Only Top carries meaning here, and the tests set it directly. Pushing and popping change
// nothing, and one hook list can serve all three phases because nothing in these tests invokes it.
class Screens final : public PuzzleGames::GameCore::IFullScreenManager {
public:
    PuzzleGames::GameCore::IHookList<PuzzleGames::GameCore::ChangeInfo>& PreChange() override {
        return hooks_;
    }
    PuzzleGames::GameCore::IHookList<PuzzleGames::GameCore::ChangeInfo>& PostChange() override {
        return hooks_;
    }
    PuzzleGames::GameCore::IHookList<PuzzleGames::GameCore::ChangeInfo>& MidChange() override {
        return hooks_;
    }
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner> Top() const override { return top; }
    Fibers::Routine Push(std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner>) override { co_return; }
    Fibers::Routine Pop() override { co_return; }
    void PushInstantly(std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner>) override {}
    void PopInstantly() override {}
    Fibers::Routine ChangeToSameScreen() override { co_return; }
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner> top;

private:
    PuzzleGames::GameCore::HookList<PuzzleGames::GameCore::ChangeInfo> hooks_;
};

class View final : public ViewFramework::IView {
public:
    Engine::GameObject* ViewGameObject() const override { return nullptr; }
};

class TopView final : public CanvasViewPresentation::ITopViewGetter {
public:
    std::shared_ptr<ViewFramework::IView> Get() const override { return top; }
    std::shared_ptr<ViewFramework::IView> top;
};

class MainViewIdentifier final : public IMainViewIdentifier {
public:
    // Compares identity, not content. It takes a reference, so a missing top view has to be ruled
    // out by the caller; the case with a null view covers that.
    bool IsMainView(const ViewFramework::IView& view) const override { return &view == mainView.get(); }
    std::shared_ptr<View> mainView = std::make_shared<View>();
};

TEST(PlacementContextValidatorTest, OnlyTheMainFlowsMainViewAllowsPlacements) {
    auto screens = std::make_shared<Screens>();
    auto topView = std::make_shared<TopView>();
    auto identifier = std::make_shared<MainViewIdentifier>();
    // Built once for all cases, so it has to read the current owner and view on each call and not
    // keep them from construction.
    PlacementContextValidator validator(screens, topView, identifier);
    const auto mainFlow = std::make_shared<MainFlow>();
    const auto boardScreen = std::make_shared<Owner>();
    const auto otherView = std::make_shared<View>();
    struct Case {
        std::shared_ptr<PuzzleGames::GameCore::IFullScreenOwner> owner;
        std::shared_ptr<ViewFramework::IView> view;
        bool allowed;
    };
    // Both halves must hold: the main flow owns the screen and its main view is on top. Each
    // refused row breaks one half, either with a wrong value or with none.
    const Case cases[] = {{mainFlow, identifier->mainView, true},
                          {mainFlow, otherView, false},
                          {mainFlow, nullptr, false},
                          {boardScreen, identifier->mainView, false},
                          {nullptr, identifier->mainView, false}};
    for (const Case& c : cases) {
        screens->top = c.owner;
        topView->top = c.view;
        EXPECT_EQ(validator.CanRunPlacement(nullptr), c.allowed);
    }
}

// A view over home when the placements' turn comes (the story's panel, opened by the tap that
// ended a tutorial) holds the run back until home stands alone; a level taking the screen meanwhile
// leaves the run to the next return home.
TEST(HomeScreenPlacementActionTest, WaitsForHomeToStandAloneAndLeavesARunToTheNextReturnWhenHomeIsLeft) {
    auto screens = std::make_shared<Screens>();
    auto topView = std::make_shared<TopView>();
    auto identifier = std::make_shared<MainViewIdentifier>();
    const auto mainFlow = std::make_shared<MainFlow>();
    const auto panel = std::make_shared<View>();
    for (const bool levelTakesTheScreen : {false, true}) {
        screens->top = mainFlow;
        topView->top = panel;
        auto runner = std::make_shared<PlacementRunner>();
        // One view, so a run that does take place also shows as one dropped tap.
        runner->views = 1;
        auto invalidator = std::make_shared<Invalidator>();
        HomeScreenPlacementAction action(
            runner, invalidator, std::make_shared<PlacementContextValidator>(screens, topView, identifier));
        Fibers::Fiber fiber(action.Run(), Fibers::FiberBucket::Manual);
        // Each step has to return true, meaning the routine is still waiting, and the runner must
        // not have been asked for anything by then.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(fiber.Step()) << "the run did not wait for the panel";
        EXPECT_TRUE(runner->ran.empty());
        // A plain Owner is not the main flow, so the wait ends without a run although the panel is
        // still the top view. In the other round the main view replaces the panel and the run goes
        // ahead.
        if (levelTakesTheScreen)
            screens->top = std::make_shared<Owner>();
        else
            topView->top = identifier->mainView;
        for (int i = 0; i < 10 && fiber.Step(); ++i) {
        }
        ASSERT_TRUE(fiber.IsTerminated()) << levelTakesTheScreen;
        EXPECT_EQ(runner->ran, levelTakesTheScreen ? Log{} : Log{"HomeScreen"}) << levelTakesTheScreen;
        EXPECT_EQ(invalidator->calls, levelTakesTheScreen ? 0 : 1) << levelTakesTheScreen;
    }
}

TEST(PlacementEventsTest, EveryViewThePresenterShowsIsTold) {
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    PlacementEvents events(*ui.viewPresenter);
    int told = 0;
    // The counter is captured by reference and declared before the subscription, so it outlives
    // the listener.
    Engine::Subscription listening = events.ViewDidShow().Subscribe([&told] { ++told; });
    for (const char* name : {"First", "Second"}) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // The second view is shown while the first is still up, and it has to be told as well,
        // which makes two.
        ui.viewPresenter->ShowInstantly(CanvasViewPresentation::CanvasView::Shared(
            object->AddComponent<CanvasViewPresentation::CanvasView>()));
    }
    EXPECT_EQ(told, 2);
}

} // namespace LevelPlacementsTest
