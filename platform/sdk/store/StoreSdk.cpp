/*
 * Plays a device store in memory, with StoreSide holding the catalogue, scripts and orders, and
 * StoreController turning the app's calls into signals. A purchase is answered by the next script,
 * else by the sheet, else as paid. A paid order waits in `unconfirmed_` until ConfirmPurchase
 * moves it to `confirmed_`, and until then each FetchPurchases reports it again. The controller
 * shares ownership of the side, while the side refers back only weakly, so the side does not keep
 * a controller alive.
 */
#include "platform/sdk/store/StoreSdk.h"

#include <algorithm>
#include <utility>

namespace Sdk::Store {

namespace {

// A JSON string literal of `text`.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            // Needed for nesting: GooglePlayReceipt quotes text that is already quoted, and its
            // backslashes must survive the next parse.
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    // Reached only by a value outside the enum; the switch itself covers each named reason.
    return "Unknown";
}

std::string ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    return "Consumable";
}

// The names carry the suffix "Order", unlike the enumerators: Pending gives "PendingOrder".
std::string ToString(OrderType type) {
    switch (type) {
    case OrderType::Pending:
        return "PendingOrder";
    case OrderType::Confirmed:
        return "ConfirmedOrder";
    case OrderType::Deferred:
        return "DeferredOrder";
    case OrderType::Failed:
        return "FailedOrder";
    }
    return "PendingOrder";
}

std::shared_ptr<Task> ServicesCore::Initialize() {
    // The task is already complete when the caller gets it, so there is nothing to wait for.
    auto task = std::make_shared<Task>();
    task->Complete();
    return task;
}

// Builds JSON inside JSON inside JSON: the purchase is a string in the payload, and the payload is
// a string in the receipt. A quote of the purchase therefore ends up as three backslashes and a
// quote, and a reader must parse three times. The purchase token serves as the transaction id too.
std::string StoreSide::GooglePlayReceipt(const std::string& productId, const std::string& purchaseToken,
                                         const std::string& orderId) {
    const std::string purchase =
        "{\"orderId\":" + Quote(orderId) + ",\"packageName\":\"com.brisevale.game\"" +
        ",\"productId\":" + Quote(productId) + ",\"purchaseToken\":" + Quote(purchaseToken) + "}";
    const std::string payload =
        "{\"json\":" + Quote(purchase) + ",\"signature\":" + Quote("signature-" + purchaseToken) + "}";
    return "{\"Store\":\"GooglePlay\",\"TransactionID\":" + Quote(purchaseToken) +
           ",\"Payload\":" + Quote(payload) + "}";
}

void StoreSide::Sells(const std::string& productId, double price, std::string priceString,
                      std::string currencyCode, std::string title, std::string description) {
    // Selling the same id again replaces its entry. An empty title falls back to the product id.
    catalogue_[productId] = Sold{price, std::move(priceString), std::move(currencyCode),
                                 title.empty() ? productId : std::move(title), std::move(description)};
}

// The fixed catalogue wins over the price list. The list is asked anew on each lookup and nothing
// is cached, so a changed price shows at the next fetch.
std::optional<StoreSide::Sold> StoreSide::Find(const std::string& productId) const {
    if (const auto sold = catalogue_.find(productId); sold != catalogue_.end()) return sold->second;
    if (!priceList_) return std::nullopt;
    auto listing = priceList_(productId);
    if (!listing) return std::nullopt;
    return Sold{listing->price, std::move(listing->priceString), std::move(listing->currencyCode),
                listing->title.empty() ? productId : std::move(listing->title),
                std::move(listing->description)};
}

// Refusals are not consulted, so a refused product that is sold still has an offer.
std::optional<StoreSide::Listing> StoreSide::Offer(const std::string& productId) const {
    auto sold = Find(productId);
    if (!sold) return std::nullopt;
    return Listing{sold->price, sold->priceString, sold->currencyCode, sold->title, sold->description};
}

void StoreSide::RefusesProduct(const std::string& productId, std::string reason) {
    refused_[productId] = std::move(reason);
}

void StoreSide::ConnectNow() {
    // Cleared first, so a Connect made from now on completes at once.
    holdConnect_ = false;
    for (auto& task : std::exchange(heldConnects_, {}))
        task->Complete();
}

void StoreSide::AnswerHeld() {
    // The list is taken out before any answer runs. A handler may start another held purchase,
    // which then waits for the next AnswerHeld instead of changing the list being walked.
    for (auto& answer : std::exchange(held_, {}))
        answer();
}

