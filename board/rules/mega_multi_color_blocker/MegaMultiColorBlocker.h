#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class AttackScope;
class IGameBoard;
class IPiece;
class RandomMatchColorsAssignmentSystem;

// The stack of coloured items on a mega blocker. Level data stores it as "ColoredItemsState": "it",
// the items' colours in order; a 0 is painted from the level's colour pool when the board starts.
class MegaMultiColorBlockerState final : public RuntimeState,
                                         public IHealthState,
                                         public IGoalItemsContainerState {
public:
    // No level paints more items than this on one blocker.
    static constexpr std::size_t MaxItems = 256;

    const std::vector<MatchColors>& Items() const { return items_; }
    void SetItems(std::vector<MatchColors> items) { items_ = std::move(items); }
    std::int32_t GoalItems() const override { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t HitPoints() const override { return GoalItems(); }
    bool CanCollectItem() const { return GoalItems() >= 1 && removedItems_ > 0; }
    std::int32_t RemovedItems() const { return removedItems_; }

    void RemoveItem(std::size_t index);
    // Reports one removed item to the goals through `piece`, the blocker.
    void CollectItem(IPiece& piece);
    bool NotYetHitByScopeId(const AttackScope* scope) const { return !attackIds_.contains(scope); }
    void AddHit(const AttackScope* scope) { attackIds_.insert(scope); }
    Engine::Signal<MatchColors>& ColorItemRemoved() { return colorItemRemoved_; }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    std::int32_t removedItems_ = 0;
    std::unordered_set<const AttackScope*> attackIds_;
    std::vector<MatchColors> items_;
    Engine::Signal<MatchColors> colorItemRemoved_;
};

// A large blocker holding an ordered stack of coloured goal items: a matching blast takes the first
// item of its colour, a power hit the first item, and the blocker dies with its last item.
class MegaMultiColorBlocker final : public PieceComponentOf<MegaMultiColorBlockerState>,
                                    public IAttackHitFilter,
                                    public IGoalItemsContainer,
                                    public IAllowDamageWhileBusy {
public:
    static constexpr const char* Description =
        "A large blocker with a stack of coloured items: each matching blast takes one item away.";
    bool allowNonDeadlyDamageWhileBusy = false;

    void PieceInitialized(IPiece& piece) const override;
    // Every power hit passes; one blast (one attack scope) reaches the blocker once.
    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const override;
    bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<MegaMultiColorBlockerState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IAttackHitFilter));
        keys.emplace_back(typeid(IGoalItemsContainer));
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }

protected:
    void SetInitialState(MegaMultiColorBlockerState&) const override {}

private:
    static void OnPieceWasHit(IPiece& piece, const HitInfo& hitInfo);
};

// Paints the unpainted items of the blockers on the board when it starts.
class MegaMultiColorBlockerSystem final : public ISystem {
public:
    MegaMultiColorBlockerSystem(IGameBoard& gameBoard,
                                RandomMatchColorsAssignmentSystem& randomMatchColorsAssignmentSystem);
    ~MegaMultiColorBlockerSystem() override;

    void Start() override;

private:
    IGameBoard& gameBoard_;
    RandomMatchColorsAssignmentSystem& randomMatchColorsAssignmentSystem_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
};

} // namespace BoardEngine
