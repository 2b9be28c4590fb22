/*
 * Sells one continue at the end of a level. A factory holds the three services a sale needs and
 * makes purchasers from them, and a purchaser runs the sale as a fiber routine. The caller passes
 * in a shared result, lets the routine run to its end and then reads Success. The price comes from
 * the cost retriever and a paid continue is announced through the notifier, so the purchaser keeps
 * no count or price of its own.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/purchasing/IShop.h"
#include "economy/shop/ShopClientRecords.h"

#include <memory>

namespace KorvaneModules::ViewFramework {
class IView;
}
namespace KorvaneModules::Purchasing {
class IPurchaseRunnerFactory;
}

namespace Client::LevelEndFlow {

class IContinueCostRetriever;
class IContinueEventsNotifier;

struct PurchaseContinueResult {
    // Starts as false, so a routine that ends without writing to it reports a continue that was
    // not bought.
    bool Success = false;
};

class IContinuePurchaser {
public:
    virtual ~IContinuePurchaser() = default;
    // The outcome comes back through result, because the returned Routine carries no purchase
    // result itself. Both pointers are shared, so a routine that holds them keeps the objects
    // alive while it is suspended.
    virtual Fibers::Routine
    Purchase(std::shared_ptr<Fibers::EnumeratorResult<PurchaseContinueResult>> result,
             std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource) = 0;
};

// Buys the next continue with coins at the price read when the purchase starts, through the
// game's purchase runners, and on success grants it through the continue events. Without runners
// nothing is bought.
class ContinuePurchaser final : public IContinuePurchaser {
public:
    static constexpr const char* SourceCategory = "Continue";
    static constexpr const char* AnalyticsTag = "ContinuePurchase";

    ContinuePurchaser(std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
                      std::shared_ptr<IContinueCostRetriever> costRetriever,
                      std::shared_ptr<IContinueEventsNotifier> eventsNotifier)
        : purchaseRunners_(std::move(purchaseRunners)), costRetriever_(std::move(costRetriever)),
          eventsNotifier_(std::move(eventsNotifier)) {}

    Fibers::Routine Purchase(std::shared_ptr<Fibers::EnumeratorResult<PurchaseContinueResult>> result,
                             std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource) override;

private:
    std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners_;
    std::shared_ptr<IContinueCostRetriever> costRetriever_;
    std::shared_ptr<IContinueEventsNotifier> eventsNotifier_;
};

class IContinuePurchaserFactory {
public:
    virtual ~IContinuePurchaserFactory() = default;
    // A new purchaser on every call.
    virtual std::shared_ptr<IContinuePurchaser> Create() = 0;
};

class ContinuePurchaserFactory final : public IContinuePurchaserFactory {
public:
    ContinuePurchaserFactory(
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
        std::shared_ptr<IContinueCostRetriever> costRetriever,
        std::shared_ptr<IContinueEventsNotifier> eventsNotifier)
        : purchaseRunners_(std::move(purchaseRunners)), costRetriever_(std::move(costRetriever)),
          eventsNotifier_(std::move(eventsNotifier)) {}
    // The services are copied, not moved, so the factory can be asked again and its purchasers
    // share the same price source and notifier.
    std::shared_ptr<IContinuePurchaser> Create() override {
        return std::make_shared<ContinuePurchaser>(purchaseRunners_, costRetriever_, eventsNotifier_);
    }

private:
    std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners_;
    std::shared_ptr<IContinueCostRetriever> costRetriever_;
    std::shared_ptr<IContinueEventsNotifier> eventsNotifier_;
};

} // namespace Client::LevelEndFlow
