/*
 * Declares the overlay's view as public settings, filled in by whoever builds the template, and
 * private state that belongs to one bound piece. Copying carries over the settings alone, so each
 * copy starts idle and unbound until OnInitialized runs. The lists are looked up by exact
 * hit-point value, and a missing entry simply means nothing is played. Update steps the one fiber
 * on which all the animation runs.
 */
#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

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

// A piece lying over its cell with hit points: one of two looks by the cell's checkerboard parity,
// and an idle, a transition, a pass-through and a sound per hit-point value.
class VisualOverlayPiece final : public VisualComponent {
public:
    // The z given to hit and death effects in place of the overlay's own.
    static constexpr float EFFECT_DEPTH = -1.5f;

    // Pairs an animation name with the hit points it is for, as in {"Idle2", 2}.
    struct Animation {
        std::string animationName;
        std::int32_t health = 0;
        const std::string& AnimationName() const { return animationName; }
        std::int32_t Health() const { return health; }
    };
    // Here health is the value after the hit, so an entry for 0 is the sound of the overlay's
    // destruction.
    struct SoundEffect {
        std::shared_ptr<const AudioCore::SoundEffectAsset> soundEffectAsset;
        std::int32_t health = 0;
        const std::shared_ptr<const AudioCore::SoundEffectAsset>& SoundEffectAsset() const {
            return soundEffectAsset;
        }
        std::int32_t Health() const { return health; }
    };

    // Must be spelled out, since declaring the copy constructor below removes the implicit default
    // one.
    VisualOverlayPiece() = default;
    // Copies the settings only. The fiber, active skeleton, health state and flag keep their
    // defaults, because they refer to the source's own piece. A setting added to the class must be
    // added here too, or copies will silently lose it.
    VisualOverlayPiece(const VisualOverlayPiece& other)
        : VisualComponent(other), skeletonAnimation1(other.skeletonAnimation1),
          skeletonAnimation2(other.skeletonAnimation2), idleAnimations(other.idleAnimations),
          transitionAnimations(other.transitionAnimations),
          passThroughAnimations(other.passThroughAnimations),
          initialIdleAnimationWaitTime(other.initialIdleAnimationWaitTime),
          idleAnimationWaitTime(other.idleAnimationWaitTime), hitEffects(other.hitEffects),
          deathEffects(other.deathEffects), soundEffects(other.soundEffects) {}

    // Cells whose column + row is even wear the first look, odd ones the second.
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation1;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation2;
    std::vector<Animation> idleAnimations;
    // Keyed by the value the overlay drops to, unlike the idles, which go by the value it has.
    std::vector<Animation> transitionAnimations;
    std::vector<Animation> passThroughAnimations;
    Range<float> initialIdleAnimationWaitTime;
    Range<float> idleAnimationWaitTime;
    // Plain pointers that this class does not delete; null entries are skipped when spawning.
    std::vector<const Engine::GameObject*> hitEffects;
    std::vector<const Engine::GameObject*> deathEffects;
    std::vector<SoundEffect> soundEffects;

    // Empty when no entry is for exactly that value.
    std::string GetIdleAnimationName(std::int32_t health) const;
    std::string GetTransitionAnimationName(std::int32_t health) const;
    std::string GetPassThroughAnimationName(std::int32_t health) const;
    std::shared_ptr<const AudioCore::SoundEffectAsset> GetSoundEffectAsset(std::int32_t health) const;

    // Null until OnInitialized has run, and afterwards too if the look chosen for the cell is
    // missing.
    Engine::Skeletal::SkeletonAnimation* ActiveSkeletonAnimation() const { return activeSkeletonAnimation_; }
    bool IsPlayingOneShotAnimation() const { return isPlayingOneShotAnimation_; }
    // Also true during the waits between idles, since the fiber is alive then; it does not mean
    // that something is moving.
    bool IsAnimating() const { return !animationFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    // The fiber is in the Manual bucket, so it advances by this step.
    void Update() override {
        if (!animationFiber_.IsTerminated()) animationFiber_.Step();
    }
    // Ends the routine rather than pausing it. The next one comes from OnInitialized, a hit or a
    // piece entering the cell.
    void OnDisable() override { animationFiber_.Terminate(); }
    void OnDestroy() override { animationFiber_.Terminate(); }

private:
    std::int32_t HitPoints() const;
    void StartIdleAnimation();
    void OnHitPointsChanged(std::int32_t previous, std::int32_t current);
    void OnPieceAttached();
    void StartOneShot(std::string animation);
    Fibers::Routine RunIdle(std::string animation);
    Fibers::Routine RunOneShot(std::string animation);

    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
    // Points at one of the two skeletons above and does not own it.
    Engine::Skeletal::SkeletonAnimation* activeSkeletonAnimation_ = nullptr;
    HealthState* healthState_ = nullptr;
    bool isPlayingOneShotAnimation_ = false;
};

} // namespace BoardEngine
