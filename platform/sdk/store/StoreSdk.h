#pragma once

#include "platform/engine/core/Signal.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Our stand-in for a device store's purchasing library: the controller a store adapter drives and
// the store side behind it. It never touches a network: the store side answers from its script,
// so tests (and a development build) can walk every road a real store takes. Callbacks are raised
// on the calling thread, inside the call that causes them unless the script holds the answer.
namespace Sdk::Store {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
std::string ToString(PurchaseFailureReason reason);
std::string ToString(ProductType type);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    std::string localizedTitle;
    std::string localizedDescription;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
    bool hasReceipt = false;
    std::string transactionId;
};

struct CartItem {
    std::string productId;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct PurchasedProductInfo {
    std::string productId;
};

struct GoogleOrderInfo {
    std::string obfuscatedAccountId;
    std::string obfuscatedProfileId;
};

enum class OrderType { Pending, Confirmed, Deferred, Failed };
std::string ToString(OrderType type);

struct Order {
    OrderType type = OrderType::Pending;
    std::string transactionId;
    std::optional<std::string> receipt;
    std::optional<std::vector<CartItem>> cart;
    std::optional<std::vector<PurchasedProductInfo>> purchasedProducts;
    std::optional<GoogleOrderInfo> google;
};

struct FailedOrder {
    Order order;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string details;
};

struct ProductFetchFailure {
    ProductDefinition definition;
    std::string reason;
};

struct Orders {
    std::vector<Order> confirmed;
    std::vector<Order> pending;
    std::vector<Order> deferred;
};

// An asynchronous operation: done, and whether it failed with a message.
struct Task {
    bool completed = false;
    bool faulted = false;
    std::string message;
    void Complete() { completed = true; }
    void Fault(std::string why) {
        completed = true;
        faulted = true;
        message = std::move(why);
    }
};

// The engine's services core, which the purchasing library needs initialised first.
class ServicesCore {
public:
    // Completes at once: nothing here needs a server.
    static std::shared_ptr<Task> Initialize();
};

// How the store side answers one purchase.
struct PurchaseScript {
    enum class Outcome {
        Paid,          // a pending order with a receipt in the Google Play form
        UserCancelled, // failure "UserCancelled"
        DuplicateTransaction,
        Failed,           // failure with `reason`
        Deferred,         // a deferred order; paid later by CompleteDeferred
        MalformedReceipt, // a pending order whose receipt is not the store's form
        EmptyReceipt,     // a pending order without a receipt
        NoProducts,       // a pending order that names no product
    };
    Outcome outcome = Outcome::Paid;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string details;
    // Held answers wait for StoreSide::AnswerHeld().
    bool hold = false;
    // Paid but the answer is lost (a kill, a dropped connection): the order waits, unconfirmed,
    // for the next fetch of purchases.
    bool lose = false;
};

// The store itself: its catalogue, its orders and its script. It outlives controllers, as the
// device store outlives the app: an order paid and not confirmed is delivered again to the next
// controller that fetches purchases.
class StoreSide {
public:
    // `available` false: the build has no store; connecting fails and every purchase fails.
    explicit StoreSide(bool available = true) : available_(available) {}

    static constexpr const char* UnavailableConnectError = "Billing is unavailable on this device.";
    static constexpr const char* UnavailablePurchaseError = "The store is not available in this build.";

