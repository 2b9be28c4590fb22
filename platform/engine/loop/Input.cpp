/*
 * Turns a queue of raw input events into a steady picture of one frame. The Queue calls only
 * append events, and also derive mouse events from finger 0 or touch 0 from the left button,
 * depending on two switches. BeginFrame then clears the last frame's transitions, applies the
 * queue in order and puts back what must wait for a later frame. The getters read only the applied
 * state, so their answers hold still until the next BeginFrame. All of it lives in one InputState
 * per engine context.
 */
#include "platform/engine/loop/Input.h"

#include "platform/system/Context.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace Engine {
namespace {

// One shape serves every kind. The id is a finger, a mouse button or a key code; position holds
// the delta for Scroll; down matters only for MouseButton and Key.
struct Event {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MousePosition,
        MouseButton,
        Scroll,
        Key,
        Text
    };
    Event(Kind kind, int id, Vector2 position, bool down = false, std::string text = {})
        : kind(kind), id(id), position(position), down(down), text(std::move(text)) {}
    Kind kind;
    int id;
    Vector2 position;
    bool down;
    std::string text;
};

constexpr int kMouseButtons = 3;

// The Held members last from frame to frame, while the Down and Up members, the text and the
// scroll describe one frame and are emptied by BeginFrame.
struct InputState {
    std::vector<Event> queue;
    std::vector<Touch> touches;
    Vector2 mouse;
    Vector2 scroll;
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseUp{};
    std::set<int> keysHeld;
    std::set<int> keysDown;
    std::set<int> keysUp;
    std::string text;
    bool simulateMouse = true;
    bool mouseAsTouch = false;
    // As queued, ahead of what the frame shows: where the mouse is, whether it holds touch 0,
    // and which real fingers are down.
    Vector2 queuedMouse;
    bool mouseTouch = false;
    std::set<int> queuedFingers;
    float heldTime = 0.0f;
};

// The id is shared with a real first finger, which is why QueueMouseButton checks queuedFingers
// before claiming it.
constexpr int kMouseFinger = 0;

// In the engine's context: each test's context starts from the defaults.
InputState& InputData() {
    return System::Context::Get<InputState>();
}

