/*
 * Builds and runs the rocket heads for a bomb with rockets and for two rockets. Prepare fills an
 * ActiveRocketState with heads, clears the other cluster pieces and detaches the active piece from
 * its cell; Run waits for the merge animation and then yields the routine that moves the heads.
 * The two combos differ in when the active piece leaves the board: the bomb goes before the heads
 * run, the rocket after them.
 */
#include "board/rules/combos/RocketCombos.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/RocketHead.h"

namespace BoardEngine {

namespace {
std::shared_ptr<RocketHead> Head(IGameBoard& board, Coord dir, Coord origin, float delay) {
    return std::make_shared<RocketHead>(dir, origin, board, std::vector<std::shared_ptr<PieceComponent>>{},
                                        delay);
}
} // namespace

BombToRocket::BombToRocket(IGameBoard& gameBoard, bool bothAxis)
    : gameBoard_(gameBoard), bothAxis_(bothAxis) {
    if (const auto* stored = gameBoard.Setup().Get<BombComboSettings>()) settings_ = *stored;
}

// A line is two heads that start on the same cell and fly opposite ways, so the negated direction
// must stay paired with the original.
void BombToRocket::AddTwoHeadsForLine(ActiveRocketState& state, Coord dir, Coord origin, float delay) {
    state.AddHead(Head(gameBoard_, dir, origin, delay));
    state.AddHead(Head(gameBoard_, -dir, origin, delay));
}

void BombToRocket::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    activePiece_ = input_->FindPieceInClusterHaving<Bomb>();
    IPiece* rocketPiece = input_->FindPieceInClusterHaving<Rocket>();
    const auto* line = rocketPiece != nullptr ? rocketPiece->GetState<LineAttackFormation::State>() : nullptr;
    // Without a rocket or a line state this is false, so a single-axis combo falls back to
    // horizontal lines.
    const bool vertical = line != nullptr && line->GetDirection() == LineAttackFormation::Direction::Vertical;
    if (rocketPiece != nullptr)
        rocketConfiguration_ = rocketPiece->Definition().GetComponent<Rocket>()->rocketConfiguration;
    // The configuration must be read from the rocket before this, and before the cluster is
    // cleared below.
    activeRocketState_ = std::make_shared<ActiveRocketState>(rocketConfiguration_, false);
    activeRocketState_->Origin = input_->Origin;
    activeRocketState_->AdditionalGravityDelay = settings_.additionalGravityDelay;
    const Coord origin = input_->Origin;
    // Three neighbouring columns with two heads each: for origin (4, 5) the lines start at x = 3,
    // 4 and 5, which makes 6 heads.
    if (bothAxis_ || vertical)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            AddTwoHeadsForLine(*activeRocketState_, Coord::Up, origin + Coord(dx, 0), 0.0f);
    // The same for three rows. With both axes this adds 6 more heads, 12 in all, and only these
    // rows wait for the second-axis delay; a single horizontal axis starts at once.
    if (bothAxis_ || !vertical)
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            AddTwoHeadsForLine(*activeRocketState_, Coord::Left, origin + Coord(0, dy),
                               bothAxis_ ? settings_.bombToRocketSecondAxisDelay : 0.0f);
    RemoveClusterByComboExcept(gameBoard_.Pieces(), input_->Cluster, activePiece_);
    if (activePiece_ != nullptr) {
        // The bubble hit needs the bomb's cell, so it has to come before the cell is cleared.
        if (auto* bubbles = gameBoard_.GetSystem<BubbleAttackSystem>())
            bubbles->TryHitCell(activePiece_->Cell());
        activePiece_->SetCell(nullptr);
    }
}

Fibers::Routine BombToRocket::Run() {
    return RunRoutine(shared_from_this());
}

// Static with an owning self parameter: the coroutine frame then keeps the logic and its members
// alive across the yields.
Fibers::Routine BombToRocket::RunRoutine(std::shared_ptr<BombToRocket> self) {
    const float merge = self->input_->MergeAnimationDuration();
    if (merge > 0.0f) {
        // The bomb left its cell in Prepare, so the origin is blocked for gravity for as long as
        // the merge lasts.
        if (auto* gravity = self->gameBoard_.GetSystem<IGravitySystem>())
            gravity->BlockCellForSeconds(self->input_->Origin, merge);
        co_yield BoardTime::WaitFrameTime(self->gameBoard_.Clock(), merge);
    }
    IPieces& pieces = self->gameBoard_.Pieces();
    if (self->activePiece_ != nullptr) {
        pieces.CollectForGoal(self->activePiece_);
        pieces.Remove(self->activePiece_);
    }
    co_yield RocketHeadUtility::RunRocketHeads(self->activePiece_, self->activeRocketState_,
                                               self->rocketConfiguration_.unitsPerSec, 0.0f,
                                               &self->gameBoard_);
}

// The active piece must not be null here: its definition is read at once, unlike in the bomb
// combo, which checks for a missing bomb.
void RocketToRocket::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    activePiece_ = input_->ActivePiece;
    rocketDefinition_ = activePiece_->Definition().GetComponent<Rocket>();
    // An active piece without a Rocket component still gets a state, with the default
    // configuration.
    activeRocketState_ = std::make_shared<ActiveRocketState>(
        rocketDefinition_ ? rocketDefinition_->rocketConfiguration : RocketConfiguration{}, false);
    activeRocketState_->Origin = input_->Origin;
    for (Coord dir : {Coord(-1, 0), Coord(1, 0), Coord(0, 1), Coord(0, -1)})
        activeRocketState_->AddHead(Head(gameBoard_, dir, input_->Origin, 0.0f));
    activeRocketState_->AdditionalGravityDelay = ADDITIONAL_GRAVITY_DELAY;
    // The piece's busyness shares this state object with the routine and the views, so all of them
    // see the same heads.
    activePiece_->Busyness().Set(activeRocketState_);
    IPieces& pieces = gameBoard_.Pieces();
    for (IPiece* piece : input_->Cluster) {
        if (piece == activePiece_ || piece == nullptr) continue;
        pieces.CollectForGoal(piece);
        pieces.Remove(piece);
    }
    if (auto* bubbles = gameBoard_.GetSystem<BubbleAttackSystem>()) bubbles->TryHitCell(activePiece_->Cell());
    activePiece_->SetCell(nullptr);
}

Fibers::Routine RocketToRocket::Run() {
    return RunRoutine(shared_from_this());
}

Fibers::Routine RocketToRocket::RunRoutine(std::shared_ptr<RocketToRocket> self) {
    if (self->input_->MergeAnimationDuration() > 0.0f)
        co_yield BoardTime::WaitFrameTime(self->gameBoard_.Clock(), self->input_->MergeAnimationDuration());
    co_yield RocketHeadUtility::RunRocketHeads(self->activePiece_, self->activeRocketState_,
                                               self->activeRocketState_->GetRocketConfiguration().unitsPerSec,
                                               0.0f, &self->gameBoard_);
    // The active rocket is counted and removed only after the heads' routine has been yielded,
    // since that routine is given the piece.
    IPieces& pieces = self->gameBoard_.Pieces();
    pieces.CollectForGoal(self->activePiece_);
    pieces.Remove(self->activePiece_);
}

} // namespace BoardEngine
