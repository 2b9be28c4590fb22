#include "board/engine/gravity/GravityBlocks.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"

#include <algorithm>
#include <utility>

namespace BoardEngine {

TimedCellGravityBlocks::TimedCellGravityBlocks(IPieces& pieces, const IBoardClock& clock_)
    : cells_(pieces.Cells()), clock_(clock_) {
    columns_ = std::max(cells_.Columns(), 0);
    rows_ = std::max(cells_.Rows(), 0);
    table_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    changes_.SetColumns(columns_);
}

const TimedCellGravityBlocks::Slot* TimedCellGravityBlocks::TableSlot(const ICell* cell) const {
    const Coord at = cell->coord();
    if (at.x < 0 || at.y < 0 || at.x >= columns_ || at.y >= rows_) return nullptr;
    const Slot& slot = table_[static_cast<std::size_t>(at.x) +
                              static_cast<std::size_t>(at.y) * static_cast<std::size_t>(columns_)];
    return slot.cell == nullptr || slot.cell == cell ? &slot : nullptr;
}

TimedCellGravityBlocks::Slot* TimedCellGravityBlocks::TableSlot(const ICell* cell) {
    return const_cast<Slot*>(std::as_const(*this).TableSlot(cell));
}

const float* TimedCellGravityBlocks::FindTime(const ICell* cell) const {
    if (const Slot* slot = TableSlot(cell)) return slot->cell == cell ? &slot->time : nullptr;
    auto it = gravityBlockTime_.find(cell);
    return it == gravityBlockTime_.end() ? nullptr : &it->second;
}

float* TimedCellGravityBlocks::FindTime(const ICell* cell) {
    return const_cast<float*>(std::as_const(*this).FindTime(cell));
}

bool TimedCellGravityBlocks::Erase(const ICell* cell) {
    bool erased = false;
    if (Slot* slot = TableSlot(cell)) {
        erased = slot->cell == cell;
        *slot = Slot{};
    } else {
        erased = gravityBlockTime_.erase(cell) > 0;
    }
    if (erased) CountRow(cell, -1);
    return erased;
}

void TimedCellGravityBlocks::CountRow(const ICell* cell, std::int32_t by) {
    const std::int32_t y = cell->coord().y;
    std::uint32_t& count = static_cast<std::uint32_t>(y) < kCountedRows
                               ? blockedInRow_[static_cast<std::size_t>(y)]
                               : blockedOutsideRows_;
    count = static_cast<std::uint32_t>(static_cast<std::int32_t>(count) + by);
}

void TimedCellGravityBlocks::BlockCellForSeconds(Coord at, float seconds) {
    if (!(seconds > 0.0f)) return;
    const ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr) return;
    if (float* time = FindTime(cell)) {
        *time = std::max(*time, seconds);
    } else {
        if (Slot* slot = TableSlot(cell))
            *slot = Slot{cell, seconds};
        else
            gravityBlockTime_.emplace(cell, seconds);
        CountRow(cell, 1);
        cellsWithBlockTime_.push_back(cell);
    }
    isAnyCellBlocked_ = true;
    changes_.NoteCell(at.x, at.y);
}

void TimedCellGravityBlocks::RemoveBlockCell(Coord at) {
    const ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr || FindTime(cell) == nullptr) return;
    Erase(cell);
    std::erase(cellsWithBlockTime_, cell);
    changes_.NoteCell(at.x, at.y);
}

bool TimedCellGravityBlocks::IsCellGravityBlocked(const ICell* cell) const {
    // No cell keeps a time while none is blocked: nothing to look up.
    if (cell == nullptr || !isAnyCellBlocked_) return false;
    const float* time = FindTime(cell);
    return time != nullptr && *time > 0.0f;
}

bool TimedCellGravityBlocks::IsCellGravityBlocked(Coord coord) const {
    return isAnyCellBlocked_ && IsCellGravityBlocked(cells_.Get(coord, CellsFilter::AllCells));
}

void TimedCellGravityBlocks::Tick() {
    if (!isAnyCellBlocked_) return;
    const float dt = clock_.DeltaTime();
    for (std::size_t i = cellsWithBlockTime_.size(); i-- > 0;) {
        const ICell* cell = cellsWithBlockTime_[i];
        float* time = FindTime(cell);
        const float left = (time != nullptr ? *time : 0.0f) - dt;
        if (left > 0.0f) {
            *time = left;
        } else {
            Erase(cell);
            cellsWithBlockTime_.erase(cellsWithBlockTime_.begin() + static_cast<std::ptrdiff_t>(i));
            changes_.NoteCell(cell->coord().x, cell->coord().y);
        }
    }
    if (cellsWithBlockTime_.empty()) isAnyCellBlocked_ = false;
}

GravityBlockerTracker::GravityBlockerTracker(IPieces& pieces) {
    for (ICell* cell : pieces.Cells().Iterate(CellsFilter::AllCells))
        if (cell->HasComponentInAnyLayer<GravityBlocker>()) gravityBlockers_.insert(cell);
    added_ = SubscribePieceAdded(pieces, [this](IPiece* piece) {
        if (piece->Cell() != nullptr && piece->Definition().HasComponent<GravityBlocker>())
            gravityBlockers_.insert(piece->Cell());
    });
    removed_ = SubscribePieceRemoved(
        pieces, [](const IPieceDefinition& type) { return type.HasComponent<GravityBlocker>(); },
        [this](IPiece* piece) {
            if (piece->Cell() != nullptr && piece->Definition().HasComponent<GravityBlocker>())
                gravityBlockers_.erase(piece->Cell());
        });
}

} // namespace BoardEngine
