/*
 * Turns side button clicks into the ButtonPressed signal and plays the bounce; without a button or
 * an animator, the matching step does nothing.
 */
#include "liveops/template_features/TemplateFeatureClientKit.h"

#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "platform/engine/ui/Selectable.h"

namespace Client::TemplateFeatures {

void BouncingSideButton::Initialize() {
    if (button) click_ = button->onClick().AddListener([this] { buttonPressed_.Raise(); });
}

Fibers::Routine BouncingSideButton::AnimateBounce() {
    if (bounceAnimator) co_yield bounceAnimator->Animate();
}

} // namespace Client::TemplateFeatures
