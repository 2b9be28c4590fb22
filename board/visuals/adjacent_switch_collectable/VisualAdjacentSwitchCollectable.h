/*
 * Declares the perch's view, split into public settings that a builder fills in and private
 * runtime state that OnInitialized sets up. Events start routines on the fibers, and Update steps
 * them each time it is called. Copying carries over the settings alone.
 */
#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class AdjacentSwitchCollectableState;

// A blocker of a cluster that may hold the cluster's collectable: a hit animation per stage with
// and without it, its show and hide, an idle while it is held, and matching effect and shadow
// bursts on hits and when the cluster goes.
class VisualAdjacentSwitchCollectable final : public VisualComponent {
public:
    // The animations of one hit-point stage.
    struct AnimationInfo {
        // Lookup key of the stage, matched exactly against the state's hit points.
        std::int32_t hitPoints = 0;
        std::string showAnimation;
        float showAnimationSpeed = 1.0f;
        std::string hideAnimation;
        float hideAnimationSpeed = 1.0f;
        std::string idleWithCollectableAnimation;
        float idleWithCollectableAnimationSpeed = 1.0f;
        std::string hitAnimation;
        float hitAnimationSpeed = 1.0f;
        std::string hitWithCollectableAnimation;
        float hitWithCollectableAnimationSpeed = 1.0f;
        // Shift of the burst from the piece's position when this stage is hit.
        Engine::Vector2 hitEffectPositionOffset{0.0f, 0.0f};
    };

    VisualAdjacentSwitchCollectable() = default;
    // State pointer, flags and fibers start fresh, so a copy must be initialized before it reacts
    // to anything. A new setting has to be added to this list too, or copies lose it.
    VisualAdjacentSwitchCollectable(const VisualAdjacentSwitchCollectable& other)
        : VisualComponent(other), spine(other.spine), animations(other.animations),
          showCollectableDelay(other.showCollectableDelay), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), hitEffects(other.hitEffects),
          hitShadowEffects(other.hitShadowEffects) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::vector<AnimationInfo> animations;
    // Wait before the show animation; hiding does not use it.
    float showCollectableDelay = 0.15f;
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 6.0f;
    // By the hit points left after a hit.
    std::vector<const Engine::GameObject*> hitEffects;
    // Uses the same index as hitEffects. It may be shorter or hold nulls, and such a hit then gets
    // no shadow.
    std::vector<const Engine::GameObject*> hitShadowEffects;

    const AnimationInfo* GetAnimationInfoForHitPoints(std::int32_t hitPoints) const;
    bool WasHit() const { return wasHit_; }
    bool IsSwitchingCollectable() const { return isSwitchingCollectable_; }
    // Covers hit and switch reactions, plus the idle that follows a hit, but not idles started by
    // the idle loop.
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        // The reaction steps first, so an idle waking in the same update sees the flags as the
        // reaction left them.
        if (!animFiber_.IsTerminated()) animFiber_.Step();
        if (!idleAnimFiber_.IsTerminated()) idleAnimFiber_.Step();
    }
    void OnDestroy() override {
        // The routines use this object's members across waits, so they must not outlive it.
        animFiber_.Terminate();
        idleAnimFiber_.Terminate();
    }

private:
    void OnCollectableStateChanged();
    void OnClusterDestroyed();
    void OnWasHit();
    void UpdateState(std::int32_t hitPoints, bool instant);
    void SpawnHitEffects(std::int32_t hitPoints);
    Fibers::Routine PlayHealthAnimation(std::int32_t hitPoints);
    Fibers::Routine PlayCollectableIdleAnimation();
    Fibers::Routine PlayCollectableChangeAnimation(bool isActive);
    Fibers::Routine UpdateAnimations();
    Fibers::Routine PlayOnce(std::string animation, float speed);

    // Null when the piece has no such state; hits are then ignored. The view does not own it.
    AdjacentSwitchCollectableState* state_ = nullptr;
    // Hit points at the last UpdateState, which choose the stage of the next hit animation.
    std::int32_t prevHitPoints_ = 0;
    // Stays true when a collectable change cuts the hit short, until that change ends.
    bool wasHit_ = false;
    bool isSwitchingCollectable_ = false;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber idleAnimFiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
