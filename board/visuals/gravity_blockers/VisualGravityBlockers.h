#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/element_support/IConcealableVisual.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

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
class ColorableState;
class HealthState;
class IPiece;
enum class MatchColors : std::int32_t;

// Where a gravity blocker's effects appear: at the view, at least one unit in front.
Engine::Vector3 GravityBlockerEffectPosition(Engine::Vector3 viewLocalPosition);
// An index clamped into an array of `count` entries (0 for an empty one).
std::size_t ClampedIndex(std::int32_t index, std::size_t count);

// A colourless cocoon frozen on its first frame until the first hit colours it; then the skin of
// that colour, the animation up to its loop start once per piece, and the loop part at random
// intervals. A locked area hides it by scale, everything else running on.
class VisualBlockerWithGravityColorable final : public VisualComponent, public IConcealableVisual {
public:
    VisualBlockerWithGravityColorable() = default;
    VisualBlockerWithGravityColorable(const VisualBlockerWithGravityColorable& other)
        : VisualComponent(other), spine(other.spine), animationName(other.animationName),
          cocoonAnimationName(other.cocoonAnimationName), loopStartEvent(other.loopStartEvent),
          skinsData(other.skinsData), clearEffect(other.clearEffect), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string animationName;
    // Its first frame is the cocoon.
    std::string cocoonAnimationName;
    std::string loopStartEvent;
    ColorableSpineHelper skinsData;
    const Engine::GameObject* clearEffect = nullptr;
    float minIdleInterval = 5.0f;
    float maxIdleInterval = 10.0f;

    void Show() override;
    void Hide() override;
    float IdleStartTime() const { return idleStartTime_; }
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDisable() override;
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    bool IsDamaged() const;
    void OnColoredByHit(MatchColors colour);
    void OnColorChanged();
    void OnWasHit();
    void SetColor(MatchColors colour);
    void PlayAnimation(bool skipInitialPart);
    Fibers::Routine PlayAnimationIdleLoop(bool skipInitialPart);

    IPiece* piece_ = nullptr;
    ColorableState* colorable_ = nullptr;
    HealthState* healthState_ = nullptr;
    float idleStartTime_ = -1.0f;
    bool clearShown_ = false;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// A one-hit blocker: a frozen static pose, idle cycles at random intervals until it is hit, a hit
// effect.
class VisualBlockerWithGravity1Hp final : public VisualComponent {
public:
    VisualBlockerWithGravity1Hp() = default;
    VisualBlockerWithGravity1Hp(const VisualBlockerWithGravity1Hp& other)
        : VisualComponent(other), spine(other.spine), staticAnimation(other.staticAnimation),
          idleAnimation(other.idleAnimation), idleAnimationScale(other.idleAnimationScale),
          minIdleInterval(other.minIdleInterval), maxIdleInterval(other.maxIdleInterval),
          hitEffect(other.hitEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string staticAnimation;
    std::string idleAnimation;
    float idleAnimationScale = 1.0f;
    float minIdleInterval = 2.0f;
    float maxIdleInterval = 5.0f;
    const Engine::GameObject* hitEffect = nullptr;

    bool WasHit() const { return wasHit_; }
    bool IsIdling() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnWasHit();
    Fibers::Routine UpdateAnimations();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayStaticAnimation();

    bool wasHit_ = false;
    bool lethalHitShown_ = false;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    // The first static pose, stepped by the fiber controller every frame.
    Fibers::Fiber staticFiber_{Fibers::FiberBucket::Update};
};

// A coloured blocker with hit points: the skin of its colour, a health animation per hit-point
// count, a drop animation on landing, and a hit effect tinted by its colour. Its colour is the
// board's: the view only wears it.
class VisualColoredBlockerWithGravity final : public VisualComponent {
public:
    VisualColoredBlockerWithGravity() = default;
    VisualColoredBlockerWithGravity(const VisualColoredBlockerWithGravity& other)
        : VisualComponent(other), spine(other.spine), skinsData(other.skinsData),
          animations(other.animations), dropAnimations(other.dropAnimations), hitEffect(other.hitEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    ColorableSpineHelper skinsData;
    // Entry h - 1 for h hit points; its last frame is the rest at h.
    std::vector<std::string> animations;
    std::vector<std::string> dropAnimations;
    const Engine::GameObject* hitEffect = nullptr;

    // The errors of a template that cannot give every part; such a view draws without them.
    std::vector<std::string> LayoutErrors() const;
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    std::int32_t HitPoints() const;
    void OnColorChanged();
    void OnWasHit();
    void OnLanded();
    void UpdateHealth();
    Fibers::Routine SetInitialHealthRoutine(std::int32_t index);
    Fibers::Routine PlayHealthAnimation(std::int32_t index);
    Fibers::Routine PlayDropAnimation(std::int32_t dropIndex);

    IPiece* piece_ = nullptr;
    ColorableState* colorableState_ = nullptr;
    HealthState* healthState_ = nullptr;
    bool lethalHitShown_ = false;
    Engine::Subscription landed_;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// The coloured blocker's sounds: a hit, or the collect on the destroying hit.
class VisualColoredBlockerWithGravitySFX final : public VisualComponent {
public:
    VisualColoredBlockerWithGravitySFX() = default;
    VisualColoredBlockerWithGravitySFX(const VisualColoredBlockerWithGravitySFX& other)
        : VisualComponent(other), hitSound(other.hitSound), collectSound(other.collectSound) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> hitSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> collectSound;

protected:
    void OnInitialized() override;

private:
    void OnHit(std::int32_t hitPoints);

    bool lethalHitHeard_ = false;
};

} // namespace BoardEngine
