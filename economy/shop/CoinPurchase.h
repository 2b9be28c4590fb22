/*
 * Declares how a coin price is paid and how that handler reaches the shop. The composer does its
 * work in its constructor: it makes a handler and hands it to the purchase handlers registry. The
 * two event properties classes stand apart from that path and both supply an empty map, one shared
 * and one made anew on each call.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/purchasing/PurchaseHandlers.h"
#include "economy/shop/PurchasingAnalytics.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/ShopViewFlow.h"

#include <memory>

namespace KorvaneModules::InventoryItems {
// A forward declaration is enough here because the header only holds shared pointers to it; the
// source file includes the full type to call it.
class IInventoryItems;
}

namespace Client::ShopClient {

// Takes coin prices from the inventory; a player short of coins is sent to the shop screen first.
class CoinPurchaseHandler final : public KorvaneModules::Purchasing::IPurchaseHandler {
public:
    // The shop is taken as a shared pointer but kept as a weak one, so someone else must keep it
    // alive for as long as purchases are made.
    CoinPurchaseHandler(std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
                        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
                        std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlows)
        : shop_(std::move(shop)), inventoryItems_(std::move(inventoryItems)),
          shopViewFlows_(std::move(shopViewFlows)) {}

    // Must name the same type that Purchase casts to; with a different type here, purchases sent
    // by this key would fail the cast.
    std::type_index PurchaseType() const override { return typeid(CoinPurchase); }
    ::Fibers::Routine
    Purchase(std::string economyChangeId,
             std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase,
             std::optional<std::string> analyticsTag,
             std::shared_ptr<::Fibers::EnumeratorResult<KorvaneModules::Purchasing::CompletedPurchaseResult>>
                 result) override;
    // Looks at the balance at the moment of the call and reserves nothing, so an earlier answer is
    // stale once the routine has yielded.
    bool CanAfford(const CoinPurchase& coinPurchase);
    // Takes the full price without asking whether the player has it; the caller checks first.
    void ConsumeCoins(const CoinPurchase& coinPurchase);

private:
    // Weak: the shop holds its handlers, and a handler holding the shop would keep both forever.
    std::weak_ptr<KorvaneModules::Purchasing::IShop> shop_;
    // Used without a null check when coins are taken, so it must be set.
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems_;
    // May be null: a player short of coins then fails the purchase without a shop visit.
    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlows_;
};

// Registers the coin handler with the shop; offers nothing itself.
class CoinPurchaseSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Creating the composer is the registration. The registry is used at once and must not be
    // null; the composer keeps none of its arguments.
    CoinPurchaseSystemComposer(
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseHandlersRegistry> purchaseHandlersRegistry,
        std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory);
};

// No delivered item counts as used at once.
class DefaultGameItemEventProperties final
    : public KorvaneModules::Purchasing::Products::IGameItemEventProperties {
public:
    // One map for all callers, const because they share it.
    static const std::shared_ptr<const KorvaneModules::Purchasing::Products::EventPropertiesMap> Empty;
    std::shared_ptr<const KorvaneModules::Purchasing::Products::EventPropertiesMap> Get() override {
        return Empty;
    }
};

class PurchasingGameItemEventPropertiesForAutomaticallyConsumedItems final
    : public KorvaneModules::Purchasing::Products::IGameItemEventProperties {
public:
    // Builds a separate map for each call, so callers do not share an instance here.
    std::shared_ptr<const KorvaneModules::Purchasing::Products::EventPropertiesMap> Get() override {
        return std::make_shared<KorvaneModules::Purchasing::Products::EventPropertiesMap>();
    }
};

void RegisterCoinPurchaseTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::ShopClient