// The pointer leads into the touches vector, so adding or erasing a touch can invalidate it. Null
// means the finger has no touch, not even one that ended this frame.
Touch* FindTouch(int fingerId) {
    for (auto& t : InputData().touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void Queue(Event event) {
    InputData().queue.push_back(std::move(event));
}

} // namespace

int Input::touchCount() {
    return static_cast<int>(InputData().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = InputData().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw System::IndexOutOfRangeException("Index out of bounds: no touch " + std::to_string(index));
    }
    return touches[static_cast<std::size_t>(index)];
}

std::vector<Touch> Input::touches() {
    return InputData().touches;
}
bool Input::simulateMouseWithTouches() {
    return InputData().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool value) {
    InputData().simulateMouse = value;
}
bool Input::mouseActsAsTouch() {
    return InputData().mouseAsTouch;
}
void Input::SetMouseActsAsTouch(bool value) {
    InputState& s = InputData();
    // Switching off in mid-press cancels the touch, as the later button release will no longer
    // send a TouchUp and the touch would stay down. Clearing mouseTouch also stops further mouse
    // moves from dragging it.
    if (!value && s.mouseTouch) {
        s.mouseTouch = false;
        Queue({Event::Kind::TouchCancel, kMouseFinger, {}});
    }
    s.mouseAsTouch = value;
}
bool Input::mouseTouchHeld() {
    return InputData().mouseTouch;
}

Vector3 Input::mousePosition() {
    return Vector3(InputData().mouse.x, InputData().mouse.y, 0.0f);
}
Vector2 Input::mouseScrollDelta() {
    return InputData().scroll;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && InputData().mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && InputData().mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && InputData().mouseUp[static_cast<std::size_t>(button)];
}

namespace {

// The mouse buttons read as keys too (Mouse0..Mouse2).
int MouseButtonOf(KeyCode key) {
    // Relies on the mouse key codes being consecutive from Mouse0: Mouse0 + 2 gives button 2,
    // while an offset of 3 or below 0 gives -1, an ordinary key.
    const int n = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return n >= 0 && n < kMouseButtons ? n : -1;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButton(b);
    return InputData().keysHeld.contains(static_cast<int>(key));
}
bool Input::GetKeyDown(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonDown(b);
    return InputData().keysDown.contains(static_cast<int>(key));
}
bool Input::GetKeyUp(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonUp(b);
    return InputData().keysUp.contains(static_cast<int>(key));
}
bool Input::anyKey() {
    const auto& s = InputData();
    return !s.keysHeld.empty() || std::ranges::any_of(s.mouseHeld, [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    const auto& s = InputData();
    return !s.keysDown.empty() || std::ranges::any_of(s.mouseDown, [](bool b) { return b; });
}
bool Input::anyPressDown() {
    if (anyKeyDown()) return true;
    const std::vector<Touch> all = touches();
    // Touches are checked on their own because fingers other than 0 never press the simulated
    // mouse button, and simulation may be off.
    return std::ranges::any_of(all, [](const Touch& t) { return t.phase == TouchPhase::Began; });
}
bool Input::anyPressHeld() {
    if (anyKey()) return true;
    return std::ranges::any_of(InputData().touches, [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
}
float Input::anyPressHeldTime() {
    return InputData().heldTime;
}
const std::string& Input::inputString() {
    return InputData().text;
}

void Input::QueueTouchDown(int fingerId, Vector2 position) {
    InputData().queuedFingers.insert(fingerId);
    Queue({Event::Kind::TouchDown, fingerId, position});
    // The position goes in ahead of the button, so the mouse is already under the finger in the
    // frame that shows the press.
    if (InputData().simulateMouse && fingerId == 0) {
        Queue({Event::Kind::MousePosition, 0, position});
        Queue({Event::Kind::MouseButton, 0, position, true});
    }
}
void Input::QueueTouchMove(int fingerId, Vector2 position) {
    Queue({Event::Kind::TouchMove, fingerId, position});
    if (InputData().simulateMouse && fingerId == 0) Queue({Event::Kind::MousePosition, 0, position});
}
void Input::QueueTouchUp(int fingerId, Vector2 position) {
    InputData().queuedFingers.erase(fingerId);
    Queue({Event::Kind::TouchUp, fingerId, position});
    if (InputData().simulateMouse && fingerId == 0) {
        Queue({Event::Kind::MousePosition, 0, position});
        Queue({Event::Kind::MouseButton, 0, position, false});
    }
}
void Input::QueueTouchCancel(int fingerId) {
    InputData().queuedFingers.erase(fingerId);
    Queue({Event::Kind::TouchCancel, fingerId, {}});
    // A cancel carries no position, so the simulated button is released without moving the mouse.
    if (InputData().simulateMouse && fingerId == 0) Queue({Event::Kind::MouseButton, 0, {}, false});
}
void Input::QueueMousePosition(Vector2 position) {
    InputState& s = InputData();
    Queue({Event::Kind::MousePosition, 0, position});
    // Kept at queue time because a press queued before the next BeginFrame needs this position,
    // while the applied mouse still shows the old one.
    s.queuedMouse = position;
    if (s.mouseTouch) Queue({Event::Kind::TouchMove, kMouseFinger, position});
}
// The button event is always queued; the left button may add a touch. After a move to (10, 20), a
// press also queues TouchDown for finger 0 at (10, 20). If a real finger 0 is down, the press
// stays a plain button press, and its release sends no TouchUp because mouseTouch was never set.
void Input::QueueMouseButton(int button, bool down) {
    InputState& s = InputData();
    Queue({Event::Kind::MouseButton, button, {}, down});
    if (button != 0 || !s.mouseAsTouch) return;
    if (down && !s.mouseTouch && !s.queuedFingers.contains(kMouseFinger)) {
        s.mouseTouch = true;
        Queue({Event::Kind::TouchDown, kMouseFinger, s.queuedMouse});
    } else if (!down && s.mouseTouch) {
        s.mouseTouch = false;
        Queue({Event::Kind::TouchUp, kMouseFinger, s.queuedMouse});
    }
}
void Input::QueueMouseScroll(Vector2 delta) {
    Queue({Event::Kind::Scroll, 0, delta});
}
void Input::QueueKey(KeyCode key, bool down) {
    Queue({Event::Kind::Key, static_cast<int>(key), {}, down});
}
void Input::QueueText(const std::string& text) {
    Queue({Event::Kind::Text, 0, {}, false, text});
}

// Both events are queued together; BeginFrame holds the release back, so the touch shows Began in
// one frame and Ended in the next.
void Input::QueueTap(Vector2 position, int fingerId) {
    QueueTouchDown(fingerId, position);
    QueueTouchUp(fingerId, position);
}

// Drops queued events, touches and held keys without reporting any release; only the two mouse and
// touch switches survive.
void Input::Reset() {
    const bool simulate = InputData().simulateMouse;
    const bool mouseAsTouch = InputData().mouseAsTouch;
    InputData() = InputState{};
    InputData().simulateMouse = simulate;
    InputData().mouseAsTouch = mouseAsTouch;
}

void Input::BeginFrame(float deltaTime) {
    InputState& s = InputData();
    // Finished touches go at the start of the following frame, so game code has one frame in which
    // to see Ended or Canceled.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        // Stationary is the starting point for each surviving touch; a move applied below turns it
        // into Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
        t.deltaTime = deltaTime;
    }
    s.mouseDown = {};
    s.mouseUp = {};
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    s.scroll = Vector2::zero;

    // What already changed this frame, and what waits for the next one (everything after a
    // deferred event of the same finger, button or key waits too, to keep their order).
    std::set<int> touchChanged, touchDeferred, mouseChanged, mouseDeferred, keyChanged, keyDeferred;
    std::vector<Event> next;
    // The queue is taken out and emptied first, so the loop walks a list that nothing else appends
    // to.
    auto events = std::move(s.queue);
    s.queue.clear();
    for (auto& e : events) {
        switch (e.kind) {
        case Event::Kind::TouchDown:
        case Event::Kind::TouchUp:
        case Event::Kind::TouchCancel:
        case Event::Kind::TouchMove: {
            // Once one event of a finger waits, its later ones must too, or a move could overtake
            // the press it belongs to.
            if (touchDeferred.contains(e.id)) {
                next.push_back(std::move(e));
                break;
            }
            Touch* touch = FindTouch(e.id);
            if (e.kind == Event::Kind::TouchMove) {
                if (touch == nullptr) break;
                // A lifted finger keeps its final position for the frame that shows it ended, so
                // the move waits.
                if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
                    touchDeferred.insert(e.id);
                    next.push_back(std::move(e));
                    break;
                }
                // Several moves in one frame add up: from x = 10 to 14 and then 19 the delta is 4
                // + 5 = 9, and the position is 19.
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                touch->rawPosition = e.position;
                // A touch that begins and moves in the same frame stays Began, so the start of the
                // press is not hidden.
                if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
                break;
            }
            // For down, up, down queued at once, the first frame shows Began, the second Ended,
            // and the third a new Began, after the ended touch has been removed.
            if (touchChanged.contains(e.id)) {
                touchDeferred.insert(e.id);
                next.push_back(std::move(e));
                break;
            }
            if (e.kind == Event::Kind::TouchDown) {
                if (touch != nullptr) break; // already down
                Touch t;
                t.fingerId = e.id;
                t.position = t.rawPosition = e.position;
                t.deltaTime = deltaTime;
                t.phase = TouchPhase::Began;
                s.touches.push_back(t);
            } else {
                // An up or cancel for an unknown finger is dropped and does not use up the
                // finger's one change for this frame.
                if (touch == nullptr) break;
                if (e.kind == Event::Kind::TouchUp) {
                    touch->deltaPosition += e.position - touch->position;
                    touch->position = touch->rawPosition = e.position;
                    touch->phase = TouchPhase::Ended;
                } else {
                    touch->phase = TouchPhase::Canceled;
                }
            }
            touchChanged.insert(e.id);
            break;
        }
        case Event::Kind::MousePosition:
            // Positions never wait, even behind a deferred button event; the last one queued wins.
            s.mouse = e.position;
            break;
        case Event::Kind::Scroll:
            s.scroll += e.position;
            break;
        case Event::Kind::MouseButton: {
            // Drops button numbers that would index outside the three-element arrays.
            if (e.id < 0 || e.id >= kMouseButtons) break;
            if (mouseDeferred.contains(e.id) || mouseChanged.contains(e.id)) {
                mouseDeferred.insert(e.id);
                next.push_back(std::move(e));
                break;
            }
            const auto b = static_cast<std::size_t>(e.id);
            // A repeat of the current state is no transition: a second down while held raises no
            // new Down and leaves room for a release in this same frame.
            if (s.mouseHeld[b] == e.down) break;
            s.mouseHeld[b] = e.down;
            (e.down ? s.mouseDown : s.mouseUp)[b] = true;
            mouseChanged.insert(e.id);
            break;
        }
        case Event::Kind::Key: {
            // The same one-change rule as for buttons, tracked per key, so different keys can
            // change in one frame.
            if (keyDeferred.contains(e.id) || keyChanged.contains(e.id)) {
                keyDeferred.insert(e.id);
                next.push_back(std::move(e));
                break;
            }
            if (s.keysHeld.contains(e.id) == e.down) break;
            if (e.down) {
                s.keysHeld.insert(e.id);
                s.keysDown.insert(e.id);
            } else {
                s.keysHeld.erase(e.id);
                s.keysUp.insert(e.id);
            }
            keyChanged.insert(e.id);
            break;
        }
        case Event::Kind::Text:
            // Pieces of text are joined in queue order and never deferred.
            s.text += e.text;
            break;
        }
    }
    // Anything queued while this ran (nothing today) stays after the deferred events.
    for (auto& e : s.queue)
        next.push_back(std::move(e));
    // Deferred events go to the front, ahead of whatever is queued before the next frame, which
    // keeps the order per finger, button and key.
    s.queue = std::move(next);
    // Runs after the events so that it judges this frame's state. Three held frames of 0.02 s give
    // 0.06, and the first frame with nothing held gives 0. Passing from one finger or key to
    // another without an empty frame keeps the count going.
    s.heldTime = anyPressHeld() ? s.heldTime + deltaTime : 0.0f;
}

} // namespace Engine
