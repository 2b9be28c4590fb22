/*
 * Decides which hits may damage a piece, in two independent ways. The diamond installs a filter on
 * its piece that compares hit points with a set value, while the first-hit component answers per
 * attack and remembers attack scopes in the piece's state.
 */
#include "board/rules/element_support/HitGating.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "platform/system/Exceptions.h"

namespace BoardEngine {

namespace {

std::int32_t CurrentHitPoints(const IPiece& piece) {
    const auto* health = piece.GetState<HealthState>();
    return health != nullptr ? health->HitPoints() : 0;
}

} // namespace

void Diamond::PieceInitialized(IPiece& piece) const {
    // The filter captures the component itself, so the component has to outlive every piece that
    // holds the filter.
    piece.InstallCustomHitFilter([this](const HitInfo& hit) { return HitFilter(hit); });
}

bool Diamond::HitFilter(const HitInfo& hitInfo) const {
    if (IsPowerHit(hitInfo)) return true;
    return hitInfo.piece != nullptr && !IsAtFullHealth(*hitInfo.piece);
}

bool Diamond::IsAtFullHealth(const IPiece& piece) const {
    // With hardStateHP 2, an ordinary hit is refused at 2 hit points and passes at 1. A piece
    // without a health state counts as 0.
    return CurrentHitPoints(piece) == hardStateHP;
}

std::shared_ptr<IRuntimeState> FirstHitNotMultipleState::CreateCopy() const {
    auto copy = std::make_shared<FirstHitNotMultipleState>();
    copy->attackIds_ = attackIds_;
    return copy;
}

bool FirstHitNotMultipleState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const FirstHitNotMultipleState*>(other);
    if (o == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return o->attackIds_ == attackIds_;
}

bool FirstHitNotMultiple::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const {
    auto* state = piece->GetState<State>();
    if (state == nullptr) return true;
    const auto* health = piece->Definition().GetComponent<Health>();
    // Scopes are recorded only at the definition's full hit points. With 3 of 3, scope A is stored
    // and passes; at 2, A is refused and a new scope B passes unrecorded.
    if (health != nullptr && CurrentHitPoints(*piece) == health->HitPoints()) {
        state->AddHit(attackInfo.attackScope);
        return true;
    }
    return state->NotYetHitByScopeId(attackInfo.attackScope);
}

} // namespace BoardEngine