// Each order takes a number, failed ones included. The first gets "token-1" and, with a receipt,
// the order id "GPA.1001"; the tenth gets "token-10" and "GPA.1010".
Order StoreSide::MakeOrder(const std::string& productId, OrderType type, bool withReceipt) {
    const int n = nextOrder_++;
    Order order;
    order.type = type;
    order.transactionId = "token-" + std::to_string(n);
    if (withReceipt)
        order.receipt = GooglePlayReceipt(productId, order.transactionId, "GPA." + std::to_string(1000 + n));
    order.cart = std::vector<CartItem>{CartItem{productId, productId, ProductType::Consumable}};
    order.purchasedProducts = std::vector<PurchasedProductInfo>{PurchasedProductInfo{productId}};
    order.google = GoogleOrderInfo{"account-1", "profile-1"};
    return order;
}

void StoreSide::CompleteDeferred(const std::string& productId) {
    std::vector<Order> paid;
    // Matching orders are taken out of the list before any signal is raised, so a handler that
    // changes `deferred_` cannot disturb the walk.
    std::erase_if(deferred_, [&](const Order& order) {
        // front() is valid because orders enter `deferred_` straight from MakeOrder, which puts
        // one item in the cart.
        const bool match = productId.empty() || order.cart->front().productId == productId;
        if (match) paid.push_back(order);
        return match;
    });
    auto controller = controller_.lock();
    for (auto& order : paid) {
        order.type = OrderType::Pending;
        // Stored before the raise, because a handler may confirm at once and ConfirmPurchase looks
        // the order up here. Without a live controller the order simply waits for the next
        // FetchPurchases.
        unconfirmed_.push_back(order);
        if (controller) controller->OnPurchasePending.Raise(order);
    }
}

void StoreSide::Disconnect(const std::string& reason) {
    // Only tells the controller; availability, orders and scripts do not change.
    if (auto controller = controller_.lock()) controller->OnStoreDisconnected.Raise(reason);
}

void StoreSide::AddUnconfirmedOrder(const std::string& productId) {
    // Raises nothing: the order is seen at the next FetchPurchases.
    unconfirmed_.push_back(MakeOrder(productId, OrderType::Pending, true));
}

std::shared_ptr<StoreController> StoreController::Create(std::shared_ptr<StoreSide> side) {
    // The constructor is private, so make_shared cannot reach it.
    auto controller = std::shared_ptr<StoreController>(new StoreController(side));
    // Signals started by the store side now go to this controller; an earlier one no longer gets
    // them.
    side->controller_ = controller;
    return controller;
}

std::shared_ptr<Task> StoreController::Connect() {
    auto task = std::make_shared<Task>();
    // An unavailable store fails at once even while connects are held. Fault sets `completed` too,
    // so callers must look at `faulted` to tell the two ends apart.
    if (!side_->available_)
        task->Fault(StoreSide::UnavailableConnectError);
    else if (side_->holdConnect_)
        side_->heldConnects_.push_back(task);
    else
        task->Complete();
    return task;
}

void StoreController::FetchProducts(const std::vector<ProductDefinition>& definitions) {
    std::vector<ProductFetchFailure> failures;
    for (const auto& definition : definitions) {
        side_->fetchedDefinitions_.push_back(definition.id);
        side_->fetchedTypes_.push_back(definition.type);
        const auto refused = side_->refused_.find(definition.id);
        const auto sold = side_->Find(definition.id);
        // A refusal outranks the catalogue and supplies its own reason; a product that is merely
        // not sold fails with "ProductUnavailable".
        if (refused != side_->refused_.end() || !sold) {
            failures.push_back(ProductFetchFailure{
                definition, refused != side_->refused_.end() ? refused->second : "ProductUnavailable"});
            continue;
        }
        const auto known = std::find_if(products_.begin(), products_.end(),
                                        [&](const Product& p) { return p.definition.id == definition.id; });
        Product product{
            definition, sold->title, sold->description, sold->price, sold->currencyCode, sold->priceString,
            false,      {}};
        // Fetching a product again replaces it in place, so the list has one entry per id and
        // keeps its order.
        if (known != products_.end())
            *known = std::move(product);
        else
            products_.push_back(std::move(product));
    }
    if (!failures.empty()) OnProductsFetchFailed.Raise(failures);
    // Comes after the failures and is raised even if everything failed. It carries all products
    // fetched so far by this controller, not just those of this call.
    OnProductsFetched.Raise(products_);
}

void StoreController::FetchPurchases() {
    ++side_->fetchPurchasesCalls_;
    // The fields are filled by position: confirmed, pending, deferred.
    Orders orders{side_->confirmed_, side_->unconfirmed_, side_->deferred_};
    OnPurchasesFetched.Raise(orders);
    // Copies: a handler confirms, which changes the store's lists.
    for (const auto& order : orders.pending)
        OnPurchasePending.Raise(order);
}

