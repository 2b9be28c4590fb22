/*
 * Turns a group holding a propeller into one propeller that goes off. Prepare picks the piece that
 * stays, puts the combo states on it and swallows the rest of the cluster; Run then hands the same
 * piece to a shared routine that waits for the merge and queues the hit. Prepare must come before
 * Run, which reads the stored input and piece.
 */
#include "board/rules/combos/PropellerCombos.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/LogCategory.h"
#include "board/rules/combos/PropellerComboStates.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "core/fibers/FiberHelper.h"

#include <string>

namespace BoardEngine {

namespace {

bool IsPropeller(const IPiece* piece) {
    return piece != nullptr && piece->Definition().Id() == PropellerComboPlaceholder::PropellerPieceId;
}

} // namespace

// The coroutine frame holds its by-value parameters, so keepAlive keeps the combo logic alive
// until the routine ends, although the body never reads it.
Fibers::Routine PropellerComboActivation::Run(IGameBoard* gameBoard, std::shared_ptr<ComboLogicInput> input,
                                              IPiece* propeller, std::shared_ptr<const void> keepAlive) {
    (void)keepAlive;
    if (input->MergeAnimationDuration() > 0.0f)
        co_yield BoardTime::WaitFrameTime(gameBoard->Clock(), input->MergeAnimationDuration());
    // The cell is read after the wait, so the hit lands where the propeller is by then; without a
    // cell nothing goes off.
    ICell* cell = propeller != nullptr ? propeller->Cell() : nullptr;
    if (cell == nullptr) co_return;
    auto* attackSystem = gameBoard->GetSystem<AttackSystem>();
    if (attackSystem == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(
                "PropellerCombo: the board has no attack system; the propeller does not go off");
        });
        co_return;
    }
    attackSystem->CreateAttackScope(0).QueueCellAttack(cell->coord(), HitType::Power, nullptr);
    co_yield nullptr;
}

void PropellerToPropellerCombo::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    activePropeller_ = input_->ActivePiece;
    // The tapped piece is preferred; the first propeller of the cluster replaces it only when it
    // is null or another kind of piece.
    if (!IsPropeller(activePropeller_)) {
        for (IPiece* piece : input_->Cluster)
            if (IsPropeller(piece)) {
                activePropeller_ = piece;
                break;
            }
    }
    // Counts the whole group, not just the extras: a cluster of three propellers gives 3, with the
    // surviving one included.
    std::int32_t count = 0;
    for (IPiece* piece : input_->Cluster)
        count += IsPropeller(piece) ? 1 : 0;
    if (activePropeller_ != nullptr) {
        activePropeller_->States().AddState(std::make_shared<PropellerComboActivationState>(count));
        activePropeller_->States().AddState(
            std::make_shared<PropellerComboNeighborDamageState>(ComboType::Propellers, input_->Origin));
    }
    // The survivor must stay on the board, because Run needs its cell for the hit.
    RemoveClusterByComboExcept(gameBoard_.Pieces(), input_->Cluster, activePropeller_);
}

Fibers::Routine PropellerToPropellerCombo::Run() {
    return PropellerComboActivation::Run(&gameBoard_, input_, activePropeller_, shared_from_this());
}

void PropellerComboPlaceholder::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    propellerPiece_ = nullptr;
    for (IPiece* piece : input_->Cluster)
        if (IsPropeller(piece)) {
            propellerPiece_ = piece;
            break;
        }
    // With no propeller in the cluster the active piece takes the role, and it may still be null.
    if (propellerPiece_ == nullptr) propellerPiece_ = input_->ActivePiece;
    if (propellerPiece_ != nullptr)
        propellerPiece_->States().AddState(
            std::make_shared<PropellerComboNeighborDamageState>(comboType_, input_->Origin));
    RemoveClusterByComboExcept(gameBoard_.Pieces(), input_->Cluster, propellerPiece_);
}

Fibers::Routine PropellerComboPlaceholder::Run() {
    return PropellerComboActivation::Run(&gameBoard_, input_, propellerPiece_, shared_from_this());
}

} // namespace BoardEngine
