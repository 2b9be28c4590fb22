/*
 * Checks how queued input becomes per-frame state. The tests queue events, step the player, which
 * applies them and works out phases, down and up edges and hold times, and then read the result.
 * When a press and its release fall into one frame, the second of them is handed to the next
 * frame, so that both are seen. Input is reached through static calls, so tests that flip one of
 * its switches set it back at the end.
 */
#include "platform/engine/loop/Input.h"

#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace InputTest {

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Player;
using Engine::TouchPhase;
using Engine::Vector2;

// A hold is counted over frames until the last press lets go; handing the hold from a touch to
// a key keeps it unbroken, and a touch that ended this frame no longer holds.
TEST(InputTest, HoldsAreTimedOverFramesAndBreakWhenNothingIsHeld) {
    Player player;
    // Without this the touch would press the left mouse button too, and the hold would not come
    // from the touch and the key alone.
    Input::SetSimulateMouseWithTouches(false);
    EXPECT_FALSE(Input::anyPressHeld());
    Input::QueueTouchDown(3, {10, 20});
    player.Step(0.25);
    EXPECT_TRUE(Input::anyPressHeld());
    EXPECT_FLOAT_EQ(Input::anyPressHeldTime(), 0.25f) << "the first held frame counts";
    player.Step(0.25);
    Input::QueueKey(KeyCode::Space, true);
    player.Step(0.25);
    Input::QueueTouchUp(3, {10, 20});
    player.Step(0.25);
    EXPECT_EQ(Input::touchCount(), 1) << "the ended touch is still listed this frame";
    EXPECT_TRUE(Input::anyPressHeld()) << "the key holds on";
    // Four held frames of 0.25 s: two on the touch, one on touch and key together, one on the key
    // alone.
    EXPECT_FLOAT_EQ(Input::anyPressHeldTime(), 1.0f);
    Input::QueueKey(KeyCode::Space, false);
    player.Step(0.25);
    EXPECT_FALSE(Input::anyPressHeld());
    // The time falls to zero in the very frame of the release, not one frame later.
    EXPECT_FLOAT_EQ(Input::anyPressHeldTime(), 0.0f);
    Input::QueueTouchDown(1, {1, 1});
    player.Step(0.1);
    Input::QueueTouchUp(1, {1, 1});
    player.Step(0.1);
    EXPECT_FALSE(Input::anyPressHeld()) << "a touch that ended this frame does not hold";
    EXPECT_FLOAT_EQ(Input::anyPressHeldTime(), 0.0f);
    Input::SetSimulateMouseWithTouches(true);
}

TEST(InputTest, TouchGoesThroughItsPhasesOnePerFrame) {
    Player player;
    Input::QueueTouchDown(0, {10, 20});
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));

    // With no event queued, a finger that is still down turns from Began to Stationary.
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Moves within one frame merge into one: the delta runs from the last frame's (10, 20) to the
    // final (18, 24), which is (8, 4).
    Input::QueueTouchMove(0, {15, 20});
    Input::QueueTouchMove(0, {18, 24});
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));

    Input::QueueTouchUp(0, {18, 24});
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame, so that its last phase can be read, and is then
    // removed.
    player.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
    // With no touches left, even index 0 is out of range and throws.
    EXPECT_THROW(Input::GetTouch(0), System::IndexOutOfRangeException);
}

