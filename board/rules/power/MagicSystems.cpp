/*
 * Keeps track of running magics and magic combos, marks new magics as super magics while the event
 * is on, and queues the hits on a magic's targets. The blocking lists are plain bookkeeping:
 * whoever adds an entry must remove it, or the board keeps reporting an active magic or combo.
 */
#include "board/rules/power/MagicSystems.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/CellNeighbors.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"

#include <algorithm>

namespace BoardEngine {

// Erases one entry only. If the same component was added twice, the first removal leaves one and
// IsMagicActive stays true until the second. An unknown pointer changes nothing.
void MagicBlockingSystem::RemoveActiveMagic(const Magic* activeMagic) {
    auto it = std::find(activeMagicComponents_.begin(), activeMagicComponents_.end(), activeMagic);
    if (it != activeMagicComponents_.end()) activeMagicComponents_.erase(it);
}

void MagicBlockingSystem::RemoveCombo(const IMagicComboLogic* combo) {
    auto it = std::find(activeMagicCombos_.begin(), activeMagicCombos_.end(), combo);
    if (combo != nullptr && it != activeMagicCombos_.end()) activeMagicCombos_.erase(it);
}

MagicAttackingSystem::MagicAttackingSystem(AttackSystem& attackSystem, const ICells& cells, IPieces& pieces,
                                           const ISuperMagicEventSystem* superMagicEventSystem)
    : attackSystem_(attackSystem), cells_(cells), superMagicEventSystem_(superMagicEventSystem) {
    // The callback holds `this`, so the system must stay at its address while subscribed.
    pieceAdded_ = SubscribePieceAdded(
        pieces, [](const IPieceDefinition& type) { return type.GetComponent<Magic>() != nullptr; },
        [this](IPiece* piece) { OnPieceAdded(piece); });
}

void MagicAttackingSystem::OnPieceAdded(IPiece* piece) {
    if (superMagicEventSystem_ == nullptr || !superMagicEventSystem_->IsSuperMagicEventActive()) return;
    // The subscription already filters by type, but this method is public and can be called with
    // any piece. The state check keeps a magic from being marked twice.
    if (piece->Definition().GetComponent<Magic>() == nullptr || piece->States().HasState<SuperMagicState>())
        return;
    piece->States().AddState(std::make_shared<SuperMagicState>());
}

void MagicAttackingSystem::AttackPieceAndNeighborsIfNotCaged(IPiece* pieceToAttack, IPiece* attackerPiece,
                                                             AttackScope& attackScope) {
    const ICell* cell = pieceToAttack->Cell();
    if (cell != nullptr) {
        const Coord at = cell->coord();
        // The cell's pieces are unlocked before the attack on that cell is queued.
        AttackScopeExtensions::UnlockPiecesInCell(attackScope, at, cells_);
        attackScope.QueueCellAttack(at, HitType::Power, attackerPiece);
        IPiece* top = cell->GetTopPiece();
        // A cage on top, or no top piece at all, keeps the hit from spreading to the neighbours.
        if (top != nullptr && top->Definition().GetComponent<Cage>() == nullptr)
            AttackNeighbors(*cell, attackScope);
    }
    // The mark goes even when the piece is on no cell and nothing was queued.
    if (pieceToAttack->States().HasState<TargetedByMagic>())
        pieceToAttack->States().RemoveState<TargetedByMagic>();
}

void MagicAttackingSystem::AttackNeighbors(const ICell& cell, AttackScope& attackScope) {
    ForEachNeighbor(cell, CellsFilter::OnlyEnabledCells, [&](ICell* neighbor) {
        attackScope.QueueCellAttack(neighbor->coord(), HitType::Neighbor);
    });
}

AttackScope& MagicAttackingSystem::CreateAttackScope() {
    // Passes 0 for the colours, where the magic swap passes those it has locked.
    return attackSystem_.CreateAttackScope(0);
}

} // namespace BoardEngine
