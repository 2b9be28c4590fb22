/*
 * Splits purchase recovery into an interface and the class that carries it out. The owner first
 * supplies the fetch action, then marks the start and end of a purchase, and reports a product
 * once its order has arrived after all. Two product ids are tracked apart: the active one allows a
 * fetch on disconnect or resume, and the pending one marks a network recovery.
 */
#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/sdk/store/StoreSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace Fibers {
class Fiber;
}

namespace KorvaneModules::InAppPurchase {
namespace Logging {
class IIAPLogger;
}
namespace Utils {
class ITimeout;
}

// Watches the one purchase in progress and, when the store connection or the network drops as the
// store answers, asks the store to deliver its purchases again: a purchase that was paid then
// arrives as a pending order instead of failing.
class IPurchaseRecoveryHandler {
public:
    virtual ~IPurchaseRecoveryHandler() = default;
    // Covers network recovery alone; a fetch caused by a disconnect or a resume does not make this
    // true.
    virtual bool IsRecoveryInProgress() const = 0;
    // Set this before the first purchase, as fetches are skipped while no action is present.
    virtual void SetFetchPurchasesAction(std::function<void()> action) = 0;
    virtual void NotifyPurchaseStarted(const std::string& productId) = 0;
    virtual void NotifyPurchaseCompleted() = 0;
    virtual void OnPurchaseRecovered(const std::string& productId) = 0;
    virtual void OnStoreDisconnected(const std::string& reason) = 0;
    // Just answers the question and starts nothing; the caller follows up with
    // StartNetworkRecovery.
    virtual bool ShouldAttemptNetworkRecovery(Sdk::Store::PurchaseFailureReason failureReason) const = 0;
    // The callback reports failure alone. It may run inside this call, when the id is empty, or
    // later from the fiber.
    virtual void StartNetworkRecovery(const std::string& productId,
                                      std::function<void()> onRecoveryFailed) = 0;
};

// Has to be owned by a shared_ptr, since the network routine checks a weak pointer to it before
// each use.
class PurchaseRecoveryHandler final : public IPurchaseRecoveryHandler,
                                      public std::enable_shared_from_this<PurchaseRecoveryHandler> {
public:
    PurchaseRecoveryHandler(
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
        std::shared_ptr<Logging::IIAPLogger> logger, std::shared_ptr<Utils::ITimeout> connectionTimeout,
        std::shared_ptr<Utils::ITimeout> fetchWaitTimeout,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        float networkRecoveryTimeoutSeconds, float fetchPurchasesWaitTimeSeconds);
    ~PurchaseRecoveryHandler() override;

    bool IsRecoveryInProgress() const override { return pendingNetworkRecoveryProductId_.has_value(); }
    void SetFetchPurchasesAction(std::function<void()> action) override {
        fetchPurchasesAction_ = std::move(action);
    }
    void NotifyPurchaseStarted(const std::string& productId) override;
    void NotifyPurchaseCompleted() override;
    void OnPurchaseRecovered(const std::string& productId) override;
    void OnStoreDisconnected(const std::string& reason) override;
    bool ShouldAttemptNetworkRecovery(Sdk::Store::PurchaseFailureReason failureReason) const override;
    void StartNetworkRecovery(const std::string& productId, std::function<void()> onRecoveryFailed) override;

private:
    void OnApplicationResumed();
    void FetchPurchases();
    void EmitNetworkRecoveryFailure();

    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus_;
    std::shared_ptr<Logging::IIAPLogger> logger_;
    std::shared_ptr<Utils::ITimeout> connectionTimeout_;
    std::shared_ptr<Utils::ITimeout> fetchWaitTimeout_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    float networkRecoveryTimeoutSeconds_;
    float fetchPurchasesWaitTimeSeconds_;
    std::function<void()> fetchPurchasesAction_;
    // Holds a value from NotifyPurchaseStarted to NotifyPurchaseCompleted.
    std::optional<std::string> activePurchaseProductId_;
    // The fiber compares this with the id it was started for, so clearing it ends the wait.
    std::optional<std::string> pendingNetworkRecoveryProductId_;
    // Goes together with the pending id: success and failure both clear the two of them.
    std::function<void()> onNetworkRecoveryFailedCallback_;
    std::shared_ptr<Fibers::Fiber> networkRecoveryFiber_;
    // Declared last and so destroyed first, before the state that its handler reads through this.
    Engine::Subscription resumed_;
};

} // namespace KorvaneModules::InAppPurchase
