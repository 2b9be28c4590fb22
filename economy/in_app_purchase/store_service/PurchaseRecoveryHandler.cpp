/*
 * Gets back a purchase whose answer was lost, by asking the store to deliver its purchases again.
 * There are two paths: a disconnect or an app resume causes one immediate fetch while a purchase
 * is active, and StartNetworkRecovery runs a fiber that waits for the network, fetches, then waits
 * for the purchase to show up. OnPurchaseRecovered ends that second wait by clearing the pending
 * id, which the fiber polls; if this does not happen in time, the failure callback runs.
 */
#include "economy/in_app_purchase/store_service/PurchaseRecoveryHandler.h"

#include "core/fibers/Fiber.h"
#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/Timeout.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/system/Format.h"

namespace KorvaneModules::InAppPurchase {

namespace {

::Fibers::Routine NetworkRecoveryRoutine(std::weak_ptr<PurchaseRecoveryHandler> weak,
                                         std::function<bool()> connected, std::function<bool()> waiting,
                                         std::shared_ptr<Utils::ITimeout> connectionTimeout,
                                         std::shared_ptr<Utils::ITimeout> fetchWaitTimeout,
                                         float networkSeconds, float fetchSeconds,
                                         std::shared_ptr<Logging::IIAPLogger> logger,
                                         std::function<void()> fetch, std::function<void()> giveUp) {
    // The two waits have separate budgets: with 10 seconds for the network and 5 for the fetch,
    // the routine gives up after about 15 seconds at the latest, and time saved on the first is
    // not added to the second.
    connectionTimeout->CountDownSeconds(networkSeconds);
    logger->Log(System::Format(
        "[PurchaseRecoveryHandler::NetworkRecoveryRoutine] Waiting for internet connection (timeout: {0}s)",
        networkSeconds));
    while (!connected() && !connectionTimeout->TimedOut())
        co_yield nullptr;
    // The handler may have been destroyed during the wait; its failure callback went with it, so
    // the routine just ends.
    if (weak.expired()) co_return;
    // Asks for the connection again instead of the timer, so a network that returns just as time
    // runs out still leads to a fetch.
    if (!connected()) {
        logger->Log("[PurchaseRecoveryHandler::NetworkRecoveryRoutine] Timeout waiting for connection");
        giveUp();
        co_return;
    }
    logger->Log("[PurchaseRecoveryHandler::NetworkRecoveryRoutine] Connection restored, fetching purchases");
    fetch();
    fetchWaitTimeout->CountDownSeconds(fetchSeconds);
    while (waiting() && !fetchWaitTimeout->TimedOut())
        co_yield nullptr;
    // This has to come before the next check: waiting() is also false once the handler is gone,
    // and that would be logged as a successful recovery.
    if (weak.expired()) co_return;
    if (!waiting()) {
        logger->Log("[PurchaseRecoveryHandler::NetworkRecoveryRoutine] Recovery completed successfully");
        co_return;
    }
    logger->Log(
        "[PurchaseRecoveryHandler::NetworkRecoveryRoutine] No pending purchase found after FetchPurchases");
    giveUp();
}

} // namespace

PurchaseRecoveryHandler::PurchaseRecoveryHandler(
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
    std::shared_ptr<Logging::IIAPLogger> logger, std::shared_ptr<Utils::ITimeout> connectionTimeout,
    std::shared_ptr<Utils::ITimeout> fetchWaitTimeout,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    float networkRecoveryTimeoutSeconds, float fetchPurchasesWaitTimeSeconds)
    : internetConnectionStatus_(std::move(internetConnectionStatus)), logger_(std::move(logger)),
      connectionTimeout_(std::move(connectionTimeout)), fetchWaitTimeout_(std::move(fetchWaitTimeout)),
      lifeCycleEvents_(std::move(lifeCycleEvents)),
      networkRecoveryTimeoutSeconds_(networkRecoveryTimeoutSeconds),
      fetchPurchasesWaitTimeSeconds_(fetchPurchasesWaitTimeSeconds) {
    // Life cycle events are optional; without them an app resume does not trigger a fetch, and the
    // other paths work as before.
    if (lifeCycleEvents_)
        resumed_ =
            lifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([this] { OnApplicationResumed(); });
}

PurchaseRecoveryHandler::~PurchaseRecoveryHandler() {
    if (networkRecoveryFiber_) networkRecoveryFiber_->Terminate();
}

void PurchaseRecoveryHandler::NotifyPurchaseStarted(const std::string& productId) {
    activePurchaseProductId_ = productId;
    logger_->Log("[PurchaseRecoveryHandler] Purchase started - Product: " + productId);
}

void PurchaseRecoveryHandler::NotifyPurchaseCompleted() {
    // Logged before the reset, because the message reads the id.
    logger_->Log("[PurchaseRecoveryHandler] Purchase completed - Product: " +
                 activePurchaseProductId_.value_or(""));
    activePurchaseProductId_.reset();
}

void PurchaseRecoveryHandler::OnPurchaseRecovered(const std::string& productId) {
    // An empty optional differs from any string, so this also returns when no recovery is pending.
    // While "a" is pending, a report for "b" changes nothing.
    if (pendingNetworkRecoveryProductId_ != productId) return;
    logger_->Log("[PurchaseRecoveryHandler] Network recovery succeeded - Product: " + productId);
    // Clearing the id makes the fiber's waiting() false, and dropping the callback means no
    // failure is reported for this purchase. The active purchase id stays set until
    // NotifyPurchaseCompleted.
    pendingNetworkRecoveryProductId_.reset();
    onNetworkRecoveryFailedCallback_ = nullptr;
}

void PurchaseRecoveryHandler::FetchPurchases() {
    // Does nothing until an action is set; a network recovery would then use up its fetch wait and
    // fail.
    if (fetchPurchasesAction_) fetchPurchasesAction_();
}

void PurchaseRecoveryHandler::OnStoreDisconnected(const std::string& reason) {
    logger_->Log("[PurchaseRecoveryHandler::OnStoreDisconnected] Store disconnected - Reason: " + reason +
                 ", ActivePurchase: " + activePurchaseProductId_.value_or("none"));
    // With no purchase active there is nothing to get back, so the disconnect is just logged.
    if (!activePurchaseProductId_) return;
    logger_->Log("[PurchaseRecoveryHandler::OnStoreDisconnected] Attempting recovery via FetchPurchases...");
    FetchPurchases();
}

void PurchaseRecoveryHandler::OnApplicationResumed() {
    if (!activePurchaseProductId_) return;
    logger_->Log(
        "[PurchaseRecoveryHandler::OnApplicationResumed] App resumed with purchase in progress - Product: " +
        *activePurchaseProductId_ + ". Attempting recovery...");
    FetchPurchases();
}

bool PurchaseRecoveryHandler::ShouldAttemptNetworkRecovery(
    Sdk::Store::PurchaseFailureReason failureReason) const {
    using Reason = Sdk::Store::PurchaseFailureReason;
    // A duplicate transaction is worth a fetch whatever the network state. The cancelled and
    // unknown reasons count only while offline, when a lost connection may lie behind them:
    // UserCancelled gives false when connected and true when not.
    switch (failureReason) {
    case Reason::DuplicateTransaction:
        return true;
    case Reason::UserCancelled:
    case Reason::Unknown:
        return !internetConnectionStatus_->IsConnected();
    default:
        return false;
    }
}

void PurchaseRecoveryHandler::StartNetworkRecovery(const std::string& productId,
                                                   std::function<void()> onRecoveryFailed) {
    // A second call while the routine runs leaves the first id and callback in place; the new
    // callback is neither stored nor called.
    if (networkRecoveryFiber_ && !networkRecoveryFiber_->IsTerminated()) {
        logger_->Log("[PurchaseRecoveryHandler::StartNetworkRecovery] Recovery already in progress");
        return;
    }
    // Fails at once through the callback, before any pending state is set.
    if (productId.empty()) {
        logger_->Error("[PurchaseRecoveryHandler::StartNetworkRecovery] No product id provided");
        if (onRecoveryFailed) onRecoveryFailed();
        return;
    }
    logger_->Log("[PurchaseRecoveryHandler::StartNetworkRecovery] Starting network recovery - Product: " +
                 productId);
    pendingNetworkRecoveryProductId_ = productId;
    onNetworkRecoveryFailedCallback_ = std::move(onRecoveryFailed);

    // The raw pointer is used only after the weak one shows the handler is alive; capturing a
    // shared_ptr instead would let the handler and its own fiber keep each other alive. If no
    // shared_ptr owns the handler, the weak pointer is expired from the start and the routine ends
    // after its first wait without a callback.
    std::weak_ptr<PurchaseRecoveryHandler> weak = weak_from_this();
    auto* self = this;
    auto status = internetConnectionStatus_;
    auto routine = NetworkRecoveryRoutine(
        weak, [status] { return status->IsConnected(); },
        [weak, self, productId] {
            return !weak.expired() && self->pendingNetworkRecoveryProductId_ == productId;
        },
        connectionTimeout_, fetchWaitTimeout_, networkRecoveryTimeoutSeconds_, fetchPurchasesWaitTimeSeconds_,
        logger_,
        [weak, self] {
            if (!weak.expired()) self->FetchPurchases();
        },
        [weak, self] {
            if (!weak.expired()) self->EmitNetworkRecoveryFailure();
        });
    // The fiber is created on first use and then reused; the check at the top has made sure that
    // its earlier routine is over.
    if (!networkRecoveryFiber_)
        networkRecoveryFiber_ = std::make_shared<::Fibers::Fiber>(::Fibers::FiberBucket::Update);
    networkRecoveryFiber_->Start(std::move(routine));
}

void PurchaseRecoveryHandler::EmitNetworkRecoveryFailure() {
    // State is cleared before the callback runs, so IsRecoveryInProgress() is already false inside
    // it and the same callback cannot be run twice.
    auto callback = std::exchange(onNetworkRecoveryFailedCallback_, nullptr);
    pendingNetworkRecoveryProductId_.reset();
    if (callback) callback();
}

} // namespace KorvaneModules::InAppPurchase
