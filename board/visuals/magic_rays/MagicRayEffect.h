#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/BoardEffect.h"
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
class Texture2D;
} // namespace Engine

namespace BoardEngine {

class TextureQuad;

// One magic ray drawn as a pooled effect: a glowing tip with its trail flies along a curve from
// the magic to its target, then a burst in the ray's colour plays there.
class MagicRayEffect final : public BoardEffect {
public:
    struct ColorTrail {
        MatchColors Color = MatchColors::None;
        std::shared_ptr<Engine::Texture2D> Tip;
        std::shared_ptr<Engine::Material> Trail;
    };
    struct ColoredParticles {
        MatchColors Color = MatchColors::None;
        std::shared_ptr<Engine::Material> Material;
    };
    // The one spawn argument.
    struct Parameters {
        Engine::Transform* transform = nullptr;
        Engine::Transform* offset = nullptr;
        Engine::Vector3 startPos;
        Engine::Vector3 endPos;
        float delay = 0.0f;
        MatchColors color = MatchColors::None;
        float moveDuration = 0.0f;
        float hitDuration = 0.0f;
        Engine::Transform* target = nullptr;
    };

    MagicRayEffect() = default;
    MagicRayEffect(const MagicRayEffect& other)
        : BoardEffect(other), movementCurve(other.movementCurve), startTangent(other.startTangent),
          endTangent(other.endTangent), rayHitEffect(other.rayHitEffect), colorTrails(other.colorTrails),
          coloredParticles(other.coloredParticles), alphaCurve(other.alphaCurve),
          trailPivot(other.trailPivot), trail(other.trail), tip(other.tip) {}

    Engine::AnimationCurve movementCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Vector2 startTangent;
    Engine::Vector2 endTangent;
    Engine::Ref<Engine::ParticleSystem> rayHitEffect;
    std::vector<ColorTrail> colorTrails;
    std::vector<ColoredParticles> coloredParticles;
    Engine::AnimationCurve alphaCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::Transform> trailPivot;
    Engine::Ref<Engine::ParticleSystem> trail;
    Engine::Ref<TextureQuad> tip;

    const ColorTrail* FindColorTrail(MatchColors color) const;
    const ColoredParticles* FindColoredParticles(MatchColors color) const;
    // One coordinate of the cubic curve through a, the two tangent points and b.
    static float Inter(float mu, float a, float b, float tangent0, float tangent1);

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    Fibers::Routine Animate(Parameters parameters);
};

} // namespace BoardEngine
