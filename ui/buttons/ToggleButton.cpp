/*
 * Keeps an on/off state that a press flips and passes to the visuals before Clicked is raised, so
 * listeners calling IsOn already get the new value.
 */
#include "ui/buttons/ToggleButton.h"

#include "platform/engine/ui/Selectable.h"
#include "ui/buttons/ToggleButtonVisuals.h"

namespace Code::UI {

void ToggleButton::Awake() {
    if (Engine::UI::Button* pressed = button.get())
        click_ = pressed->onClick().AddListener([this] { ToggleClicked(); });
}

void ToggleButton::Initialize(bool isOn) {
    isOn_ = isOn;
    Show();
}

void ToggleButton::ToggleClicked() {
    isOn_ = !isOn_;
    Show();
    clicked_.Raise();
}

void ToggleButton::Show() {
    if (ToggleButtonVisuals* look = visuals.get()) look->SetState(isOn_);
}

} // namespace Code::UI
