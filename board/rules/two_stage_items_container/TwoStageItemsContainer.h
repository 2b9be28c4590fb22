#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/TwoStageItemsContainerState.h"

#include <cstdint>

namespace BoardEngine {

// A container cracked open by a set number of power hits, then releasing one goal item per point
// of damage.
class TwoStageItemsContainer : public PieceComponentOf<TwoStageItemsContainerState>,
                               public IAttackHitFilter,
                               public IGoalItemsContainer,
                               public ICustomGoalCollectable,
                               public IAllowDamageWhileBusy {
public:
    std::int32_t maxHitPoints = 6;
    std::int32_t hitsToOpen = 1;
    bool allowNonDeadlyDamageWhileBusy = false;

    std::int32_t MaxHitPoints() const { return maxHitPoints; }
    // Its items were collected one by one: the container itself is not.
    bool CanCollect(IPiece*) const final { return false; }
    // Damage while busy never kills it.
    bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const final;
    // Closed: power hits only, each attack once. Open: the opening attack hits no more.
    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const override;
    void PieceInitialized(IPiece& piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<TwoStageItemsContainerState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TwoStageItemsContainer));
        keys.emplace_back(typeid(IAttackHitFilter));
        keys.emplace_back(typeid(IGoalItemsContainer));
        keys.emplace_back(typeid(ICustomGoalCollectable));
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }

protected:
    void SetInitialState(TwoStageItemsContainerState&) const override {}
    virtual void OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo) const;
    virtual void ApplyDamage(IPiece& piece, std::int32_t damage, TwoStageItemsContainerState& state) const;
};

} // namespace BoardEngine
