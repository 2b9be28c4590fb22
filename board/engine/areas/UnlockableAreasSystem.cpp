/*
 * Keeps the cells of locked areas out of play until each area has unlocked. SetAreas turns the
 * level's records into areas and registers the system as gravity filter and disabled-cell
 * predicate, Start gives the areas their goals, and Tick steps them and drops the unlocked ones.
 * The cell and goal queries walk areas_, so leaving that list is what frees an area's cells. Start
 * must follow loading, since it reaches only the areas present at that moment.
 */
#include "board/engine/areas/UnlockableAreasSystem.h"

#include "base/logging/Log.h"
#include "board/engine/areas/LogCategory.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/ISpawnerSystem.h"

#include <string>

namespace BoardEngine {

UnlockableAreasSystem::UnlockableAreasSystem(ICells& cells_, IGravitySystem* gravitySystem_,
                                             IGoalsTracker* goalsTracker_,
                                             const ISpawnerSystem* spawnerSystem_, const IBoardClock& clock_)
    : cells_(cells_), gravitySystem_(gravitySystem_), goalsTracker_(goalsTracker_),
      spawnerSystem_(spawnerSystem_), clock_(clock_) {
    if (goalsTracker_ != nullptr) goalsTracker_->RegisterSecondaryGoalConsumer(this);
}

void UnlockableAreasSystem::LoadLevelData(const LevelData& levelData) {
    SetAreas(levelData.FindUnlockableAreasData());
}

void UnlockableAreasSystem::SetAreas(const UnlockableAreasData* data) {
    // A level without areas leaves the current list as it stands.
    if (data == nullptr || data->Areas.empty()) return;
    const SpawningConfiguration* spawningConfiguration =
        spawnerSystem_ != nullptr ? spawnerSystem_->GetSpawningConfiguration() : nullptr;
    std::vector<std::shared_ptr<UnlockableArea>> list;
    for (std::size_t i = 0; i < data->Areas.size(); ++i) {
        const auto& record = data->Areas[i];
        if (record == nullptr) {
            KorvaneModules::KorvaneLogging::Log::Error(Logging::UnlockableAreasLogCategory::Instance(), [&] {
                return "UnlockableAreasSystem: unlockable area " + std::to_string(i) +
                       " is null and is left out";
            });
            continue;
        }
        auto area = std::make_shared<UnlockableArea>(record, spawningConfiguration, clock_);
        if (area->CellCount() > MaxAreaCells) {
            KorvaneModules::KorvaneLogging::Log::Error(Logging::UnlockableAreasLogCategory::Instance(), [&] {
                return "UnlockableAreasSystem: unlockable area " + std::to_string(i) + " covers " +
                       std::to_string(area->CellCount()) + " cells, more than any board, and is left out";
            });
            continue;
        }
        list.push_back(std::move(area));
    }
    if (list.empty()) return;
    // Replaces the former areas whole; the new ones have no goal until Start runs.
    areas_ = std::move(list);
    WakeTicks();
    // Once per board, whatever the number of loads.
    if (registered_) return;
    registered_ = true;
    if (gravitySystem_ != nullptr) gravitySystem_->RegisterGravityCellsFilter(this);
    cells_.RegisterDisabledCellPredicate(this);
}

void UnlockableAreasSystem::Start() {
    // Without a tracker no area gets a goal, so all of them stay locked.
    if (!areas_ || goalsTracker_ == nullptr) return;
    for (const auto& area : *areas_)
        area->Initialize(*goalsTracker_);
}

void UnlockableAreasSystem::Tick() {
    if (!areas_ || areas_->empty()) {
        SleepTicks(); // until a level brings areas
        return;
    }
    for (const auto& area : *areas_)
        area->Tick();
    // Each routine takes a second step per board tick; unlocked areas leave from the back.
    bool removed = false;
    // Backwards, so an erase shifts only entries already visited: of areas 0, 1, 2, removing 1
    // moves 2 into its place and the walk goes on with 0.
    for (std::size_t i = areas_->size(); i-- > 0;) {
        std::shared_ptr<UnlockableArea> area = (*areas_)[i];
        area->Tick();
        if (!area->IsUnlocked()) continue;
        // Raised while the area is still in areas_, so a handler that asks about its cells still
        // finds them disabled.
        AreaUnlocked.Raise(area.get());
        // Keeps the area alive after the erase, so the pointer given to handlers stays valid.
        unlockedAreas_.push_back(area);
        areas_->erase(areas_->begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    // Raised once, after all erases of this tick, so listeners that query the cells see the final
    // state.
    if (removed) cells_.InvokeEnabledCellsChanged();
}

bool UnlockableAreasSystem::IsCellDisabled(const ICell* cell) const {
    return cell != nullptr && IsLocationDisabled(cell->coord());
}

// Where areas overlap, a cell stays disabled until the last one covering it is gone.
bool UnlockableAreasSystem::IsLocationDisabled(Coord coord) const {
    if (!areas_) return false;
    for (const auto& area : *areas_)
        if (area->Contains(coord)) return true;
    return false;
}

bool UnlockableAreasSystem::CanCellBeUsedForGravity(const ICell* cell) const {
    return cell == nullptr || !IsLocationDisabled(cell->coord());
}

bool UnlockableAreasSystem::IsGoalPiece(IPiece* piece) const {
    if (!areas_ || piece == nullptr) return false;
    const std::string& id = piece->Definition().Id();
    const MatchColors colors = GoalTrackingUtility::GetColorsFromPiece(piece);
    for (const auto& area : *areas_) {
        const IGoalData* goal = area->Goal();
        // A completed goal no longer claims pieces, though its area stays locked until the unlock
        // has played out.
        if (!area->GoalComplete() && goal != nullptr && goal->IsMatch(id, colors)) return true;
    }
    return false;
}

// Doesn't stop at the first match: one piece is offered to each area's goal that can consume,
// completed ones included.
void UnlockableAreasSystem::ConsumePieceToGoal(IPiece* piece) {
    if (!areas_) return;
    // A copy, so a goal handler that reaches back into the system cannot upset the walk.
    const auto list = *areas_;
    for (const auto& area : list)
        if (auto* consumer = CachedDynamicCast<IGoalConsumer>(area->Goal()))
            consumer->ConsumePieceToGoal(piece);
}

std::vector<UnlockableArea*> UnlockableAreasSystem::IterateAreas() const {
    std::vector<UnlockableArea*> result;
    if (areas_)
        for (const auto& area : *areas_)
            result.push_back(area.get());
    return result;
}

std::vector<IGoalData*> UnlockableAreasSystem::IterateAreaGoals() const {
    std::vector<IGoalData*> result;
    if (areas_)
        for (const auto& area : *areas_)
            if (area->Goal() != nullptr) result.push_back(area->Goal());
    return result;
}

} // namespace BoardEngine
