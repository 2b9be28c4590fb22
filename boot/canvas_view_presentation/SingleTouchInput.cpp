/*
 * Narrows the engine's touches to one tracked finger, followed by finger id because its index can
 * shift as others lift. Both overrides go through TryGetActiveTouchIndex, so either may adopt or
 * drop the finger.
 */
#include "boot/canvas_view_presentation/SingleTouchInput.h"

namespace ScreenManagement {

bool SingleTouchInput::TryGetActiveTouchIndex(int& index) {
    const int count = Engine::Input::touchCount();
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            if (Engine::Input::GetTouch(i).fingerId == activeFingerId_) {
                index = i;
                return true;
            }
        }
        for (int i = 0; i < count; ++i) {
            const Engine::Touch touch = Engine::Input::GetTouch(i);
            if (touch.phase == Engine::TouchPhase::Began) {
                activeFingerId_ = touch.fingerId;
                index = i;
                return true;
            }
        }
    }
    activeFingerId_ = NoFinger;
    index = -1;
    return false;
}

int SingleTouchInput::touchCount() {
    int index = -1;
    return TryGetActiveTouchIndex(index) ? 1 : 0;
}

// With fingers 4 and 7 down and 7 tracked, GetTouch(0) returns the engine's touch 1.
Engine::Touch SingleTouchInput::GetTouch(int index) {
    int active = -1;
    return TryGetActiveTouchIndex(active) ? Engine::Input::GetTouch(active) : Engine::Input::GetTouch(index);
}

} // namespace ScreenManagement
