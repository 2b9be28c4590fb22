/*
 * Chooses which piece of a cell a single power hit may target, and lands that hit after a delay
 * during which the cell's pieces are locked. `CanRunAt` and `Setup` both ask `GetTargetPiece`, so
 * a target is accepted by the same rules that pick the stored piece. The attack is queued for the
 * whole cell, not for that piece.
 */
#include "board/rules/boosters/BoosterHitSingle.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/pendant/Pendant.h"
#include "board/rules/targets/TargetElementContracts.h"

namespace BoardEngine {

bool BoosterHitSingle::CanRunAt(IGameBoard& board, Coord target) const {
    const ICell* cell = board.Cells().Get(target, CellsFilter::OnlyEnabledCells);
    return cell != nullptr && GetTargetPiece(cell) != nullptr;
}

void BoosterHitSingle::Setup(IGameBoard& board, Coord target) {
    NewState().piece = GetTargetPiece(board.Cells().Get(target, CellsFilter::OnlyEnabledCells));
}

Fibers::Routine BoosterHitSingle::RunAt(IGameBoard* board, Coord target) {
    return RunAt(board, board->Cells().Get(target, CellsFilter::OnlyEnabledCells), ImpactDelay);
}

// Ends without a hit when the cell is null or the board has no attack system.
Fibers::Routine BoosterHitSingle::RunAt(IGameBoard* board, ICell* cell, float impactDelay) {
    if (cell == nullptr) co_return;
    auto* attacks = board->GetSystem<AttackSystem>();
    if (attacks == nullptr) co_return;
    const Coord at = cell->coord();
    AttackScope& scope = attacks->CreateAttackScope(static_cast<std::int32_t>(MatchColors::None));
    // The cell's pieces stay out of other actions until the hit.
    AttackScopeExtensions::LockPiecesForCellAttack(scope, at, board->Cells());
    co_yield BoardTime::Wait(board->Clock(), impactDelay);
    // The lock is released by the scope that set it, and before that scope queues its own hit on
    // the same pieces.
    AttackScopeExtensions::UnlockPiecesInCell(scope, at, board->Cells());
    scope.QueueCellAttack(at, HitType::Power);
}

IPiece* BoosterHitSingle::GetTargetPiece(const ICell* cell) {
    if (cell == nullptr) return nullptr;
    const std::vector<IPiece*> pieces = cell->IteratePieces();
    // Checked over the whole cell before any piece is chosen, so a blocking state in a low layer
    // refuses the cell even with a hittable piece above it.
    for (const IPiece* piece : pieces)
        if (piece != nullptr && piece->States().GetState<BlockBoosterHitSingleState>() != nullptr)
            return nullptr;
    IPiece* best = nullptr;
    for (IPiece* piece : pieces) {
        if (piece == nullptr) continue;
        const IPieceDefinition& definition = piece->Definition();
        // Equal layers keep the earlier piece: of three hittable pieces in layers 1, 3 and 3, the
        // second wins. A higher piece that cannot be hit does not displace a lower one that can.
        if (best != nullptr && best->Definition().BoardLayer() >= definition.BoardLayer()) continue;
        if (definition.BoardLayer() < 1 || definition.Id() == BubblePieceId) continue;
        if (CanPieceBeHit(*piece)) best = piece;
    }
    return best;
}

// The first of the three states found decides alone, in this order; hit flags and health count
// only for a piece with none of them. A broken blocker is therefore no target even if it has
// health.
bool BoosterHitSingle::CanPieceBeHit(const IPiece& piece) {
    const IPieceStateCollection& states = piece.States();
    if (const auto* collectable =
            states.GetStateImplementing<TargetValueEvaluation::Elements::ISwitchCollectableState>())
        return collectable->CanBeHit();
    if (const auto* blocker =
            states.GetStateImplementing<TargetValueEvaluation::Elements::IContiguousBlockerState>())
        return !blocker->IsBroken();
    if (const auto* collectability = states.GetStateImplementing<IDynamicCollectabilityState>())
        return !collectability->CanBeCollected();
    if ((static_cast<std::int32_t>(piece.Definition().HitFlags()) &
         static_cast<std::int32_t>(HitType::Power)) != 0)
        return true;
    return states.GetState<HealthState>() != nullptr;
}

} // namespace BoardEngine
