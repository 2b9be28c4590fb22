#include "board/engine/pieces/Health.h"

#include "board/engine/pieces/IPiece.h"

#include <algorithm>

namespace BoardEngine {

void HealthState::SetHitPoints(std::int32_t value) {
    if (value == hitPoints_) return;
    const std::int32_t previous = hitPoints_;
    hitPoints_ = value;
    hitPointsChanged_.Raise(previous, value);
}

std::shared_ptr<IRuntimeState> HealthState::CreateCopy() const {
    auto copy = std::make_shared<HealthState>();
    copy->hitPoints_ = hitPoints_;
    return copy;
}

bool HealthState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const HealthState*>(other);
    if (o == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return o->hitPoints_ == hitPoints_;
}

void Health::PieceInitialized(IPiece& piece) const {
    IPiece* target = &piece;
    piece.Own(piece.WasHit().Subscribe([target](const HitInfo& info) {
        auto* state = target->GetState<HealthState>();
        if (state == nullptr) return;
        // Wrapping subtraction: damage comes from components and may be large.
        state->SetHitPoints(static_cast<std::int32_t>(static_cast<std::uint32_t>(state->HitPoints()) -
                                                      static_cast<std::uint32_t>(info.damage)));
        if (state->HitPoints() < 1) target->Die();
    }));
}

bool Health::IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    if (!allowNonDeadlyDamageWhileBusy) return false;
    for (const auto* rule : customBusyDamageRules_) {
        std::int32_t ruleDamage = 0;
        if (rule->IsBusyDamageAllowed(info, ruleDamage)) {
            allowedDamage = std::min(info.damage, ruleDamage);
            return true;
        }
    }
    const auto* state = info.piece ? info.piece->GetState<HealthState>() : nullptr;
    const std::int32_t hp = state ? state->HitPoints() : 0;
    if (hp < 2) return false;
    allowedDamage = std::min(info.damage, hp - 1);
    return true;
}

void Health::InstallCustomBusyDamageRule(const IAllowDamageWhileBusy* rule) const {
    if (std::find(customBusyDamageRules_.begin(), customBusyDamageRules_.end(), rule) ==
        customBusyDamageRules_.end())
        customBusyDamageRules_.push_back(rule);
}

} // namespace BoardEngine
