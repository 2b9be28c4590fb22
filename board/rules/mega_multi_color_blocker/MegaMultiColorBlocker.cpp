/*
 * Runs a blocker made of a stack of coloured items, where the number of items left is its hit
 * points. An attack first passes IsAttackAllowed, which lets one blast through once; the resulting
 * hit reaches OnPieceWasHit, which takes items off the state, reports them to the goals and kills
 * the piece when the stack is empty. MegaMultiColorBlockerSystem gives colours to items still set
 * to None at board start.
 */
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"

#include <algorithm>

namespace BoardEngine {

void MegaMultiColorBlockerState::RemoveItem(std::size_t index) {
    if (index >= items_.size()) return;
    const MatchColors colour = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    // The item is gone before the signal, so listeners see the shortened stack; RemovedItems()
    // goes up after they return.
    colorItemRemoved_.Raise(colour);
    ++removedItems_;
}

// RemoveItem must run first, because it supplies the removal being reported. The last item is not
// reported here: with the stack empty CanCollectItem is false, and removedItems_ stays at 1.
void MegaMultiColorBlockerState::CollectItem(IPiece& piece) {
    if (!CanCollectItem()) return;
    piece.GameBoard().Pieces().CollectForGoal(&piece);
    removedItems_ = std::max(0, removedItems_ - 1);
}

std::shared_ptr<IRuntimeState> MegaMultiColorBlockerState::CreateCopy() const {
    // Listeners of ColorItemRemoved stay with the original; a copy starts with none.
    auto copy = std::make_shared<MegaMultiColorBlockerState>();
    copy->items_ = items_;
    copy->removedItems_ = removedItems_;
    copy->attackIds_ = attackIds_;
    return copy;
}

bool MegaMultiColorBlockerState::CompareValues(const IRuntimeState* other) const {
    const auto* state = dynamic_cast<const MegaMultiColorBlockerState*>(other);
    return state != nullptr && state->items_ == items_ && state->removedItems_ == removedItems_ &&
           state->attackIds_ == attackIds_;
}

void MegaMultiColorBlocker::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<MegaMultiColorBlockerState>::PieceInitialized(piece);
    IPiece* blocker = &piece;
    piece.Own(piece.WasHit().Subscribe([blocker](const HitInfo& hit) { OnPieceWasHit(*blocker, hit); }));
}

bool MegaMultiColorBlocker::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const {
    if (attackInfo.hitType == HitType::Power) return true;
    auto* state = piece != nullptr ? piece->GetState<MegaMultiColorBlockerState>() : nullptr;
    if (state == nullptr) return false;
    // A hit outside any blast is no second touch of one.
    if (attackInfo.attackScope == nullptr) return true;
    if (!state->NotYetHitByScopeId(attackInfo.attackScope)) return false;
    // The question leaves a mark: asking twice with the same scope gives true, then false, so ask
    // once per hit.
    state->AddHit(attackInfo.attackScope);
    return true;
}

bool MegaMultiColorBlocker::IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    const auto* state = info.piece != nullptr ? info.piece->GetState<MegaMultiColorBlockerState>() : nullptr;
    if (!allowNonDeadlyDamageWhileBusy || state == nullptr || state->HitPoints() <= 1) return false;
    // One hit point is held back so busy damage cannot kill: with 5 items, damage 9 becomes 4 and
    // damage 2 stays 2.
    allowedDamage = std::min(info.damage, state->HitPoints() - 1);
    return true;
}

void MegaMultiColorBlocker::OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) {
    auto* state = piece.GetState<MegaMultiColorBlockerState>();
    if (state == nullptr) return;
    const bool power = hitInfo.attackInfo.hitType == HitType::Power;
    const auto colour = static_cast<MatchColors>(hitInfo.attackInfo.matchColours);
    // Each point of damage takes at most one item. Red damage of 2 on red, blue, red removes index
    // 0, then index 1 of the remaining blue, red, and leaves blue.
    for (std::int32_t i = 0; i < hitInfo.damage && state->HitPoints() >= 1; ++i) {
        if (power) {
            state->RemoveItem(0);
            state->CollectItem(piece);
            continue;
        }
        const auto& items = state->Items();
        const auto found = std::find(items.begin(), items.end(), colour);
        if (found == items.end()) continue;
        state->RemoveItem(static_cast<std::size_t>(found - items.begin()));
        state->CollectItem(piece);
    }
    if (state->HitPoints() < 1 && !piece.IsDying()) piece.Die();
}

MegaMultiColorBlockerSystem::MegaMultiColorBlockerSystem(
    IGameBoard& gameBoard, RandomMatchColorsAssignmentSystem& randomMatchColorsAssignmentSystem)
    : gameBoard_(gameBoard), randomMatchColorsAssignmentSystem_(randomMatchColorsAssignmentSystem),
      random_(gameBoard.CreateRandom()) {}

MegaMultiColorBlockerSystem::~MegaMultiColorBlockerSystem() = default;

void MegaMultiColorBlockerSystem::Start() {
    for (IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells)) {
        auto* state = piece->GetState<MegaMultiColorBlockerState>();
        if (state == nullptr) continue;
        // Works on a copy because Items() is read-only; it is written back just when something was
        // painted, and colours set in the level stay.
        std::vector<MatchColors> items = state->Items();
        bool painted = false;
        for (MatchColors& item : items) {
            if (item != MatchColors::None) continue;
            item = randomMatchColorsAssignmentSystem_.GetRandomColorFromColorPool(*random_);
            painted = true;
        }
        if (painted) state->SetItems(std::move(items));
    }
}

} // namespace BoardEngine
