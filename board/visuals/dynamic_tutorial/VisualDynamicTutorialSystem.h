#pragma once

#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/rules/dynamic_tutorial/SolleryDynamicTutorialSystem.h"
#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"

namespace BoardEngine {

class VisualBoard;

using DynamicTutorialData = KorvaneModules::DynamicLevelTutorials::DynamicTutorialData;

// What shows a dynamic tutorial's hint on the board, and hides it again.
class IDynamicTutorialVisuals {
public:
    virtual ~IDynamicTutorialVisuals() = default;
    virtual Fibers::Routine Show(const DynamicTutorialData& data, VisualBoard& visualBoard) = 0;
    virtual Fibers::Routine Hide() = 0;
};

// Shows each dynamic tutorial through the injected hint view until the player presses the
// screen, then lets the hint fade out while the level goes on.
class VisualDynamicTutorialSystem final : public VisualSystem, public IDynamicTutorialHandler {
public:
    VisualDynamicTutorialSystem() = default;
    VisualDynamicTutorialSystem(const VisualDynamicTutorialSystem& other) : VisualSystem(other) {}

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    // Takes the handler back from the board, which may outlive this view.
    void CleanUp() override;
    void InjectVisuals(IDynamicTutorialVisuals* dynamicTutorialVisuals) { visuals_ = dynamicTutorialVisuals; }
    IDynamicTutorialVisuals* Visuals() const { return visuals_; }
    Fibers::Routine Handle(const DynamicTutorialData& dynamicTutorialData) override;
    bool IsHiding() const { return !visualsHideFiber_.IsTerminated(); }

protected:
    void Update() override { visualsHideFiber_.Step(); }
    void OnDestroy() override { visualsHideFiber_.Terminate(); }

private:
    Fibers::Routine HandleRoutine(DynamicTutorialData data);

    Fibers::Fiber visualsHideFiber_{Fibers::FiberBucket::Manual};
    VisualBoard* visualBoard_ = nullptr;
    IDynamicTutorialVisuals* visuals_ = nullptr;
    SolleryDynamicTutorialSystem* registeredWith_ = nullptr;
};

} // namespace BoardEngine
