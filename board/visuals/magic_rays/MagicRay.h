#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

namespace BoardEngine {

// One straight ray drawn as a strip of quads between two points of its own object's space, with a
// width profile along its length and a grow animation. It rebuilds its mesh every frame it shows,
// which it does from the start until `Animate` sets it back to nothing.
class MagicRay final : public Engine::ScriptBehaviour {
public:
    MagicRay() = default;
    MagicRay(const MagicRay& other) = default;

    Engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    float maxWidth = 1.5f;
    // The wanted length of one quad; never below 0.01.
    float quadDist = 0.5f;
    // The head's place between start and end over the animation's normalised time.
    Engine::AnimationCurve DistanceAnimation = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The visible share of the way behind the head over the animation's normalised time.
    Engine::AnimationCurve LengthAnimation = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Half-width share from the tail (0) to the head (1).
    Engine::AnimationCurve RayWidthOverLength = Engine::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.0f);
    Engine::Vector2 startPos{0.0f, 0.0f};
    float currentLengthNormalised = 1.0f;
    float currentDistanceNormalised = 1.0f;

    Engine::Vector2 EndPos() const { return endPos_; }
    void SetEndPos(Engine::Vector2 endPos) { endPos_ = endPos; }
    float AnimationDuration() const { return animationDuration_; }
    void SetAnimationDuration(float seconds) { animationDuration_ = seconds; }

    // Hides the ray, waits `delay` seconds of game time, then grows it over the animation's length.
    Fibers::Routine Animate(float delay);
    // Empties the mesh shown.
    void Clear();
    // Rebuilds the mesh for the ray's current state; the frame's work, callable on its own.
    void Rebuild();

    void LateUpdate() override { Rebuild(); }

private:
    Engine::Vector2 endPos_{10.0f, 10.0f};
    float animationDuration_ = 0.4f;
};

} // namespace BoardEngine
