/*
 * Counts a mailbox toward its goal when it is hit and removes the remaining mailboxes once that
 * goal is reached. PieceInitialized sets up the hit handler and the delayed death, while
 * MailboxSystem gathers mailboxes as they are added, asks the goals tracker from Tick and then
 * calls Die on those not yet dying.
 */
#include "board/rules/mailbox/Mailbox.h"

#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/GoalsTracker.h"

namespace BoardEngine {

namespace {

Fibers::Routine LethalHitLogic(std::shared_ptr<const IBoardClock> clock, float delay) {
    co_yield BoardTime::Wait(std::move(clock), delay);
}

} // namespace

void Mailbox::PieceInitialized(IPiece& piece) const {
    IPiece* mailbox = &piece;
    piece.Own(piece.WasHit().Subscribe(
        [mailbox](const HitInfo&) { mailbox->GameBoard().Pieces().CollectForGoal(mailbox); }));
    // Copied to a local so that the death sequence holds the value and not a pointer to this
    // component.
    const float delay = deathDelay;
    piece.InstallDeathSequence(
        [delay](IPiece* dying) { return LethalHitLogic(dying->GameBoard().Clock(), delay); });
}

MailboxSystem::MailboxSystem(IGameBoard& gameBoard) : goalsTracker_(gameBoard.GetSystem<IGoalsTracker>()) {
    pieceAdded_ = SubscribePieceAdded(
        gameBoard.Pieces(), [](const IPieceDefinition& type) { return type.HasComponent<Mailbox>(); },
        [this](IPiece* piece) { OnPieceAdded(piece); });
}

void MailboxSystem::OnPieceAdded(IPiece* piece) {
    if (!piece->Definition().HasComponent<Mailbox>()) return;
    mailboxes_.push_back(piece);
    mailboxId_ = piece->Definition().Id();
    WakeTicks();
}

void MailboxSystem::Tick() {
    if (mailboxes_.empty() || goalsTracker_ == nullptr) {
        SleepTicks(); // until a mailbox comes
        return;
    }
    if (goalsTracker_->IsGoalReached(mailboxId_, MatchColors::None)) KillPieces();
}

void MailboxSystem::KillPieces() {
    // Moved out first, so a mailbox added while Die runs joins the member list and leaves this
    // loop's iterators valid.
    const std::vector<IPiece*> mailboxes = std::move(mailboxes_);
    mailboxes_.clear();
    for (IPiece* mailbox : mailboxes)
        if (!mailbox->IsDying()) mailbox->Die();
}

} // namespace BoardEngine
