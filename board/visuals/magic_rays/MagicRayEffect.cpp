/*
 * Flies a trail and its tip along a curve to a target, then plays a burst where it lands.
 * AnimationLogic unpacks the untyped effect parameters and passes them to Animate, which runs the
 * stages in order: hide, wait, dress in the match colour, fly, burst, wait. The parts are held by
 * references that are tested at each stage, so an effect built without one of them skips that
 * step.
 */
#include "board/visuals/magic_rays/MagicRayEffect.h"

#include "board/visuals/quads/TextureQuad.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"

#include <cmath>
#include <numbers>

namespace BoardEngine {

// The first entry of a colour wins; null means the colour has no look of its own.
const MagicRayEffect::ColorTrail* MagicRayEffect::FindColorTrail(MatchColors color) const {
    for (const ColorTrail& entry : colorTrails)
        if (entry.Color == color) return &entry;
    return nullptr;
}

const MagicRayEffect::ColoredParticles* MagicRayEffect::FindColoredParticles(MatchColors color) const {
    for (const ColoredParticles& entry : coloredParticles)
        if (entry.Color == color) return &entry;
    return nullptr;
}

// A cubic Bezier on one axis. The two tangents are control points, not directions. It gives a at
// mu 0 and b at mu 1; with a 0, b 10 and control points 0 and 4, mu 0.5 gives 1.5 + 1.25 = 2.75.
float MagicRayEffect::Inter(float mu, float a, float b, float tangent0, float tangent1) {
    const float m = 1.0f - mu;
    return m * m * m * a + 3.0f * m * m * mu * tangent0 + 3.0f * m * mu * mu * tangent1 + mu * mu * mu * b;
}

Fibers::Routine MagicRayEffect::AnimationLogic(const EffectParameters& parameters) {
    if (parameters.empty()) co_return;
    // The pointer form of any_cast gives null for another type instead of throwing, and the effect
    // then ends without showing anything.
    const auto* given = std::any_cast<Parameters>(&parameters[0]);
    if (given == nullptr) co_return;
    co_yield Animate(*given);
}

// Taken by value, so the coroutine keeps its own copy across its waits.
Fibers::Routine MagicRayEffect::Animate(Parameters parameters) {
    // Put away before the delay, so an instance played again does not show its earlier burst or
    // trail while waiting.
    if (Engine::ParticleSystem* hit = rayHitEffect.get()) {
        hit->Stop();
        hit->gameObject()->SetActive(false);
    }
    if (trailPivot) trailPivot->gameObject()->SetActive(false);
    co_yield Fibers::FiberHelper::Wait(parameters.delay);

    // A colour without an entry keeps the material and texture already set.
    if (const ColorTrail* look = FindColorTrail(parameters.color)) {
        if (Engine::ParticleSystem* particles = trail.get())
            if (auto* renderer = particles->gameObject()->GetComponent<Engine::ParticleSystemRenderer>())
                renderer->SetSharedMaterial(look->Trail);
        if (TextureQuad* quad = tip.get()) quad->SetTexture(look->Tip);
    }
    if (trailPivot) trailPivot->gameObject()->SetActive(true);
    if (Engine::ParticleSystem* particles = trail.get()) particles->Play();
    // Depth is read once and held for the whole flight; the curve moves x and y only.
    const float zPos = trailPivot ? trailPivot->position().z : transform()->position().z;
    Engine::Vector3 p0;
    // The start is read after the delay and then stays fixed, even if its source moves during the
    // flight.
    if (parameters.transform != nullptr) p0 = parameters.transform->localPosition();
    if (parameters.offset != nullptr) p0 = p0 + parameters.offset->localPosition();
    Engine::Ref<Engine::Transform> target = parameters.target;
    Engine::Vector2 p3{parameters.endPos.x, parameters.endPos.y};
    // Reads p3 by reference, so moving the target reshapes the rest of the path and its end
    // control point.
    const auto at = [&](float mu) {
        return Engine::Vector2{Inter(mu, p0.x, p3.x, p0.x + startTangent.x, p3.x + endTangent.x),
                               Inter(mu, p0.y, p3.y, p0.y + startTangent.y, p3.y + endTangent.y)};
    };
    co_yield FiberAnimation::Animate(parameters.moveDuration, [&](float t) {
        // A target gone keeps the last place taken from it.
        if (Engine::Transform* followed = target.get())
            p3 = {followed->localPosition().x, followed->localPosition().y};
        const float mu = movementCurve.Evaluate(t);
        const Engine::Vector2 here = at(mu);
        transform()->SetLocalPosition({here.x, here.y, zPos});
        // The heading comes from a point slightly further on. At mu 1 this asks for 1.01, which
        // Inter extends past the end without clamping, so the trail still has a direction on
        // arrival. Equal steps in x and y give 45 degrees.
        const Engine::Vector2 ahead = at(mu + 0.01f);
        if (trailPivot)
            trailPivot->SetLocalRotation(Engine::Quaternion::Euler(
                {0.0f, 0.0f,
                 std::atan2(ahead.y - here.y, ahead.x - here.x) * 180.0f / std::numbers::pi_v<float>}));
        if (TextureQuad* quad = tip.get()) quad->SetAlpha(alphaCurve.Evaluate(t));
    });

    // Looked up again, because the object may have gone during the flight.
    if (Engine::ParticleSystem* hit = rayHitEffect.get()) {
        if (const ColoredParticles* burst = FindColoredParticles(parameters.color))
            if (auto* renderer = hit->gameObject()->GetComponent<Engine::ParticleSystemRenderer>())
                renderer->SetSharedMaterial(burst->Material);
        // The object was deactivated at the start, so it is switched on before it plays.
        hit->gameObject()->SetActive(true);
        hit->Play();
    }
    // Keeps the routine alive while the burst shows; whoever waits for the effect waits for this
    // too.
    co_yield Fibers::FiberHelper::Wait(parameters.hitDuration);
    if (Engine::ParticleSystem* hit = rayHitEffect.get()) hit->Stop();
}

} // namespace BoardEngine
