/*
 * Locks pieces in the name of one PieceLocks object, which passes itself as the lock's owner, and
 * lists them for release one by one, by cell or all together. A release succeeds only for the
 * matching owner, so a lock held by someone else stays.
 */
#include "board/engine/pieces/PieceLocks.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>

namespace BoardEngine {

void PieceLocks::LockPiece(IPiece* piece) {
    if (piece == nullptr ||
        std::find(lockedPieces_.begin(), lockedPieces_.end(), piece) != lockedPieces_.end())
        return;
    piece->Busyness().TryAcquireLock(this);
    lockedPieces_.push_back(piece);
}

void PieceLocks::UnlockPiece(IPiece* piece) {
    auto it = std::find(lockedPieces_.begin(), lockedPieces_.end(), piece);
    if (it == lockedPieces_.end()) return;
    // The release is raised before the erase, so its handlers must not change this list, or `it`
    // would no longer be valid.
    piece->Busyness().TryReleaseLock(this);
    lockedPieces_.erase(it);
}

void PieceLocks::UnlockPiecesAt(Coord location, const ICells& cells) {
    // Pieces in a cell that this filter turns away stay locked and listed.
    ICell* cell = cells.Get(location, CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return;
    for (IPiece* piece : cell->IteratePieces()) {
        auto it = std::find(lockedPieces_.begin(), lockedPieces_.end(), piece);
        if (it == lockedPieces_.end()) continue;
        if (piece->IsBusy()) piece->Busyness().TryReleaseLock(this);
        lockedPieces_.erase(it);
    }
}

void PieceLocks::ReleaseAllLockedPieces() {
    for (IPiece* piece : lockedPieces_)
        if (piece->IsBusy()) piece->Busyness().TryReleaseLock(this);
    // Emptied after the walk, since erasing within it would upset the loop.
    lockedPieces_.clear();
}

std::shared_ptr<IRuntimeState> TargetLockedState::CreateCopy() const {
    auto copy = std::make_shared<TargetLockedState>();
    copy->Counter = Counter;
    return copy;
}

bool TargetLockedState::CompareValues(const IRuntimeState* other) const {
    // The cast gives null for a null or differently typed state, and either compares unequal.
    const auto* o = dynamic_cast<const TargetLockedState*>(other);
    return o != nullptr && o->Counter == Counter;
}

} // namespace BoardEngine
