/*
 * Keeps a dark mask over the cells out of play and moves the camera when the active region
 * changes. Initialize looks up the region system and the camera, subscribes to region changes and
 * to the board's reveal, and builds the first mask. After that each change rebuilds the mask and
 * starts a pan, whose fiber Update steps. The region system, the camera and the mesh may each be
 * absent, and the rest goes on without them.
 */
#include "board/visuals/level_regions/VisualLevelRegionSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/spawning/LevelRegionSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/camera/VisualBoardCamera.h"
#include "board/visuals/rendering/TileMesh.h"
#include "board/visuals/reveal/VisualBoardRevealSystem.h"
#include "platform/engine/core/GameObject.h"

namespace BoardEngine {

void VisualLevelRegionSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    // Old subscriptions and a pan under way are dropped first, so initializing again does not
    // handle each change twice.
    subscriptions_.clear();
    cameraFiber_.Terminate();
    gameBoard_ = &gameBoard;
    visualBoard_ = &visualBoard;
    levelRegionSystem_ = gameBoard.GetSystem<LevelRegionSystem>();
    visualBoardCamera_ = gameObject()->GetComponent<VisualBoardCamera>();
    if (levelRegionSystem_ != nullptr)
        subscriptions_.push_back(levelRegionSystem_->ActiveRegionChanged.Subscribe(
            [this](const LevelRegion* region) { OnActiveRegionChanged(region); }));
    // The signal tells of later changes only, so the current region is drawn by hand. Calling
    // RebuildMask directly leaves out the pan, which the first region does not need to trigger.
    RebuildMask(levelRegionSystem_ != nullptr ? levelRegionSystem_->ActiveRegion() : nullptr);
    if (auto* reveal = visualBoard.gameObject()->GetComponent<VisualBoardRevealSystem>()) {
        // The mask is hidden while the board is revealed, and a running pan stops so it does not
        // move the camera meanwhile.
        subscriptions_.push_back(reveal->OnRevealStart.Subscribe([this] {
            SetVisible(false);
            cameraFiber_.Terminate();
        }));
        subscriptions_.push_back(reveal->OnRevealComplete.Subscribe([this] { SetVisible(true); }));
    }
    // With fewer than two regions the safe area is set to the default vector, which also replaces
    // one left from an earlier level.
    const bool regions = levelRegionSystem_ != nullptr && levelRegionSystem_->NumRegions() >= 2;
    if (visualBoardCamera_ != nullptr)
        visualBoardCamera_->SetSafeArea(regions ? RegionsSafeArea : Engine::Vector2{});
}

void VisualLevelRegionSystem::SetVisible(bool visible) {
    if (TileMesh* mesh = tileMesh.get()) mesh->gameObject()->SetActive(visible);
}

void VisualLevelRegionSystem::RebuildMask(const LevelRegion* activeRegion) {
    darkened_.clear();
    TileMesh* mesh = tileMesh.get();
    // No active region means no mask at all, not a fully dark board.
    if (activeRegion == nullptr || levelRegionSystem_ == nullptr || gameBoard_ == nullptr) {
        if (mesh != nullptr) mesh->Clear();
        return;
    }
    const std::vector<const LevelRegion*> regions = levelRegionSystem_->IterateRegions();
    std::vector<Point> cells;
    for (const Coord& at : gameBoard_->Cells().IterateLocations(CellsFilter::AllCells)) {
        bool inPlay = false;
        // One fitting region is enough. With A active and B darkening when inactive, a cell in
        // both stays clear, a cell in B alone is darkened, and so is a cell in no region.
        for (const LevelRegion* region : regions)
            if (LevelRegionSystem::Contains(*region, at) &&
                (region == activeRegion || !region->DarkenWhenInactive))
                inPlay = true;
        if (inPlay) continue;
        cells.emplace_back(at.X(), at.Y());
        // Recorded even when there is no mesh, so DarkenedCells still answers.
        darkened_.emplace_back(static_cast<float>(at.X()), static_cast<float>(at.Y()));
    }
    if (mesh == nullptr) return;
    if (cells.empty())
        mesh->Clear();
    else
        mesh->Build(cells, nullptr, false, 1.0f, TileMesh::RevealMode::FromCentre);
}

void VisualLevelRegionSystem::OnActiveRegionChanged(const LevelRegion* activeRegion) {
    RebuildMask(activeRegion);
    if (activeRegion == nullptr || visualBoardCamera_ == nullptr) return;
    const Engine::Vector2 centre = LevelRegionSystem::GetRegionCentre(*activeRegion);
    cameraFiber_.Start(visualBoardCamera_->PanViewToPoint({centre.x, centre.y, 0.0f}, PanSeconds));
}

} // namespace BoardEngine
