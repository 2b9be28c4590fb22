/*
 * Declares the tulip's view, which joins three roles: a board component that is initialized with
 * its piece, a listener for pieces falling through, and the handler of its own removal. The public
 * fields are settings filled in by a template and carried over by copying. The private ones belong
 * to one live view and are set up by OnInitialized, after which Update steps the current routine.
 */
#pragma once

#include "board/visuals/board/IVisualPieceDestructionHandler.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/catalogue/SpineColorSkinCollection.h"
#include "board/visuals/element_support/FallThroughVisualSystem.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class GoalItemsContainerState;

// The tulip: a skeleton in its piece's colour that idles now and then, plays a hit while items
// are left, bursts on the last one, and bows as falling pieces pass through it.
class VisualTulip final : public VisualComponent,
                          public IFallThroughListener,
                          public IVisualPieceDestructionHandler {
public:
    // Shortens the bow: a passThrough track of length 0.52, as BuildTulip makes it, is over after
    // 0.4.
    static constexpr float PASS_THROUGH_TIME_SCALE = 1.3f;
    // In front of the tulip, whatever its own depth.
    static constexpr float EFFECT_Z = -10.0f;

    // The animation names for one hit-point count; the view plays them by name, so they must exist
    // in the skeleton data.
    struct Animation {
        std::string idleAnimation;
        std::string hitAnimation;
        std::string passThroughAnimation;
        const std::string& IdleAnimation() const { return idleAnimation; }
        const std::string& HitAnimation() const { return hitAnimation; }
        const std::string& PassThroughAnimation() const { return passThroughAnimation; }
    };

    // FallThrough and Hit both block new pass-throughs, and a hit can start from any of the three.
    enum class AnimationState { Idle = 0, FallThrough = 1, Hit = 2 };

    VisualTulip() = default;
    // Copies just the settings. The container state, the fall-through registration, the fiber and
    // the animation state start fresh, so a copy has to be initialized with its own piece before
    // it animates.
    VisualTulip(const VisualTulip& other)
        : VisualComponent(other), IFallThroughListener(other), IVisualPieceDestructionHandler(other),
          skeletonAnimation(other.skeletonAnimation), hitBoardEffect(other.hitBoardEffect),
          destroyBoardEffect(other.destroyBoardEffect), colorCollection(other.colorCollection),
          animations(other.animations), initialIdleAnimationWaitTime(other.initialIdleAnimationWaitTime),
          idleAnimationWaitTime(other.idleAnimationWaitTime) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    const Engine::GameObject* hitBoardEffect = nullptr;
    const Engine::GameObject* destroyBoardEffect = nullptr;
    SpineColorSkinCollection colorCollection;
    // Keyed by hit points left. A count without an entry gives null names, and its animations are
    // skipped.
    SerializableMapping<std::int32_t, Animation> animations;
    Range<float> initialIdleAnimationWaitTime{1.0f, 4.0f};
    Range<float> idleAnimationWaitTime{3.0f, 6.0f};

    VisualPiece* GetListenerVisualPiece() const override { return GetVisualPiece(); }
    void PieceFellThrough() override;
    // The view hands its own object back to the pool, after leaving the fall-through system and
    // stopping its routine.
    void DoDestroy(KorvaneModules::PersistentObjectPooling::IPersistentObjectPool& pool) override;

    AnimationState GetAnimationState() const { return animationState_; }
    // The names for a hit-point count; none when the mapping has no entry for it.
    const std::string* GetIdleAnimation(std::int32_t hitPoints) const;
    const std::string* GetHitAnimation(std::int32_t hitPoints) const;
    // The pointer leads into the animations mapping and is good only while that mapping is
    // unchanged; routines copy the name before they wait.
    const std::string* GetPassThroughAnimation(std::int32_t hitPoints) const;

protected:
    void OnInitialized() override;
    // The fiber moves only when stepped here, so waits and animations advance with the view's
    // updates.
    void Update() override {
        if (!animationFiber_.IsTerminated()) animationFiber_.Step();
    }
    // Ends the routine outright rather than pausing it, so it cannot resume from the middle.
    void OnDisable() override { animationFiber_.Terminate(); }
    void OnDestroy() override;

private:
    const Animation* Find(std::int32_t hitPoints) const;
    std::int32_t HitPoints() const;
    bool IdlesOff() const;
    void UpdateHealth(std::int32_t currentHitPoints);
    void SpawnEffect(const Engine::GameObject* effect);
    void StartInitialIdleAnimationLoop();
    // Can be called repeatedly: once the reference is cleared, further calls do nothing.
    void LeaveFallThroughSystem();
    Fibers::Routine InitialIdleAnimationLoop();
    Fibers::Routine IdleAnimationLoop();
    Fibers::Routine HitAnimation(const std::string* animationName);
    Fibers::Routine PieceFellThroughAnimation();
    // The shared step of the idle, hit and pass-through routines: enable the skeleton, play one
    // animation to its end, disable it again. A null name skips all of this.
    Fibers::Routine PlayOnce(const std::string* animationName, float timeScale, bool poseAtOnce);

    // Not owned: it comes from the piece, and is null when the piece has no such state.
    GoalItemsContainerState* goalItemsContainerState_ = nullptr;
    // The board's view may be torn down before this one.
    Engine::Ref<FallThroughVisualSystem> fallThroughVisualSystem_;
    // Holds one routine at a time, which is why idle, hit and pass-through never overlap.
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
    AnimationState animationState_ = AnimationState::Idle;
};

} // namespace BoardEngine
