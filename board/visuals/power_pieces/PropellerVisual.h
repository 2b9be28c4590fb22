/*
 * Declares the propeller's visual component and the small depth offset it hands to its view's
 * positioning. Animation names, speeds and the spawn effect are copyable settings, while fiber,
 * provider and subscription belong to one instance.
 */
#pragma once

#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

// The propeller on the board: its spawn, then its idle loop, drawn a little in front of its
// neighbours.
class PropellerVisual final : public VisualComponent {
public:
    class PropellerDepthOffsetProvider final : public IDepthOffsetProvider {
    public:
        // Negative because lower z is nearer the front here: a piece at z 0 is drawn at -0.02.
        float GetOffset() override { return -0.02f; }
    };

    PropellerVisual() = default;
    // Written out because the owned provider cannot be copied. A new setting must be added to this
    // list, or copies will fall back to its default.
    PropellerVisual(const PropellerVisual& other)
        : VisualComponent(other), spine(other.spine), spawnAnimationName(other.spawnAnimationName),
          spawnAnimationSpeed(other.spawnAnimationSpeed), idleAnimationName(other.idleAnimationName),
          idleAnimationSpeed(other.idleAnimationSpeed), spawnEffect(other.spawnEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string spawnAnimationName;
    float spawnAnimationSpeed = 1.0f;
    std::string idleAnimationName;
    float idleAnimationSpeed = 1.0f;
    const Engine::GameObject* spawnEffect = nullptr;

    const PropellerDepthOffsetProvider* DepthOffsetProvider() const { return depthOffsetProvider_.get(); }

protected:
    void OnInitialized() override;
    void Update() override;
    // Stops the animation routine with the object; starting it again takes another OnInitialized.
    void OnDisable() override { animFiber_.Terminate(); }
    void OnDestroy() override;

private:
    void OnVisualPieceWasCreated();
    void StartFiber(Fibers::Routine routine);
    Fibers::Routine PlayAnimation(std::string animationName, bool looping, float startTime, float animScale);
    Fibers::Routine PlaySpawnAnimation();
    Fibers::Routine PlayIdleAnimation();

    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    // Null until the view first reports its creation, then kept and reused.
    std::unique_ptr<PropellerDepthOffsetProvider> depthOffsetProvider_;
    Engine::Subscription wasCreatedSubscription_;
};

} // namespace BoardEngine
