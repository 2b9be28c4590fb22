/*
 * Tracks when healable pieces were last hit and gives them back their full health in a later move.
 * Each coming move raises a counter, records where the healing blockers stand and wakes the tick;
 * each hit stamps the current counter on the piece's state. The tick waits until combos and move
 * blocking are over, queues damaged pieces, and heals those that were neither hit in the current
 * move nor covered by a blocker. The same stamp decides which hits a damaged piece accepts.
 */
#include "board/rules/healable/Healable.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace BoardEngine {

// The count is reset before the signal is raised, so handlers already see the piece as undamaged
// and the next hit of any type is let through as a first one.
void HealableState::InvokeWasHealed() {
    CurrentMoveCount = 0;
    wasHealed_.Raise();
}

// Only the count is copied; handlers subscribed to this state's signal are not carried over to the
// copy.
std::shared_ptr<IRuntimeState> HealableState::CreateCopy() const {
    auto copy = std::make_shared<HealableState>();
    copy->CurrentMoveCount = CurrentMoveCount;
    return copy;
}

// A null state or one of another type throws instead of comparing as unequal, so callers must pair
// states of the same type.
bool HealableState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const HealableState*>(other);
    if (o == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return o->CurrentMoveCount == CurrentMoveCount;
}

// With a last hit in move 3, a hit that is neither power nor neighbour is refused while the
// counter is still 3, accepted at 4 and refused again from 5 on, unless the piece has healed by
// then. Without a healing system there is no counter to compare with, and such a hit on a damaged
// piece is refused.
bool Healable::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const {
    const auto* state = piece->GetState<HealableState>();
    if (state == nullptr || state->CurrentMoveCount == 0) return true;
    if (attackInfo.hitType == HitType::Power || attackInfo.hitType == HitType::Neighbor) return true;
    const auto* system = piece->GameBoard().GetSystem<HealableSystem>();
    return system != nullptr && system->MoveCount() == state->CurrentMoveCount + 1;
}

HealableSystem::HealableSystem(PowerComboSystem* powerComboSystem, IBoardInput& boardInput,
                               IPieceTrackingListFactory& pieceTrackingListFactory,
                               MovesBasedBlockingSystem* movesBasedBlockingSystem)
    : movesBasedBlockingSystem_(movesBasedBlockingSystem), powerComboSystem_(powerComboSystem) {
    subscriptions_.reserve(2);
    subscriptions_.push_back(boardInput.Events().WillMakeMove().Subscribe([this] { OnWillMakeMove(); }));
    // The predicate also subscribes to the piece's hits, since it is where a healable piece is
    // first seen. The set keeps a piece that is tested again from getting a second handler.
    healablePieces_ = pieceTrackingListFactory.CreateAllPieceTrackingList([this](IPiece* piece) {
        if (piece->GetState<HealableState>() == nullptr) return false;
        if (subscribed_.insert(piece).second)
            subscriptions_.push_back(
                piece->WasHit().Subscribe([this, piece](const HitInfo&) { OnPieceWasHit(piece); }));
        return true;
    });
    healableBlockers_ = pieceTrackingListFactory.CreateAllPieceTrackingList(PieceTypePredicate{
        [](const IPieceDefinition& type) { return type.HasComponent<HealableBlocker>(); }, {}});
    // The queue holds plain pointers that the tick dereferences, so a piece has to leave it as
    // soon as it leaves the tracked list.
    subscriptions_.push_back(
        healablePieces_->Removed().Subscribe([this](IPiece* piece) { std::erase(piecesToHeal_, piece); }));
}

// Counting comes before the early return because hit stamps are compared with this number even if
// healables appear later. Blockers are stored as coordinates, so one that is destroyed or moves
// away during the move still protects the place where it stood.
void HealableSystem::OnWillMakeMove() {
    ++moveCount_;
    if (healablePieces_->Count() == 0) return;
    healableBlockersWhenMoveOccured_.clear();
    for (IPiece* blocker : *healableBlockers_)
        if (const ICell* cell = blocker->Cell()) healableBlockersWhenMoveOccured_.insert(cell->coord());
    shouldUpdatePiecesToHeal_ = true;
    WakeTicks();
}

void HealableSystem::OnPieceWasHit(IPiece* piece) {
    if (auto* state = piece->GetState<HealableState>()) state->CurrentMoveCount = moveCount_;
}

bool HealableSystem::IsBusy() const {
    return (powerComboSystem_ != nullptr && powerComboSystem_->HasAnyLogicRunning()) ||
           (movesBasedBlockingSystem_ != nullptr && movesBasedBlockingSystem_->IsBlockingMoves());
}

namespace {

// A definition without health yields 0, so no piece with zero or more hit points counts as damaged
// against it.
std::int32_t FullHitPoints(const IPiece* piece) {
    const auto* health = piece->Definition().GetComponent<Health>();
    return health != nullptr ? health->HitPoints() : 0;
}

} // namespace

// A piece hit in move 3 is stamped 3 and cannot heal while the counter is 3. Once move 4 begins it
// can, unless a new hit stamps it 4 first.
bool HealableSystem::CanHeal(IPiece* piece) const {
    const ICell* cell = piece->Cell();
    const auto* state = piece->GetState<HealableState>();
    return cell != nullptr && state != nullptr && !healableBlockersWhenMoveOccured_.contains(cell->coord()) &&
           state->CurrentMoveCount != moveCount_;
}

void HealableSystem::Tick() {
    // Nothing to heal and nothing to look for on most ticks: the blocking questions come after.
    if (piecesToHeal_.empty() && !shouldUpdatePiecesToHeal_) {
        SleepTicks(); // until a move asks it to look again
        return;
    }
    // Both the flag and the queue are left as they are, so the work is taken up by the first tick
    // after the board is free.
    if (IsBusy()) return;
    if (shouldUpdatePiecesToHeal_) {
        for (IPiece* piece : *healablePieces_) {
            // Pieces that could not heal earlier are still queued, hence the search before adding
            // one again.
            const auto* health = piece->GetState<HealthState>();
            if (health != nullptr && health->HitPoints() < FullHitPoints(piece) &&
                std::find(piecesToHeal_.begin(), piecesToHeal_.end(), piece) == piecesToHeal_.end())
                piecesToHeal_.push_back(piece);
        }
        shouldUpdatePiecesToHeal_ = false;
    }
    // Walking backwards lets an entry be erased without shifting those still to be visited. Pieces
    // that cannot heal yet stay queued and keep the system ticking.
    for (auto i = static_cast<std::ptrdiff_t>(piecesToHeal_.size()) - 1; i >= 0; --i) {
        IPiece* piece = piecesToHeal_[static_cast<std::size_t>(i)];
        if (!CanHeal(piece)) continue;
        if (auto* health = piece->GetState<HealthState>()) health->SetHitPoints(FullHitPoints(piece));
        piecesToHeal_.erase(piecesToHeal_.begin() + i);
        piece->GetState<HealableState>()->InvokeWasHealed();
    }
}

} // namespace BoardEngine
