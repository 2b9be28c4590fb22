/*
 * Advances a phase by elapsed time on each update while playing and hands the wrapped value to an
 * image. Disabling puts the image's phase back to 0 but keeps the stored one, so enabling resumes
 * from there.
 */
#include "ui/luma_gradients/LumaGradientPhaseAnimator.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "ui/luma_gradients/LumaImage.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::KorvaneUI {

LumaImage* LumaGradientPhaseAnimator::TargetImage() {
    if (!targetImage && gameObject() != nullptr) targetImage = gameObject()->GetComponent<LumaImage>();
    return targetImage.get();
}

void LumaGradientPhaseAnimator::SetPhase(float value) {
    // Subtracting the floor wraps both ways, so a negative cyclesPerSecond cycles too: 1.25
    // becomes 0.25 and -0.25 becomes 0.75.
    phase = std::clamp(value - std::floor(value), 0.0f, 1.0f);
    if (LumaImage* image = TargetImage()) image->SetGradientPhase(phase);
}

void LumaGradientPhaseAnimator::OnEnable() {
    isPlaying_ = playOnEnable;
    SetPhase(phase);
}

void LumaGradientPhaseAnimator::OnDisable() {
    if (LumaImage* image = TargetImage()) image->SetGradientPhase(0.0f);
}

void LumaGradientPhaseAnimator::Update() {
    if (!isPlaying_) return;
    const float d =
        cyclesPerSecond * (useUnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime());
    if (d != 0.0f) SetPhase(phase + d);
}

} // namespace KorvaneModules::KorvaneUI
