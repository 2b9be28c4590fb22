/*
 * Plays particles chosen by hit points, and separately makes a group of sprites flicker. The
 * health effect looks up the entry for the given hit points, waits its delay and plays it for one
 * run. The flicker is an endless routine on a manual fiber, so it moves on only as Update steps it
 * and ends when the fiber is terminated.
 */
#include "board/visuals/effects/HealthParticleEffect.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "board/visuals/effects/EffectParameterReading.h"
#include "board/visuals/effects/LogCategory.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BoardEngine {

using KorvaneModules::KorvaneLogging::Log;

Fibers::Routine HealthParticleEffect::AnimationLogic(const EffectParameters& parameters) {
    if (!healthParticles) {
        // A broken template shows nothing rather than taking down the board's frame.
        Log::Error(EffectsLogging::LogCategory::Instance(), [&] {
            return "Particle field not assigned in HealthParticleEffect '" + gameObject()->name() + "'";
        });
        co_return;
    }
    // A missing, null or non-int element counts as 0 hit points, so an entry for 0 would then
    // play.
    const int* hitPoints = EffectParameterReading::Find<int>(parameters, 0);
    const int hp = hitPoints != nullptr ? *hitPoints : 0;
    const auto entry = std::find_if(healthParticles->begin(), healthParticles->end(),
                                    [hp](const HealthParticle& p) { return p.hitPoints == hp; });
    if (entry == healthParticles->end()) co_return;
    // Copied so that the wait below does not depend on the list staying unchanged.
    const HealthParticle chosen = *entry;
    if (chosen.delay > 0.0f) co_yield Fibers::FiberHelper::Wait(chosen.delay);
    Engine::ParticleSystem* system = chosen.particles.get();
    if (system == nullptr) co_return;
    // Clearing first lets the seed apply to a fresh run, with no particles left over from an
    // earlier one.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (seed_) system->SetRandomSeed(*seed_);
    system->Play();
    co_yield Fibers::FiberHelper::Wait(system->main().duration + system->main().startLifetime.constant);
}

void FlickeringLight::Initialize(bool shouldDisableAnimations) {
    if (widgets) {
        for (const auto& widget : *widgets)
            if (widget) widget->gameObject()->SetActive(!shouldDisableAnimations);
    }
    if (!shouldDisableAnimations) fiber_.Start(Pulse());
}

float FlickeringLight::AlphaAt(float elapsed) const {
    // The sine is moved from -1..1 to 0..1. With min 0.2 and max 1, elapsed 0 gives 0.6, 0.25
    // gives 1 and 0.75 gives 0.2.
    const float a =
        std::clamp(std::sin(2.0f * std::numbers::pi_v<float> * elapsed) * 0.5f + 0.5f, 0.0f, 1.0f);
    return min + a * (max - min);
}

Fibers::Routine FlickeringLight::Pulse() {
    if (!widgets) co_return;
    KorvaneModules::Random::EngineRandom random;
    float duration = random.RangeFloat(minDuration, maxDuration);
    float elapsed = 0.0f;
    for (;;) {
        const float alpha = AlphaAt(elapsed);
        for (const auto& widget : *widgets)
            if (widget) widget->SetAlpha(alpha);
        co_yield nullptr;
        // Elapsed is the fraction of the pulse done: a 0.1 s frame adds 0.2 to a pulse of 0.5 s.
        elapsed += Engine::Time::deltaTime() / duration;
        if (elapsed >= 1.0f) {
            // Both ends of a pulse have the same alpha, so a new random length can start here
            // without a visible jump.
            duration = random.RangeFloat(minDuration, maxDuration);
            elapsed = 0.0f;
        }
    }
}

} // namespace BoardEngine
