/*
 * Handles hits on a container piece in two stages: Power hits are counted until it opens, then
 * damage takes items one by one until it is empty and dies. This component holds just the
 * settings; items, opening hits and attack scopes are kept in the state of each piece.
 * IsAttackAllowed filters attacks, and OnPieceWasHit, subscribed when the piece is initialized,
 * applies the hits.
 */
#include "board/rules/two_stage_items_container/TwoStageItemsContainer.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/element_support/LogCategory.h"

#include <algorithm>

namespace BoardEngine {

void TwoStageItemsContainer::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<TwoStageItemsContainerState>::PieceInitialized(piece);
    auto* state = piece.GetState<TwoStageItemsContainerState>();
    if (state == nullptr) return;
    if (state->HitPoints() < 0) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "TwoStageItemsContainerState of " + piece.Definition().Id() + " holds " +
                   std::to_string(state->HitPoints()) + " items; 0 is used";
        });
        state->SetHitPoints(0);
    }
    IPiece* target = &piece;
    piece.Own(
        piece.WasHit().Subscribe([this, target](const HitInfo& info) { OnPieceWasHit(*target, info); }));
    // Placed with items missing: it starts open.
    if (state->HitPoints() < maxHitPoints && !state->IsOpen()) state->OpenContainer();
}

bool TwoStageItemsContainer::IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    const auto* state = info.piece != nullptr ? info.piece->GetState<TwoStageItemsContainerState>() : nullptr;
    if (!allowNonDeadlyDamageWhileBusy || state == nullptr || state->HitPoints() <= 1) return false;
    // One item is always left: 4 items and damage 6 allow 3, while a single item allows none.
    allowedDamage = std::min(info.damage, state->HitPoints() - 1);
    return true;
}

bool TwoStageItemsContainer::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const {
    auto* state = piece != nullptr ? piece->GetState<TwoStageItemsContainerState>() : nullptr;
    if (state == nullptr) return true;
    const AttackScope* scope = attackInfo.attackScope;
    // The opening attack was recorded by AddHit while the container was closed, so it is refused
    // here; other scopes pass freely.
    if (state->IsOpen()) return scope != state->OpenAttackScope || state->NotYetHitByScopeId(scope);
    if (attackInfo.hitType != HitType::Power || !state->NotYetHitByScopeId(scope)) return false;
    // Asking also records: a second call with the same scope on a closed container returns false.
    state->AddHit(scope);
    return true;
}

void TwoStageItemsContainer::OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) const {
    auto* state = piece.GetState<TwoStageItemsContainerState>();
    if (state == nullptr) return;
    // An all-health attacker takes items even from a closed container, without opening it.
    if (state->IsOpen() ||
        dynamic_cast<const AllHealthAttackDamage*>(hitInfo.attackInfo.attackDamage) != nullptr) {
        // With hitsToOpen 2, the first Power hit raises the count to 1 and the second opens the
        // container; neither takes an item.
        ApplyDamage(piece, hitInfo.damage, *state);
    } else if (hitInfo.attackInfo.hitType == HitType::Power && ++state->CurrentOpenHits >= hitsToOpen) {
        state->OpenAttackScope = hitInfo.attackInfo.attackScope;
        state->OpenContainer();
    }
    if (state->HitPoints() < 1 && !piece.IsDying()) piece.Die();
}

void TwoStageItemsContainer::ApplyDamage(IPiece& piece, std::int32_t damage,
                                         TwoStageItemsContainerState& state) const {
    // Each item is collected separately, so damage 5 on 3 items collects three times and the
    // excess is dropped.
    for (std::int32_t i = 0; i < damage && state.HitPoints() > 0; ++i) {
        state.SetHitPoints(state.HitPoints() - 1);
        state.RemoveItem();
        piece.GameBoard().Pieces().CollectForGoal(&piece);
    }
}

} // namespace BoardEngine
