#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
} // namespace Engine

class VisualSprite;

namespace BoardEngine {

class TextureQuad;

// Degrees about z that turn an effect towards a board direction: (-1, 0) is 0, (0, -1) 90,
// (1, 0) 180 and (0, 1) 270.
float DirectionAngle(Coord direction);
// Gives the object that rotation in world space.
void FaceDirection(Engine::Transform& transform, Coord direction);

// The burst of a cleared normal piece, tinted by its colour (element 0, optional).
class NormalPieceClearedEffect final : public BoardEffect {
public:
    struct ColorInfo {
        MatchColors matchColors = MatchColors::None;
        Engine::Color color = Engine::Color::white;
    };

    Engine::Ref<Engine::ParticleSystem> mainParticles;
    Engine::Ref<Engine::ParticleSystem> crumbleParticles;
    std::vector<ColorInfo> colors;

    Engine::Color FindTint(const EffectParameters& parameters) const;
    void ApplyTint(Engine::Color color);

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

// Glow and icon where a group merged into a power piece: element 0 is the power piece's id,
// element 1 a delay.
class PiecesMergedEffect final : public BoardEffect {
public:
    struct PowerPieceSprite {
        std::string id;
        std::string spriteName;
    };

    std::vector<PowerPieceSprite> powerPieceSprites;
    Engine::Ref<Engine::ParticleSystem> particles;
    Engine::Ref<VisualSprite> iconSprite;
    Engine::Ref<TextureQuad> glowTex;
    float iconFadeDuration = 1.0f;
    float glowDuration = 1.0f;
    float glowRotationSpeed = 250.0f;
    Engine::AnimationCurve glowScaleCurve;
    Engine::AnimationCurve glowAlphaCurve;
    Engine::AnimationCurve iconScaleCurve;
    float glowStartAlpha = 1.0f;
    float iconStartAlpha = 1.0f;

protected:
    void Awake() override;
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

// Parts that fly apart from a centre under gravity and are put back at the end.
class BlowApartEffect final : public BoardEffect {
public:
    struct Particle {
        Engine::Ref<Engine::Transform> transform;
        float rotation = 0.0f;
        float rotationSpeed = 0.0f;
        Engine::Vector2 velocity;
        float horizontalAcceleration = 0.0f;
        float timeScale = 1.0f;
        Engine::Vector3 initPosition;
        Engine::Vector3 initRotation;
    };

    float explosionForce = 0.0f;
    Engine::Ref<Engine::Transform> centerOfExplosion;
    float duration = 0.0f;
    float gravity = 0.0f;
    Engine::Vector2 rotationSpeedMinMax{-60.0f, 60.0f};
    std::vector<Engine::Ref<Engine::ParticleSystem>> additionalParticles;
    Range<float> velocityMultiplierRange;
    Range<float> xAccelerationRange{0.0f, 0.0f};
    Range<float> timeScaleRange{1.0f, 1.0f};

    const std::vector<Particle>& Particles() const { return particles_; }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    void UpdatePart(Particle& part, float dt) const;

    std::vector<Particle> particles_;
    std::vector<std::pair<Engine::Ref<Engine::Transform>, Engine::Vector3>> originalPositions_;
    // The active parts found as a run starts, kept so that a run allocates no list of its own.
    std::vector<Engine::Transform*> collected_;
};

// Turned towards a board direction (element 0) and squashed after a delay (element 1).
class SquashBoardEffect final : public BoardEffect {
public:
    Engine::Ref<Engine::Transform> squashTransform;
    Engine::AnimationCurve squashCurve;
    Engine::Vector2 squashAmount{1.0f, 1.0f};

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

} // namespace BoardEngine
