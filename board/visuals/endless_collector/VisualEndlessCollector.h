#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class IGoalData;
class IGoalsTracker;
class IPiece;
class UnlockableArea;
class UnlockableAreasSystem;

// A collector that is never used up: an intro up to the idle's loop start, the loop part at random
// intervals, a hit on every hit, and once no goal needs it any more a collection-off play after
// which it stays frozen.
class VisualEndlessCollector final : public VisualComponent {
public:
    static constexpr float EFFECT_DEPTH = -1.5f;

    VisualEndlessCollector() = default;
    VisualEndlessCollector(const VisualEndlessCollector& other)
        : VisualComponent(other), spine(other.spine), idleAnim(other.idleAnim),
          idleLoopStart(other.idleLoopStart), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), hitAnim(other.hitAnim),
          collectionOffAnim(other.collectionOffAnim), hitEffect(other.hitEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string idleAnim;
    // The event inside `idleAnim` where its loop part begins.
    std::string idleLoopStart;
    float minIdleInterval = 4.0f;
    float maxIdleInterval = 8.0f;
    std::string hitAnim;
    std::string collectionOffAnim;
    const Engine::GameObject* hitEffect = nullptr;

    bool IsCollectionEnabled() const { return isCollectionEnabled_; }
    bool IsPlayingIntro() const { return isPlayingIntroAnimation_; }
    bool IsPlayingHit() const { return isPlayingHitAnimation_; }
    bool IsCollectedOff() const { return isPieceCollectedOff_; }
    float IdleLoopStartTime() const { return idleLoopStartTime_; }

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PieceOnWasHit();
    void OnPieceCollected(IPiece* changedPiece);
    void OnAreaUnlocked(UnlockableArea* area);
    void TurnOffCollection();
    Fibers::Routine PlayIntro();
    Fibers::Routine PlayIdle();
    Fibers::Routine PlayHit();
    Fibers::Routine PlayTurnOffCollection();
    Fibers::Routine UpdateIdleAnimation();

    IPiece* piece_ = nullptr;
    IGoalsTracker* goalsTracker_ = nullptr;
    UnlockableAreasSystem* unlockableAreasSystem_ = nullptr;
    Engine::Subscription areaUnlocked_;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber idleAnimFiber_{Fibers::FiberBucket::Manual};
    bool isCollectionEnabled_ = true;
    bool isPlayingHitAnimation_ = false;
    bool isPlayingIntroAnimation_ = false;
    bool isPieceCollectedOff_ = false;
    bool mustPlayCollectionOffAnimation_ = false;
    float idleLoopStartTime_ = -1.0f;
};

} // namespace BoardEngine
