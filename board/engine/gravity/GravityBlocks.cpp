#include "board/engine/gravity/GravityBlocks.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"

#include <algorithm>

namespace BoardEngine {

TimedCellGravityBlocks::TimedCellGravityBlocks(IPieces& pieces, const IBoardClock& clock_)
    : cells_(pieces.Cells()), clock_(clock_) {}

void TimedCellGravityBlocks::BlockCellForSeconds(Coord at, float seconds) {
    if (!(seconds > 0.0f)) return;
    const ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr) return;
    auto it = gravityBlockTime_.find(cell);
    if (it != gravityBlockTime_.end()) {
        it->second = std::max(it->second, seconds);
    } else {
        gravityBlockTime_.emplace(cell, seconds);
        cellsWithBlockTime_.push_back(cell);
    }
    isAnyCellBlocked_ = true;
    ++changes_;
}

void TimedCellGravityBlocks::RemoveBlockCell(Coord at) {
    const ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr || gravityBlockTime_.erase(cell) == 0) return;
    std::erase(cellsWithBlockTime_, cell);
    ++changes_;
}

bool TimedCellGravityBlocks::IsCellGravityBlocked(const ICell* cell) const {
    if (cell == nullptr) return false;
    auto it = gravityBlockTime_.find(cell);
    return it != gravityBlockTime_.end() && it->second > 0.0f;
}

bool TimedCellGravityBlocks::IsCellGravityBlocked(Coord coord) const {
    return IsCellGravityBlocked(cells_.Get(coord, CellsFilter::AllCells));
}

void TimedCellGravityBlocks::Tick() {
    if (!isAnyCellBlocked_) return;
    const float dt = clock_.DeltaTime();
    for (std::size_t i = cellsWithBlockTime_.size(); i-- > 0;) {
        const ICell* cell = cellsWithBlockTime_[i];
        float left = gravityBlockTime_[cell] - dt;
        if (left > 0.0f) {
            gravityBlockTime_[cell] = left;
        } else {
            gravityBlockTime_.erase(cell);
            cellsWithBlockTime_.erase(cellsWithBlockTime_.begin() + static_cast<std::ptrdiff_t>(i));
            ++changes_;
        }
    }
    if (gravityBlockTime_.empty()) isAnyCellBlocked_ = false;
}

GravityBlockerTracker::GravityBlockerTracker(IPieces& pieces) {
    for (ICell* cell : pieces.Cells().Iterate(CellsFilter::AllCells))
        if (cell->HasComponentInAnyLayer<GravityBlocker>()) gravityBlockers_.insert(cell);
    added_ = pieces.PieceAdded().Subscribe([this](IPiece* piece) {
        if (piece->Cell() != nullptr && piece->Definition().HasComponent<GravityBlocker>())
            gravityBlockers_.insert(piece->Cell());
    });
    removed_ = pieces.PieceRemoved().Subscribe([this](IPiece* piece) {
        if (piece->Cell() != nullptr && piece->Definition().HasComponent<GravityBlocker>())
            gravityBlockers_.erase(piece->Cell());
    });
}

bool GravityBlockerTracker::DoesCellHaveGravityBlocker(const ICell* cell) const {
    return cell != nullptr && gravityBlockers_.contains(cell);
}

} // namespace BoardEngine
