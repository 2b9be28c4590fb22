#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/BoardEffect.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
class ParticleSystem;
} // namespace Engine

namespace BoardEngine {

class RocketHead;

// The object a trail follows: element `index` as a scene object (game object or transform).
Engine::Transform* FindFollowedObject(const EffectParameters& parameters, std::size_t index);

// The trail of a piece flying to the goal panel: it hangs under the flying object until that
// object arrives (or is stopped, or 5 s pass).
class PieceGoalTrailEffect : public BoardEffect {
public:
    static constexpr float MaxDuration = 5.0f;

    Engine::Ref<Engine::ParticleSystem> particles;

    void StopMovement() { hasFinishedMovement_ = true; }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
    // Runs before the particles start; the parameters are already checked.
    virtual void Prepare(const EffectParameters& /*parameters*/) {}
    virtual std::size_t RequiredParameters() const { return 2; }

private:
    Engine::Ref<Engine::Transform> followTarget_;
    float startTime_ = 0.0f;
    bool hasFinishedMovement_ = false;
    Engine::Vector3 finalPosition_;
};

// The same trail, with the material of the piece's colour (element 2).
class ColoredPieceGoalTrailEffect final : public PieceGoalTrailEffect {
public:
    struct ColorInfo {
        MatchColors matchColors = MatchColors::None;
        std::shared_ptr<Engine::Material> material;
    };
    std::vector<ColorInfo> colorMaterials;

protected:
    void Prepare(const EffectParameters& parameters) override;
    std::size_t RequiredParameters() const override { return 3; }
};

// A trail of several systems that watches the flying object without hanging under it.
class PieceGoalTrailEffects final : public BoardEffect {
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
    float depth = 0.0f;
    float maxDuration = 5.0f;
    float minTargetDistance = 0.1f;

    void StopMovement() { hasFinishedMovement_ = true; }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    Engine::Ref<Engine::Transform> followTarget_;
    float startTime_ = 0.0f;
    bool hasFinishedMovement_ = false;
    Engine::Vector3 finalPosition_;
};

// Emits by distance while it copies its target's position, until told to stop.
class SeekerTrailEffect final : public BoardEffect {
public:
    int rateOverDistance = 20;
    Engine::Ref<Engine::ParticleSystem> particles;

    // Stops following at the next step, and emitting `delay` seconds later.
    void StopMovement(float delay) {
        delayBeforeStopping_ = delay;
        hasFinishedMovement_ = true;
    }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    Engine::Ref<Engine::Transform> targetToFollow_;
    bool hasFinishedMovement_ = false;
    float delayBeforeStopping_ = 0.0f;
};

// The visual head of a rocket, placed each frame a little behind the logical head (element 0)
// after an optional start delay (element 1).
class FlyingRocketHeadEffect final : public BoardEffect {
public:
    float rockedLeadingDistance = 1.2f;
    Engine::Vector2 horizontalRocketPositionOffset;
    Engine::Ref<Engine::GameObject> headSprite;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystemsToWaitFor;
    std::vector<Engine::Ref<Engine::ParticleSystem>> allChildParticleSystems;
    float scaleAnimationDuration = 0.2f;
    Engine::AnimationCurve scaleCurveX = Engine::AnimationCurve::Constant(0, 1, 1);
    Engine::AnimationCurve scaleCurveY = Engine::AnimationCurve::Constant(0, 1, 1);

    bool ChildParticleSystemsArePlaying() const;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    float elapsedTime_ = 0.0f;
};

} // namespace BoardEngine
