/*
 * Carries a purchase from session creation to the final notifications, and refreshes the store
 * products. RunPurchase opens a session, waits for initialisation and then for products, marks the
 * product active, lets the purchaser deal with the back end, and finally settles records, notifier
 * and event. currentSession_ is the lock that admits one purchase at a time, and an exit action
 * releases it. Failures before the purchaser runs go through FailFromStore; later ones arrive as
 * the purchaser's result. UpdateStoreProducts shares the initialisation step but neither checks
 * nor takes the session.
 */
#include "economy/in_app_purchase/Store.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "economy/in_app_purchase/AnalyticsReporter.h"
#include "economy/in_app_purchase/DeferredPurchases.h"
#include "economy/in_app_purchase/LogCategory.h"
#include "economy/in_app_purchase/ProductUpdater.h"
#include "economy/in_app_purchase/Purchaser.h"
#include "economy/in_app_purchase/User.h"
#include "platform/system/Format.h"

namespace KorvaneModules::InAppPurchase {

namespace {

using Data::PurchaseStatus;
using KorvaneModules::KorvaneLogging::Log;

// Named: the purchaser, a batch neighbour, has a Flow of its own.
namespace StoreHelpers {
const auto& Flow() {
    return Logging::IAPFlowLogCategory::Instance();
}
} // namespace StoreHelpers

// The value inside stays null until the awaited routine writes it, hence the null checks after
// initialisation.
template <class T> ResultBox<T> NewBox() {
    return std::make_shared<::Fibers::EnumeratorResult<std::shared_ptr<const T>>>();
}

} // namespace

Store::Store(std::shared_ptr<IStoreInitializer> storeInitializer, std::shared_ptr<IPurchaser> purchaser,
             std::shared_ptr<IProductUpdater> productUpdater, std::shared_ptr<IUser> user,
             std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
             std::shared_ptr<IActivePurchases> activePurchases,
             std::shared_ptr<IActivePurchaseCompletedNotifier> activePurchaseCompletedNotifier,
             std::shared_ptr<IActiveSessionId> activeSessionId)
    : storeInitializer_(std::move(storeInitializer)), purchaser_(std::move(purchaser)),
      productUpdater_(std::move(productUpdater)), user_(std::move(user)),
      analyticsReporter_(std::move(analyticsReporter)), activePurchases_(std::move(activePurchases)),
      activePurchaseCompletedNotifier_(std::move(activePurchaseCompletedNotifier)),
      activeSessionId_(std::move(activeSessionId)) {}

std::shared_ptr<const Results::IPurchaseResult> Store::AnotherPurchaseInProgress() {
    return std::make_shared<const Results::PurchaseResult>(PurchaseStatus::AnotherPurchaseInProgress,
                                                           AnotherPurchaseError, "", nullptr);
}

::Fibers::Routine Store::Purchase(std::shared_ptr<InAppProduct> product,
                                  ResultBox<Results::IPurchaseResult> result, std::string economyChangeId) {
    // A separate coroutine takes self by value, so its frame owns the store and keeps it alive
    // across the yields.
    return RunPurchase(shared_from_this(), std::move(product), std::move(result), std::move(economyChangeId));
}

::Fibers::Routine Store::RunPurchase(std::shared_ptr<Store> self, std::shared_ptr<InAppProduct> product,
                                     ResultBox<Results::IPurchaseResult> result,
                                     std::string economyChangeId) {
    const std::string productId = product->Identifier();
    Log::Info(StoreHelpers::Flow(), [&] { return "Purchase start attempt - Product: " + productId; });
    // There is no yield between this check and the assignment to currentSession_, so another fiber
    // on the same thread cannot slip in between.
    if (currentSession_) {
        Log::Info(StoreHelpers::Flow(), [&] {
            return "Another purchase in progress - Session: " + currentSession_->Id() +
                   ", Product: " + productId;
        });
        result->value = AnotherPurchaseInProgress();
        co_return;
    }

    auto session = std::make_shared<Data::PurchaseSession>(product);
    const std::string sessionId = session->Id();
    currentSession_ = session;
    // Published before any store work, since the store listener stamps this id on what it reports
    // from here on.
    activeSessionId_->Set(sessionId);
    Log::Trace(StoreHelpers::Flow(),
               [&] { return "Session created - ID: " + sessionId + ", Product: " + productId; });
    // Ends the session however the routine ends, a terminated fiber included.
    co_yield ::Fibers::Fiber::OnExit{[self] {
        self->currentSession_ = nullptr;
        self->activeSessionId_->Set("");
    }};

    analyticsReporter_->LogPurchaseStarted(sessionId, *product);
    Log::Trace(StoreHelpers::Flow(), [&] { return "Store initialization started - Session: " + sessionId; });
    auto initialization = NewBox<Results::IResult>();
    // This wait and the product wait below each get the full 15 seconds, so up to 30 can pass
    // before the purchase request starts.
    co_yield storeInitializer_->WaitForStoreInitialization(MAX_WAIT_TIME, initialization);
    if (!initialization->value || !initialization->value->Succeeded()) {
        const std::string error =
            initialization->value ? initialization->value->Error() : "Initialization failed.";
        Log::Warning(StoreHelpers::Flow(),
                     [&] { return "Initialization failed - Session: " + sessionId + ", Error: " + error; });
        FailFromStore(*session, error, result);
        co_return;
    }

    Log::Trace(StoreHelpers::Flow(), [&] { return "Store initialization finished - Session: " + sessionId; });
    Log::Trace(StoreHelpers::Flow(), [&] { return "Products fetching started - Session: " + sessionId; });
    auto products = NewBox<Results::IResult>();
    co_yield productUpdater_->EnsureStoreProductsIsReceived(MAX_WAIT_TIME, products);
    if (!products->value->Succeeded()) {
        const std::string error = products->value->Error();
        Log::Warning(StoreHelpers::Flow(),
                     [&] { return "Product fetch failed - Session: " + sessionId + ", Error: " + error; });
        FailFromStore(*session, error, result);
        co_return;
    }

    Log::Trace(StoreHelpers::Flow(), [&] { return "Products fetching finished - Session: " + sessionId; });
    Log::Info(StoreHelpers::Flow(), [&] {
        return "Product added to active purchases - Product: " + productId + ", Session: " + sessionId;
    });
    // Added after both early exits, so neither of those failure paths has anything to remove.
    activePurchases_->Add(productId);

    // The caller's own box goes to the purchaser, whose Run fills it on each path it finishes, so
    // the dereference below finds a value.
    co_yield purchaser_->Purchase(session, result);
    // This refers into the box, so result->value must not be replaced while the lines below still
    // use it.
    const Results::IPurchaseResult& outcome = *result->value;
    const PurchaseStatus status = outcome.Status();

    // Done for every status, Deferred included, and before the notifier runs, so listeners are
    // told after the product has been removed.
    activePurchases_->Remove(productId);
    Log::Info(StoreHelpers::Flow(), [&] {
        return System::Format("Product removed from active purchases - Product: {0}, Status: {1}", productId,
                              Data::ToString(status));
    });
    if (status == PurchaseStatus::Succeeded) {
        // This is the one place economyChangeId is used; a purchase that did not succeed drops it.
        analyticsReporter_->LogUnvalidatedPurchase(Data::PurchaseEventData(
            productId, sessionId, outcome.TransactionData(), status, economyChangeId));
        // Comes after the purchaser's Report, which needs the user's earlier state to detect a
        // first purchase.
        if (!user_->IsPayingUser()) user_->MarkAsPayingUser();
    }
    activePurchaseCompletedNotifier_->NotifyAll(*product, outcome);
    // The exit action has not run yet, so IsSessionActive() is still true here and a purchase
    // started from a handler at this point is refused.
    if (status == PurchaseStatus::Succeeded)
        purchaseSucceededEvent_.Raise(Results::SucceededPurchase{
            productId, static_cast<float>(product->KorvaneInfo.Price), outcome.SessionId()});
    Log::Info(StoreHelpers::Flow(), [&] {
        return System::Format("Purchase finished - Session: {0}, Product: {1}, Status: {2}", sessionId,
                              productId, Data::ToString(status));
    });
}

void Store::FailFromStore(const Data::IPurchaseSession& session, const std::string& error,
                          ResultBox<Results::IPurchaseResult> result) {
    // The purchaser was not called on this path, so its Report cannot log the failure; the store
    // does so here.
    analyticsReporter_->LogPurchaseFailed(session.Id(), *session.Product(), error);
    result->value =
        std::make_shared<const Results::PurchaseResult>(PurchaseStatus::Failed, error, session.Id(), nullptr);
}

::Fibers::Routine Store::UpdateStoreProducts(ResultBox<Results::IResult> result) {
    return RunUpdateStoreProducts(shared_from_this(), std::move(result));
}

::Fibers::Routine Store::RunUpdateStoreProducts(std::shared_ptr<Store> self,
                                                ResultBox<Results::IResult> result) {
    (void)self;
    // The self parameter is there just to keep the store alive in the coroutine frame. No session
    // is taken, so an update may overlap a purchase.
    Log::Info(Logging::IAPLogCategory::Instance(), [] { return std::string("Updating store products."); });
    auto initialization = NewBox<Results::IResult>();
    co_yield storeInitializer_->WaitForStoreInitialization(MAX_WAIT_TIME, initialization);
    if (!initialization->value || !initialization->value->Succeeded()) {
        result->value = std::make_shared<const Results::Result>(
            false, initialization->value ? initialization->value->Error() : "Initialization failed.");
        co_return;
    }
    // Once initialised, the updater gets the caller's box directly and its answer is passed on
    // unchanged.
    co_yield productUpdater_->UpdateProducts(result);
}

} // namespace KorvaneModules::InAppPurchase
