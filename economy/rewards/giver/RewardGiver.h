/*
 * Declares how rewards are granted and shown. RewardGiver passes the rewards to IItems and then
 * runs a flow from IRewardFlowFactory: an IRewardFlow for a full RewardFlowData, or an
 * IFloatAwayRewardFlow for a bare list with an anchor. RewardGiverSystem builds the giver from
 * those two services and exposes it through its interface.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/items/items_service/IItems.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::RewardGiver {

// What a reward presentation shows.
class RewardFlowData {
public:
    // The origin is no parameter and stays empty until SetOrigin is called. That has to happen
    // before the data is passed on as a pointer to const, through which SetOrigin cannot be
    // called.
    RewardFlowData(std::vector<GameItems::GameItemAmount> rewards, std::string title,
                   bool shouldDarkenBackground, bool requireClick)
        : rewards_(std::move(rewards)), title_(std::move(title)),
          shouldDarkenBackground_(shouldDarkenBackground), requireClick_(requireClick) {}

    // The reference is valid only as long as this object lives.
    const std::vector<GameItems::GameItemAmount>& Rewards() const { return rewards_; }
    const std::string& Title() const { return title_; }
    bool ShouldDarkenBackground() const { return shouldDarkenBackground_; }
    bool RequireClick() const { return requireClick_; }
    // What the rewards were claimed from (a calendar's tile, a card): they show beside it, not in
    // the middle of the screen. None, or one gone by the time they show, centres them.
    void SetOrigin(Engine::Ref<Engine::Transform> origin) { origin_ = std::move(origin); }
    const Engine::Ref<Engine::Transform>& Origin() const { return origin_; }

private:
    std::vector<GameItems::GameItemAmount> rewards_;
    std::string title_;
    bool shouldDarkenBackground_;
    bool requireClick_;
    Engine::Ref<Engine::Transform> origin_;
};

// One presentation; its data is given when the factory creates it, so Run takes no arguments.
class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    // Ends when the presentation has finished.
    virtual Fibers::Routine Run() = 0;
};

class IFloatAwayRewardFlow {
public:
    virtual ~IFloatAwayRewardFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

class IRewardFlowFactory {
public:
    virtual ~IRewardFlowFactory() = default;
    virtual std::shared_ptr<IRewardFlow> CreateFlow(std::shared_ptr<const RewardFlowData> data) = 0;
    // The anchor can be null, since RewardGiver passes whatever its handle still yields. An empty
    // travelHeight or iconScale means that no value was given, which differs from 0.
    virtual std::shared_ptr<IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<GameItems::GameItemAmount> rewards, Engine::Transform* rewardAnchor,
                        float duration, std::optional<float> travelHeight = std::nullopt,
                        std::optional<float> iconScale = std::nullopt) = 0;
};

// Grants first, then shows: an interrupted presentation never undoes the grant.
class IRewardGiver {
public:
    virtual ~IRewardGiver() = default;
    // The context goes only to the grant; the presentation does not receive it.
    virtual Fibers::Routine Give(std::shared_ptr<const RewardFlowData> data, Items::ItemContext context) = 0;
    virtual Fibers::Routine GiveFloatAway(std::vector<GameItems::GameItemAmount> rewards,
                                          Items::ItemContext context, Engine::Transform* spawnTransform) = 0;
};

class RewardGiver final : public IRewardGiver {
public:
    RewardGiver(std::shared_ptr<IRewardFlowFactory> rewardFlowFactory, std::shared_ptr<Items::IItems> items)
        : rewardFlowFactory_(std::move(rewardFlowFactory)), items_(std::move(items)) {}

    Fibers::Routine Give(std::shared_ptr<const RewardFlowData> data, Items::ItemContext context) override;
    Fibers::Routine GiveFloatAway(std::vector<GameItems::GameItemAmount> rewards, Items::ItemContext context,
                                  Engine::Transform* spawnTransform) override;

private:
    // The coroutine behind GiveFloatAway. It takes its arguments by value so that the frame owns
    // them; references could dangle once the caller has returned.
    Fibers::Routine GiveFloatAwayRoutine(std::vector<GameItems::GameItemAmount> rewards,
                                         Items::ItemContext context, Engine::Ref<Engine::Transform> anchor);

    std::shared_ptr<IRewardFlowFactory> rewardFlowFactory_;
    std::shared_ptr<Items::IItems> items_;
};

// Moves both services into the giver and keeps no pointer of its own to them.
class RewardGiverSystem final : public SystemComposition::ISystemComposer {
public:
    RewardGiverSystem(std::shared_ptr<IRewardFlowFactory> rewardFlowFactory,
                      std::shared_ptr<Items::IItems> items)
        : rewardGiver(std::make_shared<RewardGiver>(std::move(rewardFlowFactory), std::move(items))) {}

    // Public because the type registration binds it as a field by name.
    std::shared_ptr<IRewardGiver> rewardGiver;
};

void RegisterRewardGiverTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RewardGiver
