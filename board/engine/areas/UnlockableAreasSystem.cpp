#include "board/engine/areas/UnlockableAreasSystem.h"

#include "board/engine/areas/LogCategory.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "foundation/logging/Log.h"

#include <string>

namespace BoardEngine {

UnlockableAreasSystem::UnlockableAreasSystem(ICells& cells_, IGravitySystem* gravitySystem_, IGoalsTracker* goalsTracker_,
                                             const ISpawnerSystem* spawnerSystem_, const IBoardClock& clock_)
    : cells(cells_), gravitySystem(gravitySystem_), goalsTracker(goalsTracker_), spawnerSystem(spawnerSystem_), clock(clock_) {
    if (goalsTracker != nullptr) goalsTracker->RegisterSecondaryGoalConsumer(this);
}

void UnlockableAreasSystem::LoadLevelData(const LevelData& levelData) { SetAreas(levelData.FindUnlockableAreasData()); }

void UnlockableAreasSystem::SetAreas(const UnlockableAreasData* data) {
    if (data == nullptr || data->Areas.empty()) return;
    const SpawningConfiguration* spawningConfiguration = spawnerSystem != nullptr ? spawnerSystem->GetSpawningConfiguration() : nullptr;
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
        auto area = std::make_shared<UnlockableArea>(record, spawningConfiguration, clock);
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
    areas = std::move(list);
    // Once per board, whatever the number of loads.
    if (registered) return;
    registered = true;
    if (gravitySystem != nullptr) gravitySystem->RegisterGravityCellsFilter(this);
    cells.RegisterDisabledCellPredicate(this);
}

void UnlockableAreasSystem::Start() {
    if (!areas || goalsTracker == nullptr) return;
    for (const auto& area : *areas) area->Initialize(*goalsTracker);
}

void UnlockableAreasSystem::Tick() {
    if (!areas || areas->empty()) return;
    for (const auto& area : *areas) area->Tick();
    // Each routine takes a second step per board tick; unlocked areas leave from the back.
    bool removed = false;
    for (std::size_t i = areas->size(); i-- > 0;) {
        std::shared_ptr<UnlockableArea> area = (*areas)[i];
        area->Tick();
        if (!area->IsUnlocked()) continue;
        AreaUnlocked.Raise(area.get());
        unlockedAreas.push_back(area);
        areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) cells.InvokeEnabledCellsChanged();
}

bool UnlockableAreasSystem::IsCellDisabled(const ICell* cell) const { return cell != nullptr && IsLocationDisabled(cell->coord()); }

bool UnlockableAreasSystem::IsLocationDisabled(Coord coord) const {
    if (!areas) return false;
    for (const auto& area : *areas)
        if (area->Contains(coord)) return true;
    return false;
}

bool UnlockableAreasSystem::CanCellBeUsedForGravity(const ICell* cell) const { return cell == nullptr || !IsLocationDisabled(cell->coord()); }

bool UnlockableAreasSystem::IsGoalPiece(IPiece* piece) const {
    if (!areas || piece == nullptr) return false;
    const std::string& id = piece->Definition().Id();
    const MatchColors colors = GoalTrackingUtility::GetColorsFromPiece(piece);
    for (const auto& area : *areas) {
        const IGoalData* goal = area->Goal();
        if (!area->GoalComplete() && goal != nullptr && goal->IsMatch(id, colors)) return true;
    }
    return false;
}

void UnlockableAreasSystem::ConsumePieceToGoal(IPiece* piece) {
    if (!areas) return;
    // A copy, so a goal handler that reaches back into the system cannot upset the walk.
    const auto list = *areas;
    for (const auto& area : list)
        if (auto* consumer = dynamic_cast<IGoalConsumer*>(area->Goal())) consumer->ConsumePieceToGoal(piece);
}

std::vector<UnlockableArea*> UnlockableAreasSystem::IterateAreas() const {
    std::vector<UnlockableArea*> result;
    if (areas)
        for (const auto& area : *areas) result.push_back(area.get());
    return result;
}

std::vector<IGoalData*> UnlockableAreasSystem::IterateAreaGoals() const {
    std::vector<IGoalData*> result;
    if (areas)
        for (const auto& area : *areas)
            if (area->Goal() != nullptr) result.push_back(area->Goal());
    return result;
}

} // namespace BoardEngine
