/*
 * Keeps a map from coordinate to cage and uses it to block cells and to rewrite clusters about to
 * be cleared. Add and remove signals maintain the map. Before a cluster clears, caged coordinates
 * are taken out of the caller's own list, and cages beside a free coordinate that stays in it are
 * hit. When a cage goes, the other pieces in its cell that are not busy are locked for a moment.
 */
#include "board/rules/cage/CageSystem.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInput.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

CageSystem::CageSystem(IPieces& pieces, IBoardInput& boardInput, AttackSystem& attackSystem)
    : pieces_(pieces), attackSystem_(attackSystem) {
    auto isCage = [](const IPieceDefinition& type) { return type.HasComponent<Cage>(); };
    pieceAdded_ = SubscribePieceAdded(pieces, isCage, [this](IPiece* piece) { OnPieceAdded(piece); });
    pieceRemoved_ = SubscribePieceRemoved(pieces, isCage, [this](IPiece* piece) { OnPieceRemoved(piece); });
    willClearCluster_ = boardInput.Events().WillClearCluster().Subscribe(
        [this](std::vector<Coord>& coords) { OnWillClearCluster(coords); });
}

bool CageSystem::IsPositionBlocked(Coord coord) const {
    return cagesByCoord_.contains(coord);
}

void CageSystem::OnPieceAdded(IPiece* piece) {
    if (!piece->Definition().HasComponent<Cage>() || piece->Cell() == nullptr) return;
    cagesByCoord_[piece->Cell()->coord()] = piece;
}

// The cage must still have its cell, which gives both the map key and the pieces to free. If the
// coordinate has no entry, no lock is started.
void CageSystem::OnPieceRemoved(IPiece* piece) {
    if (!piece->Definition().HasComponent<Cage>() || piece->Cell() == nullptr) return;
    const auto it = cagesByCoord_.find(piece->Cell()->coord());
    if (it == cagesByCoord_.end()) return;
    cagesByCoord_.erase(it);
    // Pieces already busy are passed over, so the lock does not take the place of what they are
    // doing.
    for (IPiece* freed : piece->Cell()->IteratePieces())
        if (freed != piece && !freed->IsBusy()) piece->GameBoard().RunLogic(LockPieceForTime(freed));
}

Fibers::Routine CageSystem::LockPieceForTime(IPiece* piece) {
    piece->Busyness().Set(Fibers::MakePooledShared<BusyState>());
    co_yield BoardTime::Wait(piece->GameBoard().Clock(), PIECE_LOCK_TIME);
    // Another busy state may have been set during the wait; only this lock's own state is cleared.
    if (piece->Busyness().IsBusyWith<BusyState>()) piece->Busyness().Clear<BusyState>();
}

// Edits the list in place. With three coordinates, the last caged and next to the second, the
// caged one is erased, two remain to clear and the cage is hit.
void CageSystem::OnWillClearCluster(std::vector<Coord>& coordsToClear) {
    std::vector<IPiece*> cagesToHit;
    // From the end, so that removing an entry leaves the ones still to walk where they are.
    for (std::size_t i = coordsToClear.size(); i-- > 0;) {
        const Coord coord = coordsToClear[i];
        if (pieces_.Cells().Get(coord, CellsFilter::OnlyEnabledCells) == nullptr) continue;
        const auto it = cagesByCoord_.find(coord);
        if (it == cagesByCoord_.end()) continue;
        coordsToClear.erase(coordsToClear.begin() + static_cast<std::ptrdiff_t>(i));
        IPiece* cage = it->second;
        if (CageHasMatchableNeighbour(cage, coordsToClear) &&
            std::find(cagesToHit.begin(), cagesToHit.end(), cage) == cagesToHit.end())
            cagesToHit.push_back(cage);
    }
    // Fewer than two free coordinates cancel the whole clear. This comes before the hits, so a
    // pair of one free and one caged piece leaves the cage unhit.
    if (coordsToClear.size() < 2) {
        coordsToClear.clear();
        return;
    }
    if (cagesToHit.empty()) return;
    AttackScope& scope = attackSystem_.CreateAttackScope(0);
    for (IPiece* cage : cagesToHit)
        if (cage->Cell() != nullptr) scope.DirectHit(cage, cage->Cell()->coord(), HitType::Power, nullptr);
}

bool CageSystem::CageHasMatchableNeighbour(const IPiece* cage,
                                           const std::vector<Coord>& coordsToClear) const {
    const ICell* cell = cage->Cell();
    if (cell == nullptr) return false;
    const Coord own = cell->coord();
    const auto neighbours = cell->GetNeighbors(CellsFilter::OnlyEnabledCells);
    for (const Coord coord : coordsToClear) {
        // The list can still hold caged coordinates the caller has not walked yet. Skipping them
        // means a cage that borders only other cages is not hit.
        if (coord == own || IsPositionBlocked(coord)) continue;
        for (const ICell* neighbour : neighbours)
            if (neighbour != nullptr && neighbour->coord() == coord) return true;
    }
    return false;
}

} // namespace BoardEngine
