#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/shop/IShop.h"
#include "economy/shop/ShopClientRecords.h"

#include <memory>

namespace KorvaneModules::ViewFramework {
class IView;
}

namespace Client::LevelEndFlow {

class IContinueCostRetriever;
class IContinueEventsNotifier;

struct PurchaseContinueResult {
    bool Success = false;
};

enum class ContinueCoinPurchaseResult { Purchased = 0, Cancelled = 1 };

// What a continue needs of the purchase runners: one coin purchase run to its end, with the
// coin-spend animation found under the animator source.
class IContinueCoinPurchaseRunner {
public:
    virtual ~IContinueCoinPurchaseRunner() = default;
    virtual Fibers::Routine
    Run(std::shared_ptr<const ShopClient::CoinPurchase> purchase,
        std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource,
        KorvaneModules::Purchasing::Context spendContext,
        std::shared_ptr<Fibers::EnumeratorResult<ContinueCoinPurchaseResult>> result) = 0;
};

// Stands in until the game has purchase runners: nothing is spent and the purchase is Cancelled.
class CancellingContinueCoinPurchaseRunner final : public IContinueCoinPurchaseRunner {
public:
    Fibers::Routine
    Run(std::shared_ptr<const ShopClient::CoinPurchase> purchase,
        std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource,
        KorvaneModules::Purchasing::Context spendContext,
        std::shared_ptr<Fibers::EnumeratorResult<ContinueCoinPurchaseResult>> result) override;
};

class IContinuePurchaser {
public:
    virtual ~IContinuePurchaser() = default;
    virtual Fibers::Routine
    Purchase(std::shared_ptr<Fibers::EnumeratorResult<PurchaseContinueResult>> result,
             std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource) = 0;
};

// Buys the next continue at the price read when the purchase starts, and on success grants it
// through the continue events.
class ContinuePurchaser final : public IContinuePurchaser {
public:
    static constexpr const char* SourceCategory = "Continue";
    static constexpr const char* AnalyticsTag = "ContinuePurchase";

    ContinuePurchaser(std::shared_ptr<IContinueCoinPurchaseRunner> purchaseRunner,
                      std::shared_ptr<IContinueCostRetriever> costRetriever,
                      std::shared_ptr<IContinueEventsNotifier> eventsNotifier)
        : purchaseRunner_(std::move(purchaseRunner)), costRetriever_(std::move(costRetriever)),
          eventsNotifier_(std::move(eventsNotifier)) {}

    Fibers::Routine Purchase(std::shared_ptr<Fibers::EnumeratorResult<PurchaseContinueResult>> result,
                             std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource) override;

private:
    std::shared_ptr<IContinueCoinPurchaseRunner> purchaseRunner_;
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
    ContinuePurchaserFactory(std::shared_ptr<IContinueCoinPurchaseRunner> purchaseRunner,
                             std::shared_ptr<IContinueCostRetriever> costRetriever,
                             std::shared_ptr<IContinueEventsNotifier> eventsNotifier)
        : purchaseRunner_(std::move(purchaseRunner)), costRetriever_(std::move(costRetriever)),
          eventsNotifier_(std::move(eventsNotifier)) {}
    std::shared_ptr<IContinuePurchaser> Create() override {
        return std::make_shared<ContinuePurchaser>(purchaseRunner_, costRetriever_, eventsNotifier_);
    }

private:
    std::shared_ptr<IContinueCoinPurchaseRunner> purchaseRunner_;
    std::shared_ptr<IContinueCostRetriever> costRetriever_;
    std::shared_ptr<IContinueEventsNotifier> eventsNotifier_;
};

} // namespace Client::LevelEndFlow
