/*
 * Turns each hit on a collector into one goal collection, through a subscription that is handed to
 * the piece to own.
 */
#include "board/rules/endless_collector/EndlessCollector.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"

namespace BoardEngine {

void EndlessCollector::PieceInitialized(IPiece& piece) const {
    IPiece* target = &piece;
    piece.Own(piece.WasHit().Subscribe(
        [target](const HitInfo&) { target->GameBoard().Pieces().CollectForGoal(target); }));
}

} // namespace BoardEngine
