/*
 * Keeps track of which cells stop gravity, either for a limited time or because a blocker piece
 * stands there. Timed blocks live in a flat table indexed by coordinate, with a map for cells the
 * table cannot take, and a list in blocking order that Tick walks to count them down. Row counts
 * and change notes are updated as blocks start and end, so table or map, list and counts have to
 * change together. The blocker tracker gathers its cells once and then follows the piece signals.
 */
#include "board/engine/gravity/GravityBlocks.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"

#include <algorithm>
#include <utility>

namespace BoardEngine {

TimedCellGravityBlocks::TimedCellGravityBlocks(IPieces& pieces, const IBoardClock& clock_)
    : cells_(pieces.Cells()), clock_(clock_) {
    // A negative size becomes 0, which would otherwise turn into a huge table when cast to an
    // unsigned size.
    columns_ = std::max(cells_.Columns(), 0);
    rows_ = std::max(cells_.Rows(), 0);
    table_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    // Every fall blocks the cell it leaves: a tap's cascade keeps many blocked at once, kept in
    // room taken now rather than grown step by step.
    cellsWithBlockTime_.reserve(table_.size());
    changes_.SetColumns(columns_);
}

// Gives the cell's slot when it is free or already its own. Null means the coordinate lies outside
// the table or another cell holds the slot, and the map is used instead.
const TimedCellGravityBlocks::Slot* TimedCellGravityBlocks::TableSlotAt(const ICell* cell, Coord at) const {
    if (at.x < 0 || at.y < 0 || at.x >= columns_ || at.y >= rows_) return nullptr;
    // Row by row: with 9 columns, (2,3) is at index 2 + 3 * 9 = 29.
    const Slot& slot = table_[static_cast<std::size_t>(at.x) +
                              static_cast<std::size_t>(at.y) * static_cast<std::size_t>(columns_)];
    return slot.cell == nullptr || slot.cell == cell ? &slot : nullptr;
}

TimedCellGravityBlocks::Slot* TimedCellGravityBlocks::TableSlotAt(const ICell* cell, Coord at) {
    return const_cast<Slot*>(std::as_const(*this).TableSlotAt(cell, at));
}

const TimedCellGravityBlocks::Slot* TimedCellGravityBlocks::TableSlot(const ICell* cell) const {
    return TableSlotAt(cell, cell->coord());
}

const float* TimedCellGravityBlocks::FindTime(const ICell* cell) const {
    // A free slot answers null without a look in the map; the map is asked only when the table
    // offers no slot.
    if (const Slot* slot = TableSlot(cell)) return slot->cell == cell ? &slot->time : nullptr;
    auto it = gravityBlockTime_.find(cell);
    return it == gravityBlockTime_.end() ? nullptr : &it->second;
}

float* TimedCellGravityBlocks::FindTime(const ICell* cell) {
    return const_cast<float*>(std::as_const(*this).FindTime(cell));
}

// Drops the time and lowers the row count only if one was held. The entry in cellsWithBlockTime_
// stays, so the caller has to remove or mark it.
bool TimedCellGravityBlocks::Erase(const ICell* cell) {
    const Coord at = cell->coord();
    bool erased = false;
    if (Slot* slot = TableSlotAt(cell, at)) {
        erased = slot->cell == cell;
        *slot = Slot{};
    } else {
        erased = gravityBlockTime_.erase(cell) > 0;
    }
    if (erased) CountRow(at.y, -1);
    return erased;
}

void TimedCellGravityBlocks::CountRow(std::int32_t y, std::int32_t by) {
    // The cast turns a negative row into a very large number, so one comparison sends rows below 0
    // and rows past the counted ones to the shared count.
    std::uint32_t& count = static_cast<std::uint32_t>(y) < kCountedRows
                               ? blockedInRow_[static_cast<std::size_t>(y)]
                               : blockedOutsideRows_;
    count = static_cast<std::uint32_t>(static_cast<std::int32_t>(count) + by);
}

void TimedCellGravityBlocks::BlockCellForSeconds(Coord at, float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    const ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr) return;
    // The table is read at the cell's own coordinate, asked once.
    const Coord own = cell->coord();
    Slot* slot = TableSlotAt(cell, own);
    if (slot != nullptr && slot->cell == cell) {
        // The longer time wins: asking for 0.2 with 0.3 left keeps 0.3. The cell is already listed
        // and counted, so neither is repeated.
        slot->time = std::max(slot->time, seconds);
    } else if (slot != nullptr) {
        *slot = Slot{cell, seconds};
        CountRow(own.y, 1);
        // The slot's distance from the table's start is its index, which lets Tick reach it
        // without asking the cell for its coordinate.
        const auto index = static_cast<std::uint32_t>(slot - table_.data());
        cellsWithBlockTime_.push_back(Kept{cell, own, index});
    } else if (auto it = gravityBlockTime_.find(cell); it != gravityBlockTime_.end()) {
        it->second = std::max(it->second, seconds);
    } else {
        gravityBlockTime_.emplace(cell, seconds);
        CountRow(own.y, 1);
        cellsWithBlockTime_.push_back(Kept{cell, own, kInMap});
    }
    // Lookups and Tick return early while this is false, so it must be set whenever a time is
    // stored.
    isAnyCellBlocked_ = true;
    changes_.NoteCell(at.x, at.y);
}

