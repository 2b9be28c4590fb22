/*
 * Declares the booster stock, the two ways of buying boosters, the starting grant and the link
 * from inventory changes to booster events. BoosterInventory is the common base: both purchase
 * classes and the starting grant add boosters through its interface. The routine-based purchaser
 * also needs a runner factory, a reward flow and a notifier, and reports its outcome through a
 * shared result object. The change notifier and the starting grant have no public methods besides
 * their constructors; they act when the events they subscribe to are raised.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Forward.h"
#include "services/user_settings/IUserSettings.h"

#include <memory>
#include <string>

namespace KorvaneModules::Boosters {

// Booster ids as items of the domain "Inventory".
class BoosterInventory final : public IBoosterInventory {
public:
    // Two services with separate duties: items answers for counts, grants and spending, inventory
    // for unlimited periods.
    BoosterInventory(std::shared_ptr<Items::IItems> items,
                     std::shared_ptr<InventoryItems::IInventoryItems> inventory)
        : items_(std::move(items)), inventory_(std::move(inventory)) {}

    static const Items::ItemContext& BoosterInventoryContext();

    std::int32_t GetAmount(const std::string& boosterId) override;
    bool IsUnlimited(const std::string& boosterId) override;
    float GetUnlimitedTimeRemainingSeconds(const std::string& boosterId) override;
    void Add(const std::string& boosterId, std::int32_t amount) override;
    // True without spending under an unlimited period.
    bool TrySpend(const std::string& boosterId) override;

private:
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<InventoryItems::IInventoryItems> inventory_;
};

// Announces changes of booster items (counts and unlimited periods) as booster events.
class BoosterInventoryChangeNotifier {
public:
    // The inventory is a plain reference because it is needed only while subscribing; the registry
    // and the notifier are shared because the handlers use them later.
    BoosterInventoryChangeNotifier(InventoryItems::IInventoryItems& inventory,
                                   std::shared_ptr<IBoosterRegistry> registry,
                                   std::shared_ptr<IBoosterEventsNotifier> notifier);

private:
    // The common end of the three subscriptions. It accepts plain booster ids as well as ids of
    // unlimited items.
    void OnItemChanged(const std::string& itemId);

    std::shared_ptr<IBoosterRegistry> registry_;
    std::shared_ptr<IBoosterEventsNotifier> notifier_;
    // Counts, added time and expiry are separate sources, so the start or end of an unlimited
    // period is announced even when no count moves.
    Engine::Subscription onChanged_, onTimeAdded_, onExpired_;
};

// Coins for boosters at once, without a screen; callers check CanAfford first.
class BoosterPurchaseService final : public IBoosterPurchaseService {
public:
    BoosterPurchaseService(std::shared_ptr<Items::IItems> items, std::shared_ptr<IBoosterInventory> inventory)
        : items_(std::move(items)), inventory_(std::move(inventory)) {}

    static const GameItems::GameItemId& CoinsGameItemId();
    static const Items::ItemContext& BoosterPurchaseContext();

    // Reads the balance and reserves nothing, so the answer holds only until the coins change. The
    // booster must not be null here or in Purchase.
    bool CanAfford(const std::shared_ptr<IBooster>& booster) override;
    void Purchase(const std::shared_ptr<IBooster>& booster) override;

private:
    // Coins are taken through the items service directly, while the boosters are added through the
    // booster inventory, which reports them under its own context.
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<IBoosterInventory> inventory_;
};

class IBoosterRewardFlow {
public:
    // Implementations are owned through shared pointers to this interface, hence the virtual
    // destructor.
    virtual ~IBoosterRewardFlow() = default;
    virtual Fibers::Routine Run(std::shared_ptr<IBooster> booster) = 0;
};

// Shows the boosters just bought; it grants nothing.
class BoosterRewardFlow final : public IBoosterRewardFlow {
public:
    explicit BoosterRewardFlow(std::shared_ptr<RewardGiver::IRewardFlowFactory> factory)
        : factory_(std::move(factory)) {}
    Fibers::Routine Run(std::shared_ptr<IBooster> booster) override;

private:
    std::shared_ptr<RewardGiver::IRewardFlowFactory> factory_;
};

class IBoosterPurchaser {
public:
    virtual ~IBoosterPurchaser() = default;
    // The outcome is meant to be read from result after the routine has ended; it is shared
    // because the routine can outlive the calling function. animatorSource is a raw pointer and
    // has to be valid during the call itself.
    virtual Fibers::Routine Purchase(std::shared_ptr<IBooster> booster,
                                     std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result,
                                     Engine::Component* animatorSource) = 0;
};

// The refill view's road: the coin runner, then the grant, the event and the presentation.
class BoosterPurchaser final : public IBoosterPurchaser {
public:
    BoosterPurchaser(std::shared_ptr<IBoosterInventory> inventory,
                     std::shared_ptr<Purchasing::IPurchaseRunnerFactory> runnerFactory,
                     std::shared_ptr<IBoosterRewardFlow> rewardFlow,
                     std::shared_ptr<IBoosterEventsNotifier> notifier)
        : inventory_(std::move(inventory)), runnerFactory_(std::move(runnerFactory)),
          rewardFlow_(std::move(rewardFlow)), notifier_(std::move(notifier)) {}

    Fibers::Routine Purchase(std::shared_ptr<IBooster> booster,
                             std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result,
                             Engine::Component* animatorSource) override;

private:
    // The coroutine part of Purchase. Its arguments are taken by value, so the coroutine's frame
    // owns them between steps. It also uses this object's members, so the purchaser must outlive a
    // running routine.
    Fibers::Routine Run(std::shared_ptr<IBooster> booster,
                        std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result,
                        std::shared_ptr<Purchasing::IPurchaseRunner> runner);

    std::shared_ptr<IBoosterInventory> inventory_;
    std::shared_ptr<Purchasing::IPurchaseRunnerFactory> runnerFactory_;
    std::shared_ptr<IBoosterRewardFlow> rewardFlow_;
    std::shared_ptr<IBoosterEventsNotifier> notifier_;
};

// Gives every booster of the database once per player, at the first boot completion.
class BoosterFirstTimePlaying {
public:
    // lifeCycleEvents is used only to subscribe; the other four are kept for the moment the boot
    // completes.
    BoosterFirstTimePlaying(std::shared_ptr<IBoostersDatabase> database,
                            std::shared_ptr<IBoosterInventory> inventory,
                            std::shared_ptr<IBoosterConfigGetter> configGetter,
                            Foundation::IApplicationLifeCycleEvents& lifeCycleEvents,
                            std::shared_ptr<Korvane::IUserSettings> userSettings);

private:
    // Can be called at each boot completion: the stored flag, not the subscription, is what limits
    // the grant to one time.
    void OnBootCompleted();

    std::shared_ptr<IBoostersDatabase> database_;
    std::shared_ptr<IBoosterInventory> inventory_;
    std::shared_ptr<IBoosterConfigGetter> configGetter_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    Engine::Subscription onBootCompleted_;
};

} // namespace KorvaneModules::Boosters
