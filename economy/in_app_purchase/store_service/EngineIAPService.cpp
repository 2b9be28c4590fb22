/*
 * Drives purchases through the store SDK's controller and turns its callbacks into this module's
 * events. InitializeStore connects; FinishInitialization then attaches the fetch handlers and asks
 * for the products, and their arrival raises the success event and starts a fetch of held orders.
 * Purchase records one active product, which OnPurchasePending compares with each incoming order
 * to tell the running purchase from one that arrives outside it. An order is confirmed to the
 * store only after its receipt was read and success was raised. The recovery handler is told of
 * starts, ends and recovered orders, and can hold back a failure while it retries.
 */
#include "economy/in_app_purchase/store_service/EngineIAPService.h"

#include "core/fibers/FiberCtrl.h"
#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/StoreTransactionRecords.h"
#include "economy/in_app_purchase/store_service/PurchaseRecoveryHandler.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <sstream>

namespace KorvaneModules::InAppPurchase {

namespace {

using Logging::PurchaseFlowLogger;
using Sdk::Store::Order;

// Uses the classic locale so that a price reads the same under any global locale: 4.99 gives
// "4.99", never "4,99".
std::string Invariant(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

::Fibers::Routine AwaitConnection(std::weak_ptr<EngineIAPService> weak,
                                  std::shared_ptr<Sdk::Store::Task> connect, std::function<void()> then,
                                  std::shared_ptr<Sdk::Store::Task> task) {
    // Checks once per resume, so the wait costs one test each time and never blocks the thread.
    while (!connect->completed)
        co_yield nullptr;
    // The continuation holds a bare pointer to the service, so it must not run once the service is
    // gone. In that case the routine ends without touching the task.
    if (weak.expired()) co_return;
    if (connect->faulted) {
        task->Fault(connect->message);
        co_return;
    }
    then();
}

} // namespace

EngineIAPService::EngineIAPService(std::shared_ptr<Logging::IIAPLogger> logger,
                                   std::shared_ptr<IPurchaseRecoveryHandler> purchaseRecoveryHandler,
                                   std::shared_ptr<Sdk::Store::StoreSide> store)
    : logger_(std::move(logger)), purchaseRecoveryHandler_(std::move(purchaseRecoveryHandler)),
      store_(std::move(store)) {}

// The comparison is exact and case-sensitive. Anything but the two names below, an empty string
// included, counts as consumable.
Sdk::Store::ProductType EngineIAPService::GetProductTypeFrom(const std::string& configuredType) {
    if (configuredType == "Non-Consumable") return Sdk::Store::ProductType::NonConsumable;
    if (configuredType == "Auto-Renewable Subscription") return Sdk::Store::ProductType::Subscription;
    return Sdk::Store::ProductType::Consumable;
}

// Reasons without a case of their own become Failed; PurchasingUnavailable, which Purchase reports
// when there is no controller, is one of them.
Data::PurchaseStatus EngineIAPService::ToPurchaseStatus(Sdk::Store::PurchaseFailureReason reason) {
    switch (reason) {
    case Sdk::Store::PurchaseFailureReason::ExistingPurchasePending:
        return Data::PurchaseStatus::AnotherPurchaseInProgress;
    case Sdk::Store::PurchaseFailureReason::UserCancelled:
        return Data::PurchaseStatus::Cancelled;
    default:
        return Data::PurchaseStatus::Failed;
    }
}

// Purchased products take precedence over the cart, and only the first entry of either list
// counts. An order with purchased "a" and cart "b" resolves to "a"; if both lists are absent or
// empty the result is nullopt, which callers must handle.
std::optional<std::string> EngineIAPService::ResolveProductId(const Order& order) {
    if (order.purchasedProducts && !order.purchasedProducts->empty())
        return order.purchasedProducts->front().productId;
    if (order.cart && !order.cart->empty()) return order.cart->front().productId;
    return std::nullopt;
}

// The returned task carries the outcome. Standard exceptions thrown during set-up become a fault
// on it instead of reaching the caller, and it may already be finished when this returns.
std::shared_ptr<Sdk::Store::Task>
EngineIAPService::InitializeStore(std::vector<std::shared_ptr<InAppProduct>> products) {
    auto task = std::make_shared<Sdk::Store::Task>();
    try {
        // Stored before the early return, so a repeated call still replaces the list.
        // FinishInitialization reads this field once the connection stands, so it must be set
        // before connecting.
        products_ = std::move(products);
        if (IsInitialized()) {
            logger_->Log("[EngineIAPService] Already initialized, skipping.");
            // Raised again for a service that is already up, so a caller that listens for the
            // event gets its answer just like one that waits on the task.
            initializationSucceeded_.Raise(Results::InitializationSucceededResult{});
            task->Complete();
            return task;
        }
        logger_->Log("[EngineIAPService] Creating StoreController...");
        controller_ = Sdk::Store::StoreController::Create(store_);
        // The three order handlers are attached before Connect, so an order reported while
        // connecting is not missed. They capture a bare pointer to the service and must not
        // outlive it.
        subscriptions_.push_back(
            controller_->OnPurchasePending.Subscribe([this](const Order& o) { OnPurchasePending(o); }));
        subscriptions_.push_back(controller_->OnPurchaseFailed.Subscribe(
            [this](const Sdk::Store::FailedOrder& f) { OnPurchaseFailed(f); }));
        subscriptions_.push_back(controller_->OnPurchaseConfirmed.Subscribe(
            [this](const Order& o) { LogOrderDetails("OnPurchaseConfirmed", o); }));
        // The action is handed to the recovery handler, which may keep it for longer than the
        // controller lives. A weak pointer avoids extending that life, and the action does nothing
        // once the controller is gone.
        std::weak_ptr<Sdk::Store::StoreController> controller = controller_;
        purchaseRecoveryHandler_->SetFetchPurchasesAction([controller] {
            if (auto c = controller.lock()) c->FetchPurchases();
        });
        logger_->Log("[EngineIAPService] Connecting to store...");
        auto connect = controller_->Connect();
        std::weak_ptr<EngineIAPService> weak = weak_from_this();
        // Has its own try block because it may run later from the fiber, when the outer one has
        // long been left; without it, an exception there would not become a fault on the task.
        auto then = [this, task] {
            try {
                FinishInitialization(task);
            } catch (const std::exception& e) {
                task->Fault(e.what());
            }
        };
        // A connection that is already up continues at once in this call, a failed one faults the
        // task, and one still under way is left to the fiber pool.
        if (connect->completed && !connect->faulted)
            then();
        else if (connect->faulted)
            task->Fault(connect->message);
        else
            ::Fibers::FiberCtrl::Pool().Run(AwaitConnection(weak, connect, then, task), false);
    } catch (const std::exception& e) {
        task->Fault(e.what());
    }
    return task;
}

// Needs a controller whose connection succeeded. It attaches handlers, so running it twice on one
// controller would add each of them a second time.
void EngineIAPService::FinishInitialization(const std::shared_ptr<Sdk::Store::Task>& task) {
    logger_->Log("[EngineIAPService] Connected to store successfully.");
    // From here on UpdateProducts may send fetches of its own.
    connected_ = true;
    subscriptions_.push_back(controller_->OnProductsFetched.Subscribe(
        [this](const std::vector<Sdk::Store::Product>& p) { OnProductsFetched(p); }));
    subscriptions_.push_back(controller_->OnProductsFetchFailed.Subscribe(
        [this](const std::vector<Sdk::Store::ProductFetchFailure>& f) {
            // Failures are only logged, one line per product; no event is raised for them.
            for (const auto& failure : f)
                logger_->Error("[EngineIAPService::OnProductFetchFailed] Product fetch failed: " +
                               failure.definition.id + ", Reason: " + failure.reason);
        }));
    subscriptions_.push_back(controller_->OnPurchasesFetched.Subscribe(
        [this](const Sdk::Store::Orders& o) { OnPurchasesFetched(o); }));
    subscriptions_.push_back(controller_->OnPurchaseDeferred.Subscribe([this](const Order& o) {
        logger_->Log("[EngineIAPService::OnPurchaseDeferred] Purchase deferred: " + o.receipt.value_or(""));
    }));
    subscriptions_.push_back(controller_->OnStoreDisconnected.Subscribe(
        [this](const std::string& reason) { purchaseRecoveryHandler_->OnStoreDisconnected(reason); }));
    // Built from the list as it stands now, so a list that replaced the first one while the
    // connection was under way is the one asked for.
    std::vector<Sdk::Store::ProductDefinition> definitions;
    for (const auto& product : products_) {
        logger_->Log("[EngineIAPService] Product: " + product->Identifier() +
                     " - Full: " + product->KorvaneInfo.FullIdentifier() +
                     " - Short: " + product->KorvaneInfo.Identifier.value_or(""));
        definitions.push_back({product->Identifier(), GetProductTypeFrom(product->ProductType())});
    }
    logger_->Log(System::Format("[EngineIAPService] Calling controller.FetchProducts with {0} definitions",
                                static_cast<int>(definitions.size())));
    // Completion means that the store is connected, not that products are known. Code that needs
    // the products has to wait for the success event, which OnProductsFetched raises.
    task->Complete();
    controller_->FetchProducts(definitions);
}

// UpdateProducts fetches through the same controller, so this can run again after start-up, and
// listeners must cope with receiving the success event more than once.
void EngineIAPService::OnProductsFetched(const std::vector<Sdk::Store::Product>& products) {
    logger_->Log(System::Format("[EngineIAPService::OnProductsFetched] Products fetched: {0}",
                                static_cast<int>(products.size())));
    for (const auto& product : products)
        logger_->Log(System::Format("-- ProductID: {0}, Has Receipt: {1}, Tx: {2}", product.definition.id,
                                    product.hasReceipt ? "True" : "False", product.transactionId));
    initializationSucceeded_.Raise(Results::InitializationSucceededResult{});
    // Every order the store still holds comes back through the pending callback.
    if (controller_) controller_->FetchPurchases();
}

void EngineIAPService::OnPurchasesFetched(const Sdk::Store::Orders& orders) {
    // Gathers the three groups into one text, so the whole report is a single log entry. Nothing
    // is delivered or confirmed here.
    std::string summary = System::Format("[EngineIAPService::OnPurchasesFetched] ConfirmedOrders: {0}",
                                         static_cast<int>(orders.confirmed.size()));
    for (const auto& order : orders.confirmed)
        summary += "\n-- Receipt: " + order.receipt.value_or("") +
                   ", ProductID: " + ResolveProductId(order).value_or("") + ", Tx: " + order.transactionId;
    summary += System::Format("\n[EngineIAPService::OnPurchasesFetched] PendingOrders: {0}",
                              static_cast<int>(orders.pending.size()));
    for (const auto& order : orders.pending)
        summary += "\n-- PENDING Receipt: " + order.receipt.value_or("");
    summary += System::Format("\n[EngineIAPService::OnPurchasesFetched] DeferredOrders: {0}",
                              static_cast<int>(orders.deferred.size()));
    for (const auto& order : orders.deferred)
        summary += "\n-- FAILED Receipt: " + order.receipt.value_or("");
    logger_->Log(summary);
}

void EngineIAPService::Purchase(const std::shared_ptr<InAppProduct>& product) {
    // The state is set before the store is called, so a callback that arrives during
    // PurchaseProduct already finds its purchase active. There is room for one product id, so
    // purchases have to be started one at a time.
    isProcessingPurchase_ = true;
    pendingPurchaseProductId_ = product->Identifier();
    purchaseRecoveryHandler_->NotifyPurchaseStarted(product->Identifier());
    if (!controller_) {
        // Not initialised: the store core asks for initialisation first, so this is a caller's slip.
        EmitPurchaseFailure(product->Identifier(), Sdk::Store::PurchaseFailureReason::PurchasingUnavailable,
                            "Store is not initialized.");
        return;
    }
    controller_->PurchaseProduct(product->Identifier());
}

::Fibers::Routine EngineIAPService::UpdateProducts(std::vector<std::shared_ptr<InAppProduct>> products,
                                                   ResultBox<Results::IRequestProductsResult> result) {
    // Stays empty when there is no controller.
    Results::StoreInfos infos;
    if (controller_) {
        // A product configured after the store connected was never asked for: ask now, or it
        // could never be sold. The store answers with every product it holds.
        std::vector<Sdk::Store::ProductDefinition> missing;
        for (const auto& product : products) {
            const auto& held = controller_->GetProducts();
            // Compares by full identifier. With "a", "b" and "c" configured and "a" and "b" held,
            // only "c" is put on the list to fetch.
            const bool known = std::any_of(held.begin(), held.end(), [&](const Sdk::Store::Product& p) {
                return p.definition.id == product->Identifier();
            });
            if (!known)
                missing.push_back({product->Identifier(), GetProductTypeFrom(product->ProductType())});
        }
        // Not before the connection: the connection's own fetch asks for the whole list.
        if (!missing.empty() && connected_) controller_->FetchProducts(missing);
        // Nothing waits for the fetch above, so the answer reflects what the controller holds at
        // this moment. A product that arrives later shows up in the answer to a later call.
        for (const auto& product : controller_->GetProducts()) {
            logger_->Log(System::Format("[EngineIAPService::OnFetchProductSuccess] Product: {0} - Has "
                                        "Receipt: {1} - Tx: {2} IsRestore? {3}",
                                        product.definition.id, product.hasReceipt ? "True" : "False",
                                        product.transactionId, "False"));
            infos.push_back(std::make_shared<const Data::ProductStoreInfo>(
                product.definition.id, product.localizedTitle, product.localizedDescription,
                Invariant(product.localizedPrice), std::string(), product.isoCurrencyCode,
                product.localizedPriceString));
        }
    }
    // Success is reported even for an empty list, so a caller has to look at the list itself to
    // learn whether products are known.
    result->value =
        std::make_shared<const Results::RequestProductsResult>(true, std::string(), std::move(infos));
    co_return;
}

std::shared_ptr<const Data::ITransactionData>
EngineIAPService::ToTransactionData(const Order& order, const std::string& productId) {
    // Null stands for a receipt that could not be parsed, and the error is logged here so callers
    // need not log it again. Other exceptions pass through to the caller.
    try {
        return std::make_shared<const Data::GooglePlayTransactionData>(productId, order.receipt.value_or(""));
    } catch (const Data::ReceiptFormatException& e) {
        logger_->Error("[EngineIAPService::OnPurchasePending] Unreadable receipt - TxID: " +
                       order.transactionId + ", " + e.what());
        return nullptr;
    }
}

void EngineIAPService::OnPurchasePending(const Order& order) {
    LogOrderDetails("OnPurchasePending", order);
    const bool noCart = !order.cart || order.cart->empty();
    const bool noProducts = !order.purchasedProducts || order.purchasedProducts->empty();
    // With both lists missing or empty there is no product to name, so the failure carries an
    // empty id and the order stays unconfirmed.
    if (noCart && noProducts) {
        logger_->Error(
            "[EngineIAPService::OnPurchasePending] No items in cart nor products found for order: " +
            order.transactionId);
        purchaseFailed_.Raise(
            PurchaseFailResult{std::string(), Data::PurchaseStatus::Failed, "No items in cart for order"});
        return;
    }
    const std::string productId = ResolveProductId(order).value_or("");
    PurchaseFlowLogger::Trace([&] {
        return System::Format("Store purchase callback invoked - Product: {0}, IsProcessing: {1}, TxID: {2}",
                              productId, isProcessingPurchase_ ? "True" : "False", order.transactionId);
    });
    purchaseRecoveryHandler_->OnPurchaseRecovered(productId);
    // Both parts must hold. If "a" is being bought and an order for "b" comes in, this is false
    // and "b" is handled as an order from outside the purchase. A cleared pending id equals no
    // product id, not even an empty one.
    const bool active = isProcessingPurchase_ && pendingPurchaseProductId_ == productId;
    // A receipt without a transaction id counts as missing, as does an id without a receipt.
    const bool hasReceipt = !order.transactionId.empty() && order.receipt && !order.receipt->empty();
    // An order we cannot prove paid is left unconfirmed: the store may give it back or refund it,
    // but never takes the money for nothing.
    bool confirm = true;
    if (active) {
        PurchaseFlowLogger::Trace([&] { return "Processing as active purchase - Product: " + productId; });
        if (auto transaction = hasReceipt ? ToTransactionData(order, productId) : nullptr) {
            // Raised before ConfirmPurchase below, so listeners hear of the purchase while the
            // store still holds the order.
            purchaseSucceeded_.Raise(transaction);
        } else {
            // An unreadable receipt was already logged by ToTransactionData; this line covers the
            // one that was missing altogether.
            if (!hasReceipt)
                logger_->Error("[EngineIAPService::OnPurchasePending] Empty receipt - TxID: " +
                               order.transactionId);
            confirm = false;
            // Cleared before the event, so a listener that starts another purchase from its
            // handler does not have the new state wiped afterwards.
            DisposeCurrentPendingPurchase();
            purchaseFailed_.Raise(
                PurchaseFailResult{productId, Data::PurchaseStatus::Failed,
                                   "The store's receipt for this order could not be read."});
            return;
        }
    } else {
        PurchaseFlowLogger::Trace(
            [&] { return "Processing as deferred/unconsumed - Product: " + productId; });
        // Outside an active purchase no failure event is raised: the problem is logged and the
        // order stays unconfirmed.
        if (!hasReceipt) {
            logger_->Error("[EngineIAPService::SendUnconsumedProductEvent] Invalid order data - TxID: " +
                           order.transactionId + ", Receipt is null or empty");
            confirm = false;
        } else if (auto transaction = ToTransactionData(order, productId)) {
            // The same event as for an active purchase, so listeners receive late orders and
            // direct ones by one path.
            purchaseSucceeded_.Raise(transaction);
        } else {
            confirm = false;
        }
    }
    DisposeCurrentPendingPurchase();
    if (!confirm) return;
    PurchaseFlowLogger::Trace(
        [&] { return "Store purchase callback complete - Product: " + productId + ", Returning: Complete"; });
    // Reached only when purchaseSucceeded_ was raised for this order. Moving it earlier would tell
    // the store that the order is settled before listeners had it.
    if (controller_) controller_->ConfirmPurchase(order);
}

void EngineIAPService::OnPurchaseFailed(const Sdk::Store::FailedOrder& failed) {
    // A player who cancels at the store's sheet is no fault: the purchase request's one warning
    // line tells of it, and the order's details stay among the debug lines.
    const bool cancelled = failed.reason == Sdk::Store::PurchaseFailureReason::UserCancelled;
    // Logged before any state changes, because the text includes the processing flag and the
    // pending product id.
    LogOrderDetails("OnPurchaseFailed", failed.order, failed.reason, failed.details, !cancelled);
    // A failure that arrives when nothing is being bought raises no event, so listeners are not
    // told of a purchase they did not start.
    if (!isProcessingPurchase_) {
        logger_->Log("[EngineIAPService::OnPurchaseFailed] No active purchase, ignoring failure.");
        return;
    }
    const auto productId = ResolveProductId(failed.order);
    if (!productId) {
        // In the log -1 means that the list was absent and 0 that it was there but empty.
        const int products =
            failed.order.purchasedProducts ? static_cast<int>(failed.order.purchasedProducts->size()) : -1;
        const int cart = failed.order.cart ? static_cast<int>(failed.order.cart->size()) : -1;
        logger_->Error(
            System::Format("[EngineIAPService::OnPurchaseFailed] Could not resolve product ID - TxID: {0}, "
                           "PurchasedProductInfo.Count: {1}, CartItems.Count: {2}, isProcessing: {3}, "
                           "pendingProduct: {4}",
                           failed.order.transactionId, products, cart,
                           isProcessingPurchase_ ? "True" : "False", pendingPurchaseProductId_.value_or("")));
        purchaseFailed_.Raise(PurchaseFailResult{std::string(), Data::PurchaseStatus::Failed,
                                                 "No purchased products in order"});
        return;
    }
    PurchaseFlowLogger::Trace([&] {
        return System::Format("Store purchase failed callback invoked - Product: {0}, Reason: {1}",
                              *productId, Sdk::Store::ToString(failed.reason));
    });
    // When recovery starts, the failure event is held back and the purchase stays active. An order
    // for the same product that arrives meanwhile therefore still passes the active check in
    // OnPurchasePending.
    if (purchaseRecoveryHandler_->ShouldAttemptNetworkRecovery(failed.reason)) {
        logger_->Log(
            "[EngineIAPService::OnPurchaseFailed] Network failure detected, starting recovery for product: " +
            *productId);
        std::weak_ptr<EngineIAPService> weak = weak_from_this();
        // The callback may run after this method has returned, so it owns copies of the id, reason
        // and details rather than referring to the failed order. If the service is gone by then,
        // it does nothing.
        purchaseRecoveryHandler_->StartNetworkRecovery(
            *productId, [weak, id = *productId, reason = failed.reason, details = failed.details] {
                if (auto self = weak.lock()) self->EmitPurchaseFailure(id, reason, details);
            });
        return;
    }
    EmitPurchaseFailure(*productId, failed.reason, failed.details);
}

void EngineIAPService::EmitPurchaseFailure(const std::string& productId,
                                           Sdk::Store::PurchaseFailureReason reason,
                                           const std::string& details) {
    // Clears the state first, so a listener may start a new purchase from within the failure
    // event.
    DisposeCurrentPendingPurchase();
    // The store's own details are preferred. When they are empty the reason's text takes their
    // place, so a cancelled purchase without details gives status Cancelled and the name of the
    // reason.
    purchaseFailed_.Raise(PurchaseFailResult{productId, ToPurchaseStatus(reason),
                                             details.empty() ? Sdk::Store::ToString(reason) : details});
}

// Ends a purchase whatever its outcome, so the recovery handler's completion call also follows
// failures. Calling it with nothing active leaves the fields as they were but still notifies the
// handler.
void EngineIAPService::DisposeCurrentPendingPurchase() {
    pendingPurchaseProductId_.reset();
    isProcessingPurchase_ = false;
    purchaseRecoveryHandler_->NotifyPurchaseCompleted();
}

// Reads the purchase state as well as the order, so call it before that state is cleared if the
// log is to show it.
void EngineIAPService::LogOrderDetails(const std::string& callbackName, const Order& order,
                                       const std::optional<Sdk::Store::PurchaseFailureReason>& failureReason,
                                       const std::string& failureDetails, bool asError) {
    std::string text = "[EngineIAPService::" + callbackName + "] Order Details:";
    text += "\n  OrderType: " + Sdk::Store::ToString(order.type);
    text += "\n  TxID: " + order.transactionId;
    const std::string receipt = order.receipt.value_or("");
    text += System::Format("\n  Receipt (length): {0}", static_cast<int>(receipt.size()));
    // Long receipts are cut: 250 characters are shown as the first 200 and "...", while one of
    // exactly 200 is shown whole. The line above gives the full length.
    text += "\n  Receipt (first 200): " + (receipt.size() > 200 ? receipt.substr(0, 200) + "..." : receipt);
    if (failureReason) {
        text += "\n  FailureReason: " + Sdk::Store::ToString(*failureReason);
        text += "\n  FailureDetails: " + failureDetails;
    }
    // As in OnPurchaseFailed, -1 marks an absent list, which the loop below must skip.
    text +=
        System::Format("\n  Cart Items Count: {0}", order.cart ? static_cast<int>(order.cart->size()) : -1);
    if (order.cart)
        for (std::size_t i = 0; i < order.cart->size(); ++i) {
            const auto& item = (*order.cart)[i];
            text += System::Format("\n  Cart[{0}]: ProductId={1}, StoreSpecificId={2}, Type={3}",
                                   static_cast<int>(i), item.productId, item.storeSpecificId,
                                   Sdk::Store::ToString(item.type));
        }
    text += System::Format("\n  PurchasedProductInfo Count: {0}",
                           order.purchasedProducts ? static_cast<int>(order.purchasedProducts->size()) : -1);
    if (order.purchasedProducts)
        for (std::size_t i = 0; i < order.purchasedProducts->size(); ++i)
            text += System::Format("\n  PurchasedProduct[{0}]: productId={1}", static_cast<int>(i),
                                   (*order.purchasedProducts)[i].productId);
    // The Google details are optional and are left out of the text when the order has none.
    if (order.google) {
        text += "\n  Google.ObfuscatedAccountId: " + order.google->obfuscatedAccountId;
        text += "\n  Google.ObfuscatedProfileId: " + order.google->obfuscatedProfileId;
    }
    text += System::Format("\n  isProcessingPurchase: {0}", isProcessingPurchase_ ? "True" : "False");
    text += "\n  pendingPurchaseProductId: " + pendingPurchaseProductId_.value_or("");
    // Both conditions are needed for an error line. Callbacks that pass no failure reason are
    // logged as ordinary lines, and so is a cancelled purchase, for which the caller passes false.
    if (failureReason && asError)
        logger_->Error(text);
    else
        logger_->Log(text);
}

} // namespace KorvaneModules::InAppPurchase
