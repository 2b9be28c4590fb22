#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Engine {
class Animator;
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class FurnaceState;
class IGameBoardSoundPlayer;

} // namespace BoardEngine

namespace BoardEngine::Furnace {

// The furnace: a break animation per hit point lost and an idle per hit points left, served one
// at a time from a queue that a new hit replaces; effects on the first hit and on removal.
class VisualFurnace final : public VisualComponent {
public:
    struct AnimationRequest {
        int AnimationHash = 0;
        bool IsSkippable = false;
        std::int32_t Hp = 0;

        // Plays on the animator and waits for the state to end; ends early if the animator goes.
        static Fibers::Routine PlayAnimation(AnimationRequest request, Engine::Ref<Engine::Animator> target);
    };

    VisualFurnace() = default;
    VisualFurnace(const VisualFurnace& other)
        : VisualComponent(other), animator(other.animator), hpIdleAnims(other.hpIdleAnims),
          hpBreakAnims(other.hpBreakAnims), destroyEffectOffset(other.destroyEffectOffset),
          firstHitEffectOffset(other.firstHitEffectOffset), destroyEffect(other.destroyEffect),
          destroyEffectLowTier(other.destroyEffectLowTier), firstHitEffect(other.firstHitEffect) {}

    Engine::Ref<Engine::Animator> animator;
    // Entry hp - 1 for hp hit points left (idle) or for the loss of hit point hp (break).
    std::vector<int> hpIdleAnims;
    std::vector<int> hpBreakAnims;
    Engine::Vector3 destroyEffectOffset{30.0f, 30.0f, 0.0f};
    Engine::Vector3 firstHitEffectOffset{30.0f, 30.0f, 0.0f};
    const Engine::GameObject* destroyEffect = nullptr;
    const Engine::GameObject* destroyEffectLowTier = nullptr;
    const Engine::GameObject* firstHitEffect = nullptr;

    // The hit-point level whose break animation starts; the final break raises nothing.
    Engine::Signal<std::int32_t>& OnAnimationForHpHitStarted() { return onAnimationForHpHitStarted_; }

    void UpdateVisuals() override;
    void OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints);
    void OnPieceRemoved();
    void EnqueueHpIdleAnimation(std::int32_t currentHitPoints);
    void EnqueueHpBreakAnimation(std::int32_t previousHitPoints);

    const std::deque<AnimationRequest>& Queue() const { return animationQueue_; }
    bool IsPlayingAnimation() const { return isPlayingAnimation_; }

    // False, with a logged error, when there is no break animation for the last hit point.
    bool Validate() const;

protected:
    void OnInitialized() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine ProcessAnimationQueue();
    void SpawnAtView(const Engine::GameObject* effect, Engine::Vector3 offset);

    FurnaceState* furnaceState_ = nullptr;
    std::deque<AnimationRequest> animationQueue_;
    bool isPlayingAnimation_ = false;
    Engine::Signal<std::int32_t> onAnimationForHpHitStarted_;
    // Runs the queue while the view is active, as an engine routine on the component would.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The furnace's sounds: one per break level, the launch of its fireballs and its removal.
class FurnaceSoundReactions final : public VisualComponent {
public:
    FurnaceSoundReactions() = default;
    FurnaceSoundReactions(const FurnaceSoundReactions& other)
        : VisualComponent(other), lidBreakSound(other.lidBreakSound), hp2HitSound(other.hp2HitSound),
          hp3HitSound(other.hp3HitSound), hp4HitSound(other.hp4HitSound), hp5HitSound(other.hp5HitSound),
          deathSound(other.deathSound), launchSound(other.launchSound) {}

    using Sound = std::shared_ptr<const AudioCore::SoundEffectAsset>;
    Sound lidBreakSound;
    Sound hp2HitSound;
    Sound hp3HitSound;
    Sound hp4HitSound;
    Sound hp5HitSound;
    Sound deathSound;
    Sound launchSound;

    // None for a level without a sound of its own.
    const Sound* SoundForLevel(std::int32_t level) const;

protected:
    void OnInitialized() override;

private:
    void Play(const Sound& sound);

    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
};

} // namespace BoardEngine::Furnace
