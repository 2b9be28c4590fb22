/*
 * Wraps a store purchase in a progress view: it refuses if a session is active, otherwise shows
 * the view, runs the purchase and closes the view. Each step is awaited before the next.
 */
#include "economy/in_app_purchase/PurchaseFlow.h"

#include "core/fibers/FiberHelper.h"
#include "economy/in_app_purchase/Store.h"

namespace KorvaneModules::InAppPurchase {

::Fibers::Routine FiberAwaitable::Wait(float seconds) {
    return ::Fibers::FiberHelper::Wait(seconds);
}

::Fibers::Routine PurchaseFlow::DoPurchase(std::shared_ptr<InAppProduct> product,
                                           ResultBox<Results::IPurchaseResult> result,
                                           std::string economyChangeId) {
    return Run(shared_from_this(), std::move(product), std::move(result), std::move(economyChangeId));
}

::Fibers::Routine PurchaseFlow::Run(std::shared_ptr<PurchaseFlow> self, std::shared_ptr<InAppProduct> product,
                                    ResultBox<Results::IPurchaseResult> result, std::string economyChangeId) {
    (void)self;
    // Tested before the view is created, so a refused purchase shows nothing.
    if (store_->IsSessionActive()) {
        result->value = Store::AnotherPurchaseInProgress();
        co_return;
    }
    progressView_ = progressViews_->CreateProgressViewController();
    // The minimum time runs alongside the opening of the view, not after it.
    co_yield ::Fibers::FiberHelper::RunParallel(progressView_->ShowView(),
                                                awaitable_->Wait(MIN_AMOUNT_OF_PROGRESS_VIEW_TIME));
    co_yield store_->Purchase(std::move(product), result, std::move(economyChangeId));
    // Reached whatever the purchase's outcome, since the result is not examined here.
    co_yield progressView_->CloseView();
}

} // namespace KorvaneModules::InAppPurchase