TEST(InputTest, TapWithinOneFrameIsNotLost) {
    Player player;
    // Queues the down and the up at once; the up waits a frame, so Began and Ended each get a
    // frame of their own.
    Input::QueueTap({5, 5});
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)); // the first finger drives the mouse
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    player.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputTest, SecondFingerAndCancel) {
    Player player;
    Input::QueueTouchDown(0, {1, 1});
    Input::QueueTouchDown(1, {2, 2});
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 2);
    // GetTouch takes a place in the list, not a finger id; here the two happen to be equal.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::QueueTouchCancel(1);
    Input::QueueTouchMove(7, {3, 3}); // an unknown finger is ignored
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    player.Step(0.016);
    // A cancelled touch leaves after one frame just as an ended one does, and finger 0 stays down.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(InputTest, KeyDownAndUpShowInExactlyOneFrameEach) {
    Player player;
    Input::QueueKey(KeyCode::Space, true);
    Input::QueueText("ab");
    player.Step(0.016);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::inputString(), "ab");
    player.Step(0.016);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // The typed text belongs to one frame only, unlike the key, which is still held.
    EXPECT_EQ(Input::inputString(), "");
    Input::QueueKey(KeyCode::Space, false);
    Input::QueueKey(KeyCode::Space, true); // press again in the same frame: next frame
    player.Step(0.016);
    // Only the release shows in this frame. If both events were applied at once, the key would
    // seem held throughout and the second press would be missed.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    player.Step(0.016);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST(InputTest, MouseButtonsAndPosition) {
    Player player;
    Input::QueueMousePosition({100, 200});
    Input::QueueMouseButton(1, true);
    Input::QueueMouseButton(9, true); // no such button
    player.Step(0.016);
    EXPECT_EQ(Input::mousePosition().x, 100.0f);
    EXPECT_EQ(Input::mousePosition().y, 200.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Mouse buttons can be read as key codes too.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Asking for a button that does not exist gives false rather than an exception.
    EXPECT_FALSE(Input::GetMouseButton(9));
    EXPECT_EQ(Input::touchCount(), 0);
}

// The desktop's left button drives touch 0: down, drag and up, one phase a frame, while the
// mouse keeps its own state and no second mouse press is made from the touch.
struct MouseAsTouch : testing::Test {
    // The player member is built before this body runs and destroyed after the destructor's body,
    // so the switch is set and cleared while a player exists.
    MouseAsTouch() { Input::SetMouseActsAsTouch(true); }
    ~MouseAsTouch() override { Input::SetMouseActsAsTouch(false); }
    Player player;
};

TEST_F(MouseAsTouch, LeftButtonPressDragAndReleaseAreTouchZero) {
    Input::QueueMousePosition({10, 20});
    player.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0); // hovering is no touch

    Input::QueueMouseButton(0, true);
    Input::QueueMousePosition({12, 21}); // moved in the same poll: the new touch is already there
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 21));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::QueueMousePosition({16, 24});
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (12, 21), where the touch began, to (16, 24).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 3));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::QueueMouseButton(1, true); // other buttons are no touch
    Input::QueueMouseButton(0, false);
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    player.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
    // After the release the mouse is hovering again, so moving it must not revive the touch.
    Input::QueueMousePosition({40, 40});
    player.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(MouseAsTouch, ClickWithinOnePollIsATapAndARealTouchZeroKeepsItsId) {
    Input::QueueMousePosition({5, 5});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Lets the ended touch leave the list, so that id 0 is free for the real finger below.
    player.Step(0.016);

    Input::QueueTouchDown(0, {50, 50});
    Input::QueueMouseButton(0, true); // the finger has touch 0: the mouse takes none
    Input::QueueMousePosition({7, 7});
    player.Step(0.016);
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 1);
    // Still the finger's own position: the mouse at (7, 7) neither moves this touch nor adds a
    // second one.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 50));
    EXPECT_FALSE(Input::mouseTouchHeld());
}

TEST_F(MouseAsTouch, SwitchingOffMidDragCancelsTheTouch) {
    Input::QueueMouseButton(0, true);
    player.Step(0.016);
    ASSERT_EQ(Input::touchCount(), 1);
    // The button is still down here. The touch ends as Canceled on the next step instead of
    // staying held, and the later release of the button brings no further touch.
    Input::SetMouseActsAsTouch(false);
    player.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::QueueMouseButton(0, false);
    player.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace

} // namespace InputTest
