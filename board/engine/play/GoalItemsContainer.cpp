/*
 * Runs a container piece whose hit points are the goal items left in it: each point of damage
 * takes out one item, and the last one kills the piece. The hit handler, subscribed when the piece
 * is initialized, lowers the count through SetHitPoints, which tells listeners. The busy check
 * reads the same count to cap damage before it lands.
 */
#include "board/engine/play/GoalItemsContainer.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/pieces/IPieces.h"

#include <algorithm>

namespace BoardEngine {

void GoalItemsContainerState::SetHitPoints(std::int32_t value) {
    if (value == hitPoints_) return;
    const std::int32_t previous = hitPoints_;
    // Stored before the signal is raised, so a handler that reads HitPoints sees the new value.
    hitPoints_ = value;
    hitPointsChanged_.Raise(previous, value);
}

std::shared_ptr<IRuntimeState> GoalItemsContainerState::CreateCopy() const {
    // The copy has a signal of its own: subscribers of the original hear nothing from it.
    auto copy = std::make_shared<GoalItemsContainerState>();
    copy->hitPoints_ = hitPoints_;
    return copy;
}

bool GoalItemsContainerState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const GoalItemsContainerState*>(other);
    return o != nullptr && o->hitPoints_ == hitPoints_;
}

void GoalItemsContainer::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<GoalItemsContainerState>::PieceInitialized(piece);
    IPiece* target = &piece;
    piece.Own(piece.WasHit().Subscribe([target](const HitInfo& info) {
        auto* state = target->GetState<GoalItemsContainerState>();
        if (state == nullptr) return;
        for (std::int32_t i = 0; i < info.damage; ++i) {
            if (state->HitPoints() < 1) break;
            state->SetHitPoints(state->HitPoints() - 1);
            // The last item is collected by the piece's death.
            if (state->HitPoints() < 1)
                target->Die();
            else
                target->GameBoard().Pieces().CollectForGoal(target);
        }
    }));
}

bool GoalItemsContainer::IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    if (!allowNonDeadlyDamageWhileBusy) return false;
    const auto* state = info.piece ? info.piece->GetState<GoalItemsContainerState>() : nullptr;
    const std::int32_t items = state ? state->HitPoints() : 0;
    if (items <= 1) return false;
    // Leaves at least one item: with 3 items and 5 damage, 2 are allowed.
    allowedDamage = std::min(info.damage, items - 1);
    return true;
}

} // namespace BoardEngine
