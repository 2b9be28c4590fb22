#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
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
class IVisualBoardPool;

// A rock that loses a layer a hit: the animation into each hit-point look, still between hits, and
// a burst where the layer breaks off.
class VisualRock final : public VisualComponent {
public:
    struct HitAnimation {
        std::string animation;
        std::int32_t toHitPoints = 0;
    };

    VisualRock() = default;
    VisualRock(const VisualRock& other)
        : VisualComponent(other), spine(other.spine), hitAnimations(other.hitAnimations),
          hitStateRemovalEffects(other.hitStateRemovalEffects),
          hitStateEffectLocations(other.hitStateEffectLocations) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::vector<HitAnimation> hitAnimations;
    // By the hit points a hit leaves; an entry may be empty.
    std::vector<const Engine::GameObject*> hitStateRemovalEffects;
    // Where each of those bursts; a location for every effect.
    std::vector<Engine::Ref<Engine::GameObject>> hitStateEffectLocations;
    // The visual board's, taken at each binding.
    IVisualBoardPool* visualBoardPool = nullptr;

    std::int32_t CurrentHitPoints() const { return currentHitPoints_; }
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }
    // A location for every effect; the errors of those that have none.
    std::vector<std::string> LayoutErrors() const;

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDisable() override { animFiber_.Terminate(); }

private:
    const HitAnimation* TryGetHitAnimation(std::int32_t hitPoints) const;
    void PieceOnWasHit();
    Fibers::Routine SetToEndOfAnimation(std::int32_t hitPoints);
    Fibers::Routine PlayHitAnimation(std::int32_t hitPoints);

    std::int32_t currentHitPoints_ = 0;
    HealthState* pieceHealth_ = nullptr;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// A sound per hit-point count reached.
class VisualRockSFX final : public VisualComponent {
public:
    struct SoundEffect {
        std::int32_t hitPoints = 0;
        std::shared_ptr<const AudioCore::SoundEffectAsset> soundEffectAsset;
    };

    VisualRockSFX() = default;
    VisualRockSFX(const VisualRockSFX& other) : VisualComponent(other), soundEffects(other.soundEffects) {}

    std::vector<SoundEffect> soundEffects;

protected:
    void OnInitialized() override;

private:
    void OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints);
};

} // namespace BoardEngine
