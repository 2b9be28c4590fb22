/*
 * Steps a view controller's show routine by hand and checks the order of its effects. The routine
 * gathers data, refreshes the view, subscribes to its close signal, runs the presentation's show,
 * waits for a close request, then unsubscribes, hides and destroys the view. A fake view, gatherer
 * and presentation record the calls, and two tests use real presentations and look at the
 * presenter's top view. The fibers are manual, so a step count is an exact statement about when
 * something happens.
 */
#include "ui/simple_views/DefaultViewController.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace DefaultViewControllerTest {

using namespace KorvaneModules;
using namespace Client::SimpleViews;
using CanvasViewPresentation::CanvasView;

class CountingView final : public CanvasView, public ISimpleView<int> {
public:
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered; }
    void Refresh(int data) override { refreshed.push_back(data); }

    Engine::Signal<> closeViewTriggered;
    std::vector<int> refreshed;
};

class CountingGatherer final : public IViewDataGatherer<int> {
public:
    // The values count up from 1, so the data a view receives also tell which call produced them.
    int Get() override { return ++calls; }
    int calls = 0;
};

// Records what it is asked for; showing and hiding each take `frames` steps.
class RecordingPresentation final : public ISimpleViewPresentation {
public:
    // Each frame is one yield, so a call spans frames + 1 steps: with 2 its end is logged in the
    // third step, and with 0 it starts and ends within one.
    explicit RecordingPresentation(int frames) : frames_(frames) {}
    Fibers::Routine Show(std::shared_ptr<ViewFramework::IView> /*view*/) override {
        calls.push_back("show");
        for (int i = 0; i < frames_; ++i)
            co_yield nullptr;
        calls.push_back("shown");
    }
    Fibers::Routine Hide(std::shared_ptr<ViewFramework::IView> /*view*/) override {
        calls.push_back("hide");
        for (int i = 0; i < frames_; ++i)
            co_yield nullptr;
        calls.push_back("hidden");
    }
    std::vector<std::string> calls;

private:
    int frames_;
};

class DefaultViewControllerTest : public ::testing::Test {
protected:
    DefaultViewControllerTest() {
        Engine::GameObject* object = Engine::GameObject::Create("View");
        view = CanvasView::Shared(object->AddComponent<CountingView>());
    }
    std::shared_ptr<DefaultViewController<int>> Make(std::shared_ptr<ISimpleViewPresentation> presentation) {
        return std::make_shared<DefaultViewController<int>>(view, std::move(presentation), gatherer);
    }
    // The check is for pending destruction because the object remains until the player steps. No
    // test here steps it, so the view can still be read after a close.
    bool Destroyed() const { return view->ViewGameObject()->IsDestroyPending(); }

    Engine::Player player;
    std::shared_ptr<CountingView> view;
    std::shared_ptr<CountingGatherer> gatherer = std::make_shared<CountingGatherer>();
};

TEST_F(DefaultViewControllerTest, AClosingDuringTheShowLetsTheShowFinishThenHidesAtOnce) {
    auto presentation = std::make_shared<RecordingPresentation>(2);
    auto controller = Make(presentation);
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    ASSERT_TRUE(fiber.Step());
    EXPECT_EQ(view->refreshed, std::vector<int>{1}) << "refreshed in the first step";
    EXPECT_TRUE(controller->IsEventHandlerSet());
    // The request comes while the show is still running, so it has to be remembered until the wait
    // begins.
    controller->CloseView();
    ASSERT_TRUE(fiber.Step());
    EXPECT_EQ(presentation->calls, (std::vector<std::string>{"show"}));
    // The show's last step ends it; the wait sees the close at once and the hide starts.
    ASSERT_TRUE(fiber.Step());
    EXPECT_EQ(presentation->calls, (std::vector<std::string>{"show", "shown", "hide"}));
    EXPECT_FALSE(controller->IsEventHandlerSet()) << "unsubscribed before hiding";
    EXPECT_FALSE(Destroyed());
    // The hide began in the third step and yields twice. This fourth step reaches its second
    // yield, and the fifth logs its end, destroys the view and finishes the fiber.
    fiber.Step();
    EXPECT_FALSE(fiber.Step());
    EXPECT_TRUE(Destroyed());
}

