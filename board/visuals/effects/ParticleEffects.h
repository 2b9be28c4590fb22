#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/BoardEffect.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/ParticleSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
} // namespace Engine

namespace BoardEngine {

// Start delay, duration and start lifetime of a system's main settings.
float ParticlePlayLength(const Engine::ParticleSystem& system);
// The largest play length of `root` and its active child systems; 0 without a root.
float ParticlePlayLengthWithChildren(const Engine::ParticleSystem* root);
// Whether `root` or one of its child systems still has a live particle.
bool HasLiveParticles(const Engine::ParticleSystem& root);
// The start colour of a system; nothing for none.
void SetStartColor(Engine::ParticleSystem* system, Engine::Color color);

// Plays its particle systems once: after `delay`, for its duration, optionally letting the last
// particles die out.
class BoardParticleEffect : public BoardEffect {
public:
    BoardParticleEffect() = default;
    BoardParticleEffect(const BoardParticleEffect& other)
        : BoardEffect(other), particles(other.particles), delay(other.delay) {}

    Engine::Ref<Engine::ParticleSystem> particles;
    float delay = 0.0f;

    Engine::ParticleSystem* Particles() const { return particles.get(); }
    void SetSeed(std::uint32_t value) { seed_ = value; }
    void SetDuration(float value) { duration_ = value; }
    void SetLetParticlesDieOut(bool value) { letParticlesDieOut_ = value; }
    void KillParticlesNow() { killParticlesNow_ = true; }
    float GetDuration() const;
    void Reset() override;

protected:
    void Awake() override;
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
    Fibers::Routine PlayParticles();

private:
    std::optional<std::uint32_t> seed_;
    std::optional<float> duration_;
    bool letParticlesDieOut_ = false;
    bool killParticlesNow_ = false;
};

// Tinted by the piece colour it is given: element 0 is a MatchColors value or a colourable
// piece state.
class BoardColorableParticles : public BoardParticleEffect {
public:
    struct ColorInfo {
        MatchColors matchColors = MatchColors::None;
        Engine::Color color = Engine::Color::white;
    };
    BoardColorableParticles() = default;
    BoardColorableParticles(const BoardColorableParticles&) = default;

    std::vector<Engine::Ref<Engine::ParticleSystem>> coloredParticles;
    std::vector<ColorInfo> colors;

    void SetColor(MatchColors color);
    void SetColor(Engine::Color color);

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

// Takes the material of the given colour on every coloured system.
class ColorableMultiMaterialParticles : public BoardParticleEffect {
public:
    struct ColorInfo {
        MatchColors matchColors = MatchColors::None;
        std::shared_ptr<Engine::Material> material;
    };
    ColorableMultiMaterialParticles() = default;
    ColorableMultiMaterialParticles(const ColorableMultiMaterialParticles&) = default;

    std::vector<Engine::Ref<Engine::ParticleSystem>> coloredParticles;
    std::vector<ColorInfo> colors;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

// A caller picks the renderer's material by colour before the run.
class BoardParticleColoredMaterialEffect : public BoardParticleEffect {
public:
    struct ColorMapping {
        MatchColors color = MatchColors::None;
        std::shared_ptr<Engine::Material> material;
    };
    BoardParticleColoredMaterialEffect() = default;
    BoardParticleColoredMaterialEffect(const BoardParticleColoredMaterialEffect&) = default;

    Engine::Ref<Engine::ParticleSystemRenderer> particleSystemRenderer;
    std::vector<ColorMapping> colorMappings;

    void Initialize(MatchColors color);

protected:
};

// A pivot that scales in, and particles, one after the other or side by side.
class BoardScaledParticleEffect : public BoardEffect {
public:
    BoardScaledParticleEffect() = default;
    BoardScaledParticleEffect(const BoardScaledParticleEffect& other)
        : BoardEffect(other), particles(other.particles), scalePivot(other.scalePivot),
          scaleCurve(other.scaleCurve), scaleAnimationDuration(other.scaleAnimationDuration),
          waitForScale(other.waitForScale) {}

    Engine::Ref<Engine::ParticleSystem> particles;
    Engine::Ref<Engine::Transform> scalePivot;
    Engine::AnimationCurve scaleCurve;
    float scaleAnimationDuration = 0.0f;
    bool waitForScale = true;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
    virtual Fibers::Routine ScalePart();

private:
    Fibers::Routine ParticlePart();
    std::optional<float> playLength_;
};

// The scale part also moves and turns the pivot along curves.
class BoardScaledParticleEffectAdvanced final : public BoardScaledParticleEffect {
public:
    BoardScaledParticleEffectAdvanced() { scaleAnimationDuration = 1.0f; }
    BoardScaledParticleEffectAdvanced(const BoardScaledParticleEffectAdvanced&) = default;

    Engine::AnimationCurve translateXCurve;
    Engine::AnimationCurve translateYCurve;
    Engine::AnimationCurve rotateZCurve;

protected:
    Fibers::Routine ScalePart() override;
};

// Particles that fill a rectangle: elements 0 and 1 are its width and height.
class BoardParticleCustomBoxShapeEffect final : public BoardEffect {
public:
    BoardParticleCustomBoxShapeEffect() = default;
    BoardParticleCustomBoxShapeEffect(const BoardParticleCustomBoxShapeEffect& other)
        : BoardEffect(other), particlesParent(other.particlesParent),
          particlesWithCustomBoxShape(other.particlesWithCustomBoxShape),
          scaleSystemsWithBoardScale(other.scaleSystemsWithBoardScale),
          authoredAtBoardScale(other.authoredAtBoardScale) {}

    Engine::Ref<Engine::ParticleSystem> particlesParent;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particlesWithCustomBoxShape;
    bool scaleSystemsWithBoardScale = false;
    float authoredAtBoardScale = 1.0f;

    void ApplyBoardScale();

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    struct Authored {
        Engine::Ref<Engine::ParticleSystem> system;
        Engine::Vector3 localScale;
        float gravityMin, gravityMax, gravityCurve;
        float noiseMin, noiseMax, noiseCurve;
        float limitMin, limitMax, limitCurve;
    };
    std::vector<Authored> authored_;
    bool collected_ = false;
};

} // namespace BoardEngine
