#pragma once

#include "economy/in_app_purchase/StoreBackEnd.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "platform/system/Clock.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// The injected clock of the in-app store, read from a fake clock the test moves.
class FakeKorvaneDateTime final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    explicit FakeKorvaneDateTime(std::shared_ptr<System::FakeClock> clock) : clock(std::move(clock)) {}
    System::DateTime UtcNow() const override { return clock->UtcNow(); }
    std::shared_ptr<System::FakeClock> clock;
};

// A store transaction with the seven texts given.
class ScriptedTransaction final : public KorvaneModules::InAppPurchase::Data::ITransactionData {
public:
    explicit ScriptedTransaction(std::string id, std::string productId = {})
        : id_(std::move(id)), productId_(std::move(productId)) {}
    std::optional<std::string> ProductId() const override { return productId_; }
    std::optional<std::string> Id() const override { return id_; }
    std::optional<std::string> Receipt() const override { return "receipt-" + id_; }
    std::optional<std::string> Signature() const override { return "signature-" + id_; }
    std::optional<std::string> OrderId() const override { return "order-" + id_; }
    std::optional<std::string> Info() const override { return "info-" + id_; }
    std::optional<std::string> JwsRepresentation() const override { return std::nullopt; }

private:
    std::string id_;
    std::string productId_;
};

// A store back end that answers as the test tells it: initialisation, the products it knows, one
// answer per purchase (status, error, delay, whether its listener also reports the success, or
// a purchase that hangs until released), and purchases it delivers outside any session. Like a
// device store's adapter, its listener reports every succeeded purchase stamped with the
// active session id.
class ScriptedStore final : public KorvaneModules::InAppPurchase::IStoreInitializer,
                            public KorvaneModules::InAppPurchase::IStoreRequestFactory,
                            public KorvaneModules::InAppPurchase::IStoreEventListener,
                            public std::enable_shared_from_this<ScriptedStore> {
public:
    using PurchaseStatus = KorvaneModules::InAppPurchase::Data::PurchaseStatus;

    struct PurchaseAnswer {
        PurchaseStatus status = PurchaseStatus::Succeeded;
        std::string error;
        // Empty: "txn-<n>", n counting the purchases answered.
        std::string transactionId;
        int frames = 1;
        bool reportThroughListener = true;
        // Waits for Release() before answering.
        bool hang = false;
    };

    ScriptedStore(std::shared_ptr<KorvaneModules::InAppPurchase::IActiveSessionId> activeSessionId,
                  std::shared_ptr<System::FakeClock> clock)
        : activeSessionId_(std::move(activeSessionId)), clock_(std::move(clock)) {}

    // Products the store knows: id, price text and formatted price.
    void Knows(const std::string& productId, const std::string& formattedPrice = "$0.99",
               const std::string& price = "0.99");
    void Answer(PurchaseAnswer answer) { answers_.push_back(std::move(answer)); }
    void Release() { released_ = true; }
    // A purchase the store finishes outside a session (at a start, or a pending one).
    void Deliver(const std::string& productId, const std::string& transactionId);

    ::Fibers::Routine WaitForStoreInitialization(
        float maxWaitTime,
        KorvaneModules::InAppPurchase::ResultBox<KorvaneModules::InAppPurchase::Results::IResult> result)
        override;
    std::shared_ptr<KorvaneModules::InAppPurchase::IStoreProductsRequest> CreateProductsRequest() override;
    std::shared_ptr<KorvaneModules::InAppPurchase::IStorePurchaseRequest> CreatePurchaseRequest() override;
    Engine::Signal<const KorvaneModules::InAppPurchase::Data::PurchaseEventData&>&
    PurchaseSucceededEvent() override {
        return purchaseSucceeded_;
    }

    // Initialisation: answered after `initializationFrames`, failing with `initializationError`
    // when set; a back end that never initialises times out on the clock.
    bool initialized = false;
    int initializationFrames = 1;
    std::optional<std::string> initializationError;
    bool initializationNeverAnswers = false;
    int initializationRequests = 0;

    // Products requests: failing ones answer with an error and nothing.
    bool productsFail = false;
    int productsFrames = 1;
    int productsRequests = 0;
    std::vector<std::vector<std::string>> requestedIds;
    std::vector<std::shared_ptr<const KorvaneModules::InAppPurchase::Data::IProductStoreInfo>> storeInfos;

    int purchaseRequests = 0;
    std::vector<std::string> purchasedSessions;

private:
    class ProductsRequest;
    class PurchaseRequest;
    ::Fibers::Routine RunProducts(std::vector<std::string> ids,
                                  KorvaneModules::InAppPurchase::ResultBox<
                                      KorvaneModules::InAppPurchase::Results::IRequestProductsResult>
                                      result);
    ::Fibers::Routine RunPurchase(
        std::shared_ptr<KorvaneModules::InAppPurchase::Data::IPurchaseSession> session,
        KorvaneModules::InAppPurchase::ResultBox<KorvaneModules::InAppPurchase::Results::IPurchaseResult>
            result);

    std::shared_ptr<KorvaneModules::InAppPurchase::IActiveSessionId> activeSessionId_;
    std::shared_ptr<System::FakeClock> clock_;
    std::deque<PurchaseAnswer> answers_;
    bool released_ = false;
    int answered_ = 0;
    Engine::Signal<const KorvaneModules::InAppPurchase::Data::PurchaseEventData&> purchaseSucceeded_;
};

} // namespace TestSupport
