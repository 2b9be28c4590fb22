#pragma once

#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The input state of the current frame. Positions are in pixels from the bottom-left corner of
// the screen. Backends and tests feed raw events with the Queue calls; the Player applies them at
// the start of the next frame, one transition per finger, button or key per frame, so a press
// and release that arrive together still show as Down in one frame and Up in the next.
class Input {
public:
    static int touchCount();
    // Throws IndexOutOfRangeException outside [0, touchCount).
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled() { return true; }
    // Touches also move the mouse and press button 0 (the first finger only).
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);
    // The left mouse button also acts as touch 0, moving with the mouse while held (on in a
    // window, where there is no touch screen; off headless). A real touch 0 already down keeps
    // the id to itself.
    static bool mouseActsAsTouch();
    static void SetMouseActsAsTouch(bool value);
    // The mouse holds touch 0 in what has been queued so far.
    static bool mouseTouchHeld();

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // Buttons 0 (left), 1 (right), 2 (middle); other numbers read as not pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // A key, a mouse button or a touch went down this frame: what closes a popup on any press.
    static bool anyPressDown();
    // A key, a mouse button or a touch is held this frame (a touch that ended this frame is not).
    static bool anyPressHeld();
    // How long presses have been held without a break, up to and including this frame (the sum
    // of the frames' times since the first held frame); 0 in a frame where none is held.
    static float anyPressHeldTime();
    // The text typed this frame.
    static const std::string& inputString();

    // The feed, applied at the start of the next frame.
    static void QueueTouchDown(int fingerId, Vector2 position);
    static void QueueTouchMove(int fingerId, Vector2 position);
    static void QueueTouchUp(int fingerId, Vector2 position);
    static void QueueTouchCancel(int fingerId);
    static void QueueMousePosition(Vector2 position);
    static void QueueMouseButton(int button, bool down);
    static void QueueMouseScroll(Vector2 delta);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(const std::string& text);
    // A tap: down now, up the frame after.
    static void QueueTap(Vector2 position, int fingerId = 0);

    static void Reset();

private:
    friend class Player;
    static void BeginFrame(float deltaTime);
};

} // namespace Engine
