#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "economy/items/reward_targets/RewardTarget.h"
#include "platform/engine/core/Ref.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Rewards {

class IRewardTargetHold {
public:
    virtual ~IRewardTargetHold() = default;
    // Gives back every hold it covers; further calls do nothing.
    virtual void Release() = 0;
};

// While items of an id fly, every counter of that id keeps showing the amount from before.
class IRewardTargetHolds {
public:
    virtual ~IRewardTargetHolds() = default;
    virtual std::shared_ptr<IRewardTargetHold>
    HoldArriving(const std::vector<GameItems::GameItemAmount>& rewards) = 0;
    virtual std::shared_ptr<IRewardTargetHold> Hold(const RewardAnimationData& animation) = 0;
};

class RewardTargetHolds final : public IRewardTargetHolds,
                                public std::enable_shared_from_this<RewardTargetHolds> {
public:
    struct HeldItem {
        std::int32_t HoldCount = 0;
        RewardAnimationData Animation;
        std::vector<Engine::Ref<RewardTarget>> Targets;
    };

    std::shared_ptr<IRewardTargetHold>
    HoldArriving(const std::vector<GameItems::GameItemAmount>& rewards) override;
    std::shared_ptr<IRewardTargetHold> Hold(const RewardAnimationData& animation) override;

    void NotifyTargetAvailable(RewardTarget* target);
    void NotifyTargetUnavailable(RewardTarget* target);
    std::string HoldItem(const RewardAnimationData& animation);
    void ReleaseItem(const std::string& itemId);

    const HeldItem* Find(const std::string& itemId) const;

private:
    System::OrderedMap<std::string, HeldItem> heldItems_;
};

// Feeds target enable and disable into the holds, for the rest of the run.
class RewardTargetHoldsLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<RewardTarget> {
public:
    explicit RewardTargetHoldsLifecycleHandler(std::shared_ptr<RewardTargetHolds> holds)
        : ComponentLifecycleHandler(InitializationTiming::EnableDisable), holds_(std::move(holds)) {}
    void InitializeComponent(RewardTarget* component) override { holds_->NotifyTargetAvailable(component); }
    void TeardownComponent(RewardTarget* component) override { holds_->NotifyTargetUnavailable(component); }

private:
    std::shared_ptr<RewardTargetHolds> holds_;
};

// Every reward target in the loaded scenes; inactive ones only when asked.
std::vector<RewardTarget*> FindRewardTargets(bool includeInactive);

} // namespace KorvaneModules::Rewards
