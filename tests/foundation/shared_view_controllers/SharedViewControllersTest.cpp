/*
 * Drives the shared dialog, the spinner and the internet helper through a real view presenter,
 * with test views in place of the game's. Showing a view creates it from the template registered
 * under its path; the tests then find it as the top view, read the texts it was given and press
 * its buttons. Waiting for an answer is a routine that each test steps by hand, so a press takes
 * effect for the waiter at its next Step. Closing removes the view from the presenter at once, but
 * its game object goes away in the next player step.
 */
#include "foundation/shared_view_controllers/SharedViewControllers.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/L.h"
#include "core/localization/StringFormatting.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"
#include "tests/ui/support/FixedTranslations.h"

#include <gtest/gtest.h>

namespace SharedViewControllersTest {

using namespace KorvaneModules::SharedViewControllers;
using KorvaneModules::CanvasViewPresentation::CanvasView;

// Translates by bracketing, so a test sees which texts went through the translation.
std::shared_ptr<UiWidgetTests::FixedTranslations> BracketRuntime() {
    auto runtime = std::make_shared<UiWidgetTests::FixedTranslations>();
    // Gives the answer for any text without a fixed translation. A label passed through the
    // translation reads "[Okay]", one passed directly reads "Okay".
    runtime->otherwise = [](const std::string& text) { return "[" + text + "]"; };
    return runtime;
}

// The dialog as the game's view implements it, with the texts it was given.
class TestDialogView : public CanvasView, public Views::IBasicDialogView {
public:
    // Needed because declaring the copy constructor below removes the implicit default one, and
    // AddComponent creates the view without arguments.
    TestDialogView() = default;
    TestDialogView(const TestDialogView&) = default;
    const std::function<void(BasicDialogResult)>& OnResultChanged() const override { return onResultChanged; }
    // There is one handler at a time; setting another replaces it.
    void SetOnResultChanged(std::function<void(BasicDialogResult)> handler) override {
        onResultChanged = std::move(handler);
    }
    // A button text without a value means the dialog has no such button, which differs from an
    // empty label.
    void Setup(const std::string& h, const std::string& m, const std::optional<std::string>& first,
               const std::optional<std::string>& second) override {
        header = h;
        message = m;
        firstButton = first;
        secondButton = second;
    }
    void Press(BasicDialogResult result) {
        // Calling an empty std::function throws, so a press with no handler set does nothing.
        if (onResultChanged) onResultChanged(result);
    }
    std::function<void(BasicDialogResult)> onResultChanged;
    std::string header, message;
    std::optional<std::string> firstButton, secondButton;
};

// Records what the controller asked for, so a test can tell a started spinner from one that was
// merely created.
class TestSpinnerView : public CanvasView, public ISpinnerView {
public:
    TestSpinnerView() = default;
    TestSpinnerView(const TestSpinnerView&) = default;
    void StartSpinner() override { spinning = true; }
    void UpdateMessage(const std::string& text) override { message = text; }
    bool spinning = false;
    std::string message;
};

class FixedConnection : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    bool connected = false;
};

