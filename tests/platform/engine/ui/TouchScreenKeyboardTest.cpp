/*
 * Checks an on-screen keyboard that holds its own text and a status, first by calling it directly
 * and then through queued window input. Typed characters, backspaces and line feeds all go through
 * the same Type call, and closing by any route freezes the text. The last test needs the player,
 * because queued input reaches the keyboard only when a frame is stepped.
 */
#include "platform/engine/ui/TouchScreenKeyboard.h"

#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace TouchScreenKeyboardTest {

namespace {

using Engine::UI::TouchScreenKeyboard;
using Status = TouchScreenKeyboard::Status;

class TouchScreenKeyboardTest : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each one gets its own player.
    Engine::Player player;
};

TEST_F(TouchScreenKeyboardTest, TheStatusesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(Status::Visible), 0);
    EXPECT_EQ(static_cast<int>(Status::Done), 1);
    EXPECT_EQ(static_cast<int>(Status::Canceled), 2);
    EXPECT_EQ(static_cast<int>(Status::LostFocus), 3);
}

TEST_F(TouchScreenKeyboardTest, TypingHonoursTheLimitAndBackspaceAndAReturnSubmits) {
    auto keyboard = TouchScreenKeyboard::Open("h\xC3\xA9");
    keyboard->SetCharacterLimit(4);
    // "hé" is two characters in three bytes, so a limit of 4 leaves room for "ll" and drops the
    // "o".
    keyboard->Type("llo");
    EXPECT_EQ(keyboard->text(), "h\xC3\xA9ll") << "cut at four characters, not bytes";
    keyboard->Type("\b\b");
    EXPECT_EQ(keyboard->text(), "h\xC3\xA9");
    // One backspace removes both bytes of "é", never leaving half a character.
    keyboard->Type("\b");
    EXPECT_EQ(keyboard->text(), "h");
    // The line feed submits at once: "i" before it is kept, the rest is discarded.
    keyboard->Type("i\nignored");
    EXPECT_EQ(keyboard->status(), Status::Done);
    EXPECT_FALSE(keyboard->active());
    EXPECT_EQ(keyboard->text(), "hi");
}

TEST_F(TouchScreenKeyboardTest, AMultiLineKeyboardKeepsLineFeeds) {
    auto keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboard::KeyboardType::Default, true, true);
    keyboard->Type("a\nb");
    EXPECT_EQ(keyboard->text(), "a\nb");
    EXPECT_EQ(keyboard->status(), Status::Visible);
}

TEST_F(TouchScreenKeyboardTest, EachWayOfClosingReportsItsStatus) {
    struct Case {
        const char* name;
        void (*close)(TouchScreenKeyboard&);
        Status status;
    };
    const Case cases[] = {
        {"submit", [](TouchScreenKeyboard& k) { k.Submit(); }, Status::Done},
        {"cancel", [](TouchScreenKeyboard& k) { k.Cancel(); }, Status::Canceled},
        {"focus", [](TouchScreenKeyboard& k) { k.LoseFocus(); }, Status::LostFocus},
        {"closed by code", [](TouchScreenKeyboard& k) { k.SetActive(false); }, Status::Done},
    };
    for (const Case& c : cases) {
        // Each case opens a new keyboard, since closing is what the case tests.
        auto keyboard = TouchScreenKeyboard::Open("x");
        c.close(*keyboard);
        EXPECT_EQ(keyboard->status(), c.status) << c.name;
        EXPECT_FALSE(keyboard->active()) << c.name;
        keyboard->Type("y");
        EXPECT_EQ(keyboard->text(), "x") << c.name << ": a closed keyboard takes no typing";
    }
}

TEST_F(TouchScreenKeyboardTest, OpeningAnotherReplacesTheOpenOne) {
    auto first = TouchScreenKeyboard::Open("a");
    auto second = TouchScreenKeyboard::Open("b");
    EXPECT_EQ(TouchScreenKeyboard::current(), second);
    // Opening the second one closed the first, though the test still holds it.
    EXPECT_FALSE(first->active());
}

TEST_F(TouchScreenKeyboardTest, TheWindowsTypedTextAndReturnReachTheOpenKeyboard) {
    auto keyboard = TouchScreenKeyboard::Open("");
    Engine::Input::QueueText("ok");
    player.Step(0.016);
    EXPECT_EQ(keyboard->text(), "ok");
    Engine::Input::QueueKey(Engine::KeyCode::Backspace, true);
    // Each input gets its own step so the text can be checked in between.
    player.Step(0.016);
    EXPECT_EQ(keyboard->text(), "o");
    Engine::Input::QueueKey(Engine::KeyCode::Return, true);
    player.Step(0.016);
    EXPECT_EQ(keyboard->status(), Status::Done);
}

} // namespace

} // namespace TouchScreenKeyboardTest
