/*
 * Checks how the transition controller and its runner show, hide and destroy views, using fakes
 * that write every call to one shared log. The fakes take a fixed number of frames, so a test can
 * predict the controller's state after each player step and the exact order of log entries.
 * Routines started through the fixture take their first step immediately and then one per frame,
 * while those requested through the runner begin with the next frame. Overlapping requests wait
 * for each other, and much of the suite pins down what the waiting one finds when its turn comes.
 */
#include "ui/transitions/TransitionController.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TransitionControllerTest {

using namespace KorvaneModules;
using namespace KorvaneModules::Transitions;
using CanvasViewPresentation::CanvasView;
using Fibers::Routine;

using Log = std::vector<std::string>;

// A transition view whose preparation takes `prepareFrames` frames.
class FakeTransitionView final : public CanvasView, public ITransitionView {
public:
    // With two frames of preparation, the first step logs "prepare" and the third logs "prepared".
    // The log pointer is dereferenced without a check, so it has to be set before the routine
    // runs; NewView does that.
    Routine PrepareToBeRemoved() override {
        log->push_back(name() + " prepare");
        for (int i = 0; i < prepareFrames; ++i)
            co_yield nullptr;
        log->push_back(name() + " prepared");
    }
    int prepareFrames = 2;
    std::shared_ptr<Log> log;
};

// Records each call; an animated show or hide takes `frames` frames.
class FakePresenter final : public CanvasViewPresentation::IViewPresenter {
public:
    explicit FakePresenter(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // This class never raises either signal, so the "Shown" and "Removed" entries in the log come
    // from the controller's own events.
    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView> view) override { Add("show instantly", view); }
    void HideInstantly(std::shared_ptr<ViewFramework::IView> view) override { Add("hide instantly", view); }
    // With frames at 3, "show" is logged in the first step and "shown" in the fourth, three frames
    // later.
    Routine Show(std::shared_ptr<ViewFramework::IView> view) override {
        Add("show", view);
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        Add("shown", view);
    }
    Routine Hide(std::shared_ptr<ViewFramework::IView> view) override {
        Add("hide", view);
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        Add("hidden", view);
    }
    int frames = 3;

private:
    // Entries read as the action followed by the object's name, such as "show V". The view must
    // not be null.
    void Add(const std::string& what, const std::shared_ptr<ViewFramework::IView>& view) {
        log_->push_back(what + " " + view->ViewGameObject()->name());
    }
    std::shared_ptr<Log> log_;
    Engine::Signal<ViewFramework::IView*> shown_, hidden_;
};

// Makes "Default1", "Default2", ... one frame after it is asked.
class FakeFactory final : public IClientTransitionViewFactory {
public:
    explicit FakeFactory(std::function<std::shared_ptr<ITransitionView>(const std::string&)> make)
        : make_(std::move(make)) {}
    Routine CreateDefaultTransitionViewInstance(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ITransitionView>>> result) override {
        // Counted before the yield, so a request is visible in the counter one frame before its
        // view exists.
        ++created;
        co_yield nullptr;
        result->value = make_("Default" + std::to_string(created));
    }
    int created = 0;

private:
    std::function<std::shared_ptr<ITransitionView>(const std::string&)> make_;
};

class TransitionControllerTest : public ::testing::Test {
protected:
    TransitionControllerTest() {
        // Fibers started by the fixture advance because this ties their update to the player; the
        // destructor undoes it.
        Fibers::FiberCtrl::AttachTo(player);
        presenter = std::make_shared<FakePresenter>(log);
        // The lambda captures the fixture, so the factory must not be asked for views once the
        // fixture is gone.
        factory = std::make_shared<FakeFactory>([this](const std::string& name) { return NewView(name); });
        TransitionsSystemComposer composer(presenter, factory);
        controller = composer.transitionController;
        runner = composer.transitionRunner;
        shown = controller->OnTransitionViewShown().Subscribe(
            [this](const std::shared_ptr<ITransitionView>& view) { log->push_back("Shown " + Name(view)); });
        removed = controller->OnTransitionViewRemoved().Subscribe(
            [this](const std::shared_ptr<ITransitionView>& view) {
                log->push_back("Removed " + Name(view));
            });
    }

    ~TransitionControllerTest() override {
        // Fibers go first because their routines work on the controller. The runner and controller
        // are released next, and the per-frame update is detached last.
        fibers.clear();
        runner = nullptr;
        controller = nullptr;
        Fibers::FiberCtrl::Detach();
    }

