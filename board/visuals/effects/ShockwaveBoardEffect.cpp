/*
 * Plays one shockwave: a transform grows along a curve while a shader strength runs along a second
 * one. A process-wide count, shared by all instances, sets the depth of each wave and decides
 * whether a new run may draw. AnimationLogic takes the run into the count first, then tests the
 * limit, and gives its place back at the end.
 */
#include "board/visuals/effects/ShockwaveBoardEffect.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Shader.h"

namespace BoardEngine {

int ShockwaveBoardEffect::ShaderStrengthPropertyID() {
    static const int id = Engine::Shader::PropertyToID(SHADER_STRENGTH_PROPERTY_NAME);
    return id;
}

void ShockwaveBoardEffect::OnAnimationStart() {
    ShockwaveBoardEffectCounter::AddPlaying();
    counted_ = true;
    UpdateZPosition();
    if (scaleTransform) scaleTransform->gameObject()->SetActive(false);
}

void ShockwaveBoardEffect::UpdateZPosition() {
    if (!scaleTransform) return;
    Engine::Vector3 position = scaleTransform->position();
    // The count already includes this run, so with zLayer -1 a lone wave sits at z -0.99 and a
    // second one started beside it at -0.98.
    position.z = zLayer + static_cast<float>(ShockwaveBoardEffectCounter::Counter()) * Z_OFFSET;
    scaleTransform->SetPosition(position);
}

bool ShockwaveBoardEffect::CanPlayAnimation() {
    return ShockwaveBoardEffectCounter::Counter() < MAX_CONCURRENT_EFFECTS;
}

void ShockwaveBoardEffect::LerpShockwaveFunction(float value) {
    materialPropertyBlock_.SetFloat(SHADER_STRENGTH_PROPERTY_NAME, value);
    if (shockwaveRenderer) shockwaveRenderer->SetPropertyBlock(materialPropertyBlock_);
}

void ShockwaveBoardEffect::OnAnimationEnd() {
    // Reached both at the normal end of a run and from the exit handler; the flag lets only the
    // first call lower the shared count.
    if (!counted_) return;
    counted_ = false;
    ShockwaveBoardEffectCounter::RemovePlaying();
}

Fibers::Routine ShockwaveBoardEffect::AnimateShockwave() {
    if (scaleTransform) scaleTransform->gameObject()->SetActive(true);
    materialPropertyBlock_ = Engine::MaterialPropertyBlock();
    LerpShockwaveFunction(0.001f);
    co_yield Fibers::FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(scaleTransform, Engine::Vector3::zero, Engine::Vector3::one,
                                       scaleCurve, 0.0f),
        FiberAnimation::Animate(
            0.0f, strengthCurve, [this](float value) { LerpShockwaveFunction(value); }, false));
    if (scaleTransform) scaleTransform->gameObject()->SetActive(false);
}

Fibers::Routine ShockwaveBoardEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    // Counted out however the run ends, so runs cut short cannot use up the allowance for good.
    co_yield Fibers::Fiber::OnExit{[this] { OnAnimationEnd(); }};
    OnAnimationStart();
    // Tested after this run was counted: it draws while the count is 1 to 3, and a run that raises
    // it to 4 skips to the end.
    if (CanPlayAnimation()) {
        co_yield Fibers::FiberHelper::Wait(animationDelay);
        co_yield AnimateShockwave();
    }
    OnAnimationEnd();
}

} // namespace BoardEngine
