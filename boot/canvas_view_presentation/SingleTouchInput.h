#pragma once

#include "platform/engine/ui/InputModule.h"

namespace ScreenManagement {

// Lets the UI see one finger at most: the one that touched down while no finger was tracked.
// Further fingers stay invisible until it lifts, and a finger already down then is not adopted;
// only a new touch-down is.
class SingleTouchInput final : public Engine::UI::BaseInput {
public:
    static constexpr int NoFinger = -1;

    SingleTouchInput() = default;
    SingleTouchInput(const SingleTouchInput&) = default;

    int touchCount() override;
    Engine::Touch GetTouch(int index) override;
    bool TryGetActiveTouchIndex(int& index);
    int ActiveFingerId() const { return activeFingerId_; }

private:
    int activeFingerId_ = NoFinger;
};

} // namespace ScreenManagement
