#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"

#include <vector>

namespace BoardEngine {

class LevelRegionSystem;
class TileMesh;
class VisualBoardCamera;
struct LevelRegion;

// Darkens the cells out of play in a level of regions and pans the board camera to each region
// that becomes active; with more than one region the camera keeps side masks.
class VisualLevelRegionSystem final : public VisualSystem {
public:
    // The side mask of a level of regions: this fraction of the view's width at each side.
    static constexpr Engine::Vector2 RegionsSafeArea{0.16f, 0.0f};
    static constexpr float PanSeconds = 1.0f;

    VisualLevelRegionSystem() = default;
    VisualLevelRegionSystem(const VisualLevelRegionSystem& other)
        : VisualSystem(other), tileMesh(other.tileMesh) {}

    Engine::Ref<TileMesh> tileMesh;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void RebuildMask(const LevelRegion* activeRegion);
    void OnActiveRegionChanged(const LevelRegion* activeRegion);
    void SetVisible(bool visible);
    bool IsPanning() const { return !cameraFiber_.IsTerminated(); }
    // The cells the mask covers, as last built.
    const std::vector<Engine::Vector2>& DarkenedCells() const { return darkened_; }

protected:
    void Update() override {
        if (!cameraFiber_.IsTerminated()) cameraFiber_.Step();
    }
    void OnDestroy() override { cameraFiber_.Terminate(); }

private:
    LevelRegionSystem* levelRegionSystem_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    GameBoard* gameBoard_ = nullptr;
    VisualBoardCamera* visualBoardCamera_ = nullptr;
    Fibers::Fiber cameraFiber_{Fibers::FiberBucket::Manual};
    std::vector<Engine::Vector2> darkened_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
