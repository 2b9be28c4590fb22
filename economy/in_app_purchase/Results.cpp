/*
 * Turns outcomes into the forms callers use: status names for logs, purchase results with a
 * non-null transaction record, and initialisation outcomes as plain success-or-error results.
 */
#include "economy/in_app_purchase/Results.h"

#include "platform/system/Exceptions.h"

namespace KorvaneModules::InAppPurchase::Data {

// A value outside the enum, such as 7, falls past the switch and prints as "7"; having no default
// lets compilers warn when a new status is left unnamed.
std::string ToString(PurchaseStatus status) {
    switch (status) {
    case PurchaseStatus::Succeeded:
        return "Succeeded";
    case PurchaseStatus::Initiated:
        return "Initiated";
    case PurchaseStatus::Failed:
        return "Failed";
    case PurchaseStatus::Cancelled:
        return "Cancelled";
    case PurchaseStatus::AnotherPurchaseInProgress:
        return "AnotherPurchaseInProgress";
    case PurchaseStatus::Deferred:
        return "Deferred";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

} // namespace KorvaneModules::InAppPurchase::Data

namespace KorvaneModules::InAppPurchase::Results {

// The pointer is tested before it is moved from, so a given record is kept and only a null one is
// replaced.
PurchaseResult::PurchaseResult(Data::PurchaseStatus status, std::string error, std::string sessionId,
                               std::shared_ptr<const Data::ITransactionData> transactionData)
    : status_(status), error_(std::move(error)), sessionId_(std::move(sessionId)),
      transactionData_(transactionData ? std::move(transactionData)
                                       : std::make_shared<const Data::EmptyTransactionData>()) {}

std::shared_ptr<const IResult>
InitializeResultExtensions::ToIResult(const std::shared_ptr<const IInitializationResult>& result) {
    // dynamic_cast gives null for a null pointer, so a null result fails both tests and reaches
    // the throw.
    if (dynamic_cast<const InitializationSucceededResult*>(result.get()))
        return std::make_shared<const Result>(true, std::string());
    if (const auto* failed = dynamic_cast<const InitializationFailedResult*>(result.get()))
        return std::make_shared<const Result>(false, failed->errorMessage);
    throw System::ArgumentException("Unknown result type");
}

} // namespace KorvaneModules::InAppPurchase::Results
