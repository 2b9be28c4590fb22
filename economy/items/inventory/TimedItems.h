#pragma once

#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/timers/TimeTracker.h"

#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::InventoryItems {

// Unlimited periods, one persistent timer per item named after it ("Life_Unlimited").
class UnlimitedInventory final : public IUnlimitedInventory {
public:
    explicit UnlimitedInventory(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker);

    Engine::Subscription SubscribeUnlimitedItemAdded(ItemNameHandler handler) override {
        return unlimitedItemAdded_.Subscribe(std::move(handler));
    }
    Engine::Subscription SubscribeUnlimitedItemExpired(ItemNameHandler handler) override {
        return unlimitedItemExpired_.Subscribe(std::move(handler));
    }
    // Extends a running period by its seconds left; the sum saturates at the 32-bit limit.
    void Add(const std::string& item, std::int32_t seconds) override;
    bool ExistsAndIsActive(const std::string& item) override;
    std::int64_t GetTimeLeft(const std::string& item) override;

private:
    void OnTimerExpired(const std::shared_ptr<TimeTracking::ITimer>& timer);

    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    Engine::Signal<const std::string&> unlimitedItemAdded_;
    Engine::Signal<const std::string&> unlimitedItemExpired_;
    Engine::Subscription onExpired_;
};

class IRegenerationItems {
public:
    virtual ~IRegenerationItems() = default;
    virtual std::optional<ItemToRegenerate> TryGetRegenerationItem(const std::string& item) = 0;
    virtual std::vector<ItemToRegenerate> GetRegenerationItems() = 0;
};

// The regeneration entries of "InventoryItems", read afresh at every use.
class RegenerationItems final : public IRegenerationItems {
public:
    explicit RegenerationItems(std::shared_ptr<Configuration::IConfigGetter<InventoryItemsConfig>> config)
        : config_(std::move(config)) {}
    std::optional<ItemToRegenerate> TryGetRegenerationItem(const std::string& item) override;
    std::vector<ItemToRegenerate> GetRegenerationItems() override;

private:
    std::shared_ptr<Configuration::IConfigGetter<InventoryItemsConfig>> config_;
};

// What an expired regeneration timer pays, computed in 64 bits; a period under 1 s pays one
// period's amount and generates nothing over time.
class TimerRegenerationCalculator {
public:
    static std::int32_t CalculateAmountOfItemsToRegenerate(const TimeTracking::ITimer& timer,
                                                           IQuantifiedInventory& inventory,
                                                           const ItemToRegenerate& entry, IMaxItems& limits);
    static std::int32_t GetRemainingTimeForNextItem(const TimeTracking::ITimer& timer,
                                                    const ItemToRegenerate& entry);
};

// Grows configured items back by their amount per period up to their limit; the timer is
// item name + "_Regeneration".
class QuantifiedItemRegeneration final : public IQuantifiedItemRegeneration {
public:
    QuantifiedItemRegeneration(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
                               std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
                               std::shared_ptr<IQuantifiedInventory> inventory,
                               std::shared_ptr<IMaxItems> limits,
                               std::shared_ptr<IRegenerationItems> regenerationItems);

    void RegisterItem(const std::string& item, std::int32_t regenerationTimeInSeconds) override;
    bool IsItemRegenerating(const std::string& item) override;
    std::int64_t GetTimeLeftInSeconds(const std::string& item) override;

private:
    static std::string TimerName(const std::string& item);
    void OnBootCompleted();
    void OnInventoryChanged(const InventoryChangedData& change);
    void OnTimerExpired(const std::shared_ptr<TimeTracking::ITimer>& timer);

    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<IQuantifiedInventory> inventory_;
    std::shared_ptr<IMaxItems> limits_;
    std::shared_ptr<IRegenerationItems> regenerationItems_;
    Engine::Subscription onExpired_, onBootCompleted_, onInventoryChanged_;
};

} // namespace KorvaneModules::InventoryItems
