#pragma once

#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/element_support/IConcealableVisual.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/spawns/ObjectPool.h"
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

class HealthState;
class IVisualBoardPool;
class VisualBoard;

// Fiber-driven skeleton helpers shared by the nest and the owl: a track-0 play that waits for
// its end, and an instant pose at an animation's end.
namespace OwlSkeleton {
float Play(Engine::Skeletal::SkeletonAnimation* spine, const std::string& animation);
void SetEnabled(Engine::Skeletal::SkeletonAnimation* spine, bool isEnabled);
} // namespace OwlSkeleton

// The nest's hit effects: entry n - 1 for n hit points left, the destroy effect at 0.
class VisualOwlNestEffects final : public Engine::ScriptBehaviour {
public:
    VisualOwlNestEffects() = default;
    VisualOwlNestEffects(const VisualOwlNestEffects& other)
        : ScriptBehaviour(other), effectOffset(other.effectOffset), hitEffects(other.hitEffects),
          destroyEffect(other.destroyEffect) {}

    Engine::Vector3 effectOffset{0.0f, 0.0f, -1.0f};
    std::vector<const Engine::GameObject*> hitEffects;
    const Engine::GameObject* destroyEffect = nullptr;
    IVisualBoardPool* visualBoardPool = nullptr;

    void Initialize(IVisualBoardPool* pool) { visualBoardPool = pool; }
    void PlayHitVfx(std::int32_t hitPoints);
    void SpawnEffectInstance(const Engine::GameObject* boardEffect);
};

// One owl in flight, flapping its collect animation.
class OwlNestFlyingObject final : public FlyingObject {
public:
    OwlNestFlyingObject() = default;
    OwlNestFlyingObject(const OwlNestFlyingObject& other)
        : FlyingObject(other), spine(other.spine), collectAnimation(other.collectAnimation) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string collectAnimation;

    void PlayCollectAnimation();
};

// Sends an owl from the nest to each target the nest publishes; owls are pooled per nest.
class OwlNestFlyingObjectDispenser final : public Engine::ScriptBehaviour {
public:
    OwlNestFlyingObjectDispenser() = default;
    OwlNestFlyingObjectDispenser(const OwlNestFlyingObjectDispenser& other)
        : ScriptBehaviour(other), flyingObjectTemplate(other.flyingObjectTemplate),
          configuration(other.configuration), flyingObjectsPositionZ(other.flyingObjectsPositionZ) {}

    const OwlNestFlyingObject* flyingObjectTemplate = nullptr;
    std::shared_ptr<const FlyingObjectConfiguration> configuration;
    float flyingObjectsPositionZ = -5.0f;

    void Initialize(VisualPiece* visualPiece);
    void LaunchOwls(const HittableSpawnerTargets& targets);
    // Owls for cells on one diagonal fly at one depth, the next diagonal 0.2 nearer.
    static float GetExtraOffsetToPreventZFighting(const HittableSpawnerTarget& target);
    const ObjectPool<OwlNestFlyingObject>* Pool() const { return flyingObjectPool_.get(); }

protected:
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDestroy() override;

private:
    Fibers::Routine LaunchOwlsRoutine(HittableSpawnerTargets targets);
    void SpawnFlyingObject(const HittableSpawnerTarget& target, Engine::Vector3 from);
    void Recall();

    std::shared_ptr<ObjectPool<OwlNestFlyingObject>> flyingObjectPool_;
    std::vector<Engine::Ref<OwlNestFlyingObject>> flying_;
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The nest's skeleton: a hit and an idle animation per hit-point count (entry n - 1 for n left),
// a one-off animation at full health. A locked area hides it in place.
class VisualOwlNest final : public VisualComponent, public IConcealableVisual {
public:
    // The counts a nest starts without an idle loop.
    static constexpr std::int32_t FullHitPoints = 5;
    static constexpr std::int32_t StillHitPoints = 4;

