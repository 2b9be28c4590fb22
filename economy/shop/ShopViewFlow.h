#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/purchasing/Purchase.h"

#include <memory>

namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::InAppPurchase {
class IProducts;
}

namespace KorvaneModules::Purchasing {

// Sends the player to the shop to buy what a purchase lacks; true when the player bought there.
class IShopViewFlowRunner {
public:
    virtual ~IShopViewFlowRunner() = default;
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

class IShopViewFlowRunnerFactory {
public:
    virtual ~IShopViewFlowRunnerFactory() = default;
    virtual std::shared_ptr<IShopViewFlowRunner> Create(std::shared_ptr<const Purchase> purchase) = 0;
};

// A shop screen composed ahead of the items service and the store's product list (their roads
// through the feature manager reach back to the shop) is handed them once they exist.
class IShopItemsBinding {
public:
    virtual ~IShopItemsBinding() = default;
    virtual void BindItems(std::shared_ptr<Items::IItems> items) = 0;
    virtual void BindProducts(std::shared_ptr<InAppPurchase::IProducts> products) = 0;
};

} // namespace KorvaneModules::Purchasing
