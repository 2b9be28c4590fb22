#pragma once

#include "base/random/IRandom.h"
#include "board/visuals/board/ICustomInvalidInputVisuals.h"
#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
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

class CompassState;
class IVisualBoardPool;
class VisualBoard;

// The box's skeletal animations, one of each kind per hit-point count, run one at a time on a fiber
// of their own.
class CompassAnimations final : public Engine::ScriptBehaviour {
public:
    CompassAnimations() = default;
    CompassAnimations(const CompassAnimations& other)
        : ScriptBehaviour(other), idleAnimationCooldownMin(other.idleAnimationCooldownMin),
          idleAnimationCooldownMax(other.idleAnimationCooldownMax), spine(other.spine),
          tapAnimations(other.tapAnimations), idleAnimations(other.idleAnimations),
          breakAnimations(other.breakAnimations), fallAnimations(other.fallAnimations) {}

    float idleAnimationCooldownMin = 4.0f;
    float idleAnimationCooldownMax = 8.0f;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Each indexed by the hit points themselves; an index outside plays nothing.
    std::vector<std::string> tapAnimations;
    std::vector<std::string> idleAnimations;
    std::vector<std::string> breakAnimations;
    std::vector<std::string> fallAnimations;

    bool IsPlayingABreakAnimation() const { return isPlayingABreakAnimation_; }
    void SetIsPlayingABreakAnimation(bool value) { isPlayingABreakAnimation_ = value; }

    // The idle pauses draw from the view stream of the given board.
    void PlayIdle(std::int32_t currentHitPoints, VisualBoard* board);
    void PlayTap(std::int32_t currentHitPoints);
    void PlayBreak(std::int32_t currentHitPoints);
    void PlayFall(std::int32_t currentHitPoints);
    void Terminate();
    bool IsRunning() const { return !fiber_.IsTerminated(); }

    // False, with a logged error, when the idle or fall arrays miss a count from 0 to the maximum.
    bool Validate(std::int32_t maxHitPoints) const;

protected:
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void Run(Fibers::Routine routine);
    void SetIdleAndSkipToLastFrame(std::int32_t currentHitPoints);
    void SetSpineEnabled(bool isEnabled);
    Fibers::Routine LoopIdle(std::int32_t currentHitPoints, VisualBoard* board);
    Fibers::Routine PlayIdleRoutine(std::int32_t currentHitPoints);
    Fibers::Routine PlayOnce(std::string animation);
    Fibers::Routine PlayTapRoutine(std::int32_t currentHitPoints);
    Fibers::Routine PlayBreakRoutine(std::int32_t currentHitPoints);
    Fibers::Routine PlayFallRoutine(std::int32_t currentHitPoints);

    bool isPlayingABreakAnimation_ = false;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The break and lid effects of the compass, in front of it.
class CompassEffects final : public Engine::ScriptBehaviour {
public:
    CompassEffects() = default;
    CompassEffects(const CompassEffects& other)
        : ScriptBehaviour(other), effectOffset(other.effectOffset), breakEffect(other.breakEffect),
          lidEffect(other.lidEffect) {}

    Engine::Vector3 effectOffset{0.0f, 0.0f, -1.0f};
    const Engine::GameObject* breakEffect = nullptr;
    const Engine::GameObject* lidEffect = nullptr;
    IVisualBoardPool* visualBoardPool = nullptr;

    void Initialize(IVisualBoardPool* pool) { visualBoardPool = pool; }
    void PlayBreak() { Spawn(breakEffect); }
    void PlayLid() { Spawn(lidEffect); }

private:
    void Spawn(const Engine::GameObject* effect);
};

// A sound per hit by the hit points left, and the collect sound when the compass leaves the board.
class CompassSFX final : public VisualComponent {
public:
    CompassSFX() = default;
    CompassSFX(const CompassSFX& other)
        : VisualComponent(other), hitSounds(other.hitSounds), collectSound(other.collectSound) {}

    std::vector<std::shared_ptr<const AudioCore::SoundEffectAsset>> hitSounds;
    std::shared_ptr<const AudioCore::SoundEffectAsset> collectSound;

    void OnHitTaken();
    void HandlePieceRemoved();

protected:
    void OnInitialized() override;

private:
    CompassState* state_ = nullptr;
};

// The compass box: a lid and a break on each hit, a fall on landing, its own shake on an invalid tap.
class VisualCompass final : public VisualComponent, public ICustomInvalidInputVisuals {
public:
    VisualCompass() = default;
    VisualCompass(const VisualCompass& other)
        : VisualComponent(other), ICustomInvalidInputVisuals(other),
          compassAnimations(other.compassAnimations), compassEffects(other.compassEffects) {}

    Engine::Ref<CompassAnimations> compassAnimations;
    Engine::Ref<CompassEffects> compassEffects;
    std::int32_t MaxHitPoints() const { return maxHitPoints_; }

    void OnHitTaken();
    void OnBoxOpened() {}
    void OnLanded();
    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;

protected:
    void OnInitialized() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::int32_t HitPoints() const;

    CompassState* state_ = nullptr;
    std::int32_t maxHitPoints_ = 0;
};

} // namespace BoardEngine
