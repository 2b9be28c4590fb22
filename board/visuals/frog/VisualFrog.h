#pragma once

#include "board/visuals/board/ICustomInvalidInputVisuals.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Skeletal {
class SkeletonAnimation;
}

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class FrogJumpGroup;
class ICell;
class IPiece;

// The frog's skeleton: idles now and then, the hop (into, out of or between overlay cells), the
// landing after a fall and its reaction to a tap that cannot be played. One animation at a time.
class VisualFrog final : public VisualComponent, public ICustomInvalidInputVisuals {
public:
    VisualFrog() = default;
    VisualFrog(const VisualFrog& other)
        : VisualComponent(other), ICustomInvalidInputVisuals(other),
          skeletonAnimation(other.skeletonAnimation), jumpAnimationName(other.jumpAnimationName),
          jumpToOverlayAnimationName(other.jumpToOverlayAnimationName),
          jumpFromOverlayAnimationName(other.jumpFromOverlayAnimationName),
          fallAnimationName(other.fallAnimationName), tapAnimationName(other.tapAnimationName),
          idleAnimationName(other.idleAnimationName), initialIdleDelay(other.initialIdleDelay),
          idleDelayAfterAnimation(other.idleDelayAfterAnimation), idleRepeatDelay(other.idleRepeatDelay) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    std::string jumpAnimationName;
    std::string jumpToOverlayAnimationName;
    std::string jumpFromOverlayAnimationName;
    std::string fallAnimationName;
    std::string tapAnimationName;
    std::string idleAnimationName;
    Range<float> initialIdleDelay{0.0f, 0.0f};
    Range<float> idleDelayAfterAnimation{0.0f, 0.0f};
    Range<float> idleRepeatDelay{0.0f, 0.0f};

    void Jump(const ICell* from, const ICell* to);
    Fibers::Routine RunCustomVisuals(VisualPiece* visualPiece, VisualBoard* visualBoard) override;
    // The still pose between animations: the end of the idle.
    void ResetToInitialIdle();
    // The name of the animation on track 0 now, empty for none.
    std::string CurrentAnimation() const;

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animationFiber_.IsTerminated()) animationFiber_.Step();
    }
    void OnDestroy() override { animationFiber_.Terminate(); }

private:
    void OnPieceLanded(IPiece* piece);
    void Restart(Fibers::Routine routine);
    Fibers::Routine PlayOneShotAnimation(std::string animationName);
    Fibers::Routine PlayIdleAnimation(Range<float> delay);
    Fibers::Routine PlayAnimation(std::string animationName);

    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
};

// The hop's sound a little after the hop starts, and the collect sound when the frog leaves.
class VisualFrogSFX final : public VisualComponent {
public:
    VisualFrogSFX() = default;
    VisualFrogSFX(const VisualFrogSFX& other)
        : VisualComponent(other), jumpSoundDelay(other.jumpSoundDelay), jumpSound(other.jumpSound),
          collectSound(other.collectSound) {}

    float jumpSoundDelay = 0.0f;
    std::shared_ptr<const AudioCore::SoundEffectAsset> jumpSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> collectSound;

protected:
    void OnInitialized() override;

private:
    void OnFrogSwapStarted(const FrogJumpGroup& group);
    void OnPieceRemoved();
    static Fibers::Routine PlayDelayedSound(Engine::Ref<VisualBoard> board, float delay,
                                            std::shared_ptr<const AudioCore::SoundEffectAsset> sound);
};

// Moves a frog and the piece it changes places with in a straight line at the pace of the logic,
// the frog drawn in front meanwhile.
class VisualFrogSystem final : public VisualSystem,
                               public IPositioningMovementAnimation,
                               public IDepthOffsetProvider {
public:
    static constexpr float DepthOffset = -100.0f;

    VisualFrogSystem() = default;
    VisualFrogSystem(const VisualFrogSystem& other)
        : VisualSystem(other), IPositioningMovementAnimation(other), IDepthOffsetProvider(other) {}

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void Move(VisualPiece& visualPiece, Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 offset,
              float positionNormalized) override;
    float GetOffset() override { return DepthOffset; }

protected:
    void OnDestroy() override { subscriptions_.clear(); }

private:
    void OnFrogSwapStarted(const FrogJumpGroup& group);
    void OnFrogSwapEnded(const FrogJumpGroup& group);

    VisualBoard* visualBoard_ = nullptr;
    bool reportedMissingFrogView_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
