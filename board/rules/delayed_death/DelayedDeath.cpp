#include "board/rules/delayed_death/DelayedDeath.h"

#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

void DelayedDeath::PieceInitialized(IPiece& piece) const {
    const float delay = deathDelay, block = blockGravity;
    piece.InstallDeathSequence([delay, block](IPiece* dying) { return LethalHitLogic(dying, delay, block); });
}

Fibers::Routine DelayedDeath::LethalHitLogic(IPiece* piece, float deathDelay, float blockGravity) {
    IGameBoard& board = piece->GameBoard();
    if (auto* gravity = board.GetSystem<IGravitySystem>(); gravity != nullptr && piece->Cell() != nullptr)
        gravity->BlockCellForSeconds(piece->Cell()->coord(), blockGravity);
    // A piece holds one busy state at a time: a piece still busy with something else (a fall, a
    // lock) finishes that first.
    while (piece->IsBusy())
        co_yield nullptr;
    auto busy = piece->Busyness().SetShared(Fibers::MakePooledShared<BusyState>());
    co_yield BoardTime::DoUntilSeconds(board.Clock(), deathDelay,
                                       [busy](float progress) { busy->Progress = progress; });
}

} // namespace BoardEngine
