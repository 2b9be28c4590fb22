#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace BoardEngine {

// Frames the board in the board camera: masks over a band at each side of the view (the safe
// frame, also published to the board's materials) and moves of the board that bring a point to
// the view's centre.
class VisualBoardCamera final : public VisualSystem {
public:
    static constexpr const char* SafeAreaProperty = "_GameboardSafeArea";

    VisualBoardCamera() = default;
    VisualBoardCamera(const VisualBoardCamera& other)
        : VisualSystem(other), safeFrameMask(other.safeFrameMask) {}

    // Template setting: one mask; an empty object when unset.
    const Engine::GameObject* safeFrameMask = nullptr;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    // x: the fraction of the view's width each side mask covers.
    void SetSafeArea(Engine::Vector2 size);
    void RefreshSafeArea();
    void DestroyMasks();
    // Moves the board at once so that the board-space point sits at the camera's centre.
    void CentreViewOnPoint(Engine::Vector3 focalPoint);
    Engine::Vector3 GetRequiredOffsetToCentre(Engine::Vector3 focalPoint) const;
    // Eased in and out; the target is taken at the routine's first step.
    Fibers::Routine PanViewToPoint(Engine::Vector3 focalPoint, float duration);

    Engine::Vector2 SafeFrame() const { return safeFrame_; }
    std::vector<Engine::GameObject*> DepthMasks() const;

protected:
    void Update() override;
    void OnDestroy() override { DestroyMasks(); }

private:
    VisualBoard* visualBoard_ = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> depthMasks_;
    Engine::Vector2 safeFrame_;
    int currentLayer_ = -1;
    Engine::Subscription cameraChanged_;
};

} // namespace BoardEngine