// Members are built in the order they are declared and destroyed in reverse. The player therefore
// comes first and outlives the rest, and the builder comes last because it takes the presenter and
// the connection. The constructor body runs after them, so the templates are in place before a
// test shows its first view.
class SharedViewControllersTest : public ::testing::Test {
protected:
    SharedViewControllersTest() {
        L::SetRuntime(BracketRuntime());
        Engine::ObjectTemplates::Register(AssetModel::BasicDialogViewPath, [](Engine::GameObject& root) {
            root.AddComponent<TestDialogView>();
        });
        Engine::ObjectTemplates::Register(AssetModel::SpinnerViewPath, [](Engine::GameObject& root) {
            root.AddComponent<TestSpinnerView>();
        });
    }
    // The one dialog on screen, or null.
    TestDialogView* ShownDialog() const {
        // The cast gives null when the top view is of another type, not just when nothing is
        // shown. The returned pointer does not own the view, so it must not be used once the
        // view's object is destroyed.
        auto top = ui.topViewGetter->Get();
        return top ? dynamic_cast<TestDialogView*>(top.get()) : nullptr;
    }
    TestSpinnerView* ShownSpinner() const {
        auto top = ui.topViewGetter->Get();
        return top ? dynamic_cast<TestSpinnerView*>(top.get()) : nullptr;
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    // Kept as a shared pointer so a test can switch the connection while the system holds the same
    // object.
    std::shared_ptr<FixedConnection> connection = std::make_shared<FixedConnection>();
    SharedViewControllersSystemBuilder system{ui.viewPresenter, connection};
};

TEST_F(SharedViewControllersTest, OneSharedDialogAnswersAndClosesWhileLaterRequestsAreIgnored) {
    auto dialogs = system.sharedViewControllersFactory->CreateBasicDialogViewController();
    // Both calls return the same controller, so separate callers share one dialog.
    EXPECT_EQ(dialogs, system.sharedViewControllersFactory->CreateBasicDialogViewController());
    dialogs->ShowView("Shop", "Buy?", std::string("No"), std::string("Yes"));
    // Ignored because a dialog is already open; the header checked below is still "Shop".
    dialogs->ShowView("Other", "Ignored");
    TestDialogView* view = ShownDialog();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->header, "Shop");
    EXPECT_EQ(view->firstButton, "No") << "the four-text form is untranslated";
    EXPECT_EQ(view->secondButton, "Yes");

    auto result = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    Fibers::Fiber wait(dialogs->WaitForResultAndClose(result), Fibers::FiberBucket::Manual);
    // Without a press the wait goes on, however often it is stepped.
    EXPECT_TRUE(wait.Step());
    EXPECT_TRUE(wait.Step());
    // Taken before the press, while the view is certainly there. The Ref turns false once its
    // object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> object = view->ViewGameObject();
    view->Press(BasicDialogResult::SecondButtonClicked);
    // This step stores the result, closes the view and ends the routine.
    EXPECT_FALSE(wait.Step());
    EXPECT_EQ(result->value, BasicDialogResult::SecondButtonClicked);
    EXPECT_EQ(ShownDialog(), nullptr);
    player.Step(0.016);
    EXPECT_FALSE(object);

    // A new dialog may open now; the short forms translate their button.
    dialogs->ShowView("Oops", "Try again");
    ASSERT_NE(ShownDialog(), nullptr);
    EXPECT_EQ(ShownDialog()->header, "Oops");
    // The header stays untranslated in the short form too; just the button supplied by the
    // controller is translated.
    EXPECT_EQ(ShownDialog()->firstButton, "[Okay]");
    EXPECT_EQ(ShownDialog()->secondButton, std::nullopt);
}

