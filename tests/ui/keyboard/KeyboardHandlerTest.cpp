/*
 * Checks how a keyboard handler turns the state of the on-screen keyboard into reports, frame by
 * frame. Show opens a keyboard on a text; each frame then reports the text as the previous frame's
 * event pass read it, followed by Done or Cancelled if the keyboard has closed. Done comes once
 * and silences the handler until the next Show, while Cancelled empties the text and repeats. Both
 * a tap and Escape close the keyboard, but with different outcomes.
 */
#include "ui/keyboard/KeyboardHandler.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

namespace KeyboardHandlerTest {

namespace {

using Engine::UI::TouchScreenKeyboard;
using KorvaneModules::RichText::KeyboardHandler;

// The handler's reports, one text per frame: "I:x" for Input, "D:x" Done, "C:x" Cancelled.
class KeyboardHandlerTest : public testing::Test {
protected:
    KeyboardHandlerTest() {
        handler = Engine::GameObject::Create("Keyboard")->AddComponent<KeyboardHandler>();
        subs.push_back(
            handler->Input().Subscribe([this](const std::string& t) { reports.push_back("I:" + t); }));
        subs.push_back(
            handler->Done().Subscribe([this](const std::string& t) { reports.push_back("D:" + t); }));
        subs.push_back(
            handler->Cancelled().Subscribe([this](const std::string& t) { reports.push_back("C:" + t); }));
    }

    // Clears the list before stepping, so the result holds the reports of this one frame, in the
    // order they came.
    std::vector<std::string> Frame() {
        reports.clear();
        player.Step(0.016);
        return reports;
    }

    Engine::Player player;
    KeyboardHandler* handler = nullptr;
    std::vector<Engine::Subscription> subs;
    std::vector<std::string> reports;
};

using Reports = std::vector<std::string>;

TEST_F(KeyboardHandlerTest, ShowOpensOnTheTextAndReportsItEveryFrameUntilDoneOnce) {
    // Set to true beforehand so that the later check proves Show turned it off.
    TouchScreenKeyboard::SetHideInput(true);
    // The limit is given before Show, which passes it to the keyboard it opens.
    handler->SetCharacterLimit(300);
    handler->Show("Hi");
    auto keyboard = handler->keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->text(), "Hi");
    EXPECT_TRUE(keyboard->multiline()) << "multi-line by default";
    EXPECT_EQ(keyboard->characterLimit(), 300);
    EXPECT_FALSE(TouchScreenKeyboard::hideInput());
    EXPECT_EQ(Frame(), Reports{"I:Hi"});
    keyboard->Type(" there");
    // The frame's Input carries the text as the previous frame's event pass read it.
    EXPECT_EQ(Frame(), Reports{"I:Hi"});
    EXPECT_EQ(Frame(), Reports{"I:Hi there"});
    keyboard->Submit();
    EXPECT_EQ(Frame(), (Reports{"I:Hi there", "D:Hi there"}));
    EXPECT_EQ(handler->GetInput(), "Hi there");
    EXPECT_EQ(Frame(), Reports{}) << "silent after Done";
    EXPECT_EQ(Frame(), Reports{});
    // Show starts the reports again after a Done, and an empty text is reported like any other.
    handler->Show("");
    EXPECT_EQ(Frame(), Reports{"I:"});
}

TEST_F(KeyboardHandlerTest, ACancelledOrUnfocusedKeyboardRepeatsEmptyInputAndCancelEveryFrame) {
    for (const bool lostFocus : {false, true}) {
        handler->Show("draft");
        // Lets the handler read "draft" first; that is why the frame after the cancel still
        // reports it as Input before the emptied text arrives with Cancelled.
        Frame();
        if (lostFocus) {
            handler->keyboard()->LoseFocus();
        } else {
            handler->keyboard()->Cancel();
        }
        EXPECT_EQ(Frame(), (Reports{"I:draft", "C:"})) << lostFocus;
        EXPECT_EQ(handler->keyboard()->text(), "");
        EXPECT_EQ(Frame(), (Reports{"I:", "C:"})) << lostFocus;
    }
}

// A tap elsewhere closes the keyboard keeping the text (the player's tap on a confirm button must
// find the name still typed); Escape backs out of it at once and keeps reporting the cancel.
TEST_F(KeyboardHandlerTest, ATapClosesTheKeyboardAsDoneAndEscapeCancelsIt) {
    struct Case {
        const char* name;
        void (*input)();
        TouchScreenKeyboard::Status status;
        Reports reports;
    };
    const Case cases[] = {{"tap",
                           [] { Engine::Input::QueueMouseButton(0, true); },
                           TouchScreenKeyboard::Status::Done,
                           {"I:x", "D:x"}},
                          {"escape",
                           [] { Engine::Input::QueueKey(Engine::KeyCode::Escape, true); },
                           TouchScreenKeyboard::Status::Canceled,
                           {"I:", "C:"}}};
    for (const Case& c : cases) {
        handler->Show("x");
        c.input();
        // The reports of the closing frame are dropped and the next frame's are compared. After
        // the tap, Done arrives there with the text; after Escape, the text has already been
        // emptied, so Input is blank and the cancel is repeated.
        Frame();
        EXPECT_FALSE(handler->keyboard()->active()) << c.name;
        EXPECT_EQ(handler->keyboard()->status(), c.status) << c.name;
        EXPECT_EQ(Frame(), c.reports) << c.name;
        // Releases both inputs whichever was pressed, and the frame below takes them in, so the
        // next case starts with nothing held.
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        Engine::Input::QueueMouseButton(0, false);
        Frame();
    }
}

TEST_F(KeyboardHandlerTest, WithoutSubscribersOrAKeyboardNothingHappens) {
    // With the subscriptions gone the list must stay empty; what matters is that frames, Hide
    // before the first Show, and Submit all run through, and that GetInput still has the text.
    subs.clear();
    EXPECT_EQ(Frame(), Reports{});
    handler->Hide();
    handler->Show("a");
    handler->keyboard()->Submit();
    EXPECT_EQ(Frame(), Reports{});
    EXPECT_EQ(handler->GetInput(), "a");
}

} // namespace

} // namespace KeyboardHandlerTest
