/*
 * Declares pieces whose health is the number of goal items left inside, and two components that
 * set how a piece counts towards a goal. The container component carries the configured settings
 * and seeds the state; the state holds the count that changes in play and offers it both as hit
 * points and as goal items.
 */
#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceComponent.h"

#include <cstdint>
#include <string>

namespace BoardEngine {

class IGoalItemsContainer {
public:
    virtual ~IGoalItemsContainer() = default;
};

class IGoalItemsContainerState {
public:
    virtual ~IGoalItemsContainerState() = default;
    virtual std::int32_t GoalItems() const = 0;
};

// The items a container still holds.
class GoalItemsContainerState final : public RuntimeState,
                                      public IGoalItemsContainerState,
                                      public IHealthState,
                                      public IHitPointsChangedNotifier {
public:
    std::int32_t HitPoints() const override { return hitPoints_; }
    std::int32_t GoalItems() const override { return hitPoints_; }
    // Stores the value as given, without clamping, and raises HitPointsChanged with the old and
    // new values. Setting the present value again raises nothing.
    void SetHitPoints(std::int32_t value);
    Engine::Signal<std::int32_t, std::int32_t>& HitPointsChanged() override { return hitPointsChanged_; }
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    std::int32_t hitPoints_ = 0;
    Engine::Signal<std::int32_t, std::int32_t> hitPointsChanged_;
};

class GoalItemsContainer final : public PieceComponentOf<GoalItemsContainerState>,
                                 public IGoalItemsContainer,
                                 public IAllowDamageWhileBusy {
public:
    static constexpr const char* Description = "Holds a set number of goal items; each hit collects one item "
                                               "and the final hit destroys the container.";
    std::int32_t itemsCount = 1;
    // When false, IsBusyDamageAllowed refuses whatever the count, with 0 as the allowed damage.
    bool allowNonDeadlyDamageWhileBusy = true;

    std::int32_t ItemsCount() const { return itemsCount; }
    void PieceInitialized(IPiece& piece) const override;
    bool IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const override;

protected:
    // The count starts at 0, so seeding a new state also raises HitPointsChanged, from 0 to 1 with
    // the default itemsCount.
    void SetInitialState(GoalItemsContainerState& state) const override { state.SetHitPoints(itemsCount); }
};

// Selects, by name, which custom goal-counting logic this piece uses when it is a level goal.
class PieceSpecificGoalLogic final : public PieceComponent {
public:
    std::string goalLogicType;
    const std::string& GoalLogicType() const { return goalLogicType; }
};

// The goal items a collected piece of the type is worth.
class CollectItem final : public PieceComponent {
public:
    static constexpr const char* Description = "Worth a set number of items to a collect-item goal.";
    // The default equals what CollectItemGoalLogic adds for a matching piece that lacks this
    // component.
    std::int32_t collectAmount = 1;

    std::int32_t CollectAmount() const { return collectAmount; }
};

} // namespace BoardEngine
