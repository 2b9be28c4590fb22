/*
 * Keeps a container's item count, its open flag and the attack scopes that have hit it. One number
 * serves as both the hit points and the goal items, so the two cannot drift apart. Opening changes
 * the state and raises a signal, while removing an item only raises one.
 */
#pragma once

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <set>

namespace BoardEngine {

class AttackScope;

// A two-stage container's items and whether it is open. Level data stores it as
// "TwoStageItemsContainerState".
class TwoStageItemsContainerState final : public RuntimeState,
                                          public IHealthState,
                                          public IGoalItemsContainerState {
public:
    Engine::Signal<>& ContainerOpened() { return containerOpened_; }
    Engine::Signal<>& ItemRemoved() { return itemRemoved_; }

    std::int32_t HitPoints() const override { return hitPoints_; }
    void SetHitPoints(std::int32_t value) { hitPoints_ = value; }
    std::int32_t GoalItems() const override { return hitPoints_; }
    bool IsOpen() const { return isOpen_; }
    // Sets the flag without raising ContainerOpened, unlike OpenContainer.
    void SetStoredOpen(bool open) { isOpen_ = open; }
    const AttackScope* OpenAttackScope = nullptr;
    std::int32_t CurrentOpenHits = 0;

    // The flag is set before the raise, so a listener that asks IsOpen gets true.
    void OpenContainer() {
        isOpen_ = true;
        containerOpened_.Raise();
    }
    // Leaves the count as it is; a new count goes in through SetHitPoints.
    void RemoveItem() { itemRemoved_.Raise(); }
    bool NotYetHitByScopeId(const AttackScope* scope) const { return !attackIds_.contains(scope); }
    // Adding the same scope twice leaves one entry.
    void AddHit(const AttackScope* scope) { attackIds_.insert(scope); }

    // The signals start out empty in the copy, so the original's listeners are not attached to it.
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<TwoStageItemsContainerState>();
        copy->hitPoints_ = hitPoints_;
        copy->isOpen_ = isOpen_;
        copy->CurrentOpenHits = CurrentOpenHits;
        copy->OpenAttackScope = OpenAttackScope;
        copy->attackIds_ = attackIds_;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const TwoStageItemsContainerState*>(other);
        return o != nullptr && o->hitPoints_ == hitPoints_ && o->isOpen_ == isOpen_ &&
               o->CurrentOpenHits == CurrentOpenHits && o->attackIds_ == attackIds_;
    }

private:
    Engine::Signal<> containerOpened_;
    Engine::Signal<> itemRemoved_;
    std::int32_t hitPoints_ = 0;
    bool isOpen_ = false;
    // Scopes are compared by identity only, never followed.
    std::set<const AttackScope*> attackIds_;
};

} // namespace BoardEngine
