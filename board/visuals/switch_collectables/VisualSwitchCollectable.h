#pragma once

#include "board/visuals/board/VisualComponent.h"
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

class SwitchCollectableState;

// A switch collectable's view: it folds out while the collectable is active, folds in when it is
// not, loops a warning when one turn is left before it switches, and stays open when the last
// collectables are all active or it is locked.
class VisualSwitchCollectable final : public VisualComponent {
public:
    VisualSwitchCollectable() = default;
    VisualSwitchCollectable(const VisualSwitchCollectable& other)
        : VisualComponent(other), spine(other.spine), foldOutAnimation(other.foldOutAnimation),
          foldInAnimation(other.foldInAnimation), oneTurnLeftAnimation(other.oneTurnLeftAnimation),
          activeZValue(other.activeZValue), nonActiveZValue(other.nonActiveZValue),
          hitEffect(other.hitEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string foldOutAnimation;
    std::string foldInAnimation;
    std::string oneTurnLeftAnimation;
    float activeZValue = 0.0f;
    float nonActiveZValue = 0.0f;
    const Engine::GameObject* hitEffect = nullptr;

    void IsActive(bool newActive);
    void TurnsLeftToSwitch(std::int32_t turnsLeftToSwitch);
    void IsLastActiveLeft(bool lastActiveLeft);
    void IsLockedState();
    bool ShownActive() const { return isActive_; }
    bool LastActiveLeft() const { return isLastActiveLeft_; }
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    void OnWasHit();
    void SetInitialAnimationState();
    Fibers::Routine RunIsActiveAnimation(bool active);
    Fibers::Routine RunOneTurnLeftAnimation();
    Fibers::Routine RunFoldOutAnimation(bool playInstantly);

    SwitchCollectableState* state_ = nullptr;
    bool isActive_ = false;
    bool isLastActiveLeft_ = false;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