    bool Available() const { return available_; }
    void Sells(const std::string& productId, double price, std::string priceString,
               std::string currencyCode = "USD", std::string title = {}, std::string description = {});
    // What the store sells beyond Sells(), asked at each fetch: a development build's stand-in
    // sells whatever the game has configured by then, products configured after start-up too.
    struct Listing {
        double price = 0;
        std::string priceString, currencyCode = "USD", title, description;
    };
    void SellsFrom(std::function<std::optional<Listing>(const std::string& productId)> priceList) {
        priceList_ = std::move(priceList);
    }
    // What the store would sell `productId` at, as its payment sheet shows it.
    std::optional<Listing> Offer(const std::string& productId) const;
    // Definitions the store does not sell fail to fetch with this reason.
    void RefusesProduct(const std::string& productId, std::string reason);
    void Script(PurchaseScript script) { scripts_.push_back(std::move(script)); }
    // Connect answers only when ConnectNow is called.
    void HoldConnect() { holdConnect_ = true; }
    void ConnectNow();
    // Asked before an unscripted purchase in a development build (the test sheet): answer true
    // to buy, false to cancel. Without one an unscripted purchase is paid.
    void SetPurchaseSheet(
        std::function<void(const std::string& productId, std::function<void(bool)> answer)> sheet) {
        sheet_ = std::move(sheet);
    }
    void AnswerHeld();
    // Pays the deferred orders of `productId` (all when empty): each arrives as pending.
    void CompleteDeferred(const std::string& productId = {});
    void Disconnect(const std::string& reason);
    // An order paid outside the app (a restore, a purchase made on another screen).
    void AddUnconfirmedOrder(const std::string& productId);

    int ConfirmedCount() const { return static_cast<int>(confirmed_.size()); }
    int UnconfirmedCount() const { return static_cast<int>(unconfirmed_.size()); }
    int FetchPurchasesCalls() const { return fetchPurchasesCalls_; }
    int PurchaseCalls() const { return purchaseCalls_; }
    const std::vector<std::string>& FetchedDefinitions() const { return fetchedDefinitions_; }
    const std::vector<ProductType>& FetchedTypes() const { return fetchedTypes_; }

    // The receipt of a paid order, as the Google Play library gives it.
    static std::string GooglePlayReceipt(const std::string& productId, const std::string& purchaseToken,
                                         const std::string& orderId);

private:
    friend class StoreController;
    struct Sold {
        double price = 0;
        std::string priceString, currencyCode, title, description;
    };
    Order MakeOrder(const std::string& productId, OrderType type, bool withReceipt);
    std::optional<Sold> Find(const std::string& productId) const;

    bool available_;
    std::map<std::string, Sold> catalogue_;
    std::map<std::string, std::string> refused_;
    std::function<std::optional<Listing>(const std::string&)> priceList_;
    std::deque<PurchaseScript> scripts_;
    std::function<void(const std::string&, std::function<void(bool)>)> sheet_;
    bool holdConnect_ = false;
    std::vector<std::shared_ptr<Task>> heldConnects_;
    std::vector<std::function<void()>> held_;
    std::vector<Order> unconfirmed_, confirmed_, deferred_;
    std::vector<std::string> fetchedDefinitions_;
    std::vector<ProductType> fetchedTypes_;
    int fetchPurchasesCalls_ = 0;
    int purchaseCalls_ = 0;
    int nextOrder_ = 1;
    // The controller of the running app (the last one created).
    std::weak_ptr<class StoreController> controller_;
};

// What an app's store adapter drives.
class StoreController : public std::enable_shared_from_this<StoreController> {
public:
    static std::shared_ptr<StoreController> Create(std::shared_ptr<StoreSide> side);

    Engine::Signal<const Order&> OnPurchasePending;
    Engine::Signal<const FailedOrder&> OnPurchaseFailed;
    Engine::Signal<const Order&> OnPurchaseConfirmed;
    Engine::Signal<const std::vector<Product>&> OnProductsFetched;
    Engine::Signal<const std::vector<ProductFetchFailure>&> OnProductsFetchFailed;
    Engine::Signal<const Orders&> OnPurchasesFetched;
    Engine::Signal<const Order&> OnPurchaseDeferred;
    Engine::Signal<const std::string&> OnStoreDisconnected;

    std::shared_ptr<Task> Connect();
    void FetchProducts(const std::vector<ProductDefinition>& definitions);
    void FetchPurchases();
    void PurchaseProduct(const std::string& productId);
    void ConfirmPurchase(const Order& order);
    const std::vector<Product>& GetProducts() const { return products_; }

private:
    explicit StoreController(std::shared_ptr<StoreSide> side) : side_(std::move(side)) {}
    friend class StoreSide;
    void Answer(const std::string& productId, const PurchaseScript& script);
    void Fail(const std::string& productId, PurchaseFailureReason reason, std::string details);

    std::shared_ptr<StoreSide> side_;
    std::vector<Product> products_;
};

} // namespace Sdk::Store