    std::shared_ptr<FakeTransitionView> NewView(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // Every view gets the fixture's log, so its preparation entries fall in sequence with
        // those of the presenter and the controller's events.
        auto view = CanvasView::Shared(object->AddComponent<FakeTransitionView>());
        view->log = log;
        return view;
    }
    static std::string Name(const std::shared_ptr<ITransitionView>& view) {
        return view->ViewGameObject()->name();
    }
    // Starts the routine on a fiber of the per-frame update (its first step runs at once).
    Fibers::Fiber& Start(Routine routine) {
        // Each fiber lives in its own allocation, so references returned earlier stay valid when
        // the vector grows.
        fibers.push_back(std::make_unique<Fibers::Fiber>());
        fibers.back()->Start(std::move(routine));
        return *fibers.back();
    }
    // The tests count frames, not seconds; the fakes yield once per frame whatever the step length
    // is.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }
    // "Idle", "Animating", "AnimatingOut", with "+view" while a view is current.
    std::string State() const {
        // Animating out is tested first because IsAnimatingTransition is also true during that
        // phase and would hide it.
        std::string state = controller->IsAnimatingOut()          ? "AnimatingOut"
                            : controller->IsAnimatingTransition() ? "Animating"
                                                                  : "Idle";
        return controller->HasActiveTransitionView() ? state + "+view" : state;
    }
    // Shows `name` without animation and waits for it.
    std::shared_ptr<FakeTransitionView> ShowNow(const std::string& name) {
        auto view = NewView(name);
        // Without animation the show completes inside Start, so no frame has to pass. The log is
        // then cleared to leave only what the test itself causes.
        Start(controller->ShowTransitionView(view, false));
        log->clear();
        return view;
    }

    Engine::Player player;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<FakePresenter> presenter;
    std::shared_ptr<FakeFactory> factory;
    std::shared_ptr<ITransitionController> controller;
    std::shared_ptr<ITransitionRunner> runner;
    Engine::Subscription shown, removed;
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
};