void StoreController::PurchaseProduct(const std::string& productId) {
    ++side_->purchaseCalls_;
    // Checked before the scripts, so a failed purchase here does not use one up.
    if (!side_->available_) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, StoreSide::UnavailablePurchaseError);
        return;
    }
    if (side_->scripts_.empty()) {
        if (!side_->sheet_) {
            Answer(productId, PurchaseScript{});
            return;
        }
        // The sheet may answer much later. A weak reference lets the controller go in the
        // meantime, and the late answer then does nothing.
        std::weak_ptr<StoreController> weak = shared_from_this();
        side_->sheet_(productId, [weak, productId](bool buy) {
            auto self = weak.lock();
            if (!self) return;
            PurchaseScript script;
            if (!buy) script.outcome = PurchaseScript::Outcome::UserCancelled;
            self->Answer(productId, script);
        });
        return;
    }
    PurchaseScript script = side_->scripts_.front();
    // Removed before answering: a handler may buy again inside the signal, and that purchase must
    // get the next script.
    side_->scripts_.pop_front();
    if (script.hold) {
        script.hold = false;
        std::weak_ptr<StoreController> weak = shared_from_this();
        side_->held_.push_back([weak, productId, script] {
            if (auto self = weak.lock()) self->Answer(productId, script);
        });
        return;
    }
    Answer(productId, script);
}

// The failed order has no receipt and is added to none of the store's lists, so no later fetch
// reports it.
void StoreController::Fail(const std::string& productId, PurchaseFailureReason reason, std::string details) {
    FailedOrder failed{side_->MakeOrder(productId, OrderType::Failed, false), reason, std::move(details)};
    OnPurchaseFailed.Raise(failed);
}

void StoreController::Answer(const std::string& productId, const PurchaseScript& script) {
    using Outcome = PurchaseScript::Outcome;
    switch (script.outcome) {
    case Outcome::Paid:
    case Outcome::MalformedReceipt:
    case Outcome::EmptyReceipt:
    case Outcome::NoProducts: {
        Order order =
            side_->MakeOrder(productId, OrderType::Pending, script.outcome != Outcome::EmptyReceipt);
        // The order keeps its valid cart and transaction id; only the receipt is spoiled, so a
        // reader's parsing failure can be tried alone.
        if (script.outcome == Outcome::MalformedReceipt) order.receipt = "not a receipt";
        if (script.outcome == Outcome::NoProducts) {
            order.cart = std::vector<CartItem>{};
            order.purchasedProducts = std::vector<PurchasedProductInfo>{};
        }
        // Stored before the signal, so that a handler can confirm the order from inside it. With
        // `lose` set the signal is skipped and the stored order surfaces at the next
        // FetchPurchases.
        side_->unconfirmed_.push_back(order);
        if (!script.lose) OnPurchasePending.Raise(order);
        return;
    }
    case Outcome::UserCancelled:
        Fail(productId, PurchaseFailureReason::UserCancelled, script.details);
        return;
    case Outcome::DuplicateTransaction:
        // The store holds the order already: it is paid and waits to be confirmed.
        side_->unconfirmed_.push_back(side_->MakeOrder(productId, OrderType::Pending, true));
        Fail(productId, PurchaseFailureReason::DuplicateTransaction, script.details);
        return;
    case Outcome::Failed:
        Fail(productId, script.reason, script.details);
        return;
    case Outcome::Deferred: {
        Order order = side_->MakeOrder(productId, OrderType::Deferred, true);
        // Not in `unconfirmed_`, so confirming it now has no effect. CompleteDeferred later moves
        // it there under the same transaction id.
        side_->deferred_.push_back(order);
        OnPurchaseDeferred.Raise(order);
        return;
    }
    }
}

void StoreController::ConfirmPurchase(const Order& order) {
    auto& unconfirmed = side_->unconfirmed_;
    const auto it = std::find_if(unconfirmed.begin(), unconfirmed.end(),
                                 [&](const Order& o) { return o.transactionId == order.transactionId; });
    // Orders are matched by transaction id alone. Confirming an unknown order, or the same one
    // twice, returns without a signal.
    if (it == unconfirmed.end()) return;
    // The store's own copy is confirmed, so changes the caller made to `order` are not kept. It is
    // taken before the erase, which invalidates the iterator.
    Order confirmed = *it;
    unconfirmed.erase(it);
    confirmed.type = OrderType::Confirmed;
    side_->confirmed_.push_back(confirmed);
    // Raised last, so a handler already sees the new confirmed and unconfirmed counts.
    OnPurchaseConfirmed.Raise(confirmed);
}

} // namespace Sdk::Store
