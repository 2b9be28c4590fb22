#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

namespace Code::UI {

class ToggleButtonVisuals;

// An on/off switch that flips on each press and reports the press; listeners read the new state
// from their own model. Its look is delegated to its visuals.
class ToggleButton final : public Engine::ScriptBehaviour {
public:
    ToggleButton() = default;

    // Template settings. A press of `button` calls ToggleClicked.
    Engine::Ref<ToggleButtonVisuals> visuals;
    Engine::Ref<Engine::UI::Button> button;

    // Shows the state; raises nothing.
    void Initialize(bool isOn);
    // Flips, shows the new state, then raises Clicked.
    void ToggleClicked();

    bool IsOn() const { return isOn_; }
    Engine::Signal<>& Clicked() { return clicked_; }

protected:
    void Awake() override;

private:
    void Show();

    bool isOn_ = false;
    Engine::Signal<> clicked_;
    Engine::Subscription click_;
};

} // namespace Code::UI
