#pragma once

#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class VisualPieceHider;

// The animation names of the generated bubble.
namespace VisualBubbleAnimations {
constexpr const char* Static = "Static";
constexpr const char* Idle = "Idle";
constexpr const char* MoveThrough = "MoveThrough";
} // namespace VisualBubbleAnimations

// A skeleton resting on the last frame of its static pose, an idle cycle now and then until the
// first hit, a hit effect on every hit, and the whole view drawn a little in front.
class VisualBubble final : public VisualComponent {
public:
    class BubbleDepthOffsetProvider final : public IDepthOffsetProvider {
    public:
        static constexpr float Offset = -0.04f;
        float GetOffset() override { return Offset; }
    };

    VisualBubble() = default;
    VisualBubble(const VisualBubble& other)
        : VisualComponent(other), spine(other.spine), staticAnimation(other.staticAnimation),
          idleAnimation(other.idleAnimation), moveThroughAnimation(other.moveThroughAnimation),
          idleAnimationScale(other.idleAnimationScale),
          moveThroughAnimationScale(other.moveThroughAnimationScale), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), hitEffect(other.hitEffect), pieceHider(other.pieceHider) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Its last frame is the resting pose.
    std::string staticAnimation;
    std::string idleAnimation;
    // Kept for the authors; no falling piece plays it.
    std::string moveThroughAnimation;
    float idleAnimationScale = 1.0f;
    float moveThroughAnimationScale = 1.0f;
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 15.0f;
    const Engine::GameObject* hitEffect = nullptr;
    Engine::Ref<VisualPieceHider> pieceHider;

    bool WasHit() const { return wasHitted_; }
    bool IsIdling() const { return !idleAnimFiber_.IsTerminated(); }
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }
    const BubbleDepthOffsetProvider* DepthOffsetProvider() const { return depthOffsetProvider_.get(); }

    // One hit effect at the view's place and depth min(z - 1, -1).
    static Engine::Vector3 HitEffectPosition(Engine::Vector3 viewLocalPosition);

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPieceWasHit();
    void OnVisualPieceWasCreated();
    Fibers::Routine UpdateAnimations();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayStaticAnimation();

    bool wasHitted_ = false;
    bool lethalHitShown_ = false;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber idleAnimFiber_{Fibers::FiberBucket::Manual};
    std::unique_ptr<BubbleDepthOffsetProvider> depthOffsetProvider_;
    Engine::Subscription wasCreated_;
};

} // namespace BoardEngine
