/*
 * Runs a can's life from hit to hit: damage lowers the hit points kept in the piece's state, and
 * the remaining count decides whether the can is held against gravity. Damage is applied before
 * the gravity update, so the update sees the new count. The component's methods are const, and
 * what changes during play lives in the state.
 */
#include "board/rules/watering_can/WateringCan.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>

namespace BoardEngine {

void WateringCanState::TakeHit() {
    --hitPoints_;
    // Raised once per point, after the decrement, so a listener reads the new count.
    hitTaken_.Raise();
}

std::shared_ptr<IRuntimeState> WateringCanState::CreateCopy() const {
    auto copy = std::make_shared<WateringCanState>();
    // Listeners of hitTaken_ stay with the original; only the count is copied.
    copy->hitPoints_ = hitPoints_;
    return copy;
}

bool WateringCanState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const WateringCanState*>(other);
    return o != nullptr && o->hitPoints_ == hitPoints_;
}

void WateringCan::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<WateringCanState>::PieceInitialized(piece);
    auto* state = piece.GetState<WateringCanState>();
    if (state == nullptr) return;
    IPiece* can = &piece;
    piece.Own(piece.WasHit().Subscribe([this, can](const HitInfo& hit) { OnPieceWasHit(*can, hit); }));
    UpdateGravityBlocking(piece, *state);
}

void WateringCan::OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) const {
    auto* state = piece.GetState<WateringCanState>();
    if (state == nullptr) return;
    ApplyDamage(piece, hitInfo, *state);
    UpdateGravityBlocking(piece, *state);
}

void WateringCan::ApplyDamage(IPiece& piece, const HitInfo& hitInfo, WateringCanState& state) const {
    // A hit never takes more than the can has: a hostile damage cannot run the count for ever.
    const std::int32_t damage = std::min(hitInfo.damage, std::max(state.HitPoints(), 0));
    // With 3 points left, a hit of 5 becomes 3: three signals, then death at 0. Negative damage
    // runs no step.
    for (std::int32_t i = 0; i < damage; ++i)
        state.TakeHit();
    if (state.HitPoints() < 1 && !piece.IsDying()) piece.Die();
}

void WateringCan::UpdateGravityBlocking(IPiece& piece, const WateringCanState& state) const {
    if (state.HitPoints() > 1) {
        GravityUtility::SetPieceGravityBlocked(&piece, true);
        return;
    }
    if (!piece.States().HasState<PieceGravityBlockingState>() || piece.Cell() == nullptr) return;
    // The cell below is blocked before the can is released, so the delay is already in force when
    // it becomes free to fall.
    if (auto* gravity = piece.GameBoard().GetSystem<IGravitySystem>())
        gravity->BlockCellForSeconds(piece.Cell()->coord() + Coord::Down, gravityBlockDelay);
    GravityUtility::SetPieceGravityBlocked(&piece, false);
}

} // namespace BoardEngine
