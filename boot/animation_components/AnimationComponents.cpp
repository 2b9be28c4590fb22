/*
 * Moves, turns or scales a transform frame by frame, from settings held by the component. The
 * bounce and the pulse compute each pose from a stored rest pose, so errors do not add up, while
 * the rotations accumulate their angle over time.
 */
#include "boot/animation_components/AnimationComponents.h"

#include "base/random/EngineRandom.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Quaternion.h"

#include <cmath>

namespace KorvaneModules::AnimationComponents {

namespace {

constexpr float TwoPi = 6.2831855f;

float RandomValue() {
    return Random::EngineRandom().GetNextFloat();
}

} // namespace

void BounceAnimation::Start() {
    if (inheritLocalPos) orgPos = transform()->localPosition();
    if (randomPhase) bouncesLeft += RandomValue();
}

void BounceAnimation::Update() {
    if (frequency <= 0.0f) return;
    const float dt = Engine::Time::deltaTime();
    if (delay > 0.0f) {
        // The frame that uses up the delay still ends here, and its remainder is not carried into
        // the bounce.
        delay -= dt;
        return;
    }
    if (bouncesLeft <= 0.0f && !endless) return;
    Engine::Transform* t = transform();
    const float phase = phasePerPos ? t->position().x + t->position().y : 0.0f;
    // Without a position phase and with a positive bias, whole bounces left give height 0 and
    // halves give 1, so 1.0 is at rest and 0.5 at the top.
    const float height = std::pow(0.5f - 0.5f * std::cos(phase + TwoPi * bouncesLeft), bias);
    t->SetLocalPosition(orgPos + t->localRotation() * (axis * height));
    bouncesLeft -= dt * frequency;
    if (bouncesLeft <= 0.0f && !endless) {
        t->SetLocalPosition(orgPos);
        bouncesLeft = 0.0f;
    }
}

void RotationAnimation::Update() {
    const float dt = Engine::Time::deltaTime();
    const Engine::Quaternion step =
        Engine::Quaternion::Euler({xDegreesPerSecond * dt, yDegreesPerSecond * dt, zDegreesPerSecond * dt});
    Engine::Transform* t = transform();
    if (localSpace)
        t->SetLocalRotation(t->localRotation() * step);
    else
        t->SetRotation(t->rotation() * step);
}

void ScalePulsator::OnEnable() {
    // Taken anew on each enable; OnDisable puts it back, so a pulsed scale does not become the
    // next base.
    originalScale = transform()->localScale();
    if (randomPhase) randomPhaseInSeconds = RandomValue() * TwoPi;
}

void ScalePulsator::Update() {
    float t;
    if (timeDomain == TimeDomain::TimeSinceLevelLoaded) {
        t = static_cast<float>(Engine::Scene::timeSinceLevelLoad());
    } else {
        t = elapsed;
        elapsed += Engine::Time::deltaTime();
    }
    // Completes speed cycles per second. With power 1, and time and phase at 0, it is 0.5, so an
    // influence of 0.2 scales by 1.1.
    const float pulse =
        std::pow(0.5f * std::sin((t + randomPhaseInSeconds) * speed * 3.14159274f * 2.0f) + 0.5f, power);
    transform()->SetLocalScale({(1.0f + scaleInfluence.x * pulse) * originalScale.x,
                                (1.0f + scaleInfluence.y * pulse) * originalScale.y,
                                (1.0f + scaleInfluence.z * pulse) * originalScale.z});
}

void ScalePulsator::OnDisable() {
    transform()->SetLocalScale(originalScale);
}

// Eight steps are 45 degrees each, so 100 shows as 90. A count of zero or less leaves the angle as
// it is.
float StepRotator::ShownAngle(float angle, std::int32_t stepCount) {
    if (stepCount <= 0) return angle;
    const float step = 360.0f / static_cast<float>(stepCount);
    return step * std::nearbyint(angle / step);
}

void StepRotator::Update() {
    // Summed unrounded, since rounding the stored value would swallow small steps and stall the
    // turn.
    zrotate += speed * Engine::Time::deltaTime();
    transform()->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, ShownAngle(zrotate, steps)}));
}

} // namespace KorvaneModules::AnimationComponents
