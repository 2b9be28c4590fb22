#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class FlyingObject;
struct FlyingObjectConfiguration;
class IPiece;
class LayerHittableSpawnerState;
class VisualFlyingObjectSystem;
struct CellAttackInfo;

// The one-hit bubble generator: idles now and then, bounces on landing and when its cell is
// attacked, bursts when hit, and sends a bubble to each piece it makes, whose view stays hidden
// until the piece is let go.
class VisualBubbleGenerator1Hp final : public VisualComponent {
public:
    VisualBubbleGenerator1Hp() = default;
    VisualBubbleGenerator1Hp(const VisualBubbleGenerator1Hp& other)
        : VisualComponent(other), spine(other.spine), idleAnimation(other.idleAnimation),
          dropAnimation(other.dropAnimation), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), bubbleTemplate(other.bubbleTemplate),
          flyingObjectConfiguration(other.flyingObjectConfiguration),
          flyingObjectFadeSpeed(other.flyingObjectFadeSpeed), bubbleLaunchDelay(other.bubbleLaunchDelay),
          clearEffect(other.clearEffect), idleEffect(other.idleEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string idleAnimation;
    std::string dropAnimation;
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 15.0f;
    // A flying object with a sprite among its children.
    const Engine::GameObject* bubbleTemplate = nullptr;
    // None: the flying-object system's standard flight.
    std::shared_ptr<const FlyingObjectConfiguration> flyingObjectConfiguration;
    float flyingObjectFadeSpeed = 3.5f;
    float bubbleLaunchDelay = 0.0f;
    const Engine::GameObject* clearEffect = nullptr;
    const Engine::GameObject* idleEffect = nullptr;

    bool WasHitted() const { return wasHitted_; }
    // Launches waiting and bubbles fading; bubbles in flight.
    std::size_t BubbleRoutines() const;
    std::size_t BubblesInFlight() const { return flyingBubbles_.size(); }

protected:
    void OnInitialized() override;
    void Update() override;
    // Only the skeleton's routines: the generator's view is let go as the generator dies, and
    // its bubbles still launch, fly and fade after that.
    void OnDisable() override { fiberRunner_.Terminate(); }
    void OnDestroy() override { StopRoutines(); }

private:
    void StopRoutines();
    void OnWasHit();
    void OnCellAttacked(const CellAttackInfo& attack);
    void OnCreatedPiecesChanged(const std::vector<IPiece*>& createdPieces);
    void PlayAnimationAndReturnToIdle(const std::string& animationName);
    void SpawnEffect(const Engine::GameObject* effect);
    void StartBubbleRoutine(Fibers::Routine routine);
    Fibers::Routine PlayStaticIdle();
    Fibers::Routine UpdateIdleAnimations();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayAnimationAndReturnToIdleRoutine(std::string animationName);
    Fibers::Routine DelaySpawnBubblesRoutine(std::vector<IPiece*> createdPieces, Engine::Vector3 from);
    Fibers::Routine FadeOutBubble(Engine::Ref<Engine::GameObject> bubble);

    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    LayerHittableSpawnerState* state_ = nullptr;
    bool wasHitted_ = false;
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    // Fibers of the Update bucket, stepped by the fiber controller whether the view is active or not.
    std::vector<std::unique_ptr<Fibers::Fiber>> bubbleFibers_;
    std::vector<Engine::Ref<Engine::GameObject>> flyingBubbles_;
    // Renewed as the routines stop, so a flight of the former binding lands for no one.
    std::shared_ptr<int> binding_ = std::make_shared<int>(0);
};

} // namespace BoardEngine
