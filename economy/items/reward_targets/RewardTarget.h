#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KorvaneModules::Rewards {

enum class RewardAnimationDirection { Arriving = 0, Leaving = 1 };

// A change on its way to (or from) a counter.
struct RewardAnimationData {
    GameItems::GameItemId Item;
    std::int32_t Amount = 0;
    RewardAnimationDirection Direction = RewardAnimationDirection::Arriving;

    std::int32_t SignedAmount() const {
        return Direction == RewardAnimationDirection::Arriving ? Amount : -Amount;
    }
    static RewardAnimationData Arriving(GameItems::GameItemId item, std::int32_t amount) {
        return {std::move(item), amount, RewardAnimationDirection::Arriving};
    }
    static RewardAnimationData Leaving(GameItems::GameItemId item, std::int32_t amount) {
        return {std::move(item), amount, RewardAnimationDirection::Leaving};
    }
};

// A counter flying items land on. `itemId` is always the item part of an id ("Coin").
// Begin freezes the shown amount before the change and nests; End undoes one begin; counting
// runs the shown amount to the true one; the impact is a short punch.
class RewardTarget : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    virtual Engine::Transform* CollectPosition() const = 0;
    virtual bool SupportsId(const std::string& itemId) const = 0;
    virtual void BeginRewardAnimation(const RewardAnimationData& /*animation*/) {}
    virtual void EndRewardAnimation() {}
    virtual void StartCountingReward(float /*duration*/) {}
    virtual void PlayRewardImpact(float /*scale*/, float /*duration*/) {}

protected:
    RewardTarget() = default;
    RewardTarget(const RewardTarget&) = default;
};

// The base of booster buttons: lands a booster and its unlimited form.
class BoosterRewardTarget : public RewardTarget {
public:
    BoosterRewardTarget() = default;
    BoosterRewardTarget(const BoosterRewardTarget&) = default;

    Engine::Transform* CollectPosition() const override;
    bool SupportsId(const std::string& itemId) const override;
    void SetBooster(const std::string& boosterId) { boosterItems = {boosterId}; }

    std::vector<std::string> boosterItems;
};

} // namespace KorvaneModules::Rewards