    VisualOwlNest() = default;
    VisualOwlNest(const VisualOwlNest& other)
        : VisualComponent(other), idleAnimationCooldownMin(other.idleAnimationCooldownMin),
          idleAnimationCooldownMax(other.idleAnimationCooldownMax), owlNestEffects(other.owlNestEffects),
          owlNestFlyingObjectDispenser(other.owlNestFlyingObjectDispenser), spine(other.spine),
          hitAnimations(other.hitAnimations), idleAnimations(other.idleAnimations),
          maxHpAnimation(other.maxHpAnimation) {}

    float idleAnimationCooldownMin = 3.0f;
    float idleAnimationCooldownMax = 6.0f;
    Engine::Ref<VisualOwlNestEffects> owlNestEffects;
    Engine::Ref<OwlNestFlyingObjectDispenser> owlNestFlyingObjectDispenser;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::vector<std::string> hitAnimations;
    std::vector<std::string> idleAnimations;
    std::string maxHpAnimation;

    void Show() override;
    void Hide() override;
    bool IsRunning() const { return !fiber_.IsTerminated(); }
    // A hit and an idle animation and a hit effect for each count from 1 to the most; logged when short.
    bool Validate(std::int32_t maxHitPoints) const;

protected:
    void OnInitialized() override;
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDisable() override;
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints);
    void Run(Fibers::Routine routine);
    Fibers::Routine InitialIdleFlow(std::int32_t currentHitPoints);
    Fibers::Routine PlayMaxHpAnimation();
    Fibers::Routine PlayHitAndGetBackToIdleAfterARandomDelay(std::int32_t currentHitPoints);
    Fibers::Routine PlayIdleAfterARandomDelay(std::int32_t currentHitPoints);
    void SetHitAnimationAndSkipToLastFrame(std::int32_t currentHitPoints);

    HealthState* healthState_ = nullptr;
    HittableSpawnerState* hittableSpawnerState_ = nullptr;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The nest's sound per count left: this array is indexed by the count itself.
class OwlNestSFX final : public VisualComponent {
public:
    OwlNestSFX() = default;
    OwlNestSFX(const OwlNestSFX& other) : VisualComponent(other), hitSounds(other.hitSounds) {}

    std::vector<std::shared_ptr<const AudioCore::SoundEffectAsset>> hitSounds;

    // A sound for each count from 0 to the most; logged when short.
    bool Validate(std::int32_t maxHitPoints) const;

protected:
    void OnInitialized() override;

private:
    void OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints);
};

// The owl piece: a first pose, idles after random pauses, and a landing animation.
class VisualOwl final : public VisualComponent {
public:
    VisualOwl() = default;
    VisualOwl(const VisualOwl& other)
        : VisualComponent(other), idleAnimationCooldownMin(other.idleAnimationCooldownMin),
          idleAnimationCooldownMax(other.idleAnimationCooldownMax), spine(other.spine),
          idleAnimation(other.idleAnimation), landAnimation(other.landAnimation),
          initialAnimation(other.initialAnimation) {}

    float idleAnimationCooldownMin = 3.0f;
    float idleAnimationCooldownMax = 6.0f;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string idleAnimation;
    std::string landAnimation;
    std::string initialAnimation;

    bool IsRunning() const { return !fiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDisable() override;
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void OnLandAnimation();
    void Run(Fibers::Routine routine);
    Fibers::Routine InitialIdleFlow();
    Fibers::Routine PlayIdleAfterARandomDelay();
    Fibers::Routine PlayLandAndGetBackToIdleAfterARandomDelay();

    bool idleDisabled_ = false;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The owl's collection sound.
class OwlSFX final : public VisualComponent {
public:
    OwlSFX() = default;
    OwlSFX(const OwlSFX& other) : VisualComponent(other), collectionSound(other.collectionSound) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> collectionSound;

protected:
    void OnInitialized() override;
};

} // namespace BoardEngine
