/*
 * Plays the combo of two bombs: Prepare claims the cells and pieces at once, then Run waits out
 * the merge and sets off the blast. Prepare must come first, because the routine reads the input,
 * origin and active piece it stores. The active piece stays marked busy until the buildup callback
 * releases and removes it, and a shared flag then ends the routine.
 */
#include "board/rules/combos/BombToBomb.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

// The stored settings are copied, so this combo keeps its values for its whole run.
BombToBomb::BombToBomb(IGameBoard& gameBoard) : gameBoard_(gameBoard) {
    if (const auto* stored = gameBoard.Setup().Get<BombComboSettings>())
        settings_ = *stored;
    else
        settings_.blastUnitPerSecond = BombComboSettings::FallbackBlastUnitPerSecond;
}

void BombToBomb::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    origin_ = input_->Origin;
    if (auto* gravity = gameBoard_.GetSystem<IGravitySystem>())
        GravityUtility::BlockCellsForSeconds(*gravity, origin_, settings_.formation.coords,
                                             settings_.blockGravityDuration);
    activePiece_ = input_->ActivePiece;
    activePiece_->Busyness().Set(Fibers::MakePooledShared<BombToBombBusyState>());
    activePiece_->States().AddState(std::make_shared<BombToBombActiveState>());
    // The active piece is spared because the blast still runs on it; the buildup callback removes
    // it later.
    RemoveClusterByComboExcept(gameBoard_.Pieces(), input_->Cluster, activePiece_);
    // A carried pair goes off over its destination, whose own pieces stay to take the blast.
    if (!input_->IsCarriedActivation())
        activePiece_->SetCell(gameBoard_.Cells().Get(origin_, CellsFilter::OnlyEnabledCells));
}

// The combo must be owned by a shared_ptr. The routine holds its own reference, so the combo lives
// until the routine is gone.
Fibers::Routine BombToBomb::Run() {
    return RunRoutine(shared_from_this());
}

Fibers::Routine BombToBomb::RunRoutine(std::shared_ptr<BombToBomb> self) {
    if (self->input_->MergeAnimationDuration() > 0.0f)
        co_yield BoardTime::WaitFrameTime(self->gameBoard_.Clock(), self->input_->MergeAnimationDuration());
    // The flag is shared because the callback belongs to another routine: it can still write to it
    // if this one has been dropped.
    auto done = std::make_shared<bool>(false);
    IGameBoard* board = &self->gameBoard_;
    auto buildupDone = [done, board](IPiece* piece) {
        piece->Busyness().Clear<BombToBombBusyState>();
        RemoveByCombo(board->Pieces(), piece);
        *done = true;
    };
    // The blast runs as a routine of its own. This one checks the flag once per step and ends
    // after the buildup callback, without waiting for the blast routine itself to finish.
    board->RunLogic(BombUtility::Run(self->activePiece_, self->origin_, self->settings_.buildupTime,
                                     self->settings_.blastUnitPerSecond, board, buildupDone,
                                     self->settings_.formation.coords));
    while (!*done)
        co_yield nullptr;
}

} // namespace BoardEngine
