#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

namespace BoardEngine {

// While at its hard-state hit points only a power hit damages the piece.
class Diamond final : public PieceComponent {
public:
    static constexpr const char* Description = "A blocker that only power hits crack while it is whole.";
    // The hit points of the hard state, normally the starting ones.
    std::int32_t hardStateHP = 1;

    void PieceInitialized(IPiece& piece) const override;
    bool HitFilter(const HitInfo& hitInfo) const;
    static bool IsPowerHit(const HitInfo& hitInfo) { return hitInfo.attackInfo.hitType == HitType::Power; }
    bool IsAtFullHealth(const IPiece& piece) const;
};

class FirstHitNotMultipleState final : public RuntimeState {
public:
    void AddHit(const AttackScope* scope) { attackIds_.insert(scope); }
    bool NotYetHitByScopeId(const AttackScope* scope) const { return !attackIds_.contains(scope); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    std::unordered_set<const AttackScope*> attackIds_;
};

// The scopes that reach the piece at full health hit it once: the first blast over several of its
// cells damages it only once, later blasts are not limited.
class FirstHitNotMultiple final : public PieceComponentOf<FirstHitNotMultipleState>, public IAttackHitFilter {
public:
    using State = FirstHitNotMultipleState;
    static constexpr const char* Description = "A multi-cell blocker that the first blast damages only once.";

    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<FirstHitNotMultipleState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackHitFilter));
    }

protected:
    void SetInitialState(FirstHitNotMultipleState&) const override {}
};

} // namespace BoardEngine
