#pragma once

#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "services/user_settings/IUserSettings.h"

#include <memory>
#include <unordered_map>

namespace KorvaneModules::InventoryItems {

// Counts kept in the user-settings state "in", saved at every change.
class PersistedQuantifiedInventory final : public IQuantifiedInventory {
public:
    explicit PersistedQuantifiedInventory(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}

    Engine::Subscription SubscribeInventoryChanged(InventoryChangedHandler handler) override {
        return inventoryChanged_.Subscribe(std::move(handler));
    }
    // No limit here: the consumer caps grants before they arrive.
    void Add(const std::string& item, std::int32_t amount) override;
    // Takes at most what is held.
    void Consume(const std::string& item, std::int32_t amount) override;
    std::int32_t GetAmount(const std::string& item) override;
    // The live table of counts.
    PersistableState::Counts& GetAllItems();

private:
    PersistableState& State();

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    Engine::Signal<const InventoryChangedData&> inventoryChanged_;
    PersistableState fallback_;
};

class MaxItemAdjusterRegistry final : public IMaxItemAdjusterRegistry, public IMaxItemAdjusters {
public:
    void Register(std::shared_ptr<IMaxItemAdjuster> adjuster) override;
    std::shared_ptr<IMaxItemAdjuster> TryGetMaxItemAdjuster(const std::string& item) override;

private:
    std::unordered_map<std::string, std::shared_ptr<IMaxItemAdjuster>> adjusters_;
};

// Limits of "InventoryItems": an item without an entry has none (2147483647).
class MaxItems final : public IMaxItems {
public:
    MaxItems(std::shared_ptr<Configuration::IConfigGetter<InventoryItemsConfig>> config,
             std::shared_ptr<IMaxItemAdjusters> adjusters)
        : config_(std::move(config)), adjusters_(std::move(adjusters)) {}

    std::int32_t MaxAllowed(const std::string& item) override;

private:
    std::shared_ptr<Configuration::IConfigGetter<InventoryItemsConfig>> config_;
    std::shared_ptr<IMaxItemAdjusters> adjusters_;
};

} // namespace KorvaneModules::InventoryItems
