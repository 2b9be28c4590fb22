#pragma once

#include "board/visuals/board/IVisualPieceDestructionHandler.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/element_support/FallThroughVisualSystem.h"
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

class GoalItemsContainerState;
class IPiece;

// A blocker that pieces fall through: it idles now and then, plays a hit by the hit points left
// and a drop-through whenever a falling piece passes it.
class VisualDropThroughBlocker final : public VisualComponent,
                                       public IFallThroughListener,
                                       public IVisualPieceDestructionHandler {
public:
    VisualDropThroughBlocker() = default;
    VisualDropThroughBlocker(const VisualDropThroughBlocker& other)
        : VisualComponent(other), IFallThroughListener(other), IVisualPieceDestructionHandler(other),
          spine(other.spine), idleAnimations(other.idleAnimations), dropAnimations(other.dropAnimations),
          hitAnimations(other.hitAnimations), hitAnimationScale(other.hitAnimationScale),
          moveAnimationScale(other.moveAnimationScale), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), hitEffect(other.hitEffect),
          destroyEffect(other.destroyEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Entry n - 1 at n hit points.
    std::vector<std::string> idleAnimations;
    // Entry n - 1 at n hit points, entry 0 also at none.
    std::vector<std::string> dropAnimations;
    // Entry n when n hit points are left after the hit.
    std::vector<std::string> hitAnimations;
    float hitAnimationScale = 1.0f;
    float moveAnimationScale = 1.3f;
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 6.0f;
    const Engine::GameObject* hitEffect = nullptr;
    const Engine::GameObject* destroyEffect = nullptr;

    VisualPiece* GetListenerVisualPiece() const override { return GetVisualPiece(); }
    void PieceFellThrough() override;
    void DoDestroy(KorvaneModules::PersistentObjectPooling::IPersistentObjectPool& pool) override;
    void TerminateFibers() { fiber_.Terminate(); }
    bool IsPlayingDropthrough() const { return isPlayingDropthrough_; }

    static const std::string* GetAnimation(const std::vector<std::string>& names, std::int32_t index);
    const std::string* GetIdleAnimation() const;
    const std::string* GetHitAnimation() const;

protected:
    void OnInitialized() override;
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDestroy() override;

private:
    std::int32_t HitPoints() const;
    void OnPieceWasHit();
    void SpawnAtView(const Engine::GameObject* effect);
    Fibers::Routine SetFirstFrameAndIdleLoop();
    Fibers::Routine IdleLoop();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayHitAnimation();
    Fibers::Routine PlayDropThroughAnimation();
    Fibers::Routine PlayScaled(std::string animation, float scale);

    IPiece* piece_ = nullptr;
    GoalItemsContainerState* healthState_ = nullptr;
    // The board's view may be torn down before this one.
    Engine::Ref<FallThroughVisualSystem> fallThroughVisualSystem_;
    bool isPlayingDropthrough_ = false;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// A hit sound on every hit, and the collection sound instead on the hit that empties the piece.
class WheatSFX final : public VisualComponent {
public:
    WheatSFX() = default;
    WheatSFX(const WheatSFX& other)
        : VisualComponent(other), collectionSound(other.collectionSound), hitSound(other.hitSound) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> collectionSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> hitSound;

protected:
    void OnInitialized() override;
};

} // namespace BoardEngine
