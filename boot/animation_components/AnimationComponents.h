#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>

namespace KorvaneModules::AnimationComponents {

// A bounce along an axis of the object's own rotated frame.
class BounceAnimation final : public Engine::ScriptBehaviour {
public:
    BounceAnimation() = default;
    BounceAnimation(const BounceAnimation&) = default;

    bool phasePerPos = false;
    bool randomPhase = false;
    bool inheritLocalPos = true;
    float delay = 0.0f;
    float bouncesLeft = 2.0f;
    bool endless = true;
    Engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    float frequency = 1.0f;
    float bias = 1.0f;
    Engine::Vector3 orgPos{0.0f, 0.0f, 0.0f};

protected:
    void Start() override;
    void Update() override;
};

// A constant spin, multiplied onto the current rotation from the right.
class RotationAnimation final : public Engine::ScriptBehaviour {
public:
    RotationAnimation() = default;
    RotationAnimation(const RotationAnimation&) = default;

    float xDegreesPerSecond = 0.0f;
    float yDegreesPerSecond = 0.0f;
    float zDegreesPerSecond = 30.0f;
    bool localSpace = false;

protected:
    void Update() override;
};

enum class TimeDomain { TimeSinceEnabled = 0, TimeSinceLevelLoaded = 1 };

// A pulsing scale around the local scale the object had when the component was enabled.
class ScalePulsator final : public Engine::ScriptBehaviour {
public:
    ScalePulsator() = default;
    ScalePulsator(const ScalePulsator&) = default;

    TimeDomain timeDomain = TimeDomain::TimeSinceEnabled;
    float power = 1.0f;
    bool randomPhase = false;
    float speed = 1.0f;
    Engine::Vector3 scaleInfluence{0.2f, 0.2f, 0.0f};
    float elapsed = 0.0f;
    float randomPhaseInSeconds = 0.0f;
    Engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

// A rotation about z that jumps in equal steps; the continuous angle is kept so the steps stay
// evenly timed.
class StepRotator final : public Engine::ScriptBehaviour {
public:
    StepRotator() = default;
    StepRotator(const StepRotator&) = default;

    float speed = 180.0f;
    std::int32_t steps = 12;
    float zrotate = 0.0f;

    // The angle shown for a continuous angle: the nearest step, halves to the even step.
    static float ShownAngle(float zrotate, std::int32_t steps);

protected:
    void Update() override;
};

} // namespace KorvaneModules::AnimationComponents
