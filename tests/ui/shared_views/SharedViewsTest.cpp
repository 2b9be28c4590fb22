/*
 * Drives the shared dialog and spinner views through their controllers and wrappers, on a real
 * player and UI composer. A controller creates its view from a registered template and shows it
 * through the presenter, and the test then reads the top view and clicks its buttons. Waiting for
 * an answer is a fiber that the test steps by hand, separately from the player's frames. A wrapper
 * forwards to a live controller while something is shown and to a shared null object otherwise.
 */
#include "ui/shared_views/SharedViews.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace SharedViewsTest {

using namespace KorvaneModules;
using namespace Client::SharedViewControllers;
using KorvaneModules::SharedViewControllers::AssetModel;
using DialogResult = Fibers::EnumeratorResult<BasicDialogResult>;

class SharedViewsTest : public ::testing::Test {
protected:
    // The templates are registered before each test's body, and creating a view depends on them. A
    // test may then register another template under the same path, as the one with PlainSpinner
    // does.
    SharedViewsTest() { RegisterSharedViewTemplates(); }
    // The time scale is global; restoring it in the destructor works even when a test stops at a
    // failed assertion.
    ~SharedViewsTest() override { Engine::Time::SetTimeScale(1.0f); }

    // The shared pointer is a temporary that ends with the statement, so the returned reference
    // relies on the game object to keep the view alive.
    BasicDialogView& NewDialog() {
        return *std::dynamic_pointer_cast<BasicDialogView>(AssetModel().CreateBasicDialogView());
    }
    SpinnerView& TopSpinner() { return dynamic_cast<SpinnerView&>(*ui.topViewGetter->Get()); }
    static float X(const Engine::Ref<Engine::GameObject>& pivot) {
        return Engine::UI::RectTransform::Of(pivot.get())->anchoredPosition().x;
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            player.Step(seconds);
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

TEST_F(SharedViewsTest, DialogSetupShowsTheButtonsThatHaveTexts) {
    struct Case {
        // No text and an empty text both hide the button. A button shown alone moves to the centre
        // at 0, while a hidden one keeps its template position.
        std::optional<std::string> first, second;
        bool firstShown, secondShown;
        float firstX, secondX;
    };
    // The template puts the buttons at -260 and 260.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false, -260, 260},
        {"", "", false, false, -260, 260},
        {"Yes", std::nullopt, true, false, 0, 260},
        {std::nullopt, "Later", false, true, -260, 0},
        {"Yes", "Later", true, true, -260, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.value_or("<none>") + " / " + c.second.value_or("<none>"));
        // Setup moves the button pivots, so each case takes a new dialog that still has the
        // template's positions.
        BasicDialogView& dialog = NewDialog();
        dialog.Setup("Header", "Message", c.first, c.second);
        EXPECT_EQ(dialog.titleLabel->text(), "Header");
        EXPECT_EQ(dialog.messageLabel->text(), "Message");
        EXPECT_EQ(dialog.firstButtonPivot->activeSelf(), c.firstShown);
        EXPECT_EQ(dialog.secondButtonPivot->activeSelf(), c.secondShown);
        EXPECT_FLOAT_EQ(X(dialog.firstButtonPivot), c.firstX);
        EXPECT_FLOAT_EQ(X(dialog.secondButtonPivot), c.secondX);
        if (c.firstShown) EXPECT_EQ(dialog.firstButtonLabel->text(), *c.first);
        if (c.secondShown) EXPECT_EQ(dialog.secondButtonLabel->text(), *c.second);
    }
}

TEST_F(SharedViewsTest, DialogButtonsReportTheirResultThroughTheHandlerSetLast) {
    BasicDialogView& dialog = NewDialog();
    // A click before any handler is set must do no harm, and it is not delivered later: the
    // results hold just the two clicks below.
    dialog.firstButton->onClick().Invoke();
    dialog.Setup("H", "M", "A", "B");
    std::vector<BasicDialogResult> results;
    dialog.SetOnResultChanged([&](BasicDialogResult r) { results.push_back(r); });
    dialog.secondButton->onClick().Invoke();
    dialog.firstButton->onClick().Invoke();
    EXPECT_EQ(results,
              (std::vector{BasicDialogResult::SecondButtonClicked, BasicDialogResult::FirstButtonClicked}));
}

TEST_F(SharedViewsTest, TheCancelButtonWaitsTwoSecondsOfRealTimeEvenWhileTheGameIsPaused) {
    CancelableSpinnerViewController controller(std::make_shared<AssetModel>(), ui.viewPresenter);
    // The game is paused before the show, so the whole wait runs without any scaled time passing.
    Engine::Time::SetTimeScale(0.0f);
    controller.ShowView("Connecting");
    SpinnerView& spinner = TopSpinner();
    EXPECT_TRUE(spinner.spinner->activeSelf());
    EXPECT_EQ(spinner.loadingLabel->text(), "Connecting");
    // The wait starts with the first frame after the option was enabled.
    Frames(19, 0.1);
    EXPECT_FALSE(spinner.cancelButtonPivot->activeSelf()) << "1.8 s into the wait";
    // The first of the 22 frames starts the wait, so 21 * 0.1 = 2.1 s have now passed, a small
    // margin over the two seconds.
    Frames(3, 0.1);
    EXPECT_TRUE(spinner.cancelButtonPivot->activeSelf());
    EXPECT_TRUE(spinner.CancelButtonDelayFiber().IsTerminated());
}

TEST_F(SharedViewsTest, ACancelIsKeptUntilTheNextShowAndASecondShowChangesNothing) {
    CancelableSpinnerViewController controller(std::make_shared<AssetModel>(), ui.viewPresenter);
    controller.ShowView("First");
    SpinnerView& spinner = TopSpinner();
    spinner.cancelButton->onClick().Invoke();
    EXPECT_TRUE(controller.WasCanceled()) << "the spinner stays until the caller closes it";
    EXPECT_TRUE(controller.HasView());
    // A show while a view is up is ignored as a whole: it neither clears the cancel flag nor
    // replaces the text. Changing the text takes UpdateMessage.
    controller.ShowView("Second");
    EXPECT_TRUE(controller.WasCanceled());
    EXPECT_EQ(spinner.loadingLabel->text(), "First");
    controller.UpdateMessage("Third");
    EXPECT_EQ(spinner.loadingLabel->text(), "Third");

    controller.CloseView();
    EXPECT_EQ(ui.topViewGetter->Get(), nullptr);
    // Closing marks the object for destruction but does not remove it yet, so the spinner
    // reference can still be read here. It must not be used after the player's next step.
    EXPECT_TRUE(spinner.ViewGameObject()->IsDestroyPending());
    // The flag outlives the view, so a caller can close first and ask afterwards; the next real
    // show clears it.
    EXPECT_TRUE(controller.WasCanceled());
    controller.CloseView();
    controller.UpdateMessage("Nobody reads this");
    player.Step(0.1);
    controller.ShowView("Again");
    EXPECT_FALSE(controller.WasCanceled());
}

// A spinner that cannot be cancelled.
class PlainSpinner final : public CanvasViewPresentation::CanvasView, public ISpinnerView {
public:
    void StartSpinner() override {}
    void UpdateMessage(const std::string&) override {}
};

TEST_F(SharedViewsTest, ASpinnerTemplateThatCannotBeCancelledIsAnInvalidCast) {
    // This replaces the template registered by the fixture. The view is a valid ISpinnerView, so
    // creating it succeeds, and the failure comes when the controller needs the cancelling part.
    Engine::ObjectTemplates::Register(AssetModel::SpinnerViewPath,
                                      [](Engine::GameObject& root) { root.AddComponent<PlainSpinner>(); });
    CancelableSpinnerViewController controller(std::make_shared<AssetModel>(), ui.viewPresenter);
    EXPECT_THROW(controller.ShowView("x"), System::InvalidCastException);
    EXPECT_FALSE(controller.HasView());
    // The step carries out pending destruction; without it the rejected view could still be among
    // the root objects.
    player.Step(0.1);
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        EXPECT_EQ(root->GetComponent<PlainSpinner>(), nullptr) << "the unusable view is not left behind";
}

TEST_F(SharedViewsTest, TheDialogWrapperForwardsUntilTheAnswerAndThenFallsBack) {
    SharedViewsSystemComposer composer(std::make_shared<SharedViewControllers::SharedViewControllersFactory>(
                                           std::make_shared<AssetModel>(), ui.viewPresenter),
                                       ui.viewPresenter);
    auto& wrapper = dynamic_cast<BasicDialogViewControllerWrapper&>(*composer.basicDialogViewController);

    // The value is set beforehand to show that the null object ends the wait without writing an
    // answer.
    auto untouched = std::make_shared<DialogResult>();
    untouched->value = BasicDialogResult::SecondButtonClicked;
    // In the Manual bucket the fiber moves when the test calls Step, which returns true while
    // there is more to run.
    Fibers::Fiber early(wrapper.WaitForResultAndClose(untouched), Fibers::FiberBucket::Manual);
    EXPECT_FALSE(early.Step()) << "nothing shown: the null object ends at once";
    EXPECT_EQ(untouched->value, BasicDialogResult::SecondButtonClicked);

    wrapper.ShowView("Header", "Message", "Yes", "No");
    EXPECT_NE(wrapper.Instance(), BasicDialogViewControllerWrapper::NullObject());
    auto& dialog = dynamic_cast<BasicDialogView&>(*ui.topViewGetter->Get());
    auto result = std::make_shared<DialogResult>();
    Fibers::Fiber wait(wrapper.WaitForResultAndClose(result), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(wait.Step());
    dialog.secondButton->onClick().Invoke();
    // One step after the click does it all: it stores the answer, closes the view and puts the
    // wrapper back on the null object.
    EXPECT_FALSE(wait.Step());
    EXPECT_EQ(result->value, BasicDialogResult::SecondButtonClicked);
    EXPECT_EQ(wrapper.Instance(), BasicDialogViewControllerWrapper::NullObject());
    EXPECT_EQ(ui.topViewGetter->Get(), nullptr);
}

TEST_F(SharedViewsTest, APlayersTapOnTheSecondButtonAnswersTheDialog) {
    Engine::Screen::SetResolution(180, 390);
    SharedViewsSystemComposer composer(std::make_shared<SharedViewControllers::SharedViewControllersFactory>(
                                           std::make_shared<AssetModel>(), ui.viewPresenter),
                                       ui.viewPresenter);
    composer.basicDialogViewController->ShowView("Leave level?", "You will lose a life.", "Stay", "Leave");
    auto result = std::make_shared<DialogResult>();
    Fibers::Fiber wait(composer.basicDialogViewController->WaitForResultAndClose(result),
                       Fibers::FiberBucket::Manual);
    // The template's 1100 x 900 frame in the middle of a 1284-wide canvas: its buttons' centres
    // stand 260 units either side of the middle, 15% up from the frame's bottom.
    const float scale = 180.0f / 1284.0f;
    // In screen pixels, with y counted from the bottom, this is about (126.4, 150.8): 90 + 36.4
    // across, and 195 - 63.1 + 18.9 up.
    const Engine::Vector2 second{90.0f + 260.0f * scale, 195.0f - 450.0f * scale + 0.15f * 900.0f * scale};
    // A player taps once the dialog has stood a moment: it takes no tap before.
    for (int frame = 0; frame < 30; ++frame) {
        // The player does not run the manual fiber, so both have to be stepped in every frame.
        wait.Step();
        player.Step(1.0 / 60);
    }
    Engine::Input::QueueTap(second, 1);
    // The tap gets up to four frames to arrive. The fiber is stepped first, so the loop stops as
    // soon as the answer is taken.
    for (int frame = 0; frame < 4 && wait.Step(); ++frame)
        player.Step(1.0 / 60);
    EXPECT_TRUE(wait.IsTerminated());
    EXPECT_EQ(result->value, BasicDialogResult::SecondButtonClicked);
    EXPECT_EQ(ui.topViewGetter->Get(), nullptr);
}

TEST_F(SharedViewsTest, TheSpinnerWrapperClosesOnceAndThenReachesTheNullObject) {
    SharedViewsSystemComposer composer(std::make_shared<SharedViewControllers::SharedViewControllersFactory>(
                                           std::make_shared<AssetModel>(), ui.viewPresenter),
                                       ui.viewPresenter);
    auto& wrapper = dynamic_cast<SpinnerViewControllerWrapper&>(*composer.spinnerViewController);
    // Nothing is shown yet, so the null object takes the message and drops it.
    wrapper.UpdateMessage("before any show");
    wrapper.ShowView("Loading");
    auto& spinner = dynamic_cast<SpinnerView&>(*ui.topViewGetter->Get());
    wrapper.UpdateMessage("Still loading");
    EXPECT_EQ(spinner.loadingLabel->text(), "Still loading");
    EXPECT_FALSE(spinner.cancelButtonPivot->activeSelf()) << "the plain spinner never offers cancel";
    wrapper.CloseView();
    EXPECT_EQ(wrapper.Instance(), SpinnerViewControllerWrapper::NullObject());
    EXPECT_EQ(ui.topViewGetter->Get(), nullptr);
    // The second close reaches the null object and changes nothing, so callers need not track
    // whether they have closed already.
    wrapper.CloseView();
    EXPECT_EQ(wrapper.Instance(), SpinnerViewControllerWrapper::NullObject());
}

} // namespace SharedViewsTest