TEST_F(TransitionControllerTest, AShowAndAHideWalkThroughTheStatesWithAnimationOrAtOnce) {
    struct Case {
        bool animate;
        std::vector<std::string> states; // after the start and after each frame
        Log log;
    };
    // The animated show yields four states, one at the start and three after frames. The hide
    // yields six: preparation ends in its second frame, and the hide animation starts in that same
    // frame, so "AnimatingOut" appears there without an idle state between. The instant hide still
    // goes through the two frames of preparation.
    const Case cases[] = {
        {true,
         // show: 3 frames of animation; hide: 2 of preparation, then 3 of animation.
         {"Animating+view", "Animating+view", "Animating+view", "Idle+view", "Animating+view",
          "Animating+view", "AnimatingOut+view", "AnimatingOut+view", "AnimatingOut+view", "Idle"},
         {"show V", "shown V", "Shown V", "V prepare", "V prepared", "hide V", "hidden V", "Removed V"}},
        {false,
         {"Idle+view", "Animating+view", "Animating+view", "Idle"},
         {"show instantly V", "Shown V", "V prepare", "V prepared", "hide instantly V", "Removed V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animate ? "animated" : "at once");
        log->clear();
        auto view = NewView("V");
        // Taken while the view exists, so the check at the end accepts both outcomes: the object
        // is already gone, or its destruction is pending.
        const Engine::Ref<Engine::GameObject> object = view->ViewGameObject();
        std::vector<std::string> states;
        Fibers::Fiber& show = Start(controller->ShowTransitionView(view, c.animate));
        // Recorded before any frame passes, because Start has already run the first step.
        states.push_back(State());
        while (!show.IsTerminated()) {
            Frames(1);
            states.push_back(State());
        }
        Fibers::Fiber& hide = Start(controller->HideTransition(c.animate));
        states.push_back(State());
        while (!hide.IsTerminated()) {
            Frames(1);
            states.push_back(State());
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(*log, c.log);
        EXPECT_TRUE(object.get() == nullptr || object->IsDestroyPending()) << "the removed view is destroyed";
    }
}

TEST_F(TransitionControllerTest, AHideWithNoViewEndsAtOnceAndTouchesNothing) {
    Fibers::Fiber& hide = Start(controller->HideTransition(true));
    // No frame has been stepped yet, so the hide ended within its first step.
    EXPECT_TRUE(hide.IsTerminated());
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(log->empty());
}

TEST_F(TransitionControllerTest, AHideDuringTheShowWaitsForItThenRemovesTheViewJustShown) {
    auto view = NewView("V");
    Start(controller->ShowTransitionView(view, true));
    Frames(1);
    Fibers::Fiber& hide = Start(controller->HideTransition(true));
    // Two frames of the show are left, then two of preparation and three of hiding; twelve leave a
    // margin.
    Frames(12);
    EXPECT_TRUE(hide.IsTerminated());
    EXPECT_EQ(*log, (Log{"show V", "shown V", "Shown V", "V prepare", "V prepared", "hide V", "hidden V",
                         "Removed V"}));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(TransitionControllerTest, TwoHidesInOneFrameRemoveTheViewOnceAndTheSecondFindsNone) {
    ShowNow("V");
    // Both requests are made while "V" is current. The first removes it, and the second, once its
    // turn comes, finds no view and ends without a second "Removed".
    runner->HideTransition();
    runner->HideTransition();
    EXPECT_TRUE(log->empty()) << "the runner's routines start with the next frame";
    Frames(12);
    EXPECT_EQ(*log, (Log{"V prepare", "V prepared", "hide V", "hidden V", "Removed V"}));
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(runner->HasActiveTransitionView());
}

TEST_F(TransitionControllerTest, ASecondShowDestroysItsViewAndKeepsTheOneOnScreen) {
    auto first = ShowNow("First");
    auto second = NewView("Second");
    Fibers::Fiber& show = Start(controller->ShowTransitionView(second, true));
    EXPECT_TRUE(show.IsTerminated());
    // A view passed to a refused show is destroyed by the controller, so the caller must not go on
    // using it.
    EXPECT_TRUE(second->ViewGameObject()->IsDestroyPending());
    EXPECT_FALSE(first->ViewGameObject()->IsDestroyPending());
    EXPECT_TRUE(log->empty()) << "no show and no second Shown";
    EXPECT_EQ(State(), "Idle+view");
    // Hiding now proves which view stayed current: the last entry names "First".
    Start(controller->HideTransition(false));
    Frames(3);
    EXPECT_EQ(log->back(), "Removed First");
}

TEST_F(TransitionControllerTest, WaitingRequestsProceedOneAtATimeInTheOrderTheyAreStepped) {
    Start(controller->ShowTransitionView(NewView("A"), true));
    Start(controller->ShowTransitionView(NewView("B"), true)); // finds A current: destroyed
    // The hide is started before the show of "C" and so gets its turn first. In the other order
    // "C" would find "A" still current and be destroyed like "B".
    Start(controller->HideTransition(true));
    Start(controller->ShowTransitionView(NewView("C"), true));
    // Showing "A" takes three frames, hiding it five and showing "C" three, so thirty are more
    // than enough.
    Frames(30);
    EXPECT_EQ(*log, (Log{"show A", "shown A", "Shown A", "A prepare", "A prepared", "hide A", "hidden A",
                         "Removed A", "show C", "shown C", "Shown C"}));
    EXPECT_EQ(State(), "Idle+view");
}

TEST_F(TransitionControllerTest, TerminatingMidwayClearsTheFlagsAndKeepsTheViewAsFarAsItGot) {
    struct Case {
        std::string stage;
        int framesBeforeHide; // 0: terminate the show itself
        int framesIntoHide;
        bool viewCurrentAfter;
    };
    // Preparation takes two frames and the hide animation three, so one frame into the hide is
    // still preparation, and four frames in is past it with one animation frame to go.
    const Case cases[] = {
        {"during the show animation", 0, 0, true},
        {"during the preparation", 1, 1, true},
        {"during the hide animation", 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        auto view = NewView("V");
        Fibers::Fiber& show = Start(controller->ShowTransitionView(view, true));
        // A nonzero value only selects the other branch, where the lead is always four frames:
        // three finish the show and one passes idle.
        if (c.framesBeforeHide == 0) {
            Frames(1);
            show.Terminate();
        } else {
            Frames(4);
            Fibers::Fiber& hide = Start(controller->HideTransition(true));
            Frames(c.framesIntoHide);
            ASSERT_TRUE(controller->IsAnimatingTransition());
            hide.Terminate();
        }
        EXPECT_FALSE(controller->IsAnimatingTransition());
        EXPECT_FALSE(controller->IsAnimatingOut());
        // Stopping a hide before its end leaves the view current, which is what lets the later
        // hide remove it.
        EXPECT_EQ(controller->HasActiveTransitionView(), c.viewCurrentAfter);
        // Nothing is left blocked: a later hide runs to its end.
        Fibers::Fiber& hide = Start(controller->HideTransition(false));
        // Two frames cover the preparation; the instant hide follows in the second, and the third
        // is spare.
        Frames(3);
        EXPECT_TRUE(hide.IsTerminated());
        EXPECT_EQ(State(), "Idle");
    }
}

TEST_F(TransitionControllerTest, TheRunnersDefaultShowStartsWithTheNextFrameAndMakesOneView) {
    runner->ShowDefaultTransition();
    // The runner only queues the request: no view has been asked for and no state has changed
    // before the next frame.
    EXPECT_EQ(factory->created, 0);
    EXPECT_FALSE(runner->IsAnimatingTransition());
    Frames(1);
    EXPECT_EQ(factory->created, 1);
    // One frame is needed for the factory to deliver the view and three for the show animation, so
    // six are enough.
    Frames(6);
    EXPECT_EQ(*log, (Log{"show Default1", "shown Default1", "Shown Default1"}));
    EXPECT_TRUE(runner->HasActiveTransitionView());
    EXPECT_FALSE(runner->IsAnimatingTransition());
}

TEST_F(TransitionControllerTest, AMissingViewIsLoggedAndChangesNothing) {
    // Created before the show so that the message is captured; the show ends in its first step.
    TestSupport::LogCapture capture;
    Fibers::Fiber& show = Start(controller->ShowTransitionView(nullptr, true));
    EXPECT_TRUE(show.IsTerminated());
    EXPECT_TRUE(capture.Logged("Transitions: There is no transition view to show"));
    EXPECT_EQ(State(), "Idle");
}

} // namespace TransitionControllerTest