// Ends a block early. The any-blocked flag is left as it is, and the next Tick clears it if the
// list has become empty.
void TimedCellGravityBlocks::RemoveBlockCell(Coord at) {
    const ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr || FindTime(cell) == nullptr) return;
    Erase(cell);
    std::erase_if(cellsWithBlockTime_, [cell](const Kept& kept) { return kept.cell == cell; });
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
    // Last blocked first, each run-out noted as it is found; the list closes up once at the end
    // (nothing reads it in between), keeping its order. A cell the table holds where it was kept
    // is counted down in place; any other out of line.
    // Neither the list nor the table is moved while it runs.
    bool ranOut = false;
    Kept* const first = cellsWithBlockTime_.data();
    Slot* const table = table_.data();
    for (Kept* at = first + cellsWithBlockTime_.size(); at != first;) {
        Kept& kept = *--at;
        Slot* slot = kept.slot != kInMap ? table + kept.slot : nullptr;
        // The slot may have been freed or taken by another cell since this entry was made, so its
        // owner is checked before its time is touched.
        if (slot == nullptr || slot->cell != kept.cell) {
            ranOut |= CountDownElsewhere(kept, dt);
            continue;
        }
        // With a step of 0.016, 0.05 becomes 0.034 and stays, while 0.01 falls below zero and
        // ends. Exactly zero ends too.
        const float left = slot->time - dt;
        if (left > 0.0f) {
            slot->time = left;
            continue;
        }
        *slot = Slot{};
        CountRow(kept.at.y, -1);
        changes_.NoteCell(kept.at.x, kept.at.y);
        // Marks the entry for the sweep after the loop; erasing it here would shift the entries
        // still being walked.
        kept.cell = nullptr;
        ranOut = true;
    }
    if (ranOut) std::erase_if(cellsWithBlockTime_, [](const Kept& kept) { return kept.cell == nullptr; });
    if (cellsWithBlockTime_.empty()) isAnyCellBlocked_ = false;
}

[[gnu::noinline]] bool TimedCellGravityBlocks::CountDownElsewhere(Kept& kept, float dt) {
    float* time = FindTime(kept.cell);
    // An entry whose time can no longer be found counts as having 0 left, so it runs out and
    // leaves the list.
    const float left = (time != nullptr ? *time : 0.0f) - dt;
    if (left > 0.0f) {
        *time = left;
        return false;
    }
    Erase(kept.cell);
    changes_.NoteCell(kept.at.x, kept.at.y);
    kept.cell = nullptr;
    return true;
}

GravityBlockerTracker::GravityBlockerTracker(IPieces& pieces) {
    // Covers blockers in any layer that are on the board at construction; the subscriptions below
    // maintain the set from then on.
    for (ICell* cell : pieces.Cells().Iterate(CellsFilter::AllCells))
        if (cell->HasComponentInAnyLayer<GravityBlocker>()) gravityBlockers_.insert(cell);
    added_ = SubscribePieceAdded(pieces, [this](IPiece* piece) {
        if (piece->Definition().HasComponent<GravityBlocker>())
            if (ICell* cell = GravityUtility::CellOf(piece)) gravityBlockers_.insert(cell);
    });
    removed_ = SubscribePieceRemoved(
        pieces, [](const IPieceDefinition& type) { return type.HasComponent<GravityBlocker>(); },
        [this](IPiece* piece) {
            // The piece must still know its cell when the signal arrives, since that cell is the
            // key to erase.
            if (piece->Cell() != nullptr && piece->Definition().HasComponent<GravityBlocker>())
                gravityBlockers_.erase(piece->Cell());
        });
}

} // namespace BoardEngine
