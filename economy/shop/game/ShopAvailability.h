#pragma once

#include "economy/shop/game/ShopCatalogue.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::InAppPurchase {
class IProducts;
class IStoreAvailability;
} // namespace KorvaneModules::InAppPurchase
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::GameItems {
struct GameItemId;
}

// Whether a catalogue entry is for sale to this player: its purchase-limit conditions and how
// often it was bought.
namespace Client::ShopClient {

struct ShopEntryPurchaseTrackingState;

class IShopEntryPurchaseLimitCondition {
public:
    virtual ~IShopEntryPurchaseLimitCondition() = default;
    virtual std::string ConditionId() const = 0;
    virtual bool IsConditionMet() = 0;
};

// Met while the player owns the permanent ad removal.
class NoAdsInventoryItemPurchaseLimitCondition final : public IShopEntryPurchaseLimitCondition {
public:
    explicit NoAdsInventoryItemPurchaseLimitCondition(std::shared_ptr<KorvaneModules::Items::IItems> items)
        : items_(std::move(items)) {}
    std::string ConditionId() const override { return "NoAdsEnabled"; }
    bool IsConditionMet() override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
};

// Met below level 20.
class MinProgression20PurchaseLimitCondition final : public IShopEntryPurchaseLimitCondition {
public:
    explicit MinProgression20PurchaseLimitCondition(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    std::string ConditionId() const override { return "MinProgression20"; }
    bool IsConditionMet() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

class IShopEntryPurchaseLimitConditionChecker {
public:
    virtual ~IShopEntryPurchaseLimitConditionChecker() = default;
    virtual bool AreAnyConditionsMet(const std::vector<std::string>& entryConditions) = 0;
};

class IShopEntryPurchaseLimitConditionRegistry {
public:
    virtual ~IShopEntryPurchaseLimitConditionRegistry() = default;
    virtual void RegisterCondition(std::shared_ptr<IShopEntryPurchaseLimitCondition> condition) = 0;
};

class ShopEntryPurchaseLimitConditionChecker final : public IShopEntryPurchaseLimitConditionChecker,
                                                     public IShopEntryPurchaseLimitConditionRegistry {
public:
    bool AreAnyConditionsMet(const std::vector<std::string>& entryConditions) override;
    // Throws for an id already registered.
    void RegisterCondition(std::shared_ptr<IShopEntryPurchaseLimitCondition> condition) override;

private:
    std::vector<std::shared_ptr<IShopEntryPurchaseLimitCondition>> conditions_;
};

class IShopEntryPurchaseTracker {
public:
    virtual ~IShopEntryPurchaseTracker() = default;
    virtual void ShopEntryPurchased(const IShopEntry* entry) = 0;
    virtual std::int32_t GetPurchaseCount(const IShopEntry& entry) = 0;
};

// Counts by entry id in "purchasedPacks", saved after each purchase.
class ShopEntryPurchaseTracker final : public IShopEntryPurchaseTracker {
public:
    ShopEntryPurchaseTracker(std::shared_ptr<ShopEntryPurchaseTrackingState> state,
                             std::shared_ptr<Korvane::IUserSettings> userSettings)
        : state_(std::move(state)), userSettings_(std::move(userSettings)) {}
    void ShopEntryPurchased(const IShopEntry* entry) override;
    std::int32_t GetPurchaseCount(const IShopEntry& entry) override;

private:
    std::shared_ptr<ShopEntryPurchaseTrackingState> state_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

class IShopEntryAvailability {
public:
    virtual ~IShopEntryAvailability() = default;
    virtual bool IsForSale(const IShopEntry& entry) = 0;
};

// Not while a named condition is met; then a negative limit is none, 0 never sells, n sells n times.
class ShopEntryAvailability final : public IShopEntryAvailability {
public:
    ShopEntryAvailability(std::shared_ptr<IShopEntryPurchaseTracker> tracker,
                          std::shared_ptr<IShopEntryPurchaseLimitConditionChecker> conditions)
        : tracker_(std::move(tracker)), conditions_(std::move(conditions)) {}
    bool IsForSale(const IShopEntry& entry) override;

private:
    std::shared_ptr<IShopEntryPurchaseTracker> tracker_;
    std::shared_ptr<IShopEntryPurchaseLimitConditionChecker> conditions_;
};

class IShopContentChecker {
public:
    virtual ~IShopContentChecker() = default;
    virtual bool IsContentReady() = 0;
};

// Ready when something is for sale and every entry for sale has its store price.
class ShopContentChecker final : public IShopContentChecker {
public:
    // Without a store availability the store counts as available.
    ShopContentChecker(
        std::shared_ptr<IShopCatalogue> catalogue, std::shared_ptr<IShopEntryAvailability> availability,
        std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products,
        std::shared_ptr<const KorvaneModules::InAppPurchase::IStoreAvailability> store = nullptr)
        : catalogue_(std::move(catalogue)), availability_(std::move(availability)),
          products_(std::move(products)), store_(std::move(store)) {}
    bool IsContentReady() override;
    // A pack not sold through the store counts as priced, and so does a store pack in a build
    // without a store: it waits for no price and its card says the store is not available.
    bool HasStorePrice(const ShopPackData& pack) const;

private:
    std::shared_ptr<IShopCatalogue> catalogue_;
    std::shared_ptr<IShopEntryAvailability> availability_;
    std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products_;
    std::shared_ptr<const KorvaneModules::InAppPurchase::IStoreAvailability> store_;
};

class IShopEnoughCurrencyProvider {
public:
    virtual ~IShopEnoughCurrencyProvider() = default;
    virtual bool HasEnoughForPurchase(const KorvaneModules::Purchasing::Purchase* purchase) = 0;
};

// Only a coin purchase can be short.
class ShopEnoughCurrencyProvider final : public IShopEnoughCurrencyProvider {
public:
    ShopEnoughCurrencyProvider(std::shared_ptr<KorvaneModules::Items::IItems> items,
                               std::string currencyItemId)
        : items_(std::move(items)), currencyItemId_(std::move(currencyItemId)) {}
    bool HasEnoughForPurchase(const KorvaneModules::Purchasing::Purchase* purchase) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::string currencyItemId_;
};

} // namespace Client::ShopClient
