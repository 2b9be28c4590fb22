#pragma once

#include "board/visuals/board/VisualComponent.h"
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
class FlyingObject;
class IPiece;
struct HitInfo;
template <class T> class ObjectPool;
class VisualFlyingObjectSystem;
class VisualPieceHider;

// The bubble dispenser: hides each piece it makes and flies a bubble to it, then shows the piece
// as its bubble lands; once the level blocks its spawns it closes for good.
class VisualBubbleDispenser final : public VisualComponent {
public:
    static constexpr float CLOSE_DELAY = 1.0f;

    VisualBubbleDispenser();
    VisualBubbleDispenser(const VisualBubbleDispenser& other);
    ~VisualBubbleDispenser() override;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    const FlyingObject* flyingObjectTemplate = nullptr;
    float bubbleLaunchDelay = 0.0f;
    std::string idleAnimation;
    std::string hitAnimation;
    std::string closeAnimation;
    std::string closedHitAnimation;

    Engine::Signal<> CloseAnimationStarted;

    bool IsSpawnBlocked() const { return isSpawnBlocked_; }
    void SetIsSpawnBlocked(bool blocked) { isSpawnBlocked_ = blocked; }
    bool HasPlayedCloseAnimation() const { return hasPlayedCloseAnimation_; }
    // Launches still waiting for their delay.
    std::size_t LaunchRoutines() const;
    std::size_t FlyingObjectsInFlight() const { return inFlight_; }

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDisable() override { StopRoutines(); }
    void OnDestroy() override { StopRoutines(); }

private:
    void StopRoutines();
    void OnCreatedPiecesChanged(const std::vector<IPiece*>& createdPieces);
    void HandleSpawnBlocked();
    void OnPieceOnWasHit();
    Fibers::Routine Disable();
    Fibers::Routine PlayHitAnimation();
    Fibers::Routine PlayBubbleLaunchAnimation(std::vector<IPiece*> targetedPieces);
    Fibers::Routine PlayCloseAfterADelay();
    Fibers::Routine PlayCloseAnimation();
    Fibers::Routine PlayClosedHitAnimation();
    Fibers::Routine PlayOnceAndWait(std::string animationName);

    // A piece this view hid, until its bubble lands or the view's routines stop.
    struct HiddenPiece {
        IPiece* piece;
        Engine::Ref<VisualPiece> view;
        Engine::Ref<VisualPieceHider> hider;
    };
    void Reveal(IPiece* piece);

    // One animation at a time: a new one ends the one that ran.
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
    std::vector<HiddenPiece> hidden_;
    std::vector<std::unique_ptr<Fibers::Fiber>> fiberPool_;
    std::unique_ptr<ObjectPool<FlyingObject>> flyingObjectPool_;
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    bool hasPlayedCloseAnimation_ = false;
    bool isSpawnBlocked_ = false;
    std::size_t inFlight_ = 0;
    // Renewed as the routines stop, so a flight of the former binding lands for no one.
    std::shared_ptr<int> binding_ = std::make_shared<int>(0);
};

// The dispenser's sounds: a hit sound that tells an open dispenser from a closed one, and the
// sound of closing.
class BubbleDispenserSFX final : public VisualComponent {
public:
    BubbleDispenserSFX() = default;
    BubbleDispenserSFX(const BubbleDispenserSFX& other)
        : VisualComponent(other), visualBubbleDispenser(other.visualBubbleDispenser),
          hitSound(other.hitSound), disabledHitSound(other.disabledHitSound),
          disabledSound(other.disabledSound) {}

    Engine::Ref<VisualBubbleDispenser> visualBubbleDispenser;
    std::shared_ptr<const AudioCore::SoundEffectAsset> hitSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> disabledHitSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> disabledSound;

protected:
    void OnInitialized() override;

private:
    void Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) const;
};

} // namespace BoardEngine
