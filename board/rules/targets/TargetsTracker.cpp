/*
 * Keeps the record of which piece aims at which cell and how many claims each cell carries, so a
 * cell is refused once its claims would already use up what stands on it. TargetsTracker is the
 * entry point: it stores a piece's target in one tracker and raises or lowers the cell's count in
 * the other, and the two must change together. Spans raise the same counts without a piece entry,
 * so targetability weighs both kinds of claim alike.
 */
#include "board/rules/targets/TargetsTracker.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace BoardEngine::TargetValueEvaluation {

bool CellsToTargetedCountTracker::IsTargetCell(const ICell* cell) const {
    return GetTargetedCount(cell) > 0;
}

std::int32_t CellsToTargetedCountTracker::GetTargetedCount(const ICell* cell) const {
    // Asked for every cell a fireball weighs, mostly while nothing is targeted at all.
    if (cellToTargetCountMap_.empty()) return 0;
    auto it = cellToTargetCountMap_.find(cell);
    return it == cellToTargetCountMap_.end() ? 0 : it->second;
}

void CellsToTargetedCountTracker::AddTargetCell(ICell* cell) {
    auto [it, added] = cellToTargetCountMap_.try_emplace(cell, 0);
    // The order list grows on a cell's first claim alone, so it holds the same cells as the map,
    // without duplicates.
    if (added) claimOrder_.push_back(cell);
    it->second += 1;
    onTrackerUpdated_.Raise();
}

void CellsToTargetedCountTracker::RemoveTargetCell(ICell* cell) {
    if (!IsTargetCell(cell)) return;
    // The check above proved the cell is in the map, so the iterator can be used without comparing
    // it to end().
    auto it = cellToTargetCountMap_.find(cell);
    if (it->second > 1) {
        it->second -= 1;
    } else {
        cellToTargetCountMap_.erase(it);
        claimOrder_.erase(std::find(claimOrder_.begin(), claimOrder_.end(), cell));
    }
    onTrackerUpdated_.Raise();
}

// Health decides when the piece has it; otherwise a pendant counts as used up after one hit or one
// claim, and a piece with neither is never overkill.
bool CellsToTargetedCountTracker::IsOverkill(IPiece* piece, const ICell* cell) const {
    const IHealthState* health = piece->States().GetStateImplementing<const IHealthState>();
    if (health == nullptr) {
        const auto* pendant = pendantStates_.StateOf(*piece);
        return pendant != nullptr && (pendant->WasHit() || GetTargetedCount(cell) >= 1);
    }
    if (piece->IsDying()) return true;
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    // Claims on any covered cell hurt the same piece, so they are summed: with 3 hit points, one
    // claim on one cell and two on another give 3 >= 3, which is overkill.
    if (occupancy != nullptr && occupancy->CoordCount() > 1) {
        const ICell* primary = occupancy->GetPrimaryCell();
        if (primary == nullptr) primary = cell;
        const ICells& grid = piece->GameBoard().Cells();
        std::int64_t sum = 0;
        for (Coord offset : occupancy->IterateCoords())
            if (const ICell* covered = grid.Get(primary->coord() + offset, CellsFilter::OnlyEnabledCells))
                sum += GetTargetedCount(covered);
        return sum >= health->HitPoints();
    }
    // An unclaimed cell is not overkill here even at 0 hit points. With 2 hit points, one claim
    // leaves the cell open and the second closes it.
    const std::int32_t count = GetTargetedCount(cell);
    return count > 0 && count >= health->HitPoints();
}

bool CellsToTargetedCountTracker::IsCellTargetable(const ICell* cell) const {
    if (cell == nullptr) return false;
    bool overkill = false;
    // One overkill piece closes the whole cell; a cell with no pieces to visit stays open.
    ForEachPieceOf(*cell, [&](IPiece* piece) { overkill = overkill || IsOverkill(piece, cell); });
    return !overkill;
}

void PieceToValueEvaluatorTargetTracker::Add(IPiece* sourcePiece, ICell* newTarget) {
    map_.insert_or_assign(sourcePiece, ValueEvaluatorTarget::FromCell(newTarget));
}

ValueEvaluatorTarget PieceToValueEvaluatorTargetTracker::Get(IPiece* sourcePiece) const {
    auto it = map_.find(sourcePiece);
    return it == map_.end() ? ValueEvaluatorTarget() : it->second;
}

void TargetsTracker::Add(IPiece* sourcePiece, ICell* targetCell) {
    if (targetCell == nullptr) return;
    pieceTargets_.Add(sourcePiece, targetCell);
    counts_.AddTargetCell(targetCell);
}

void TargetsTracker::Update(IPiece* sourcePiece, ICell* targetCell) {
    // The old claim goes first, because Add would overwrite the piece's entry and leave the
    // earlier cell's count raised. A null new target therefore just releases the piece.
    Remove(sourcePiece);
    Add(sourcePiece, targetCell);
}

void TargetsTracker::Remove(IPiece* sourcePiece) {
    if (!HasTarget(sourcePiece)) return;
    ICell* cell = pieceTargets_.Get(sourcePiece).Target();
    // The entry is dropped before the count, since lowering the count raises the update signal and
    // its listeners should find the piece without a target.
    pieceTargets_.Remove(sourcePiece);
    if (cell != nullptr) counts_.RemoveTargetCell(cell);
}

ValueEvaluatorTarget TargetsTracker::Get(IPiece* sourcePiece) const {
    if (HasTarget(sourcePiece)) return pieceTargets_.Get(sourcePiece);
    const auto enabled = cells_.Iterate(CellsFilter::OnlyEnabledCells);
    if (enabled.empty()) return ValueEvaluatorTarget(nullptr, Coord::Zero);
    return ValueEvaluatorTarget::FromCell(enabled.front());
}

void TargetsTracker::AddSpan(const void* owner, const std::vector<ICell*>& targetCells) {
    // Thrown before any count changes, so a refused span leaves the tracker as it was.
    if (spanTargetOwners_.count(owner) != 0)
        throw System::InvalidOperationException("The source piece already owns a target span.");
    spanTargetOwners_.insert(owner);
    for (ICell* cell : targetCells)
        if (cell != nullptr) counts_.AddTargetCell(cell);
}

// The cells are not stored with the owner, so the caller must pass the same list as to AddSpan. A
// repeated call finds no owner and lowers nothing.
void TargetsTracker::RemoveSpan(const void* owner, const std::vector<ICell*>& targetCells) {
    if (spanTargetOwners_.erase(owner) == 0) return;
    for (ICell* cell : targetCells)
        if (cell != nullptr) counts_.RemoveTargetCell(cell);
}

} // namespace BoardEngine::TargetValueEvaluation
