#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
class IHealthState;
struct HitInfo;

// The blocker holding goal items: a base skeleton and a hit-points skeleton animated together,
// idles now and then, and on each hit the animations of the new count with, a tenth of a second
// later, an effect at that count's spot; the destroying hit spawns the clear effect instead.
class VisualMegaBlocker final : public VisualComponent {
public:
    // The hit effect waits this long after the hit.
    static constexpr float HitEffectDelay = 0.1f;

    VisualMegaBlocker() = default;
    VisualMegaBlocker(const VisualMegaBlocker& other)
        : VisualComponent(other), spine(other.spine), baseIdleAnimation(other.baseIdleAnimation),
          baseHitAnimation(other.baseHitAnimation), idleAnimationScale(other.idleAnimationScale),
          healthPointsSpine(other.healthPointsSpine),
          healthPointsIdleAnimations(other.healthPointsIdleAnimations),
          healthPointsHitAnimations(other.healthPointsHitAnimations),
          hitAnimationScale(other.hitAnimationScale), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), hitLocations(other.hitLocations),
          hitEffect(other.hitEffect), clearEffect(other.clearEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Its last frame is the base resting pose.
    std::string baseIdleAnimation;
    std::string baseHitAnimation;
    float idleAnimationScale = 1.0f;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> healthPointsSpine;
    // Entry h - 1 serves h hit points, in both arrays.
    std::vector<std::string> healthPointsIdleAnimations;
    std::vector<std::string> healthPointsHitAnimations;
    float hitAnimationScale = 1.0f;
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 10.0f;
    // Entry h - 1: where the effect of a hit that leaves h hit points plays.
    std::vector<Engine::Ref<Engine::Transform>> hitLocations;
    const Engine::GameObject* hitEffect = nullptr;
    const Engine::GameObject* clearEffect = nullptr;

    // What a template must give for the view to draw every count: empty when it is complete.
    std::vector<std::string> LayoutErrors(std::int32_t maxHitPoints) const;
    bool WasHit() const { return wasHit_; }
    bool IsAnimating() const { return !animRunner_.IsDone(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animRunner_.IsDone()) animRunner_.Step();
    }
    void OnDisable() override { animRunner_.Terminate(); }
    void OnDestroy() override { animRunner_.Terminate(); }

private:
    std::int32_t HitPoints() const;
    bool Serves(std::int32_t hitPoints) const;
    void OnWasHit();
    void SpawnEffect(const Engine::GameObject& effect, Engine::Vector3 at);
    Fibers::Routine UpdateHealthAnimations(std::int32_t hitPoints, bool instant);
    Fibers::Routine DelayedHitEffect(Engine::Vector3 position);
    Fibers::Routine PlayIdleAnimation(std::int32_t hitPoints);
    Fibers::Routine PlayStaticIdle(std::int32_t hitPoints);
    Fibers::Routine EnableAllSpines(bool isEnabled);
    Fibers::Routine UpdateAnimations();

    IHealthState* healthState_ = nullptr;
    Fibers::FiberRunner animRunner_{Fibers::FiberBucket::Manual};
    bool wasHit_ = false;
};

// The hard mega blocker: a stage animation per hit-point count, a lid that breaks at two, and an
// effect and sound on every hit.
class VisualMegaHardBlocker final : public VisualComponent {
public:
    // Where the lid-break effect plays, from the view's world position.
    static constexpr Engine::Vector3 LidBreakOffset{20.0f, 20.0f, -10.0f};
    static constexpr float DestroyEffectDepth = -10.0f;

    VisualMegaHardBlocker() = default;
    VisualMegaHardBlocker(const VisualMegaHardBlocker& other)
        : VisualComponent(other), spine(other.spine), healthStageAnimations(other.healthStageAnimations),
          animationScale(other.animationScale), hitEffect(other.hitEffect),
          lidBreakEffect(other.lidBreakEffect), destroyEffect(other.destroyEffect),
          hpHitSounds(other.hpHitSounds) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Entry h - 1: the stage at h hit points; its last frame is the resting pose.
    std::vector<std::string> healthStageAnimations;
    float animationScale = 1.0f;
    const Engine::GameObject* hitEffect = nullptr;
    const Engine::GameObject* lidBreakEffect = nullptr;
    const Engine::GameObject* destroyEffect = nullptr;
    std::vector<std::shared_ptr<const AudioCore::SoundEffectAsset>> hpHitSounds;

    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDisable() override { animFiber_.Terminate(); }
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    void OnWasHit();
    void OnRemoved();
    Fibers::Routine PlayHealthAnimation(std::int32_t hitPoints, bool instant);

    HealthState* healthState_ = nullptr;
    // A removed piece's view hears nothing more of it until it is bound again.
    bool removed_ = false;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
