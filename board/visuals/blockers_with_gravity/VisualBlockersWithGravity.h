#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VisualSprite;

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}
class HealthState;

// Falling blockers whose look follows their hit points. Each look spawns its effects one unit in
// front of the blocker, never above -1.
namespace BlockersWithGravity {
void SpawnEffect(const VisualComponent& part, const Engine::GameObject* effect);
}

// A sprite per hit-point count, with the effect of each step down.
class VisualHardBlockerWithGravity final : public VisualComponent {
public:
    struct HPVisual {
        std::int32_t hp = 0;
        std::string spriteName;
        const Engine::GameObject* effect = nullptr;

        std::int32_t HP() const { return hp; }
        const std::string& SpriteName() const { return spriteName; }
        const Engine::GameObject* Effect() const { return effect; }
    };

    VisualHardBlockerWithGravity() = default;
    VisualHardBlockerWithGravity(const VisualHardBlockerWithGravity& other)
        : VisualComponent(other), sprite(other.sprite), instantDestroyEffect(other.instantDestroyEffect),
          hpVisuals(other.hpVisuals) {}

    Engine::Ref<VisualSprite> sprite;
    // Shown when two or more hit points go in one hit.
    const Engine::GameObject* instantDestroyEffect = nullptr;
    std::vector<HPVisual> hpVisuals;

    const HPVisual* GetHPVisual(std::int32_t hitPoints) const;

protected:
    void OnInitialized() override;

private:
    void OnHitPointsChanged(std::int32_t previous, std::int32_t current);
};

// The sound of a change, chosen by the hit points before it.
class HardBlockerWithGravitySFX final : public VisualComponent {
public:
    struct HitPointsSFX {
        std::int32_t previousHitPoints = 0;
        std::shared_ptr<const AudioCore::SoundEffectAsset> soundEffectAsset;

        std::int32_t PreviousHitPoints() const { return previousHitPoints; }
        const std::shared_ptr<const AudioCore::SoundEffectAsset>& SoundEffectAsset() const {
            return soundEffectAsset;
        }
    };

    HardBlockerWithGravitySFX() = default;
    HardBlockerWithGravitySFX(const HardBlockerWithGravitySFX& other)
        : VisualComponent(other), hitPointsSoundEffects(other.hitPointsSoundEffects) {}

    std::vector<HitPointsSFX> hitPointsSoundEffects;

    std::shared_ptr<const AudioCore::SoundEffectAsset>
    GetSoundEffectAsset(std::int32_t previousHitPoints) const;

protected:
    void OnInitialized() override;
};

// Health pivots, a hit or a clear effect, and a wobble while one hit point is left.
class VisualBlockerWithGravity2Hp final : public VisualComponent {
public:
    VisualBlockerWithGravity2Hp() = default;
    VisualBlockerWithGravity2Hp(const VisualBlockerWithGravity2Hp& other)
        : VisualComponent(other), healthPivots(other.healthPivots), hitEffect(other.hitEffect),
          clearEffect(other.clearEffect), hitMaxWobbleAngle(other.hitMaxWobbleAngle),
          hitWobbleDuration(other.hitWobbleDuration), hitWobbleCurve(other.hitWobbleCurve),
          hitWobblePivot(other.hitWobblePivot) {}

    HealthPivotsHelper healthPivots;
    const Engine::GameObject* hitEffect = nullptr;
    const Engine::GameObject* clearEffect = nullptr;
    float hitMaxWobbleAngle = 0.0f;
    float hitWobbleDuration = 0.0f;
    Engine::AnimationCurve hitWobbleCurve;
    Engine::Ref<Engine::Transform> hitWobblePivot;

    bool IsWobbling() const { return !wobbleFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void OnDestroy() override { wobbleFiber_.Terminate(); }

private:
    void OnWasHit();
    Fibers::Routine RunWobbleEffect();

    Fibers::Fiber wobbleFiber_{Fibers::FiberBucket::Update};
};

// One skeletal animation per hit-point stage, posed at its last frame once played, and a death
// effect.
class VisualBlockerWithGravity3Hp final : public VisualComponent {
public:
    VisualBlockerWithGravity3Hp() = default;
    VisualBlockerWithGravity3Hp(const VisualBlockerWithGravity3Hp& other)
        : VisualComponent(other), spine(other.spine), healthStageAnimations(other.healthStageAnimations),
          animationScale(other.animationScale), deathEffect(other.deathEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Entry n - 1 is the stage of n hit points.
    std::vector<std::string> healthStageAnimations;
    float animationScale = 1.0f;
    const Engine::GameObject* deathEffect = nullptr;

    // Whether every stage from 1 to `maxHitPoints` has its animation and the death its effect;
    // logs what is missing.
    bool Validate(std::int32_t maxHitPoints) const;
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { animFiber_.Terminate(); }
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }

private:
    void Restart();
    void OnWasHit();
    Fibers::Routine PlayHealthAnimation(std::int32_t hitPoints);

    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    Engine::Subscription wasHit_;
};

// Health pivots and a hit effect while the blocker survives.
class VisualBlockerWithGravity4Hp final : public VisualComponent {
public:
    VisualBlockerWithGravity4Hp() = default;
    VisualBlockerWithGravity4Hp(const VisualBlockerWithGravity4Hp& other)
        : VisualComponent(other), healthPivots(other.healthPivots), hitEffect(other.hitEffect) {}

    HealthPivotsHelper healthPivots;
    const Engine::GameObject* hitEffect = nullptr;

protected:
    void OnInitialized() override;

private:
    void OnWasHit();
};

} // namespace BoardEngine