TEST_F(DefaultViewControllerTest, ManyCloseRequestsGiveOneHideAndOneDestroy) {
    // With 0 frames the first step runs through the whole show to the wait, and a single step
    // after a close does all the rest.
    auto presentation = std::make_shared<RecordingPresentation>(0);
    auto controller = Make(presentation);
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    fiber.Step();
    view->closeViewTriggered.Raise();
    view->closeViewTriggered.Raise();
    controller->CloseView();
    EXPECT_FALSE(fiber.Step());
    // The routine has unsubscribed by now, so a late signal finds no listener and adds no second
    // hide.
    view->closeViewTriggered.Raise();
    EXPECT_EQ(presentation->calls, (std::vector<std::string>{"show", "shown", "hide", "hidden"}));
    EXPECT_TRUE(Destroyed());
    EXPECT_EQ(view->closeViewTriggered.Count(), 0u);
}

TEST_F(DefaultViewControllerTest, TheInstantPresentationShowsAndHidesWithinSingleSteps) {
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    auto controller = Make(std::make_shared<InstantSimpleViewPresentation>(ui.viewPresenter));
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    ASSERT_TRUE(fiber.Step()) << "waiting for the close";
    EXPECT_EQ(ui.topViewGetter->Get(), std::static_pointer_cast<ViewFramework::IView>(view));
    view->closeViewTriggered.Raise();
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(ui.topViewGetter->Get(), nullptr);
    EXPECT_TRUE(Destroyed());
}

TEST_F(DefaultViewControllerTest, TheAnimatedPresentationGoesThroughThePresenter) {
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    // Given a presenter in place of a presentation, the controller does its showing and hiding
    // through that presenter.
    auto controller = std::make_shared<DefaultViewController<int>>(view, ui.viewPresenter, gatherer);
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    fiber.Step();
    EXPECT_EQ(ui.topViewGetter->Get(), std::static_pointer_cast<ViewFramework::IView>(view));
    controller->CloseView();
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(ui.topViewGetter->Get(), nullptr);
}

TEST_F(DefaultViewControllerTest, AnEarlyCloseIsForgottenAndDataAreGatheredOnce) {
    auto controller = Make(std::make_shared<RecordingPresentation>(0));
    // There is no showing to close yet. The request is not kept, so the routine started afterwards
    // must still wait for a close of its own.
    controller->CloseView();
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fiber.Step()) << "the close before the start has no effect";
    EXPECT_TRUE(controller->IsViewShowing());
    // Waiting steps do not gather or refresh again; both happen once, at the start.
    EXPECT_EQ(gatherer->calls, 1);
    EXPECT_EQ(view->refreshed, std::vector<int>{1});
}

TEST_F(DefaultViewControllerTest, TerminatingTheFiberUnsubscribesButLeavesTheViewToItsOwner) {
    auto presentation = std::make_shared<RecordingPresentation>(0);
    auto controller = Make(presentation);
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    fiber.Step();
    ASSERT_EQ(view->closeViewTriggered.Count(), 1u);
    // Terminating drops the routine in the middle of its wait. The subscription is released, but
    // the hide and the destruction do not run, so whoever terminates the fiber still has the view
    // to deal with.
    fiber.Terminate();
    EXPECT_EQ(view->closeViewTriggered.Count(), 0u);
    EXPECT_FALSE(controller->IsEventHandlerSet());
    EXPECT_EQ(presentation->calls, (std::vector<std::string>{"show", "shown"}));
    EXPECT_FALSE(Destroyed());
}

} // namespace DefaultViewControllerTest
