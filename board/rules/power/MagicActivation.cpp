#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicProcesses.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"

namespace BoardEngine {

void Magic::PieceInitialized(IPiece& piece) const {
    const Magic* self = this;
    piece.InstallDeathSequence([self](IPiece* p) { return LethalHitLogic(self, p); });
}

Fibers::Routine Magic::LethalHitLogic(const Magic* magic, IPiece* attackerPiece) {
    IGameBoard& board = attackerPiece->GameBoard();
    ICell* cell = attackerPiece->Cell();
    if (cell == nullptr) co_return;
    const Coord origin = cell->coord();
    attackerPiece->SetCell(nullptr); // the cell is free, but gravity may not fill it yet

    auto* attackSystem = board.GetSystem<AttackSystem>();
    auto* inputBlocking = board.GetSystem<InputBlockingSystem>();
    auto* colorable = attackerPiece->GetState<ColorableState>();
    auto* gravity = board.GetSystem<IGravitySystem>();
    auto* magicBlocking = board.GetSystem<MagicBlockingSystem>();
    auto* movesBlocking = board.GetSystem<MovesBasedBlockingSystem>();
    if (magicBlocking != nullptr) magicBlocking->AddActiveMagic(magic);

    if (colorable != nullptr && colorable->Colors == MatchColors::None)
        colorable->SetColors(
            TargetCounterUtility::GetMostFrequentNonBusyColorForId(board.Pieces(), magic->IdToTarget()));
    if (gravity != nullptr) gravity->BlockCellForSeconds(origin, ActivationGravityBlockSeconds);

    // One locking per activation; it also stands for this activation in the blocking sets, which
    // hold each actor once: the shared component would let the first of two magics unblock both.
    auto locking = std::make_unique<BasicMagicTargetLocking>(board.Cells());
    const void* blocker = locking.get();
    if (inputBlocking != nullptr) inputBlocking->AddBlockingActor(blocker);
    if (movesBlocking != nullptr) movesBlocking->AddBlockerObject(blocker);

    auto process = MagicProcessesFactory::CreateAttackProcess(attackerPiece);
    co_yield process->ExecuteMagicAttack(origin, locking.get());
    // Its targets are hit; a fall that ends from here on must not be locked or marked for good.
    locking->EndSearch();

    if (movesBlocking != nullptr) movesBlocking->RemoveBlockerObject(blocker);
    if (inputBlocking != nullptr) inputBlocking->RemoveBlockingActor(blocker);
    if (gravity != nullptr) gravity->RemoveBlockCell(origin);
    if (auto* bubbles = board.GetSystem<BubbleAttackSystem>()) bubbles->TryHitCell(cell);
    if (magicBlocking != nullptr) magicBlocking->RemoveActiveMagic(magic);

    if (attackSystem != nullptr) {
        const MatchColors colour = colorable != nullptr ? colorable->Colors : MatchColors::None;
        AttackScope& scope = attackSystem->CreateAttackScope(static_cast<std::int32_t>(colour));
        AttackMagicNeighbors(*cell, scope);
    }
    co_yield nullptr;
    locking->ClearAllLocks();
}

} // namespace BoardEngine
