/*
 * Drives one store request at a time: it refuses overlapping or offline purchases, lets the back
 * end execute the request, then sends the matching analytics. Run puts the answer in the caller's
 * box before it calls Report, and every path that runs to its end fills that box. isProcessing_
 * guards the whole span and is released by a fiber exit action. The two refusals return before
 * Report, so they send no analytics from here.
 */
#include "economy/in_app_purchase/Purchaser.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "economy/in_app_purchase/AnalyticsReporter.h"
#include "economy/in_app_purchase/LogCategory.h"
#include "economy/in_app_purchase/User.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/system/Format.h"

namespace KorvaneModules::InAppPurchase {

namespace {

using Data::PurchaseStatus;
using KorvaneModules::KorvaneLogging::Log;

const auto& Flow() {
    return Logging::IAPFlowLogCategory::Instance();
}

// The null transaction becomes an empty record in PurchaseResult's constructor, so readers of a
// failure can still dereference TransactionData().
std::shared_ptr<const Results::IPurchaseResult> Failed(const std::string& error,
                                                       const std::string& sessionId) {
    return std::make_shared<const Results::PurchaseResult>(PurchaseStatus::Failed, error, sessionId, nullptr);
}

} // namespace

::Fibers::Routine Purchaser::Purchase(std::shared_ptr<Data::IPurchaseSession> session,
                                      ResultBox<Results::IPurchaseResult> result) {
    return Run(shared_from_this(), std::move(session), std::move(result));
}

::Fibers::Routine Purchaser::Run(std::shared_ptr<Purchaser> self,
                                 std::shared_ptr<Data::IPurchaseSession> session,
                                 ResultBox<Results::IPurchaseResult> result) {
    const std::string sessionId = session->Id();
    const std::string productId = session->Product()->Identifier();
    // Checked before the flag is set and the exit action registered; otherwise a refused call
    // would, on ending, clear the flag of the purchase still running.
    if (isProcessing_) {
        result->value = Failed(AlreadyInProgressError, sessionId);
        co_return;
    }
    Log::Trace(Flow(), [&] {
        return "Start Processing purchase - Session: " + sessionId + ", Product: " + productId;
    });
    isProcessing_ = true;
    // Clears the flag on the offline return as well as after a full run; the captured self keeps
    // the purchaser alive until then.
    co_yield ::Fibers::Fiber::OnExit{[self] { self->isProcessing_ = false; }};

    if (!internetConnectionStatus_->IsConnected()) {
        result->value = Failed(NoInternetError, sessionId);
        co_return;
    }
    Log::Info(Flow(), [&] {
        return "Executing store implementation purchase request - Session: " + sessionId +
               ", Product: " + productId;
    });
    auto request = storeRequestFactory_->CreatePurchaseRequest();
    // The back end writes into a separate box, so a missing answer can be detected and replaced
    // before the caller's box is filled.
    auto requestResult =
        std::make_shared<::Fibers::EnumeratorResult<std::shared_ptr<const Results::IPurchaseResult>>>();
    co_yield request->Execute(session, requestResult);
    // A back end that ends without an answer has not sold anything.
    result->value = requestResult->value ? requestResult->value
                                         : Failed("The store gave no answer to the purchase.", sessionId);
    co_yield nullptr;
    Report(*session, *result->value);
}

void Purchaser::Report(const Data::IPurchaseSession& session, const Results::IPurchaseResult& result) {
    const InAppProduct& product = *session.Product();
    const std::string productId = product.Identifier();
    Log::Info(Flow(), [&] {
        return System::Format("Sending analytics for purchase - Session: {0}, Product: {1}, Status: {2}",
                              result.SessionId(), productId, Data::ToString(result.Status()));
    });
    switch (result.Status()) {
    case PurchaseStatus::Succeeded:
        // Store::RunPurchase calls MarkAsPayingUser only after this routine has ended, so the
        // check sees the state from before this purchase.
        if (!User::ReadPayingUser(*userSettings_)) {
            Log::Info(Flow(), [&] {
                return "First purchase detected - Product: " + productId + ", Session: " + result.SessionId();
            });
            analyticsReporter_->LogFirstPurchase(Data::PurchaseEventData(
                productId, result.SessionId(), result.TransactionData(), result.Status(), ""));
        }
        // Logged for first and repeat purchases alike; a transaction without an id is reported
        // with a default-constructed string.
        analyticsReporter_->LogPurchaseSucceeded(result.SessionId(), product,
                                                 result.TransactionData()->Id().value_or(std::string()));
        break;
    case PurchaseStatus::Cancelled:
        analyticsReporter_->LogPurchaseCancelled(result.SessionId(), product, result.Error());
        break;
    case PurchaseStatus::Failed:
        analyticsReporter_->LogPurchaseFailed(result.SessionId(), product, result.Error());
        break;
    // A Deferred purchase, for instance, gets the log line above but no analytics event; the same
    // goes for Initiated and AnotherPurchaseInProgress.
    default:
        break;
    }
}

} // namespace KorvaneModules::InAppPurchase
