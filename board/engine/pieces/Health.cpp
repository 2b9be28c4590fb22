#include "board/engine/pieces/Health.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/Piece.h"

#include <algorithm>

namespace BoardEngine {

void HealthState::SetHitPoints(std::int32_t value) {
    if (value == hitPoints_) return;
    const std::int32_t previous = hitPoints_;
    hitPoints_ = value;
    // Set as each piece is made, before anyone can listen, and on hits that few listen to.
    if (hitPointsChanged_.Count() != 0) hitPointsChanged_.Raise(previous, value);
}

std::shared_ptr<IRuntimeState> HealthState::CreateCopy() const {
    auto copy = Fibers::MakePooledShared<HealthState>();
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
    Piece::HitHandler onHit = [target](const HitInfo& info) {
        auto* state = target->GetState<HealthState>();
        // A dying piece stays on its cell until its death sequence ends, and is hit there again
        // (a bomb's blast reaches its own cell): it is dead already, with nothing left to lose.
        if (state == nullptr || target->IsDying()) return;
        // Wrapping subtraction: damage comes from components and may be large.
        state->SetHitPoints(static_cast<std::int32_t>(static_cast<std::uint32_t>(state->HitPoints()) -
                                                      static_cast<std::uint32_t>(info.damage)));
        if (state->HitPoints() < 1) target->Die();
    };
    if (Piece::HoldHitHandler(piece, onHit)) return;
    piece.Own(piece.WasHit().Subscribe(onHit));
}

bool Health::IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    if (!allowNonDeadlyDamageWhileBusy) return false;
    if (IsBusyDamageAllowedBy(customBusyDamageRules_, info, allowedDamage)) return true;
    // The definition's rule sources speak to its first Health only.
    const IPieceDefinition* definition = PieceDefinition();
    if (definition != nullptr && definition->FindComponentImplementing<Health>() == this) {
        const auto& sources = definition->ComponentsOf<IBusyDamageRuleSource>();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // The first comes cast from the definition's index; a second source is rare.
            const auto* source = i == 0 ? definition->FindComponentImplementing<IBusyDamageRuleSource>()
                                        : dynamic_cast<const IBusyDamageRuleSource*>(sources[i]);
            std::int32_t ruleDamage = 0;
            if (source->IsBusyDamageAllowedByRules(info, ruleDamage)) {
                allowedDamage = std::min(info.damage, ruleDamage);
                return true;
            }
        }
    }
    const auto* state = info.piece ? info.piece->GetState<HealthState>() : nullptr;
    const std::int32_t hp = state ? state->HitPoints() : 0;
    if (hp < 2) return false;
    allowedDamage = std::min(info.damage, hp - 1);
    return true;
}

bool Health::IsBusyDamageAllowedBy(const std::vector<const IAllowDamageWhileBusy*>& rules,
                                   const HitInfo& info, std::int32_t& allowedDamage) const {
    for (const auto* rule : rules) {
        std::int32_t ruleDamage = 0;
        if (rule->IsBusyDamageAllowed(info, ruleDamage)) {
            allowedDamage = std::min(info.damage, ruleDamage);
            return true;
        }
    }
    return false;
}

void Health::InstallCustomBusyDamageRule(const IAllowDamageWhileBusy* rule) {
    if (std::find(customBusyDamageRules_.begin(), customBusyDamageRules_.end(), rule) ==
        customBusyDamageRules_.end())
        customBusyDamageRules_.push_back(rule);
}

} // namespace BoardEngine
