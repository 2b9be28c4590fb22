/*
 * Asks the store for the configured products in a fiber and repeats until the catalogue is
 * store-ready. UpdateProducts does the asking, one run at a time under inProgress_;
 * EnsureStoreProductsIsReceived starts such a run in the fiber pool and waits for it for a limited
 * time. Both judge success by the state of the shared catalogue, not by a single store answer.
 */
#include "economy/in_app_purchase/ProductUpdater.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/in_app_purchase/LogCategory.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/Timeout.h"
#include "platform/system/Format.h"

namespace KorvaneModules::InAppPurchase {

namespace {

using KorvaneModules::KorvaneLogging::Log;

std::shared_ptr<const Results::IResult> Ready() {
    return std::make_shared<const Results::Result>(true, std::string());
}

// Marks `ended` when the run ends or its fiber is terminated.
::Fibers::Routine RunAndMark(::Fibers::Routine run, std::shared_ptr<bool> ended) {
    // Registered before the run begins, so that stopping the fiber at any point of the run still
    // sets the flag. The lambda shares ownership of the flag, which may outlive the waiting
    // routine.
    co_yield ::Fibers::Fiber::OnExit{[ended] { *ended = true; }};
    co_yield std::move(run);
}

} // namespace

::Fibers::Routine ProductUpdater::UpdateProducts(ResultBox<Results::IResult> result) {
    // The routine's frame holds the shared pointer, which keeps this object alive while the fiber
    // is suspended; the updater must therefore be owned by a shared_ptr.
    return RunUpdate(shared_from_this(), std::move(result));
}

::Fibers::Routine ProductUpdater::EnsureStoreProductsIsReceived(float maxWaitTime,
                                                                ResultBox<Results::IResult> result) {
    return RunEnsure(shared_from_this(), maxWaitTime, std::move(result));
}

::Fibers::Routine ProductUpdater::RunUpdate(std::shared_ptr<ProductUpdater> self,
                                            ResultBox<Results::IResult> result) {
    // A second caller waits here for the first run to end, then usually finds the products ready
    // and returns without asking the store.
    while (inProgress_)
        co_yield nullptr;
    // A product configured after the store answered has not been asked for: the store is asked
    // once more, though the products it confirmed before are still ready.
    bool unasked = false;
    // With A and B configured and only A confirmed, the lookup of B gives null and `unasked`
    // becomes true.
    for (const auto& product : products_->GetConfigDefinedProducts())
        unasked = unasked || products_->GetProductFromIdentifier(product->Identifier()) == nullptr;
    if (products_->HasStoreReadyProducts() && !unasked) {
        result->value = Ready();
        co_return;
    }
    inProgress_ = true;
    // Clears the flag however the run ends, termination included; otherwise later runs would wait
    // forever in the loop above.
    co_yield ::Fibers::Fiber::OnExit{[self] { self->inProgress_ = false; }};

    // The ids are collected once, so a product configured during this run is left for a later one.
    std::vector<std::string> expectedIds;
    for (const auto& product : products_->GetConfigDefinedProducts())
        expectedIds.push_back(product->Identifier());

    // `asked` is false only on the first pass. When A is ready and B is new, that pass goes on to
    // the request, and the second ends the run even if the store did not confirm B. There is no
    // limit on attempts while nothing is ready.
    for (bool asked = false;; asked = true) {
        if (products_->HasStoreReadyProducts() && (asked || !unasked)) {
            result->value = Ready();
            storeProductsUpdated_.Raise();
            co_return;
        }
        auto request = storeRequestFactory_->CreateProductsRequest();
        auto requestResult = std::make_shared<
            ::Fibers::EnumeratorResult<std::shared_ptr<const Results::IRequestProductsResult>>>();
        co_yield request->Execute(expectedIds, requestResult);
        // A missing or failed answer leaves the catalogue as it was.
        if (requestResult->value && requestResult->value->Succeeded())
            products_->UpdateFromStoreInfo(requestResult->value->StoreProductsReceived());
        if (!products_->HasStoreReadyProducts()) {
            Log::Debug(Logging::IAPLogCategory::Instance(), [] {
                return System::Format("Products not ready yet, waiting {0} seconds before next attempt...",
                                      static_cast<int>(SECONDS_BETWEEN_ATTEMPTS));
            });
            timeout_->CountDownSeconds(SECONDS_BETWEEN_ATTEMPTS);
            while (!timeout_->TimedOut())
                co_yield nullptr;
        }
    }
}

::Fibers::Routine ProductUpdater::RunEnsure(std::shared_ptr<ProductUpdater> self, float maxWaitTime,
                                            ResultBox<Results::IResult> result) {
    (void)self;
    if (products_->HasStoreReadyProducts()) {
        Log::Info(Logging::IAPFlowLogCategory::Instance(),
                  [] { return std::string("Products already available - Returning immediately"); });
        result->value = Ready();
        co_return;
    }
    if (!inProgress_) {
        auto ended = std::make_shared<bool>(false);
        // The run goes to the pool instead of being awaited here, so this routine can give up
        // after `maxWaitTime` without ending the run.
        auto runResult =
            std::make_shared<::Fibers::EnumeratorResult<std::shared_ptr<const Results::IResult>>>();
        ::Fibers::FiberCtrl::Pool().Run(RunAndMark(UpdateProducts(runResult), ended), false);
        timeout_->CountDownSeconds(maxWaitTime);
        while (!*ended && !timeout_->TimedOut())
            co_yield nullptr;
    }
    // The catalogue decides, not `runResult`: products that are ready count as success even when
    // the wait ended by timeout.
    const bool ready = products_->HasStoreReadyProducts();
    result->value =
        std::make_shared<const Results::Result>(ready, ready ? std::string() : std::string(TimedOutError));
}

} // namespace KorvaneModules::InAppPurchase
