/*
 * Drives both forms of the alert with fibers stepped by hand, so each test decides when an alert
 * opens and when it looks for its answer. In the native form a step leaves a pending dialog in
 * NativeDialogs, a simulated click or cancel answers it, and the next step ends the fiber. In the
 * engine-drawn form player frames repaint the window and take the tap, and the fiber ends once a
 * closing result is set. Handler counts on the shared dialog signals show whether an alert left a
 * subscription behind.
 */
#include "foundation/platform_alert_view/PlatformAlertView.h"

#include "core/fibers/Fiber.h"
#include "platform/android/NativeDialogs.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/EventSystem.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace PlatformAlertViewTest {

using Android::NativeDialogs;

class PlatformAlertViewTest : public ::testing::Test {
protected:
    TestSupport::LogCapture console;
};

// Cancel comes before OK in the argument list and the answers follow that order: 0 for the first
// text, 1 for the second. Dismissing the dialog without a press also answers 0.
TEST_F(PlatformAlertViewTest, TwoButtonsPassTheSecondAsPositiveAndAnswerByText) {
    struct Case {
        bool cancel;
        const char* pressed;
        int expected;
    };
    for (const Case& c : {Case{false, "OK", 1}, Case{false, "Cancel", 0}, Case{true, "", 0}}) {
        // -1 is neither answer, so a callback that did not run cannot pass for a press of Cancel.
        int answer = -1;
        Fibers::Fiber alert(
            PlatformAlertView::Show("Title", "Sure?", "Cancel", "OK", [&](std::int32_t a) { answer = a; }),
            Fibers::FiberBucket::Manual);
        EXPECT_TRUE(alert.Step());
        ASSERT_TRUE(NativeDialogs::Pending());
        EXPECT_EQ(NativeDialogs::Pending()->positiveButton, "OK");
        EXPECT_EQ(NativeDialogs::Pending()->negativeButton, "Cancel");
        if (c.cancel)
            NativeDialogs::Cancel();
        else
            NativeDialogs::Click(c.pressed);
        EXPECT_FALSE(alert.Step());
        EXPECT_EQ(answer, c.expected) << c.pressed;
    }
    // The dismissed case is last in the list, which is why the newest log line is the
    // cancellation.
    EXPECT_EQ(console.Console().back().message, "[PlatformAlertView::AlertButtonCancelled]");
    EXPECT_EQ(NativeDialogs::ButtonClicked().Count(), 0u);
    EXPECT_EQ(NativeDialogs::AlertCancelled().Count(), 0u);
}

TEST_F(PlatformAlertViewTest, OneAnswerEndsEveryWaitingAlertAndATerminatedOneLeavesNoHandler) {
    Fibers::Fiber first(PlatformAlertView::Show("A", "a", "Ok"), Fibers::FiberBucket::Manual);
    Fibers::Fiber second(PlatformAlertView::Show("B", "b", "Later", "Now", nullptr),
                         Fibers::FiberBucket::Manual);
    EXPECT_TRUE(first.Step());
    EXPECT_TRUE(second.Step());
    EXPECT_EQ(NativeDialogs::Pending()->title, "B");
    // "Ok" is a button of the first alert, while the pending dialog is the second one with Later
    // and Now. The click signal is shared, so this one press ends both fibers.
    NativeDialogs::Click("Ok");
    EXPECT_FALSE(first.Step());
    EXPECT_FALSE(second.Step()) << "without a callback it ends normally";
    EXPECT_EQ(console.Console().back().message, "[PlatformAlertView::AlertButtonClicked]: Ok");

    Fibers::Fiber terminated(PlatformAlertView::Show("C", "c", "Ok"), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(terminated.Step());
    // Only the waiting alert is subscribed here; the two finished above have already removed their
    // handlers.
    EXPECT_EQ(NativeDialogs::ButtonClicked().Count(), 1u);
    terminated.Terminate();
    EXPECT_EQ(NativeDialogs::ButtonClicked().Count(), 0u);
    EXPECT_EQ(NativeDialogs::AlertCancelled().Count(), 0u);
}

TEST(PlatformAlertViewEngineGUITest, WindowGeometryButtonsAndClosingResult) {
    Engine::Player player;
    Engine::Screen::SetResolution(1080, 1920);
    Engine::GameObject* events = Engine::GameObject::Create("events");
    events->AddComponent<Engine::UI::EventSystem>();
    auto* gui = Engine::GameObject::Create("alert")->AddComponent<PlatformAlertViewEngineGUI>();

    Fibers::Fiber dialog(gui->Show("Title", "Message", "Retry", "Quit"), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(dialog.Step());
    EXPECT_EQ(gui->ClosingResult(), -1);
    const Engine::Rect before = gui->WindowRect();
    EXPECT_EQ(before.x, 340.0f);
    // The window starts 200 high and vertically centred: 1920 / 2 - 200 / 2 = 860.
    EXPECT_EQ(before.y, 860.0f);
    EXPECT_EQ(before.height, 200.0f);
    player.Step(0.016);
    EXPECT_EQ(gui->Buttons().size(), 2u);
    // From the first repaint on the window fits its content: the buttons' bottom plus padding.
    const Engine::Rect button = gui->ButtonRects().front();
    EXPECT_EQ(gui->WindowHeight(),
              button.y + button.height + PlatformAlertViewEngineGUI::WindowPaddingBottom);
    EXPECT_EQ(gui->WindowRect().y, 960.0f - gui->WindowHeight() * 0.5f);

    // A click on the second button, in screen pixels from the bottom-left, once the window is
    // drawn at its fitted height.
    player.Step(0.016);
    const Engine::Rect window = gui->WindowRect();
    const Engine::Rect quit = gui->ButtonRects()[1];
    // The button rectangle is relative to the window, so the window's origin is added first.
    // Window y grows downwards and tap y upwards, hence the subtraction from the screen height of
    // 1920.
    const Engine::Vector2 at{window.x + quit.x + quit.width / 2,
                             1920.0f - (window.y + quit.y + quit.height / 2)};
    Engine::Input::QueueTap(at);
    player.Step(0.016);
    player.Step(0.016);
    EXPECT_EQ(gui->ClosingResult(), 1);
    EXPECT_FALSE(dialog.Step());

    // A one-button dialog on the same component draws one button again.
    Fibers::Fiber single(gui->Show("Title", "Message", "Ok"), Fibers::FiberBucket::Manual);
    EXPECT_TRUE(single.Step());
    player.Step(0.016);
    EXPECT_EQ(gui->Buttons().size(), 1u);
    // Setting the result directly ends the dialog as a tap would, so no input is needed here.
    gui->SetClosingResult(0);
    EXPECT_FALSE(single.Step());
}

} // namespace PlatformAlertViewTest
