/*
 * Declares the step between the store and a platform back end: it takes a session, obtains a
 * purchase request from the factory and writes the outcome to a result box. One Purchaser serves
 * successive purchases but refuses a second while isProcessing_ is set. The outcome also goes to
 * analytics, with the user settings consulted to spot a first purchase.
 */
#pragma once

#include "economy/in_app_purchase/StoreBackEnd.h"

#include <memory>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}

namespace KorvaneModules::InAppPurchase {

namespace Analytics {
class IAnalyticsReporter;
}

// Runs the platform purchase request of a session and reports its outcome.
class IPurchaser {
public:
    virtual ~IPurchaser() = default;
    virtual bool IsProcessing() const = 0;
    virtual ::Fibers::Routine Purchase(std::shared_ptr<Data::IPurchaseSession> session,
                                       ResultBox<Results::IPurchaseResult> result) = 0;
};

// Must be owned by a shared_ptr before Purchase is called, because Purchase passes
// shared_from_this() to Run.
class Purchaser final : public IPurchaser, public std::enable_shared_from_this<Purchaser> {
public:
    // Differs from Store::AnotherPurchaseError: this refusal carries status Failed and the
    // session's id, whereas the store answers with status AnotherPurchaseInProgress.
    static constexpr const char* AlreadyInProgressError = "A purchase is already in progress.";
    static constexpr const char* NoInternetError = "No internet connection";

    Purchaser(std::shared_ptr<IStoreRequestFactory> storeRequestFactory,
              std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
              std::shared_ptr<Korvane::IUserSettings> userSettings,
              std::shared_ptr<const KorvaneModules::RuntimeTools::IInternetConnectionStatus>
                  internetConnectionStatus)
        : storeRequestFactory_(std::move(storeRequestFactory)),
          analyticsReporter_(std::move(analyticsReporter)), userSettings_(std::move(userSettings)),
          internetConnectionStatus_(std::move(internetConnectionStatus)) {}

    bool IsProcessing() const override { return isProcessing_; }
    ::Fibers::Routine Purchase(std::shared_ptr<Data::IPurchaseSession> session,
                               ResultBox<Results::IPurchaseResult> result) override;

private:
    ::Fibers::Routine Run(std::shared_ptr<Purchaser> self, std::shared_ptr<Data::IPurchaseSession> session,
                          ResultBox<Results::IPurchaseResult> result);
    // Dereferences the transaction data on success, so it must not be null; PurchaseResult ensures
    // that.
    void Report(const Data::IPurchaseSession& session, const Results::IPurchaseResult& result);

    std::shared_ptr<IStoreRequestFactory> storeRequestFactory_;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<const KorvaneModules::RuntimeTools::IInternetConnectionStatus> internetConnectionStatus_;
    // Not synchronised, so purchases have to run on fibers of one thread.
    bool isProcessing_ = false;
};

} // namespace KorvaneModules::InAppPurchase
