#pragma once

#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Results.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase::Config {
struct IAPConfig;
}

namespace KorvaneModules::InAppPurchase {

// The catalogue: the configured products, and those the store has confirmed ("store-ready").
// Buying and pricing look only at the confirmed ones.
class IProducts {
public:
    virtual ~IProducts() = default;
    // Raised after the store-ready products changed.
    virtual Engine::Signal<>& StoreProductsUpdated() = 0;
    // Some product is confirmed, and every confirmed one has a store price text.
    virtual bool HasStoreReadyProducts() const = 0;
    virtual void UpdateFromStoreInfo(const Results::StoreInfos& storeInfo) = 0;
    virtual void UpdateFromConfig(const Config::IAPConfig& config) = 0;
    virtual std::shared_ptr<InAppProduct> GetProductFromIdentifier(const std::string& identifier) const = 0;
    virtual std::vector<std::shared_ptr<InAppProduct>> GetConfigDefinedProducts() const = 0;
};

class Products final : public IProducts {
public:
    Engine::Signal<>& StoreProductsUpdated() override { return storeProductsUpdated_; }
    bool HasStoreReadyProducts() const override;
    void UpdateFromStoreInfo(const Results::StoreInfos& storeInfo) override;
    void UpdateFromConfig(const Config::IAPConfig& config) override;
    std::shared_ptr<InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override;
    std::vector<std::shared_ptr<InAppProduct>> GetConfigDefinedProducts() const override;

private:
    Engine::Signal<> storeProductsUpdated_;
    // By full identifier; the same objects as in `products_`.
    System::OrderedMap<std::string, std::shared_ptr<InAppProduct>> configDefinedProducts_;
    // By the store's product id.
    System::OrderedMap<std::string, std::shared_ptr<InAppProduct>> products_;
};

} // namespace KorvaneModules::InAppPurchase
