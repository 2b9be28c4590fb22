#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Gradient.h"

namespace Code::UI {

class IGradientMappedImage;

// A gradient-mapped image that shows a toggle's state as a blend between an off look (0) and an
// on look (1), set at once or moved along a prepared transition.
class ToggleGradientImage final : public Engine::ScriptBehaviour {
public:
    ToggleGradientImage() = default;

    // Template settings. `image` is a component implementing IGradientMappedImage; when empty,
    // the one on this object is taken at first use.
    Engine::Gradient onGradient;
    Engine::Gradient offGradient;
    Engine::Ref<Engine::Component> image;

    // Cancels a prepared transition.
    void SetState(bool isOn);
    void BeginTransition(bool isOn);
    // Only while a transition is prepared; progress is clamped to [0, 1].
    void SetTransitionProgress(float progress);

    float CurrentBlend() const { return currentBlend_; }
    bool IsTransitionReady() const { return isTransitionReady_; }

private:
    void Apply();
    IGradientMappedImage* Image();

    float currentBlend_ = 0.0f;
    float startBlend_ = 0.0f;
    float targetBlend_ = 0.0f;
    bool isTransitionReady_ = false;
};

} // namespace Code::UI
