/*
 * Plays an in-app store whose answers come from fields and a queue set by the test. The factory
 * methods hand out small request objects that forward to coroutines on the store, which count the
 * call, wait the scripted number of frames and then fill the caller's result box. A successful
 * purchase can also be raised on the success signal, as can a delivery made without any request.
 * Frames pass as the coroutines are resumed, while the initialization timeout runs on the fake
 * clock.
 */
#include "tests/support/economy/ScriptedStore.h"

#include "core/fibers/Fiber.h"

namespace TestSupport {

namespace IAP = KorvaneModules::InAppPurchase;

// Owns a share of the store, so the store lives at least as long as the request.
class ScriptedStore::ProductsRequest final : public IAP::IStoreProductsRequest {
public:
    explicit ProductsRequest(std::shared_ptr<ScriptedStore> store) : store_(std::move(store)) {}
    ::Fibers::Routine Execute(std::vector<std::string> expectedProductIds,
                              IAP::ResultBox<IAP::Results::IRequestProductsResult> result) override {
        return store_->RunProducts(std::move(expectedProductIds), std::move(result));
    }

private:
    std::shared_ptr<ScriptedStore> store_;
};

class ScriptedStore::PurchaseRequest final : public IAP::IStorePurchaseRequest {
public:
    explicit PurchaseRequest(std::shared_ptr<ScriptedStore> store) : store_(std::move(store)) {}
    ::Fibers::Routine Execute(std::shared_ptr<IAP::Data::IPurchaseSession> session,
                              IAP::ResultBox<IAP::Results::IPurchaseResult> result) override {
        return store_->RunPurchase(std::move(session), std::move(result));
    }

private:
    std::shared_ptr<ScriptedStore> store_;
};

void ScriptedStore::Knows(const std::string& productId, const std::string& formattedPrice,
                          const std::string& price) {
    storeInfos.push_back(std::make_shared<IAP::Data::ProductStoreInfo>(productId, "Store " + productId, "",
                                                                       price, "$", "USD", formattedPrice));
}

// Raises the event at once and leaves the answer queue and purchase counters alone. The session id
// is whatever is active at the moment of the call.
void ScriptedStore::Deliver(const std::string& productId, const std::string& transactionId) {
    purchaseSucceeded_.Raise(IAP::Data::PurchaseEventData(
        productId, activeSessionId_->SessionId(),
        std::make_shared<ScriptedTransaction>(transactionId, productId), PurchaseStatus::Succeeded, ""));
}

::Fibers::Routine ScriptedStore::WaitForStoreInitialization(float maxWaitTime,
                                                            IAP::ResultBox<IAP::Results::IResult> result) {
    // From here the coroutine frame shares ownership of the store, so members stay valid across
    // the waits below.
    auto self = shared_from_this();
    ++initializationRequests;
    // Checked before the failure settings, so a store already initialized succeeds without waiting
    // a frame even if an error is set.
    if (initialized) {
        result->value = std::make_shared<const IAP::Results::Result>(true, "");
        co_return;
    }
    if (initializationNeverAnswers) {
        // The deadline is fixed once from the fake clock. With maxWaitTime 5, the wait ends at the
        // first resume where the clock has moved 5 s or more; stepping frames without moving the
        // clock never ends it.
        const auto due = clock_->UtcNow().AddSeconds(maxWaitTime);
        while (clock_->UtcNow() < due)
            co_yield nullptr;
        result->value = std::make_shared<const IAP::Results::Result>(false, "Initialization timed out.");
        co_return;
    }
    for (int i = 0; i < initializationFrames; ++i)
        co_yield nullptr;
    // Leaves `initialized` false, so a later request waits its frames again and succeeds if the
    // test has cleared the error by then.
    if (initializationError) {
        result->value = std::make_shared<const IAP::Results::Result>(false, *initializationError);
        co_return;
    }
    initialized = true;
    result->value = std::make_shared<const IAP::Results::Result>(true, "");
}

std::shared_ptr<IAP::IStoreProductsRequest> ScriptedStore::CreateProductsRequest() {
    return std::make_shared<ProductsRequest>(shared_from_this());
}
std::shared_ptr<IAP::IStorePurchaseRequest> ScriptedStore::CreatePurchaseRequest() {
    return std::make_shared<PurchaseRequest>(shared_from_this());
}

::Fibers::Routine ScriptedStore::RunProducts(std::vector<std::string> ids,
                                             IAP::ResultBox<IAP::Results::IRequestProductsResult> result) {
    ++productsRequests;
    // Recorded before the wait and the failure check, so failed requests are listed too.
    requestedIds.push_back(ids);
    for (int i = 0; i < productsFrames; ++i)
        co_yield nullptr;
    if (productsFail) {
        result->value = std::make_shared<const IAP::Results::RequestProductsResult>(
            false, "No products", IAP::Results::StoreInfos{});
        co_return;
    }
    // The answer follows the order of storeInfos, not of the ids. With A and B known, asking for
    // B, A, C gives A, B: C is left out without an error. An id asked for twice is answered twice.
    IAP::Results::StoreInfos answer;
    for (const auto& info : storeInfos)
        for (const auto& id : ids)
            if (info->ProductIdentifier() == id) answer.push_back(info);
    result->value = std::make_shared<const IAP::Results::RequestProductsResult>(true, "", std::move(answer));
}

::Fibers::Routine ScriptedStore::RunPurchase(std::shared_ptr<IAP::Data::IPurchaseSession> session,
                                             IAP::ResultBox<IAP::Results::IPurchaseResult> result) {
    auto self = shared_from_this();
    ++purchaseRequests;
    purchasedSessions.push_back(session->Id());
    // With no answer queued, the defaults apply: success after one frame, also reported through
    // the listener. The answer is taken before the first wait, so overlapping purchases get theirs
    // in the order they start.
    PurchaseAnswer answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // The counter moves only when no id was scripted, whatever the status. An answer with id "X"
    // followed by an unscripted one gives "X" and then "txn-1".
    const std::string transactionId =
        answer.transactionId.empty() ? "txn-" + std::to_string(++answered_) : answer.transactionId;
    for (int i = 0; i < answer.frames; ++i)
        co_yield nullptr;
    while (answer.hang && !released_)
        co_yield nullptr;
    // A Release() made ahead of time lets a hanging purchase pass once its frames are over.
    // Clearing the flag here means a later hanging purchase needs its own release.
    released_ = false;
    const std::string productId = session->Product()->Identifier();
    std::shared_ptr<const IAP::Data::ITransactionData> transaction;
    if (answer.status == PurchaseStatus::Succeeded) {
        transaction = std::make_shared<ScriptedTransaction>(transactionId, productId);
        // Listeners hear of the success before the result box is filled below, and both carry the
        // same transaction object. The event takes its session id from the active session, the
        // result from the session passed in.
        if (answer.reportThroughListener)
            purchaseSucceeded_.Raise(IAP::Data::PurchaseEventData(
                productId, activeSessionId_->SessionId(), transaction, PurchaseStatus::Succeeded, ""));
    }
    result->value = std::make_shared<const IAP::Results::PurchaseResult>(answer.status, answer.error,
                                                                         session->Id(), transaction);
}

} // namespace TestSupport
