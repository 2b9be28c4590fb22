#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace KorvaneModules::HapticFeedback {
class HapticFeedbackSequence;
}

namespace BoardEngine {

class ExplosiveBlockerState;
struct HitInfo;

// The explosive blocker: a hit runs into a looping explosion that lasts until the view is released;
// a neighbour's match plays its hit at normal speed, any other hit five times as fast.
class VisualExplosiveBlocker final : public VisualComponent {
public:
    using HapticSequence = std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>;

    static constexpr float NeighbourExplosionScale = 1.0f;
    static constexpr float PowerExplosionScale = 5.0f;

    VisualExplosiveBlocker() = default;
    VisualExplosiveBlocker(const VisualExplosiveBlocker& other)
        : VisualComponent(other), spine(other.spine), idleAnimation(other.idleAnimation),
          matchHitAnimation(other.matchHitAnimation), hitAnimation(other.hitAnimation),
          explosionLoopAnimation(other.explosionLoopAnimation), hitEffect(other.hitEffect),
          regularExplosionFeedback(other.regularExplosionFeedback),
          chainedExplosionFeedback(other.chainedExplosionFeedback) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Its last frame is the resting pose.
    std::string idleAnimation;
    std::string matchHitAnimation;
    std::string hitAnimation;
    std::string explosionLoopAnimation;
    const Engine::GameObject* hitEffect = nullptr;
    HapticSequence regularExplosionFeedback;
    HapticSequence chainedExplosionFeedback;

    bool IsAnimating() const { return !fiberRunner_.IsDone(); }

protected:
    void OnInitialized() override;
    void Update() override { fiberRunner_.Step(); }
    void OnDisable() override;
    void OnDestroy() override { fiberRunner_.Terminate(); }

private:
    void OnPieceWasHit(const HitInfo& hitInfo);
    void OnDeathSequenceStarted();
    void OnExploded();
    Fibers::Routine PlayAnimation(std::string animation, float scale);

    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    ExplosiveBlockerState* explosiveBlockerState_ = nullptr;
};

} // namespace BoardEngine
