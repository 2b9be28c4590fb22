/*
 * Implements a piece that loses hit points when hit and gives up its collectable as it dies, along
 * with the goals that measure it. PieceInitialized connects each piece to OnHit and DeathSequence;
 * OnHit lowers Hp and calls Die once none is left, and the death sequence then collects, waits and
 * strikes a cage on the same cell. What varies per piece lives in its
 * AdjacentSwitchCollectableState, so the handlers are static and look that state up on each call.
 * The cage system matters twice: a blocked cell keeps hits from reaching Hp, and at the end of the
 * death sequence it decides whether there is a cage to strike.
 */
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/cage/CageSystem.h"
#include "core/fibers/BlockPool.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cstdlib>

namespace BoardEngine {

namespace {

std::int32_t DistanceGoal(const IPieces& pieces, const std::string& pieceId, MatchColors colors,
                          std::int32_t amountLeft) {
    // A goal with nothing left is at distance 0, and the pieces are not counted for it.
    if (amountLeft < 1) return 0;
    return GoalLogicHelpers::GetTotalHitPoints(
        GoalLogicHelpers::GetHitPointsCounterMap(pieces, pieceId, colors), amountLeft);
}

// Does nothing when the board has no gravity system or the piece is on no cell.
void BlockGravityAt(IPiece* piece, float seconds) {
    auto* gravity = piece->GameBoard().GetSystem<IGravitySystem>();
    if (gravity != nullptr && piece->Cell() != nullptr)
        gravity->BlockCellForSeconds(piece->Cell()->coord(), seconds);
}

} // namespace

// The value is set before the event goes out, so listeners read the new one. The event is raised
// even when the value did not change.
void AdjacentSwitchCollectableState::SetCollectable(bool hasCollectable) {
    HasCollectable = hasCollectable;
    collectableStateChanged_.Raise(this);
}

bool AdjacentSwitchCollectableState::IsNeighbour(const AdjacentSwitchCollectableState& other) const {
    const ICell* own = Piece != nullptr ? Piece->Cell() : nullptr;
    const ICell* theirs = other.Piece != nullptr ? other.Piece->Cell() : nullptr;
    if (own == nullptr || theirs == nullptr) return false;
    const Coord a = own->coord(), b = theirs->coord();
    // Counts steps along the two axes: from (2,3), the cell (2,4) is 1 away and a neighbour, while
    // the diagonal (3,4) is 2 away and is not. The same cell gives 0 and counts as a neighbour
    // too.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) <= 1;
}

// Only the two values are carried over; the copy gets neither the Piece link nor the subscribers
// of the change event.
std::shared_ptr<IRuntimeState> AdjacentSwitchCollectableState::CreateCopy() const {
    auto copy = std::make_shared<AdjacentSwitchCollectableState>();
    copy->HasCollectable = HasCollectable;
    copy->Hp = Hp;
    return copy;
}

bool AdjacentSwitchCollectableState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const AdjacentSwitchCollectableState*>(other);
    // The cast also yields null for a null argument, so comparing with nothing throws as well.
    if (o == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return o->HasCollectable == HasCollectable && o->Hp == Hp;
}

void AdjacentSwitchCollectable::PieceInitialized(IPiece& piece) const {
    IPiece* target = &piece;
    // The handler holds a raw pointer to the piece, so the subscription is handed to that same
    // piece to own.
    piece.Own(piece.WasHit().Subscribe([target](const HitInfo& hit) { OnHit(target, hit); }));
    // Copied into the sequence so that it does not refer back to this object. Later changes to the
    // two fields do not reach pieces already set up.
    const float delay = deathDelay, block = blockGravity;
    piece.InstallDeathSequence([delay, block](IPiece* dying) { return DeathSequence(dying, delay, block); });
}

void AdjacentSwitchCollectable::OnHit(IPiece* piece, const HitInfo& hit) {
    auto* state = piece->GetState<AdjacentSwitchCollectableState>();
    const auto* cages = piece->GameBoard().GetSystem<CageSystem>();
    const ICell* cell = piece->Cell();
    // A missing state, cage system or cell is treated like a blocked cell: the hit changes
    // nothing.
    if (state == nullptr || cages == nullptr || cell == nullptr || cages->IsPositionBlocked(cell->coord()))
        return;
    // Widened to 64 bits so the subtraction cannot overflow. Hp 3 with damage 5 gives -2, so Hp is
    // stored as 0 and the piece dies; with damage 2 it keeps 1 and lives.
    const std::int64_t left = std::int64_t{state->Hp} - hit.damage;
    state->Hp = static_cast<std::int32_t>(std::max<std::int64_t>(0, left));
    if (left < 1 && !piece->IsDying()) piece->Die();
}

Fibers::Routine AdjacentSwitchCollectable::DeathSequence(IPiece* piece, float deathDelay,
                                                         float blockGravity) {
    IGameBoard& board = piece->GameBoard();
    // Blocking gravity and collecting both come before the first wait, so neither is held up by a
    // busy piece or by the death delay.
    BlockGravityAt(piece, blockGravity);
    if (auto* state = piece->GetState<AdjacentSwitchCollectableState>();
        state != nullptr && state->HasCollectable)
        state->Collect();
    // A piece holds one busy state at a time: one still busy with something else finishes that first.
    while (piece->IsBusy())
        co_yield nullptr;
    piece->Busyness().Set(Fibers::MakePooledShared<BusyState>());
    // The empty callback makes this a plain wait, measured on the board's clock.
    co_yield BoardTime::DoUntilSeconds(board.Clock(), deathDelay, [](float) {});
    // Read only after the waits, since the piece may have left its cell or the cage may have
    // changed in the meantime.
    const ICell* cell = piece->Cell();
    const auto* cages = board.GetSystem<CageSystem>();
    auto* attacks = board.GetSystem<AttackSystem>();
    // OnHit does not kill on a blocked cell, so a cell found blocked here was either blocked since
    // then or the death came by another way.
    if (cell == nullptr || cages == nullptr || attacks == nullptr || !cages->IsPositionBlocked(cell->coord()))
        co_return;
    const Coord at = cell->coord();
    IPiece* cage = board.Pieces().GetPieceAt(at, BoardLayer::Top);
    // Another kind of piece in the top layer is left alone, even if the cell is blocked.
    if (cage != nullptr && cage->Definition().Id() == CagePieceId)
        attacks->CreateAttackScope(0).DirectHit(cage, at, HitType::Power, piece);
}

bool AdjacentSwitchCollectable::CanCollect(IPiece* piece) const {
    const auto* state = piece != nullptr ? piece->GetState<AdjacentSwitchCollectableState>() : nullptr;
    return state != nullptr && state->HasCollectable;
}

bool AdjacentSwitchCollectable::IsBusyDamageAllowed(const HitInfo& hit, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    const auto* state =
        hit.piece != nullptr ? hit.piece->GetState<AdjacentSwitchCollectableState>() : nullptr;
    // Damage to a busy piece has to leave at least 1 hit point, so it can never be what kills it.
    // Hp 3 with damage 5 allows 2, while Hp 1 has nothing to spare and is refused with 0.
    if (state == nullptr || state->Hp < 2) return false;
    allowedDamage = std::min(hit.damage, state->Hp - 1);
    return true;
}

void AdjacentSwitchCollectable::RemovePiece(IPiece* piece) const {
    // Comes before the removal because it reads the piece's cell to know where to block.
    BlockGravityAt(piece, blockGravity);
    piece->GameBoard().Pieces().Remove(piece);
}

std::int32_t AdjacentSwitchCollectableGoalLogic::GetGoalDistance() const {
    return DistanceGoal(pieces_, PieceId(), Colors(), GoalAmountLeft());
}

std::int32_t AdjacentSwitchCollectableClearAllGoalLogic::GetGoalDistance() const {
    return DistanceGoal(pieces_, PieceId(), Colors(), GoalAmountLeft());
}

// The goal has to be non-null, as its flag is read at once to choose the class. The spawning
// configuration reaches only the ordinary goal; a clear-all goal is built without it.
std::shared_ptr<IGoalData> AdjacentSwitchCollectableGoalLogicFactory::CreateGoalDataFromDefinition(
    std::shared_ptr<const LevelGoal> assetGoal, const SpawningConfiguration* spawningConfiguration) {
    if (assetGoal->IsClearAllGoal)
        return std::make_shared<AdjacentSwitchCollectableClearAllGoalLogic>(
            pieces_, pieceTrackingListFactory_, std::move(assetGoal));
    return std::make_shared<AdjacentSwitchCollectableGoalLogic>(pieces_, pieceTrackingListFactory_,
                                                                std::move(assetGoal), spawningConfiguration);
}

} // namespace BoardEngine
