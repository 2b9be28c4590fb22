#include "board/engine/spawning/SpawnPoints.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPieces.h"

#include <algorithm>

namespace BoardEngine {

std::vector<const ICell*>
TopCellSpawnPointDetector::FindColumn(std::int32_t x, IGameBoard& gameBoard,
                                      const SpawningConfiguration* spawningConfiguration) const {
    std::vector<const ICell*> result;
    const ICells& cells = gameBoard.Pieces().Cells();
    const IGravitySystem* gravity = gameBoard.GetSystem<IGravitySystem>();
    const bool noLevelSpawners = spawningConfiguration == nullptr || spawningConfiguration->Spawners.empty();
    for (std::int32_t y = 0; y < cells.Rows(); ++y) {
        const ICell* cell = cells.Get(x, y, CellsFilter::OnlyEnabledCells);
        if (cell == nullptr ||
            (gravity != nullptr && !gravity->GravityCellsFilter().CanCellBeUsedForGravity(cell)))
            continue;
        if (noLevelSpawners) {
            const auto* overrides = cell->Traits().Get<CellTraitSpawningOverrides>();
            if (overrides != nullptr && !overrides->AdditionalSpawners.empty()) {
                result.push_back(cell);
                continue;
            }
        }
        const auto* portal = cell->Traits().Get<CellTraitPortal>();
        if (cell->Traits().HasImplementation<ICellTraitBlockSpawning>() ||
            (portal != nullptr && portal->IsDestination))
            continue;
        bool isSpawnPoint = true;
        for (std::int32_t y2 = y + 1; y2 < cells.Rows(); ++y2) {
            const ICell* above = cells.Get(x, y2, CellsFilter::OnlyEnabledCells);
            if (above == nullptr || GravityUtility::CellHasFallThrough(above)) continue;
            const auto* abovePortal = above->Traits().Get<CellTraitPortal>();
            isSpawnPoint = abovePortal != nullptr && abovePortal->IsSource;
            break;
        }
        if (isSpawnPoint) result.push_back(cell);
    }
    return result;
}

bool TopCellSpawnPointDetector::CanCellBeSpawnPoint(const ICell* cell, IGameBoard& gameBoard,
                                                    const SpawningConfiguration* spawningConfiguration) {
    const std::int32_t x = cell->coord().x;
    auto it = cachedSpawnPointsInColumns_.find(x);
    if (it == cachedSpawnPointsInColumns_.end())
        it = cachedSpawnPointsInColumns_.emplace(x, FindColumn(x, gameBoard, spawningConfiguration)).first;
    return std::find(it->second.begin(), it->second.end(), cell) != it->second.end();
}

SpawnPoints::SpawnPoints(IGameBoard& gameBoard_)
    : gameBoard_(gameBoard_), cells_(gameBoard_.Pieces().Cells()) {}

bool SpawnPoints::IsSpawnPoint(const ICell* cell) const {
    return cell != nullptr && spawnerLocations_.has_value() && spawnerLocations_->contains(cell->coord());
}

void SpawnPoints::Rebuild(const SpawningConfiguration* spawningConfiguration, ISpawnPointDetector& detector) {
    spawnerCells_.clear();
    spawnerLocations_.emplace();
    detector.Reset();
    for (ICell* cell : cells_.Iterate(CellsFilter::AllCells))
        if (detector.CanCellBeSpawnPoint(cell, gameBoard_, spawningConfiguration)) {
            spawnerCells_.push_back(cell);
            spawnerLocations_->insert(cell->coord());
        }
}

} // namespace BoardEngine
