/*
 * Sets out the contract between the purchase code and the device store's library, and the class
 * that keeps the state behind it. Products go in through InitializeStore, UpdateProducts and
 * Purchase; purchase outcomes come back through signals, not return values, so callers subscribe
 * before they start an operation. Static helpers turn configured text and the store's enums into
 * the types used here, so subscribers to a failure see the module's own status and not the store's
 * reason.
 */
#pragma once

#include "economy/in_app_purchase/Results.h"
#include "economy/in_app_purchase/StoreBackEnd.h"
#include "platform/engine/core/Signal.h"
#include "platform/sdk/store/StoreSdk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase {

// Forward declarations are enough because this header just holds or passes shared pointers to
// these types.
class InAppProduct;
class IPurchaseRecoveryHandler;
namespace Logging {
class IIAPLogger;
}

// Status starts as Failed, so a result built with only an id still reads as a failure. Subscribers
// get it by const reference and must copy the fields they want to keep after the callback.
struct PurchaseFailResult {
    std::string ProductId;
    Data::PurchaseStatus Status = Data::PurchaseStatus::Failed;
    std::string Message;
};

// The one stateful object over the device store's library: owns its controller, tracks the one
// purchase in progress, confirms paid orders and turns the library's callbacks into events.
class IEngineIAPService {
public:
    virtual ~IEngineIAPService() = default;
    // Passes a shared pointer, so a subscriber may keep the transaction after its handler returns.
    virtual Engine::Signal<std::shared_ptr<const Data::ITransactionData>>& OnPurchaseSucceededEvent() = 0;
    virtual Engine::Signal<const PurchaseFailResult&>& OnPurchaseFailedEvent() = 0;
    virtual Engine::Signal<const Results::InitializationFailedResult&>& OnInitializationFailedEvent() = 0;
    virtual Engine::Signal<const Results::InitializationSucceededResult&>&
    OnInitializationSucceededEvent() = 0;
    // The outcome arrives through the success or failure event, so subscribe before calling.
    virtual void Purchase(const std::shared_ptr<InAppProduct>& product) = 0;
    // The task tells whether the work faulted, while the outcome is signalled by the two
    // initialization events; EngineIAPStoreInitializer looks at both.
    virtual std::shared_ptr<Sdk::Store::Task>
    InitializeStore(std::vector<std::shared_ptr<InAppProduct>> products) = 0;
    // The arguments are taken by value so that they live in the coroutine's frame across
    // suspensions; the answer goes into the shared result box.
    virtual ::Fibers::Routine UpdateProducts(std::vector<std::shared_ptr<InAppProduct>> products,
                                             ResultBox<Results::IRequestProductsResult> result) = 0;
    virtual bool IsInitialized() const = 0;
};

class EngineIAPService final : public IEngineIAPService,
                               public std::enable_shared_from_this<EngineIAPService> {
public:
    // No shared_ptr owns the object while its constructor runs, so shared_from_this() would throw
    // here; work that needs it has to wait for a later call.
    EngineIAPService(std::shared_ptr<Logging::IIAPLogger> logger,
                     std::shared_ptr<IPurchaseRecoveryHandler> purchaseRecoveryHandler,
                     std::shared_ptr<Sdk::Store::StoreSide> store);

    Engine::Signal<std::shared_ptr<const Data::ITransactionData>>& OnPurchaseSucceededEvent() override {
        return purchaseSucceeded_;
    }
    Engine::Signal<const PurchaseFailResult&>& OnPurchaseFailedEvent() override { return purchaseFailed_; }
    Engine::Signal<const Results::InitializationFailedResult&>& OnInitializationFailedEvent() override {
        return initializationFailed_;
    }
    Engine::Signal<const Results::InitializationSucceededResult&>& OnInitializationSucceededEvent() override {
        return initializationSucceeded_;
    }
    void Purchase(const std::shared_ptr<InAppProduct>& product) override;
    std::shared_ptr<Sdk::Store::Task>
    InitializeStore(std::vector<std::shared_ptr<InAppProduct>> products) override;
    ::Fibers::Routine UpdateProducts(std::vector<std::shared_ptr<InAppProduct>> products,
                                     ResultBox<Results::IRequestProductsResult> result) override;
    // Derived from the controller pointer, with no flag of its own: holding a controller means
    // initialized, and connected_ plays no part in the answer.
    bool IsInitialized() const override { return controller_ != nullptr; }

    bool IsProcessingPurchase() const { return isProcessingPurchase_; }
    static Sdk::Store::ProductType GetProductTypeFrom(const std::string& configuredType);
    static Data::PurchaseStatus ToPurchaseStatus(Sdk::Store::PurchaseFailureReason reason);
    // The first purchased product's id, else the first cart item's, else nothing.
    static std::optional<std::string> ResolveProductId(const Sdk::Store::Order& order);

private:
    void FinishInitialization(const std::shared_ptr<Sdk::Store::Task>& task);
    void OnPurchasePending(const Sdk::Store::Order& order);
    void OnPurchaseFailed(const Sdk::Store::FailedOrder& failed);
    void OnProductsFetched(const std::vector<Sdk::Store::Product>& products);
    void OnPurchasesFetched(const Sdk::Store::Orders& orders);
    void EmitPurchaseFailure(const std::string& productId, Sdk::Store::PurchaseFailureReason reason,
                             const std::string& details);
    void DisposeCurrentPendingPurchase();
    // asError is true by default even when no failure reason is given, so a caller that wants
    // false has to spell out the reason and details first.
    void LogOrderDetails(const std::string& callbackName, const Sdk::Store::Order& order,
                         const std::optional<Sdk::Store::PurchaseFailureReason>& failureReason = std::nullopt,
                         const std::string& failureDetails = {}, bool asError = true);
    // The order's transaction record; nothing (logged) when its receipt is not the store's form.
    std::shared_ptr<const Data::ITransactionData> ToTransactionData(const Sdk::Store::Order& order,
                                                                    const std::string& productId);

    Engine::Signal<std::shared_ptr<const Data::ITransactionData>> purchaseSucceeded_;
    Engine::Signal<const PurchaseFailResult&> purchaseFailed_;
    Engine::Signal<const Results::InitializationFailedResult&> initializationFailed_;
    Engine::Signal<const Results::InitializationSucceededResult&> initializationSucceeded_;
    std::shared_ptr<Logging::IIAPLogger> logger_;
    std::shared_ptr<IPurchaseRecoveryHandler> purchaseRecoveryHandler_;
    std::shared_ptr<Sdk::Store::StoreSide> store_;
    std::shared_ptr<Sdk::Store::StoreController> controller_;
    bool isProcessingPurchase_ = false;
    bool connected_ = false;
    // Optional, so that having no pending purchase differs from one with an empty id.
    std::optional<std::string> pendingPurchaseProductId_;
    std::vector<std::shared_ptr<InAppProduct>> products_;
    // Declared last and so destroyed first, before the controller, the store and the signals
    // above.
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace KorvaneModules::InAppPurchase
