#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/ui/Forward.h"

#include <string>

namespace Code::UI {

// A button that can be greyed out: its look is the gradient of a gradient-mapped image, and while
// disabled its presses are swallowed. It starts enabled whenever it awakens.
class GrayableButton : public Engine::ScriptBehaviour {
public:
    GrayableButton() = default;

    // Template settings. `image` is a component implementing IGradientMappedImage.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::Component> image;
    Engine::Ref<Engine::UI::Text> text;
    Engine::Gradient enabledGradient;
    Engine::Gradient disabledGradient;

    void EnableButton();
    void DisableButton();
    void SetLabel(std::string label);
    std::string GetLabel() const;

    // The flag alone: the look stays as it is.
    bool IsButtonEnabled() const { return isButtonEnabled_; }
    void SetIsButtonEnabled(bool enabled) { isButtonEnabled_ = enabled; }

    Engine::Signal<>& ButtonPressed() { return buttonPressed_; }

protected:
    void Awake() override;

private:
    void OnClick();
    void ShowGradient(const Engine::Gradient& gradient);

    bool isButtonEnabled_ = false;
    Engine::Signal<> buttonPressed_;
    Engine::Subscription click_;
};

} // namespace Code::UI
