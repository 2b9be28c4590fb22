#pragma once

#include "economy/in_app_purchase/StoreBackEnd.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::InAppPurchase {

class IProducts;
namespace Utils {
class ITimeout;
}

// Asks the store for the configured products until every confirmed one has a store price.
class IProductUpdater {
public:
    virtual ~IProductUpdater() = default;
    // Raised when an update run ends with store-ready products.
    virtual Engine::Signal<>& StoreProductsUpdated() = 0;
    // Runs until the store has confirmed the products (one run at a time).
    virtual ::Fibers::Routine UpdateProducts(ResultBox<Results::IResult> result) = 0;
    // Before a purchase: ready at once, or a run started and waited for at most `maxWaitTime`.
    virtual ::Fibers::Routine EnsureStoreProductsIsReceived(float maxWaitTime,
                                                            ResultBox<Results::IResult> result) = 0;
};

class ProductUpdater final : public IProductUpdater, public std::enable_shared_from_this<ProductUpdater> {
public:
    static constexpr float SECONDS_BETWEEN_ATTEMPTS = 3;
    static constexpr const char* TimedOutError =
        "Timed out. Failed to request product data from In App Purchase provider.";

    ProductUpdater(std::shared_ptr<IStoreRequestFactory> storeRequestFactory,
                   std::shared_ptr<IProducts> products, std::shared_ptr<Utils::ITimeout> timeout)
        : storeRequestFactory_(std::move(storeRequestFactory)), products_(std::move(products)),
          timeout_(std::move(timeout)) {}

    Engine::Signal<>& StoreProductsUpdated() override { return storeProductsUpdated_; }
    ::Fibers::Routine UpdateProducts(ResultBox<Results::IResult> result) override;
    ::Fibers::Routine EnsureStoreProductsIsReceived(float maxWaitTime,
                                                    ResultBox<Results::IResult> result) override;
    bool InProgress() const { return inProgress_; }

private:
    ::Fibers::Routine RunUpdate(std::shared_ptr<ProductUpdater> self, ResultBox<Results::IResult> result);
    ::Fibers::Routine RunEnsure(std::shared_ptr<ProductUpdater> self, float maxWaitTime,
                                ResultBox<Results::IResult> result);

    Engine::Signal<> storeProductsUpdated_;
    std::shared_ptr<IStoreRequestFactory> storeRequestFactory_;
    std::shared_ptr<IProducts> products_;
    // One timer for both routines: a run's pause restarts the timer a waiting purchase reads.
    std::shared_ptr<Utils::ITimeout> timeout_;
    bool inProgress_ = false;
};

} // namespace KorvaneModules::InAppPurchase
