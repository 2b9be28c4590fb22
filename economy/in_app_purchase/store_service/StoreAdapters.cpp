/*
 * Turns the store service's events into routines a caller can wait on, with the answer written
 * into a shared result box. Initialization and purchase follow one pattern: subscribe, start the
 * operation, yield until the box is filled, then unsubscribe. A products request instead hands a
 * filtered list to the service's own routine. Apart from these, a listener forwards successful
 * purchases whether or not a request is waiting for them, and logs the failures.
 */
#include "economy/in_app_purchase/store_service/StoreAdapters.h"

#include "core/fibers/FiberEnvironment.h"
#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "platform/android/ActivityManager.h"
#include "platform/system/Format.h"

#include <algorithm>

namespace KorvaneModules::InAppPurchase {

using Logging::PurchaseFlowLogger;

void AndroidSessionHandler::IgnoreNextResume() {
    Android::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
}

EngineIAPStoreInitializer::EngineIAPStoreInitializer(std::shared_ptr<IEngineIAPService> service,
                                                     std::shared_ptr<IProducts> products,
                                                     DeltaTimeSource deltaTime)
    : service_(std::move(service)), products_(std::move(products)),
      deltaTime_(deltaTime ? std::move(deltaTime) : DeltaTimeSource([] {
          return ::Fibers::FiberEnvironment::Current().deltaTime();
      })) {}

::Fibers::Routine EngineIAPStoreInitializer::WaitForStoreInitialization(float timeoutSeconds,
                                                                        ResultBox<Results::IResult> result) {
    // Passes a shared pointer into the coroutine's frame, so the object outlives its last outside
    // owner while the routine is suspended. The object must already be owned by a shared_ptr, or
    // shared_from_this() throws.
    return Wait(shared_from_this(), timeoutSeconds, std::move(result));
}

::Fibers::Routine EngineIAPStoreInitializer::Wait(std::shared_ptr<EngineIAPStoreInitializer> self,
                                                  float timeoutSeconds, ResultBox<Results::IResult> result) {
    (void)self;
    // The store needs the services core first. This wait is not counted in timeoutSeconds, as the
    // countdown starts further down.
    auto servicesCore = Sdk::Store::ServicesCore::Initialize();
    while (!servicesCore->completed)
        co_yield nullptr;

    // Both handlers are in place before InitializeStore is called, so an event raised inside that
    // call is not lost.
    auto succeeded = service_->OnInitializationSucceededEvent().Subscribe(
        [result](const Results::InitializationSucceededResult&) {
            result->value = Results::InitializeResultExtensions::ToIResult(
                std::make_shared<const Results::InitializationSucceededResult>());
        });
    auto failed = service_->OnInitializationFailedEvent().Subscribe(
        [result](const Results::InitializationFailedResult& failure) {
            result->value = Results::InitializeResultExtensions::ToIResult(
                std::make_shared<const Results::InitializationFailedResult>(failure.errorMessage));
        });
    auto task = service_->InitializeStore(products_->GetConfigDefinedProducts());

    float timeLeft = timeoutSeconds;
    // With a timeout of 1 and frames of 0.4, timeLeft goes 0.6, 0.2, -0.2, so the loop yields
    // three times. An answer that comes during the last yield still counts, because the check
    // below looks at the box first. The box has to be empty on entry, or the wait ends at once.
    while (!result->value && timeLeft > 0) {
        timeLeft -= deltaTime_();
        co_yield nullptr;
    }
    if (!result->value && timeLeft <= 0) {
        result->value = std::make_shared<const Results::Result>(false, TimedOutError);
        // The subscriptions are still active during this extra frame, so an event that arrives now
        // replaces the timeout result.
        co_yield nullptr;
    }
    // Checked last so that a fault replaces whatever is in the box, be it a success or a timeout.
    // A null task is accepted and skipped.
    if (task && task->faulted)
        result->value = std::make_shared<const Results::Result>(false, TaskFaultedPrefix + task->message);
    // The handlers hold the result box; ending them here keeps later store events from changing an
    // answer the caller already has.
    succeeded.Reset();
    failed.Reset();
}

::Fibers::Routine EngineIAPStoreProductsRequest::Execute(std::vector<std::string> expectedProductIds,
                                                         ResultBox<Results::IRequestProductsResult> result) {
    // The configuration decides order and content: with a, b, c configured and c, a, x expected,
    // the list is a, c. Unknown ids drop out, and a repeated id does not add its product twice.
    std::vector<std::shared_ptr<InAppProduct>> filtered;
    for (const auto& product : products_->GetConfigDefinedProducts())
        if (std::find(expectedProductIds.begin(), expectedProductIds.end(), product->Identifier()) !=
            expectedProductIds.end())
            filtered.push_back(product);
    // The local copy keeps the service alive in this frame while its nested routine runs, even if
    // the request object is released.
    auto service = service_;
    co_yield service->UpdateProducts(std::move(filtered), result);
}

::Fibers::Routine EngineIAPStorePurchaseRequest::Execute(std::shared_ptr<Data::IPurchaseSession> session,
                                                         ResultBox<Results::IPurchaseResult> result) {
    // As with initialization, the routine holds a shared pointer to its own request until it
    // finishes.
    return Run(shared_from_this(), std::move(session), std::move(result));
}

::Fibers::Routine EngineIAPStorePurchaseRequest::Run(std::shared_ptr<EngineIAPStorePurchaseRequest> self,
                                                     std::shared_ptr<Data::IPurchaseSession> session,
                                                     ResultBox<Results::IPurchaseResult> result) {
    (void)self;
    // The ids are copied into strings so that the handlers and log lines do not depend on the
    // session object.
    const std::string sessionId = session->Id();
    const std::string productId = session->Product()->Identifier();
    auto succeeded = service_->OnPurchaseSucceededEvent().Subscribe(
        [result, sessionId, productId](std::shared_ptr<const Data::ITransactionData> transaction) {
            // Another product's order belongs to the interrupted-purchase path, not this session.
            if (transaction->ProductId().value_or("") != productId) return;
            PurchaseFlowLogger::Info([&] {
                return "Success event received - Session: " + sessionId + ", Product: " + productId +
                       ", TxID: " + transaction->Id().value_or("");
            });
            // Written without looking at the current value, so a success that follows a failure
            // before the waiting loop wakes up replaces it.
            result->value = std::make_shared<const Results::PurchaseResult>(
                Data::PurchaseStatus::Succeeded, std::string(), sessionId, transaction);
        });
    auto failed = service_->OnPurchaseFailedEvent().Subscribe([result, sessionId,
                                                               productId](const PurchaseFailResult& f) {
        // A success is final: the order is paid, and a late failure must not turn it into a failed
        // purchase.
        if (result->value && result->value->Status() == Data::PurchaseStatus::Succeeded) {
            PurchaseFlowLogger::Warning([&] {
                return System::Format("Fail event received AFTER success - IGNORING - Session: {0}, Product: "
                                      "{1}, Status: {2}, Msg: {3}",
                                      sessionId, productId, Data::ToString(f.Status), f.Message);
            });
            return;
        }
        PurchaseFlowLogger::Warning([&] {
            return System::Format("Fail event received - Session: {0}, Product: {1}, Status: {2}, Msg: {3}",
                                  sessionId, productId, Data::ToString(f.Status), f.Message);
        });
        // A failure carries an empty transaction object in place of a null pointer.
        result->value = std::make_shared<const Results::PurchaseResult>(
            f.Status, f.Message, sessionId, std::make_shared<const Data::EmptyTransactionData>());
    });
    // Has to come before Purchase, because the payment screen opened by that call is what causes
    // the resume to be ignored.
    sessionHandler_->IgnoreNextResume();
    PurchaseFlowLogger::Info([&] {
        return "Store implementation purchase started - Session: " + sessionId + ", Product: " + productId;
    });
    service_->Purchase(session->Product());
    // There is no timeout here, as a user may take any time on the payment screen; only an event
    // ends the wait. If one was raised inside Purchase, the loop does not yield at all.
    while (!result->value)
        co_yield nullptr;
    succeeded.Reset();
    failed.Reset();
    PurchaseFlowLogger::Info([&] {
        return System::Format(
            "Store implementation purchase finished - Session: {0}, Product: {1}, Result: {2}", sessionId,
            productId, Data::ToString(result->value->Status()));
    });
}

std::shared_ptr<IStoreProductsRequest> EngineIAPStoreRequestFactory::CreateProductsRequest() {
    return std::make_shared<EngineIAPStoreProductsRequest>(service_, products_);
}

std::shared_ptr<IStorePurchaseRequest> EngineIAPStoreRequestFactory::CreatePurchaseRequest() {
    // The handler source is asked again for every purchase request, so it may return a fresh or a
    // shared handler.
    std::shared_ptr<ISessionHandler> handler =
        sessionHandlers_ ? sessionHandlers_() : std::make_shared<AndroidSessionHandler>();
    return std::make_shared<EngineIAPStorePurchaseRequest>(service_, std::move(handler));
}

EngineIapStoreEventListener::EngineIapStoreEventListener(std::shared_ptr<IEngineIAPService> service,
                                                         std::shared_ptr<IActiveSessionId> activeSessionId)
    : service_(std::move(service)), activeSessionId_(std::move(activeSessionId)) {
    // Runs for successes of any product, including those a waiting request ignores. The session id
    // is read when the event arrives, so it names the session active then, which need not be the
    // one that started the purchase.
    succeeded_ = service_->OnPurchaseSucceededEvent().Subscribe(
        [this](std::shared_ptr<const Data::ITransactionData> transaction) {
            const std::string productId = transaction->ProductId().value_or("");
            const std::string sessionId = activeSessionId_->SessionId();
            KorvaneLogging::Log::Info(Logging::IAPLogCategory::Instance(), [&] {
                return "[EngineIAP::PurchaseSucceeded] " + productId + " - " + sessionId;
            });
            purchaseSucceeded_.Raise(Data::PurchaseEventData(productId, sessionId, transaction,
                                                             Data::PurchaseStatus::Succeeded, std::string()));
        });
    // Failures are logged and not passed on; a waiting purchase request gets them through its own
    // subscription.
    failed_ = service_->OnPurchaseFailedEvent().Subscribe([](const PurchaseFailResult& f) {
        KorvaneLogging::Log::Info(Logging::IAPLogCategory::Instance(), [&] {
            return System::Format("[EngineIAP::PurchaseFailed]  {0} - {1} - {2}", f.ProductId,
                                  Data::ToString(f.Status), f.Message);
        });
    });
}

} // namespace KorvaneModules::InAppPurchase
