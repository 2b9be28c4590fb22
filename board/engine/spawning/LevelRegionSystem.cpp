#include "board/engine/spawning/LevelRegionSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"

namespace BoardEngine {

LevelRegionSystem::LevelRegionSystem(IGameBoard& gameBoard_, IGravitySystem* gravitySystem_) : gameBoard(gameBoard_), gravitySystem(gravitySystem_) {}

bool LevelRegionSystem::Contains(const LevelRegion& region, Coord coord) {
    return region.Left <= coord.x && coord.x <= region.Right && region.Bottom <= coord.y && coord.y <= region.Top;
}

Engine::Vector2 LevelRegionSystem::GetRegionCentre(const LevelRegion& region) {
    return Engine::Vector2(static_cast<float>(region.Left) + static_cast<float>(region.Right - region.Left) * 0.5f,
                           static_cast<float>(region.Top) + static_cast<float>(region.Bottom - region.Top) * 0.5f);
}

void LevelRegionSystem::LoadLevelData(const LevelData& levelData) { SetRegions(levelData.FindRegions()); }

void LevelRegionSystem::SetRegions(const LevelRegions* regions) {
    levelRegions = regions;
    if (NumRegions() <= 0) return;
    if (gravitySystem != nullptr) gravitySystem->RegisterGravityCellsFilter(this);
    gameBoard.Pieces().Cells().RegisterDisabledCellPredicate(this);
}

std::int32_t LevelRegionSystem::NumRegions() const { return levelRegions == nullptr ? 0 : static_cast<std::int32_t>(levelRegions->Regions.size()); }

const LevelRegion* LevelRegionSystem::ActiveRegion() const {
    return currentRegion >= 0 && currentRegion < NumRegions() ? levelRegions->Regions[static_cast<std::size_t>(currentRegion)].get() : nullptr;
}

const LevelRegion* LevelRegionSystem::LastRegion() const { return NumRegions() > 0 ? levelRegions->Regions.back().get() : nullptr; }

std::vector<const LevelRegion*> LevelRegionSystem::IterateRegions() const {
    std::vector<const LevelRegion*> result;
    if (levelRegions != nullptr)
        for (const auto& region : levelRegions->Regions) result.push_back(region.get());
    return result;
}

bool LevelRegionSystem::IsCellDisabled(const ICell* cell) const { return cell == nullptr || IsLocationDisabled(cell->coord()); }

bool LevelRegionSystem::IsInActiveRegion(Coord coord) const {
    const LevelRegion* active = ActiveRegion();
    return active == nullptr || Contains(*active, coord);
}

bool LevelRegionSystem::CanCellBeUsedForGravity(const ICell* cell) const { return NumRegions() < 1 || gravityEnabledCells.contains(cell); }

void LevelRegionSystem::Start() {
    goalsTracker = gameBoard.GetSystem<IGoalsTracker>();
    if (auto* gravity = gameBoard.GetSystem<IGravitySystem>()) gravitySystem = gravity;
    if (NumRegions() < 1) return;
    currentRegion = 0;
    RebuildGravityFilter();
    ActiveRegionChanged.Raise(ActiveRegion());
}

bool LevelRegionSystem::AnyEnabledCellHoldsGoalPiece() const {
    if (goalsTracker == nullptr) return false;
    for (const ICell* cell : gameBoard.Pieces().Cells().Iterate(CellsFilter::OnlyEnabledCells))
        if (goalsTracker->IsCellHoldingGoalPiece(cell)) return true;
    return false;
}

void LevelRegionSystem::Tick() {
    if (NumRegions() < 1) return;
    if (IsBoardStable && !IsBoardStable()) return;
    if (gravitySystem != nullptr && gravitySystem->AnyFalling()) return;
    if (currentRegion < NumRegions() - 1 && !AnyEnabledCellHoldsGoalPiece()) AdvanceRegion();
}

void LevelRegionSystem::AdvanceRegion() {
    if (currentRegion >= NumRegions() - 1) return;
    const LevelRegion* outgoing = ActiveRegion();
    if (outgoing != nullptr && outgoing->AllowGravityWhenInactive) {
        std::vector<IPiece*> blocking;
        for (IPiece* piece : gameBoard.Pieces().IteratePieces(CellsFilter::AllCells))
            if (piece->Cell() != nullptr && Contains(*outgoing, piece->Cell()->coord()) && !GravityUtility::IsGravitablePiece(piece))
                blocking.push_back(piece);
        for (IPiece* piece : blocking) gameBoard.Pieces().Remove(piece);
    }
    ++currentRegion;
    RebuildGravityFilter();
    ActiveRegionChanged.Raise(ActiveRegion());
    gameBoard.Pieces().Cells().InvokeEnabledCellsChanged();
}

void LevelRegionSystem::RebuildGravityFilter() {
    gravityEnabledCells.clear();
    const LevelRegion* active = ActiveRegion();
    for (const ICell* cell : gameBoard.Pieces().Cells().Iterate(CellsFilter::AllCells))
        for (const auto& region : levelRegions->Regions)
            if (region != nullptr && Contains(*region, cell->coord()) && (region->AllowGravityWhenInactive || region.get() == active))
                gravityEnabledCells.insert(cell);
}

} // namespace BoardEngine
