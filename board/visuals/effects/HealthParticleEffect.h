#pragma once

#include "board/visuals/board/BoardEffect.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/ParticleSystem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class ParticleSystem;
}

class VisualSprite;

namespace BoardEngine {

// Plays the particles of a piece's remaining hit points (element 0).
class HealthParticleEffect final : public BoardEffect {
public:
    struct HealthParticle {
        int hitPoints = 0;
        Engine::Ref<Engine::ParticleSystem> particles;
        float delay = 0.0f;
        int HitPoints() const { return hitPoints; }
        Engine::ParticleSystem* Particles() const { return particles.get(); }
        float Delay() const { return delay; }
    };

    // None until the template sets the list.
    std::optional<std::vector<HealthParticle>> healthParticles;

    // Kept for every later play of this instance.
    void Initialize(std::uint32_t seed) { seed_ = seed; }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    std::optional<std::uint32_t> seed_;
};

// Makes sprites pulse in alpha, unless the board's idle animations are off (then hides them).
class FlickeringLight final : public Engine::ScriptBehaviour {
public:
    FlickeringLight() = default;
    FlickeringLight(const FlickeringLight& other)
        : ScriptBehaviour(other), min(other.min), max(other.max), minDuration(other.minDuration),
          maxDuration(other.maxDuration), widgets(other.widgets) {}

    float min = 0.0f;
    float max = 1.0f;
    float minDuration = 0.1f;
    float maxDuration = 2.0f;
    std::optional<std::vector<Engine::Ref<VisualSprite>>> widgets;

    void Initialize(bool shouldDisableAnimations);
    // The alpha at `elapsed` (0 to 1) of a pulse.
    float AlphaAt(float elapsed) const;

protected:
    void Update() override { fiber_.Step(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine Pulse();

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
