#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
class TrackEntry;
} // namespace Skeletal
} // namespace Engine

namespace BoardEngine {

class IVisualBoardPool;
class WateringCanState;

// The watering can: a looped stage animation (healthy, last point), a hit animation for each hit
// that leaves it standing, idles after random pauses and the landing, hit and last-point effects.
class VisualWateringCan final : public VisualComponent {
public:
    VisualWateringCan() = default;
    VisualWateringCan(const VisualWateringCan& other)
        : VisualComponent(other), spine(other.spine), healthStageAnimations(other.healthStageAnimations),
          hitAnimations(other.hitAnimations), idleAnimations(other.idleAnimations),
          minIdleTime(other.minIdleTime), maxIdleTime(other.maxIdleTime),
          firstHitParticleEffect(other.firstHitParticleEffect),
          hp1IdleParticleEffect(other.hp1IdleParticleEffect), landParticleEffect(other.landParticleEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // [0] looped from 2 hit points, [1] below.
    std::vector<std::string> healthStageAnimations;
    std::vector<std::string> hitAnimations;
    // [0] above 1 hit point, [1] at exactly 1.
    std::vector<std::string> idleAnimations;
    float minIdleTime = 3.0f;
    float maxIdleTime = 6.0f;
    const Engine::GameObject* firstHitParticleEffect = nullptr;
    const Engine::GameObject* hp1IdleParticleEffect = nullptr;
    const Engine::GameObject* landParticleEffect = nullptr;
    // The visual board's, taken at each binding.
    IVisualBoardPool* visualBoardPool = nullptr;

    // Two stages, a hit and two idles; logged when short.
    bool Validate() const;
    bool IsIdling() const { return !idleAnimFiber_.IsTerminated(); }
    bool IsHitPlaying() const { return !hitFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnHitTaken();
    void VisualPieceOnLanded() { SpawnParticleEffect(landParticleEffect); }
    void ShowInitialHp();
    void StartIdleLoop(bool stepAtOnce);
    Fibers::Routine IdleAnimationLoop();
    Fibers::Routine AfterHit(std::shared_ptr<Engine::Skeletal::TrackEntry> hit);
    void SpawnParticleEffect(const Engine::GameObject* effect);
    std::int32_t HitPoints() const;

    WateringCanState* state_ = nullptr;
    bool idleDisabled_ = false;
    Fibers::Fiber idleAnimFiber_{Fibers::FiberBucket::Manual};
    // Waits for the hit animation's end; a later hit that leaves the can standing replaces it.
    Fibers::Fiber hitFiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
