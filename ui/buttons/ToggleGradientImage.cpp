/*
 * Holds a blend between the off and on gradients and pushes it to the mapped image whenever it
 * changes. SetState jumps to an end, while BeginTransition fixes the two ends that later
 * SetTransitionProgress calls move between.
 */
#include "ui/buttons/ToggleGradientImage.h"

#include "platform/engine/core/GameObject.h"
#include "ui/buttons/IGradientMappedImage.h"

#include <algorithm>

namespace Code::UI {

void ToggleGradientImage::SetState(bool isOn) {
    isTransitionReady_ = false;
    currentBlend_ = isOn ? 1.0f : 0.0f;
    Apply();
}

void ToggleGradientImage::BeginTransition(bool isOn) {
    // Starting from the current blend keeps a reversal smooth: from 0.6 towards 0, progress 0.5
    // gives 0.3.
    startBlend_ = currentBlend_;
    targetBlend_ = isOn ? 1.0f : 0.0f;
    isTransitionReady_ = true;
}

void ToggleGradientImage::SetTransitionProgress(float progress) {
    if (!isTransitionReady_) return;
    currentBlend_ = startBlend_ + std::clamp(progress, 0.0f, 1.0f) * (targetBlend_ - startBlend_);
    Apply();
}

void ToggleGradientImage::Apply() {
    if (IGradientMappedImage* look = Image()) look->SetGradientBlend(offGradient, onGradient, currentBlend_);
}

IGradientMappedImage* ToggleGradientImage::Image() {
    // The search result is stored in `image`, so later calls skip the search once one is found.
    if (!image && gameObject() != nullptr) {
        for (Engine::Component* component : gameObject()->GetComponents<Engine::Component>()) {
            if (dynamic_cast<IGradientMappedImage*>(component) != nullptr) {
                image = component;
                break;
            }
        }
    }
    return AsGradientMappedImage(image);
}

} // namespace Code::UI
