#pragma once

#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualPiece.h"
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

class FlyingObjectToObject;
class VisualFlyingObjectSystem;
struct FlyingObjectConfiguration;
struct HitInfo;

// Delayed one-off routines, each on its own fiber of the Update bucket, ended only with their owner.
class DelayedRoutines {
public:
    DelayedRoutines() = default;
    DelayedRoutines(const DelayedRoutines&) {}
    DelayedRoutines& operator=(const DelayedRoutines&) = delete;
    ~DelayedRoutines() { Terminate(); }

    void Start(Fibers::Routine routine);
    void Terminate();

private:
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers_;
};

// Flies from the raspberry to one of its targets, with a start sound, and an arrival sound and
// particles at the target.
class RaspberryBoardEffect final : public BoardEffect {
public:
    RaspberryBoardEffect() = default;
    RaspberryBoardEffect(const RaspberryBoardEffect& other)
        : BoardEffect(other), spawnEndBoardParticleEffect(other.spawnEndBoardParticleEffect),
          flyingObject(other.flyingObject), flyingObjectConfiguration(other.flyingObjectConfiguration),
          startPointOffSet(other.startPointOffSet),
          flyingStartSoundEffectAsset(other.flyingStartSoundEffectAsset),
          normalPieceReachedSoundEffectAsset(other.normalPieceReachedSoundEffectAsset),
          flyingStartSoundDelay(other.flyingStartSoundDelay) {}

    const Engine::GameObject* spawnEndBoardParticleEffect = nullptr;
    Engine::Ref<FlyingObjectToObject> flyingObject;
    std::shared_ptr<const FlyingObjectConfiguration> flyingObjectConfiguration;
    Engine::Vector3 startPointOffSet;
    std::shared_ptr<const AudioCore::SoundEffectAsset> flyingStartSoundEffectAsset;
    std::shared_ptr<const AudioCore::SoundEffectAsset> normalPieceReachedSoundEffectAsset;
    float flyingStartSoundDelay = 0.0f;

    void Initialize(VisualFlyingObjectSystem* visualFlyingObjectSystem, VisualPiece* targetVisualPiece);
    void SpawnEndBoardParticleEffect();
    VisualPiece* TargetVisualPiece() const { return targetVisualPiece_.get(); }

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    Fibers::Routine PlaySoundAfterDelay(float delay,
                                        std::shared_ptr<const AudioCore::SoundEffectAsset> sound);
    VisualBoard* Board() const;

    Engine::Ref<VisualPiece> targetVisualPiece_;
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
};

// The raspberry's particles, and one flight per target it publishes.
class VisualRaspberryVFX final : public Engine::ScriptBehaviour {
public:
    VisualRaspberryVFX() = default;
    VisualRaspberryVFX(const VisualRaspberryVFX& other)
        : ScriptBehaviour(other), hitBoardParticleEffect(other.hitBoardParticleEffect),
          destroyParticleEffects(other.destroyParticleEffects),
          raspberryBoardEffect(other.raspberryBoardEffect),
          hitBoardParticleOffset(other.hitBoardParticleOffset),
          destroyParticlesDelay(other.destroyParticlesDelay) {}

    // Entry n when a hit leaves n hit points.
    std::vector<const Engine::GameObject*> hitBoardParticleEffect;
    // Entry n - 1 after the last hit of a raspberry that showed n hit points.
    std::vector<const Engine::GameObject*> destroyParticleEffects;
    const Engine::GameObject* raspberryBoardEffect = nullptr;
    Engine::Vector3 hitBoardParticleOffset;
    float destroyParticlesDelay = 0.3f;
    VisualBoard* visualBoard = nullptr;

    // The subscription to the targets: its owner drops it on rebinding.
    [[nodiscard]] Engine::Subscription Initialize(VisualPiece* visualPiece, VisualBoard* board);
    void OnTargetsChanged(const HittableSpawnerTargets& targets);
    void SpawnHitParticle(std::int32_t hitPoints);
    // Takes what it needs at once, so it may run on after the view has let its piece go.
    Fibers::Routine SpawnHitParticleAfterDelay(std::int32_t hitPoints);

private:
    void SpawnAt(const std::vector<const Engine::GameObject*>& effects, std::int32_t index);
};

// The raspberry's skeleton: a shake per hit-point count on the tick after a hit, a spawn on the
// last hit.
class VisualRaspberry final : public VisualComponent {
public:
    static std::string GetHitAnimation(std::int32_t hitPoints) {
        return std::to_string(hitPoints) + "HP_Shake";
    }
    static std::string GetSpawnAnimation(std::int32_t hitPoints) {
        return std::to_string(hitPoints) + "HP_Spawn";
    }

    VisualRaspberry() = default;
    VisualRaspberry(const VisualRaspberry& other)
        : VisualComponent(other), visualRaspberryVFX(other.visualRaspberryVFX), spine(other.spine) {}

    Engine::Ref<VisualRaspberryVFX> visualRaspberryVFX;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;

    std::int32_t CurrentVisualHP() const { return currentVisualHP_; }
    std::int32_t ScheduledHitAnimationHP() const { return scheduledHitAnimationHP_; }
    bool IsAnimationScheduled() const { return scheduledHitAnimationHP_ != -1; }

    void OnWasHit(const HitInfo& hitInfo);
    void UpdateVisuals() override;
    void AnimatePieceHit();
    void AnimateSpawn(std::int32_t hitPoints);

protected:
    void OnInitialized() override;
    void OnDestroy() override { destroyParticles_.Terminate(); }

private:
    void Play(const std::string& animation);

    std::int32_t currentVisualHP_ = 0;
    std::int32_t scheduledHitAnimationHP_ = -1;
    // The last hit's particles come after the raspberry has left the board and its view the
    // binding: they run on past both, each on its own fiber.
    DelayedRoutines destroyParticles_;
};

// Hit sounds by the hit points left; on the last hit, its sound and the mud's, each after a delay.
class VisualRaspberrySFX final : public VisualComponent {
public:
    VisualRaspberrySFX() = default;
    VisualRaspberrySFX(const VisualRaspberrySFX& other)
        : VisualComponent(other), hitSounds(other.hitSounds), mudSpawnSound(other.mudSpawnSound),
          lastHitDelay(other.lastHitDelay), mudSpawnSoundDelay(other.mudSpawnSoundDelay) {}

    // Entry n for n hit points left.
    std::vector<std::shared_ptr<const AudioCore::SoundEffectAsset>> hitSounds;
    std::shared_ptr<const AudioCore::SoundEffectAsset> mudSpawnSound;
    float lastHitDelay = 0.2f;
    float mudSpawnSoundDelay = 0.4f;

    void OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints);

protected:
    void OnInitialized() override;
    void OnDestroy() override { lastHit_.Terminate(); }

private:
    void Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound);

    // Like the particles, the last hit's sounds outlive the raspberry's binding.
    DelayedRoutines lastHit_;
};

} // namespace BoardEngine