TEST_F(SharedViewControllersTest, EveryWaiterOnTheSharedDialogGetsTheOnePress) {
    auto dialogs = system.sharedViewControllersFactory->CreateBasicDialogViewController();
    dialogs->ShowView("Team", "Leave the team?", std::string("No"), std::string("Yes"));
    TestDialogView* view = ShownDialog();
    ASSERT_NE(view, nullptr);
    auto first = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    auto second = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    Fibers::Fiber firstWait(dialogs->WaitForResultAndClose(first), Fibers::FiberBucket::Manual);
    Fibers::Fiber secondWait(dialogs->WaitForResultAndClose(second), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(firstWait.Step());
    // Both waiters have to be waiting before the press, so that one press must serve the two of
    // them.
    EXPECT_TRUE(secondWait.Step());
    Engine::Ref<Engine::GameObject> object = view->ViewGameObject();
    view->Press(BasicDialogResult::FirstButtonClicked);
    // The waiters are stepped in the reverse of their starting order. The dialog is closed by the
    // time both have ended, and the one stepped last must still receive the answer.
    EXPECT_FALSE(secondWait.Step()) << "the later waiter ends";
    EXPECT_FALSE(firstWait.Step()) << "the earlier waiter ends too";
    EXPECT_EQ(first->value, BasicDialogResult::FirstButtonClicked);
    EXPECT_EQ(second->value, BasicDialogResult::FirstButtonClicked);
    EXPECT_EQ(ShownDialog(), nullptr);
    player.Step(0.016);
    EXPECT_FALSE(object);
    // A new dialog opens, so two waiters ending on one dialog leave nothing behind that would
    // block it.
    dialogs->ShowView("Next", "Opens");
    ASSERT_NE(ShownDialog(), nullptr);
    EXPECT_EQ(ShownDialog()->header, "Next");
}

TEST_F(SharedViewControllersTest, WaitingWithoutADialogEndsAtOnceUndefined) {
    auto dialogs = system.sharedViewControllersFactory->CreateBasicDialogViewController();
    auto result = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    // Starts with a real answer to show that the wait overwrites it with Undefined instead of
    // leaving the old value.
    result->value = BasicDialogResult::FirstButtonClicked;
    Fibers::Fiber wait(dialogs->WaitForResultAndClose(result), Fibers::FiberBucket::Manual);
    EXPECT_FALSE(wait.Step());
    EXPECT_EQ(result->value, BasicDialogResult::Undefined);
}

TEST_F(SharedViewControllersTest, NoInternetDialogShowsTheStandardTextsTranslated) {
    EXPECT_FALSE(system.internetHelper->HasInternet());
    connection->connected = true;
    // The helper asks the connection at each call, so the change shows at once.
    EXPECT_TRUE(system.internetHelper->HasInternet());

    // The connection is up at this point and the dialog still appears: ShowNoInternetDialog does
    // not check it, so deciding whether to show the dialog is up to the caller.
    Fibers::Fiber dialog(system.internetHelper->ShowNoInternetDialog(), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(dialog.Step());
    TestDialogView* view = ShownDialog();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->header, "[Connection Error]");
    EXPECT_EQ(view->message, "[You need to be connected to the internet to participate in this feature.]");
    EXPECT_EQ(view->firstButton, "[Okay]");
    EXPECT_EQ(view->secondButton, std::nullopt);
    view->Press(BasicDialogResult::FirstButtonClicked);
    EXPECT_FALSE(dialog.Step());
    EXPECT_EQ(ShownDialog(), nullptr);
}

TEST_F(SharedViewControllersTest, TheSpinnerKeepsItsFirstMessageUntilUpdatedAndClosesOnce) {
    auto spinner = system.sharedViewControllersFactory->CreateSpinnerViewController();
    // Has no effect before the spinner is shown; the text is not kept for later either, as the
    // message below is "Loading".
    spinner->UpdateMessage("nobody hears this");
    spinner->ShowView("Loading");
    spinner->ShowView("Ignored");
    TestSpinnerView* view = ShownSpinner();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->spinning);
    EXPECT_EQ(view->message, "Loading");
    spinner->UpdateMessage("Almost there");
    EXPECT_EQ(view->message, "Almost there");
    spinner->CloseView();
    // A second close is harmless, so callers need not track whether the spinner is still open.
    spinner->CloseView();
    EXPECT_EQ(ShownSpinner(), nullptr);

    // One destroyed by something else counts as closed.
    spinner->ShowView("Again");
    view = ShownSpinner();
    ASSERT_NE(view, nullptr);
    // Takes the view off the presenter and destroys it without telling the controller. The step
    // lets the destruction finish, after which ShowView must notice that its view is gone; if it
    // still counted as open, "Fresh" would be ignored like the second request above.
    ui.viewPresenter->HideInstantly(CanvasView::Shared(view));
    Engine::Object::Destroy(view->ViewGameObject());
    player.Step(0.016);
    spinner->ShowView("Fresh");
    ASSERT_NE(ShownSpinner(), nullptr);
    EXPECT_EQ(ShownSpinner()->message, "Fresh");
}

TEST_F(SharedViewControllersTest, AViewTemplateWithoutItsViewIsAnError) {
    // Replaces the fixture's template with one that adds no component. The next fixture registers
    // the proper one again.
    Engine::ObjectTemplates::Register(AssetModel::SpinnerViewPath, [](Engine::GameObject&) {});
    try {
        AssetModel().CreateSpinnerView();
        ADD_FAILURE() << "no failure";
    } catch (const System::Exception& e) {
        // Searching backwards from position 0 can match at the start alone, so this tests the
        // beginning of the message and leaves the interface name after it open.
        EXPECT_EQ(std::string(e.what()).rfind("No component on prefab implements interface ", 0), 0u)
            << e.what();
    }
}

} // namespace SharedViewControllersTest
