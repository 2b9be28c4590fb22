/*
 * Works out at which cells new pieces may enter and keeps the answer twice: as a list to walk and
 * as a mask to ask by grid place. Rebuild resets the detector and asks it about every cell; the
 * top-cell detector searches a whole column on the first ask and answers that column's other cells
 * from the result. Both results are snapshots, so a change to the grid shows only after another
 * Rebuild.
 */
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

void TopCellSpawnPointDetector::Reset() {
    for (Column& column : columns_) {
        column.found = false;
        column.cells.clear();
    }
}

// Appends to the result without clearing it, so the list must come in empty, as Reset leaves it.
// Rows count upwards. With four plain cells in rows 0 to 3 and a portal source at row 2, row 3
// qualifies because nothing is above it and row 1 because the source is right above it; rows 0 and
// 2 have an ordinary cell above.
void TopCellSpawnPointDetector::FindColumn(std::int32_t x, IGameBoard& gameBoard,
                                           const SpawningConfiguration* spawningConfiguration,
                                           CellList& result) const {
    const ICells& cells = gameBoard.Pieces().Cells();
    const IGravitySystem* gravity = gameBoard.GetSystem<IGravitySystem>();
    const bool noLevelSpawners = spawningConfiguration == nullptr || spawningConfiguration->Spawners.empty();
    for (std::int32_t y = 0; y < cells.Rows(); ++y) {
        const ICell* cell = cells.Get(x, y, CellsFilter::OnlyEnabledCells);
        if (cell == nullptr ||
            (gravity != nullptr && !gravity->GravityCellsFilter().CanCellBeUsedForGravity(cell)))
            continue;
        // This test comes ahead of the others, so a cell with spawners of its own counts even
        // under other cells or as a portal's destination.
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
        // Looks past disabled and fall-through cells; the first other cell above decides alone. If
        // there is none, the cell stays a spawn point.
        for (std::int32_t y2 = y + 1; y2 < cells.Rows(); ++y2) {
            const ICell* above = cells.Get(x, y2, CellsFilter::OnlyEnabledCells);
            if (above == nullptr || GravityUtility::CellHasFallThrough(above)) continue;
            const auto* abovePortal = above->Traits().Get<CellTraitPortal>();
            isSpawnPoint = abovePortal != nullptr && abovePortal->IsSource;
            break;
        }
        if (isSpawnPoint) result.push_back(cell);
    }
}

bool TopCellSpawnPointDetector::CanCellBeSpawnPoint(const ICell* cell, IGameBoard& gameBoard,
                                                    const SpawningConfiguration* spawningConfiguration) {
    const std::int32_t x = cell->coord().x;
    // A column off the grid holds no cell, so none of it is a spawn point.
    const std::int32_t columns = gameBoard.Pieces().Cells().Columns();
    if (x < 0 || x >= columns) return false;
    if (static_cast<std::size_t>(x) >= columns_.size()) columns_.resize(static_cast<std::size_t>(columns));
    // Taken after the resize, which may move the columns and would leave an earlier reference
    // dangling.
    Column& column = columns_[static_cast<std::size_t>(x)];
    // A column may rightly have no spawn points, so a flag rather than an empty list tells whether
    // it was searched.
    if (!column.found) {
        FindColumn(x, gameBoard, spawningConfiguration, column.cells);
        column.found = true;
    }
    return std::find(column.cells.begin(), column.cells.end(), cell) != column.cells.end();
}

// The parameter hides the member of the same name, so both references bind to the caller's board,
// which must outlive this object.
SpawnPoints::SpawnPoints(IGameBoard& gameBoard_)
    : gameBoard_(gameBoard_), cells_(gameBoard_.Pieces().Cells()) {}

bool SpawnPoints::IsSpawnPoint(const ICell* cell) const {
    if (cell == nullptr || !built_) return false;
    const Coord at = cell->coord();
    // Without the width test a cell past the right edge would read the next row: on 9 columns (4,
    // 2) maps to 22, but (9, 2) would map to 27, the place of (0, 3). A row past the top is caught
    // by the size test below.
    if (at.x < 0 || at.y < 0 || at.x >= maskColumns_) return false;
    const std::size_t index = static_cast<std::size_t>(at.y) * static_cast<std::size_t>(maskColumns_) +
                              static_cast<std::size_t>(at.x);
    return index < spawnerMask_.size() && spawnerMask_[index] != 0;
}

// Refills the very list that IterateSpawnPoints hands out by reference, so a caller that may
// trigger a rebuild during its walk needs a copy.
void SpawnPoints::Rebuild(const SpawningConfiguration* spawningConfiguration, ISpawnPointDetector& detector) {
    spawnerCells_.clear();
    // About one a column: room for them at once, not a regrowth per point.
    if (spawnerCells_.capacity() == 0)
        spawnerCells_.reserve(static_cast<std::size_t>(std::max(cells_.Columns(), 1)));
    maskColumns_ = std::max(cells_.Columns(), 0);
    spawnerMask_.assign(
        static_cast<std::size_t>(maskColumns_) * static_cast<std::size_t>(std::max(cells_.Rows(), 0)), 0);
    built_ = true;
    // Must come before the first question, or the detector would answer from columns searched on
    // the earlier grid.
    detector.Reset();
    for (ICell* cell : cells_.Iterate(CellsFilter::AllCells))
        if (detector.CanCellBeSpawnPoint(cell, gameBoard_, spawningConfiguration)) {
            spawnerCells_.push_back(cell);
            const Coord at = cell->coord();
            // The grid's cells all lie on it; one that did not could not be asked about by place.
            if (at.x >= 0 && at.y >= 0 && at.x < maskColumns_) {
                const std::size_t index =
                    static_cast<std::size_t>(at.y) * static_cast<std::size_t>(maskColumns_) +
                    static_cast<std::size_t>(at.x);
                if (index < spawnerMask_.size()) spawnerMask_[index] = 1;
            }
        }
}

} // namespace BoardEngine
