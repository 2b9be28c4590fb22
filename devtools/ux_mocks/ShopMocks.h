/*
 * Gives shop code an availability check, a product catalogue with nothing in it and a factory of
 * purchase runners. Buying code asks the factory for a runner and then runs it; the runner reports
 * through the result holder its caller passes in. The three classes share no state, and config or
 * store updates are dropped, so the order of calls does not matter.
 */
#pragma once

#include "economy/in_app_purchase/Products.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/shop/game/ShopAvailability.h"

#include <memory>
#include <vector>

// Stand-ins that let a scenario show the shop without a store: everything is for sale, there are
// no store prices, and every purchase is cancelled.
namespace Client::UXScenarios {

class MockShopEntryAvailability final : public ShopClient::IShopEntryAvailability {
public:
    bool IsForSale(const ShopClient::IShopEntry& /*entry*/) override { return true; }
};

class ProductsMock final : public KorvaneModules::InAppPurchase::IProducts {
public:
    // A real signal, so subscribers have something to attach to, though no method of this class
    // raises it.
    Engine::Signal<>& StoreProductsUpdated() override { return storeProductsUpdated_; }
    bool HasStoreReadyProducts() const override { return false; }
    void
    UpdateFromStoreInfo(const KorvaneModules::InAppPurchase::Results::StoreInfos& /*storeInfo*/) override {}
    void UpdateFromConfig(const KorvaneModules::InAppPurchase::Config::IAPConfig& /*config*/) override {}
    std::shared_ptr<KorvaneModules::InAppPurchase::InAppProduct>
    GetProductFromIdentifier(const std::string& /*identifier*/) const override {
        // Null for every identifier, in line with the empty list from `GetConfigDefinedProducts`.
        return nullptr;
    }
    std::vector<std::shared_ptr<KorvaneModules::InAppPurchase::InAppProduct>>
    GetConfigDefinedProducts() const override {
        return {};
    }

private:
    Engine::Signal<> storeProductsUpdated_;
};

class PurchaseRunnerFactoryMock final : public KorvaneModules::Purchasing::IPurchaseRunnerFactory {
public:
    // Says "cancelled" and ends.
    class NoPurchaseRunner final : public KorvaneModules::Purchasing::IPurchaseRunner {
    public:
        Fibers::Routine
        Run(std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Purchasing::PurchaseRunnerResult>>
                result) override;
    };

    std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunner>
    Create(KorvaneModules::Purchasing::PurchaseRunnerData /*data*/) override {
        // Each call makes a new runner, and the purchase data is dropped, so the outcome cannot
        // depend on what is bought.
        return std::make_shared<NoPurchaseRunner>();
    }
};

} // namespace Client::UXScenarios
