/*
 * Puts a thin query facade and a grant-and-withdraw consumer on top of shared inventory stores,
 * and declares the composer that connects them. The facade keeps no item data and forwards each
 * call to one collaborator. The consumer writes to the same stores, so its changes reach
 * subscribers of the facade. The composer does its work in its constructor, after which its two
 * public fields are ready to use.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/items/inventory/QuantifiedInventory.h"
#include "economy/items/inventory/TimedItems.h"

#include <memory>

namespace KorvaneModules::InventoryItems {

class InventoryItems final : public IInventoryItems {
public:
    InventoryItems(std::shared_ptr<IMaxItems> limits, std::shared_ptr<IQuantifiedInventory> quantified,
                   std::shared_ptr<IUnlimitedInventory> unlimited,
                   std::shared_ptr<IQuantifiedItemRegeneration> regeneration);

    // Reports losses as well as gains; a loss carries a negative amount.
    Engine::Subscription SubscribeInventoryChanged(InventoryChangedHandler handler) override {
        return quantified_->SubscribeInventoryChanged(std::move(handler));
    }
    // Handlers of this event and of the expiry event below receive the unlimited name, such as
    // "Life_Unlimited", not the plain item name.
    Engine::Subscription SubscribeUnlimitedItemTimeAdded(ItemNameHandler handler) override {
        return unlimited_->SubscribeUnlimitedItemAdded(std::move(handler));
    }
    Engine::Subscription SubscribeUnlimitedItemTimerExpired(ItemNameHandler handler) override {
        return unlimited_->SubscribeUnlimitedItemExpired(std::move(handler));
    }
    // Worked out at each call from the config and the item's adjuster, so a result kept by a
    // caller can go out of date.
    std::int32_t GetMaxAllowedAmount(const std::string& item) override { return limits_->MaxAllowed(item); }
    bool IsItemCurrentlyUnlimited(const std::string& item) override;
    std::int32_t UnlimitedSecondsLeft(const std::string& item) override;
    // Tells whether a regeneration timer exists. Being below the limit is not enough: an item
    // without a regeneration entry gets no timer from inventory changes.
    bool IsItemRegenerating(const std::string& item) override {
        return regeneration_->IsItemRegenerating(item);
    }
    std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string& item) override;
    // Goes straight to the store, past the consumer. The change is still saved and raised, so it
    // can start regeneration, but the caller does not learn how much was really taken.
    void ConsumeWithoutEconomyEvents(const std::string& item, std::int32_t amount) override {
        quantified_->Consume(item, amount);
    }

private:
    std::shared_ptr<IMaxItems> limits_;
    std::shared_ptr<IQuantifiedInventory> quantified_;
    std::shared_ptr<IUnlimitedInventory> unlimited_;
    std::shared_ptr<IQuantifiedItemRegeneration> regeneration_;
};

// The consumer of the domain "Inventory": caps grants at the limit, never raises counts past it.
class InventoryGameItemConsumer final : public GameItems::IGameItemConsumer,
                                        public GameItems::IWithdrawable,
                                        public GameItems::ICountable {
public:
    InventoryGameItemConsumer(std::shared_ptr<IQuantifiedInventory> quantified,
                              std::shared_ptr<IUnlimitedInventory> unlimited,
                              std::shared_ptr<IMaxItems> limits)
        : quantified_(std::move(quantified)), unlimited_(std::move(unlimited)), limits_(std::move(limits)) {}

    const std::string& DomainId() const override { return domain_; }
    // An unlimited grant under 1 s is refused and logged rather than raised.
    bool TryConsumeGameItem(const GameItems::GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
    std::vector<GameItems::GameItemAmount> GetAllGameItems() override;
    bool CanWithdraw(const GameItems::GameItemAmount& amount) override;
    void Withdraw(const GameItems::GameItemAmount& amount) override;
    std::int32_t GetAmount(const GameItems::GameItemId& id) override;

private:
    // Guards each method that receives an item: for another domain a grant is refused, a
    // withdrawal does nothing and the amount reads 0.
    bool IsOwnDomain(const GameItems::GameItemId& id) const { return id.DomainName() == domain_; }

    // Kept as a member because DomainId returns a reference to it, which stays valid as long as
    // the consumer lives.
    std::string domain_ = InventoryGameItems::DOMAIN;
    std::shared_ptr<IQuantifiedInventory> quantified_;
    std::shared_ptr<IUnlimitedInventory> unlimited_;
    std::shared_ptr<IMaxItems> limits_;
};

class InventoryItemsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    InventoryItemsSystemComposer(
        std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<GameItems::IGameItemConsumerRegistry> gameItemConsumerRegistry,
        std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    // RegisterInventoryItemsTypes takes member pointers to this field and the next, so both must
    // stay accessible to it.
    std::shared_ptr<IInventoryItems> inventoryItems;
    // The same object that MaxItems reads. Registering a second adjuster for one item throws.
    std::shared_ptr<IMaxItemAdjusterRegistry> maxItemAdjusterRegistry;
};

void RegisterInventoryItemsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::InventoryItems
