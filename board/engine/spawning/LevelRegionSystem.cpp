/*
 * Plays a level as a sequence of rectangular regions, one active at a time. Regions come in
 * through SetRegions, which also registers this object as a gravity filter and a disabled-cell
 * predicate; Start then activates the first one, and Tick moves on once the board has settled and
 * no enabled cell holds a goal piece. The current index and the set of gravity-enabled cells
 * belong together, so the set is rebuilt whenever the index moves. Without regions, gravity is
 * unrestricted and ticking goes to sleep.
 */
#include "board/engine/spawning/LevelRegionSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"

namespace BoardEngine {

LevelRegionSystem::LevelRegionSystem(IGameBoard& gameBoard_, IGravitySystem* gravitySystem_)
    : gameBoard_(gameBoard_), gravitySystem_(gravitySystem_) {}

bool LevelRegionSystem::Contains(const LevelRegion& region, Coord coord) {
    // All four edges belong to the region: Left 2 and Right 4 cover the columns 2, 3 and 4.
    return region.Left <= coord.x && coord.x <= region.Right && region.Bottom <= coord.y &&
           coord.y <= region.Top;
}

Engine::Vector2 LevelRegionSystem::GetRegionCentre(const LevelRegion& region) {
    // The midpoint of the edge cells' coordinates, so it can fall between cells: Left 2 and Right
    // 5 give x = 3.5.
    return Engine::Vector2(
        static_cast<float>(region.Left) + static_cast<float>(region.Right - region.Left) * 0.5f,
        static_cast<float>(region.Top) + static_cast<float>(region.Bottom - region.Top) * 0.5f);
}

void LevelRegionSystem::LoadLevelData(const LevelData& levelData) {
    SetRegions(levelData.FindRegions());
}

void LevelRegionSystem::SetRegions(const LevelRegions* regions) {
    // Only the pointer is kept, so the level data has to outlive its use here. The first region is
    // activated in Start, which therefore needs the regions to be set before it runs.
    levelRegions_ = regions;
    // Undoes the sleep a tick without regions may have gone into.
    WakeTicks();
    if (NumRegions() <= 0) return;
    if (gravitySystem_ != nullptr) gravitySystem_->RegisterGravityCellsFilter(this);
    gameBoard_.Pieces().Cells().RegisterDisabledCellPredicate(this);
}

std::int32_t LevelRegionSystem::NumRegions() const {
    return levelRegions_ == nullptr ? 0 : static_cast<std::int32_t>(levelRegions_->Regions.size());
}

const LevelRegion* LevelRegionSystem::ActiveRegion() const {
    // Null when the index is outside the list, which also covers a level without regions.
    return currentRegion_ >= 0 && currentRegion_ < NumRegions()
               ? levelRegions_->Regions[static_cast<std::size_t>(currentRegion_)].get()
               : nullptr;
}

const LevelRegion* LevelRegionSystem::LastRegion() const {
    return NumRegions() > 0 ? levelRegions_->Regions.back().get() : nullptr;
}

std::vector<const LevelRegion*> LevelRegionSystem::IterateRegions() const {
    std::vector<const LevelRegion*> result;
    if (levelRegions_ != nullptr)
        for (const auto& region : levelRegions_->Regions)
            result.push_back(region.get());
    return result;
}

bool LevelRegionSystem::IsCellDisabled(const ICell* cell) const {
    return cell == nullptr || IsLocationDisabled(cell->coord());
}

bool LevelRegionSystem::IsInActiveRegion(Coord coord) const {
    const LevelRegion* active = ActiveRegion();
    // No active region means no restriction, so each coordinate counts as inside.
    return active == nullptr || Contains(*active, coord);
}

bool LevelRegionSystem::CanCellBeUsedForGravity(const ICell* cell) const {
    return NumRegions() < 1 || gravityEnabledCells_.contains(cell);
}

void LevelRegionSystem::Start() {
    goalsTracker_ = gameBoard_.GetSystem<IGoalsTracker>();
    // The constructor's gravity system stays in use when the board has none registered.
    if (auto* gravity = gameBoard_.GetSystem<IGravitySystem>()) gravitySystem_ = gravity;
    // A region advances only on a board its stability monitoring calls stable.
    if (!IsBoardStable)
        if (const auto* stability = gameBoard_.GetSystem<IBoardStability>())
            IsBoardStable = [stability] { return stability->IsBoardStable(); };
    if (NumRegions() < 1) return;
    currentRegion_ = 0;
    // Built before the signal, so listeners already find the filter matching the first region.
    RebuildGravityFilter();
    ActiveRegionChanged.Raise(ActiveRegion());
}

bool LevelRegionSystem::AnyEnabledCellHoldsGoalPiece() const {
    // Without a tracker no goal piece can hold a region back.
    if (goalsTracker_ == nullptr) return false;
    for (const ICell* cell : gameBoard_.Pieces().Cells().Iterate(CellsFilter::OnlyEnabledCells))
        if (goalsTracker_->IsCellHoldingGoalPiece(cell)) return true;
    return false;
}

void LevelRegionSystem::Tick() {
    if (NumRegions() < 1) {
        SleepTicks(); // until regions are set
        return;
    }
    // Most levels have no regions: their every tick ends above, before anything is set up.
    const auto advanceWhenSettled = [this]() __attribute__((noinline)) {
        // An unset check does not hold the region back; the falling test below still applies.
        if (IsBoardStable && !IsBoardStable()) return;
        if (gravitySystem_ != nullptr && gravitySystem_->AnyFalling()) return;
        // The last region is never left, whatever its goals.
        if (currentRegion_ < NumRegions() - 1 && !AnyEnabledCellHoldsGoalPiece()) AdvanceRegion();
    };
    advanceWhenSettled();
}

void LevelRegionSystem::AdvanceRegion() {
    if (currentRegion_ >= NumRegions() - 1) return;
    const LevelRegion* outgoing = ActiveRegion();
    // Such a region keeps its cells in the gravity filter after it is left, so pieces that cannot
    // fall would stay there as obstacles; they are taken off the board first.
    if (outgoing != nullptr && outgoing->AllowGravityWhenInactive) {
        std::vector<IPiece*> blocking;
        for (IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::AllCells))
            if (piece->Cell() != nullptr && Contains(*outgoing, piece->Cell()->coord()) &&
                !GravityUtility::IsGravitablePiece(piece))
                blocking.push_back(piece);
        // Removed in a second pass, so the pieces are not changed while they are being walked.
        for (IPiece* piece : blocking)
            gameBoard_.Pieces().Remove(piece);
    }
    // The index moves first because the filter and the signal's argument are both taken from it.
    // Enabled cells are announced last, when both are up to date.
    ++currentRegion_;
    RebuildGravityFilter();
    ActiveRegionChanged.Raise(ActiveRegion());
    gameBoard_.Pieces().Cells().InvokeEnabledCellsChanged();
}

void LevelRegionSystem::RebuildGravityFilter() {
    gravityEnabledCells_.clear();
    const LevelRegion* active = ActiveRegion();
    // A cell qualifies through any region that contains it. With region 1 active and region 0
    // allowing gravity when inactive, the cells of both are let through; otherwise only those of
    // region 1, plus other regions with the flag.
    for (const ICell* cell : gameBoard_.Pieces().Cells().Iterate(CellsFilter::AllCells))
        for (const auto& region : levelRegions_->Regions)
            if (region != nullptr && Contains(*region, cell->coord()) &&
                (region->AllowGravityWhenInactive || region.get() == active))
                gravityEnabledCells_.insert(cell);
}

} // namespace BoardEngine
