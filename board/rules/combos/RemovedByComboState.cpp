/*
 * Takes swallowed pieces off the board in one fixed order, so that code reacting to the goal count
 * can already see the combo mark.
 */
#include "board/rules/combos/RemovedByComboState.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/pieces/IPieces.h"

namespace BoardEngine {

void RemoveByCombo(IPieces& pieces, IPiece* piece) {
    piece->States().AddState(std::make_shared<RemovedByComboState>());
    pieces.CollectForGoal(piece);
    pieces.Remove(piece);
}

// A null keep spares nothing: every non-null piece goes.
void RemoveClusterByComboExcept(IPieces& pieces, const std::vector<IPiece*>& cluster, const IPiece* keep) {
    for (IPiece* piece : cluster)
        if (piece != nullptr && piece != keep) RemoveByCombo(pieces, piece);
}

} // namespace BoardEngine
