#include "board/engine/gravity/GravityBlocks.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"

#include <algorithm>

namespace BoardEngine {

TimedCellGravityBlocks::TimedCellGravityBlocks(IPieces& pieces, const IBoardClock& clock_) : cells(pieces.Cells()), clock(clock_) {}

void TimedCellGravityBlocks::BlockCellForSeconds(Coord at, float seconds) {
    if (!(seconds > 0.0f)) return;
    const ICell* cell = cells.Get(at, CellsFilter::AllCells);
    if (cell == nullptr) return;
    auto it = gravityBlockTime.find(cell);
    if (it != gravityBlockTime.end()) {
        it->second = std::max(it->second, seconds);
    } else {
        gravityBlockTime.emplace(cell, seconds);
        cellsWithBlockTime.push_back(cell);
    }
    isAnyCellBlocked = true;
}

void TimedCellGravityBlocks::RemoveBlockCell(Coord at) {
    const ICell* cell = cells.Get(at, CellsFilter::AllCells);
    if (cell == nullptr || gravityBlockTime.erase(cell) == 0) return;
    std::erase(cellsWithBlockTime, cell);
}

bool TimedCellGravityBlocks::IsCellGravityBlocked(const ICell* cell) const {
    if (cell == nullptr) return false;
    auto it = gravityBlockTime.find(cell);
    return it != gravityBlockTime.end() && it->second > 0.0f;
}

bool TimedCellGravityBlocks::IsCellGravityBlocked(Coord coord) const { return IsCellGravityBlocked(cells.Get(coord, CellsFilter::AllCells)); }

void TimedCellGravityBlocks::Tick() {
    if (!isAnyCellBlocked) return;
    const float dt = clock.DeltaTime();
    for (std::size_t i = cellsWithBlockTime.size(); i-- > 0;) {
        const ICell* cell = cellsWithBlockTime[i];
        float left = gravityBlockTime[cell] - dt;
        if (left > 0.0f) {
            gravityBlockTime[cell] = left;
        } else {
            gravityBlockTime.erase(cell);
            cellsWithBlockTime.erase(cellsWithBlockTime.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (gravityBlockTime.empty()) isAnyCellBlocked = false;
}

GravityBlockerTracker::GravityBlockerTracker(IPieces& pieces) {
    for (ICell* cell : pieces.Cells().Iterate(CellsFilter::AllCells))
        if (cell->HasComponentInAnyLayer<GravityBlocker>()) gravityBlockers.insert(cell);
    added_ = pieces.PieceAdded().Subscribe([this](IPiece* piece) {
        if (piece->Cell() != nullptr && piece->Definition().HasComponent<GravityBlocker>()) gravityBlockers.insert(piece->Cell());
    });
    removed_ = pieces.PieceRemoved().Subscribe([this](IPiece* piece) {
        if (piece->Cell() != nullptr && piece->Definition().HasComponent<GravityBlocker>()) gravityBlockers.erase(piece->Cell());
    });
}

bool GravityBlockerTracker::DoesCellHaveGravityBlocker(const ICell* cell) const { return cell != nullptr && gravityBlockers.contains(cell); }

} // namespace BoardEngine
