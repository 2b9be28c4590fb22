#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class HealableState;
class HealthState;

// The blocker that heals back between moves: a health animation per hit-point count, hit and
// death effects, and a shimmer that starts a moment after it is down to its last hit point.
class VisualConsecutiveBlocker final : public VisualComponent {
public:
    VisualConsecutiveBlocker() = default;
    VisualConsecutiveBlocker(const VisualConsecutiveBlocker& other)
        : VisualComponent(other), spine(other.spine), animations(other.animations),
          coinTingleParticles(other.coinTingleParticles), minCoinTingleDelay(other.minCoinTingleDelay),
          maxCoinTingleDelay(other.maxCoinTingleDelay), hitParticle(other.hitParticle),
          deathParticle(other.deathParticle) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Entry h - 1: the health animation at h hit points; its last frame is the resting pose.
    std::vector<std::string> animations;
    Engine::Ref<Engine::ParticleSystem> coinTingleParticles;
    float minCoinTingleDelay = 0.0f;
    float maxCoinTingleDelay = 2.5f;
    const Engine::GameObject* hitParticle = nullptr;
    const Engine::GameObject* deathParticle = nullptr;

    // What a template must give for every count up to `maxHitPoints`: empty when it is complete.
    std::vector<std::string> LayoutErrors(std::int32_t maxHitPoints) const;
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDisable() override { animFiber_.Terminate(); }
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    std::int32_t HitPoints() const;
    bool IdlesOn() const;
    void OnWasHit();
    void OnWasHealed();
    void SpawnEffect(const Engine::GameObject* effect);
    Fibers::Routine UpdateHealth(bool instant);

    HealthState* healthState_ = nullptr;
    HealableState* healableState_ = nullptr;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// The falling kind: health animations and landing bounces looked up by hit points, idle particles
// at the last hit point, and a flash then a clear effect when it is destroyed.
class VisualConsecutiveBlockerWithGravity final : public VisualComponent {
public:
    struct AnimationInfo {
        std::int32_t hitPoints = 0;
        std::string animation;
        float animationScale = 1.0f;
        std::int32_t HitPoints() const { return hitPoints; }
        const std::string& Animation() const { return animation; }
        float AnimationScale() const { return animationScale; }
    };

    VisualConsecutiveBlockerWithGravity() = default;
    VisualConsecutiveBlockerWithGravity(const VisualConsecutiveBlockerWithGravity& other)
        : VisualComponent(other), spine(other.spine), animations(other.animations),
          bounceAnimations(other.bounceAnimations), delayBetweenEffects(other.delayBetweenEffects),
          clearEffectTemplate(other.clearEffectTemplate), flashEffectTemplate(other.flashEffectTemplate),
          idleParticles(other.idleParticles) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::vector<AnimationInfo> animations;
    std::vector<AnimationInfo> bounceAnimations;
    float delayBetweenEffects = 0.0f;
    const Engine::GameObject* clearEffectTemplate = nullptr;
    const Engine::GameObject* flashEffectTemplate = nullptr;
    Engine::Ref<Engine::ParticleSystem> idleParticles;

    // The first entry for exactly these hit points; none when there is none.
    const AnimationInfo* GetAnimationInfoForHitPoints(std::int32_t hitPoints) const;
    const AnimationInfo* GetBounceAnimationInfoForHitPoints(std::int32_t hitPoints) const;
    bool IsPlayingHealthAnimation() const { return isPlayingHealthAnimation_; }
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDisable() override { animFiber_.Terminate(); }
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    std::int32_t HitPoints() const;
    void UpdateHealth(bool instant);
    void PlayAnimationForHitPoints(std::int32_t hitPoints, bool instant);
    void PlayBounceForHitPoints(std::int32_t hitPoints);
    void PlayIdleParticles();
    void StopIdleParticles();
    void OnWasHit();
    Fibers::Routine PlayAnimationOneShot(AnimationInfo entry, std::function<void()> onFinished);
    // On the controller's shared pool: the destruction's effects are not the view's and play on
    // when the view is reused or destroyed first; the board may go too, so it is held weakly.
    static Fibers::Routine PlayBoardEffects(Engine::Ref<VisualBoard> board, const Engine::GameObject* flash,
                                            const Engine::GameObject* clear, Engine::Vector3 at, int layer,
                                            float delay);

    HealthState* healthState_ = nullptr;
    HealableState* healableState_ = nullptr;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    bool isPlayingHealthAnimation_ = false;
};

} // namespace BoardEngine
