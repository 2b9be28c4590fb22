/*
 * Lays out the round trip of an Amazon purchase request. A caller holds IAmazonIAP,
 * AmazonIAPService passes requests to an IAmazonIAPBridge, and the Android bridge reports back as
 * text through its two signals. Typed results are published on the signals of one
 * AmazonIAPNotifications object, reached through Notifications(). The request methods return void,
 * so an outcome is learned from a signal and a caller needs to subscribe before it asks.
 */
#pragma once

#include "platform/engine/core/Signal.h"
#include "services/platform/amazon_purchases/AmazonIAPMessages.h"

#include <memory>
#include <string>
#include <vector>

namespace Android {
// Declared but not included: a shared_ptr member can hold an incomplete type, because its deleter
// is fixed where the pointer is created. This header therefore needs no Android header.
class AndroidJavaObject;
}

namespace KorvaneModules::AmazonIAP {

struct InitializeError {
    std::string Message;
};
struct PurchaseError {
    // The type is written with its namespace because the member of the same name hides it inside
    // the struct. An error built without a status reports Unknown.
    AmazonIAP::Status Status = Status::Unknown;
    std::string Message;
};

// The payload signals hand out const references, so a handler that needs the data after it returns
// has to copy it. The accessors return mutable references, which lets the same object serve
// subscribers and the code that raises.
class IAmazonIAPNotifications {
public:
    virtual ~IAmazonIAPNotifications() = default;
    virtual Engine::Signal<>& OnInitialized() = 0;
    virtual Engine::Signal<const InitializeError&>& OnInitializedFailed() = 0;
    virtual Engine::Signal<const GetUserDataResponse&>& OnGetUserDataResponse() = 0;
    virtual Engine::Signal<const PurchaseResponse&>& OnPurchaseConfirmed() = 0;
    virtual Engine::Signal<const PurchaseError&>& OnPurchaseFailed() = 0;
    virtual Engine::Signal<const GetProductDataResponse&>& OnGetProductDataResponse() = 0;
    virtual Engine::Signal<const GetPurchaseUpdatesResponse&>& OnGetPurchaseUpdatesResponse() = 0;
};

// Owns the signals as plain members, so the references it returns are good for as long as this
// object lives and no longer.
class AmazonIAPNotifications final : public IAmazonIAPNotifications {
public:
    Engine::Signal<>& OnInitialized() override { return initialized_; }
    Engine::Signal<const InitializeError&>& OnInitializedFailed() override { return initializedFailed_; }
    Engine::Signal<const GetUserDataResponse&>& OnGetUserDataResponse() override { return userData_; }
    Engine::Signal<const PurchaseResponse&>& OnPurchaseConfirmed() override { return purchaseConfirmed_; }
    Engine::Signal<const PurchaseError&>& OnPurchaseFailed() override { return purchaseFailed_; }
    Engine::Signal<const GetProductDataResponse&>& OnGetProductDataResponse() override {
        return productData_;
    }
    Engine::Signal<const GetPurchaseUpdatesResponse&>& OnGetPurchaseUpdatesResponse() override {
        return purchaseUpdates_;
    }

private:
    Engine::Signal<> initialized_;
    Engine::Signal<const InitializeError&> initializedFailed_;
    Engine::Signal<const GetUserDataResponse&> userData_;
    Engine::Signal<const PurchaseResponse&> purchaseConfirmed_;
    Engine::Signal<const PurchaseError&> purchaseFailed_;
    Engine::Signal<const GetProductDataResponse&> productData_;
    Engine::Signal<const GetPurchaseUpdatesResponse&> purchaseUpdates_;
};

// Kept apart from the service so that a test can put its own bridge underneath. Answers cross this
// boundary as raw strings; turning them into response types is left to the layer above.
class IAmazonIAPBridge {
public:
    virtual ~IAmazonIAPBridge() = default;
    virtual Engine::Signal<const std::string&>& OnBridgeInitialized() = 0;
    virtual Engine::Signal<const std::string&>& OnEventReceived() = 0;
    virtual void Initialize() = 0;
    virtual void GetUserData() = 0;
    virtual void Purchase(const std::string& sku) = 0;
    virtual void GetProductData(const std::vector<std::string>& skus) = 0;
    virtual void GetPurchaseUpdates(bool reset) = 0;
    virtual void NotifyFulfillment(const std::string& receiptId, const std::string& fulfillmentResult) = 0;
};

// Calls the maker's Android class by method name; its answers come as messages to the scene object
// "AmazonIAPBridgeListener". Logs go to the engine console.
class AmazonIAPBridge final : public IAmazonIAPBridge {
public:
    static constexpr const char* ListenerName = "AmazonIAPBridgeListener";
    static std::string BRIDGE_CLASS();

    AmazonIAPBridge();
    Engine::Signal<const std::string&>& OnBridgeInitialized() override { return bridgeInitialized_; }
    Engine::Signal<const std::string&>& OnEventReceived() override { return eventReceived_; }
    void Initialize() override;
    void GetUserData() override;
    void Purchase(const std::string& sku) override;
    void GetProductData(const std::vector<std::string>& skus) override;
    void GetPurchaseUpdates(bool reset) override;
    void NotifyFulfillment(const std::string& receiptId, const std::string& fulfillmentResult) override;

private:
    bool Ready() const;

    std::shared_ptr<Android::AndroidJavaObject> bridgeInstance_;
    std::shared_ptr<Android::AndroidJavaObject> activity_;
    Engine::Signal<const std::string&> bridgeInitialized_;
    Engine::Signal<const std::string&> eventReceived_;
};

class IAmazonIAP {
public:
    virtual ~IAmazonIAP() = default;
    virtual void Initialize() = 0;
    virtual void GetUserData() = 0;
    virtual void Purchase(const std::string& sku) = 0;
    virtual void FetchProducts(const std::vector<std::string>& skus) = 0;
    virtual void GetPurchaseUpdates(bool reset) = 0;
    // The result is an enum here but a string on the bridge, so the service has to translate
    // between the two.
    virtual void NotifyFulfillment(const std::string& receiptId, FulfillmentResult result) = 0;
    virtual IAmazonIAPNotifications& Notifications() = 0;
};

// The Amazon Appstore's purchases (built, not composed: the game sells through the other store).
class AmazonIAPService final : public IAmazonIAP {
public:
    AmazonIAPService();
    // For tests: over a given bridge.
    explicit AmazonIAPService(std::shared_ptr<IAmazonIAPBridge> bridge);

    void Initialize() override;
    void GetUserData() override;
    void Purchase(const std::string& sku) override;
    void FetchProducts(const std::vector<std::string>& skus) override;
    void GetPurchaseUpdates(bool reset) override;
    void NotifyFulfillment(const std::string& receiptId, FulfillmentResult result) override;
    IAmazonIAPNotifications& Notifications() override { return *notifications_; }

private:
    void OnBridgeEvent(const std::string& text);

    // Members are destroyed in reverse order, so the subscriptions below go first, then the
    // bridge, then the notifications. Keep them declared after the objects whose signals they
    // listen to.
    std::shared_ptr<AmazonIAPNotifications> notifications_;
    std::shared_ptr<IAmazonIAPBridge> bridge_;
    Engine::Subscription events_;
    // Each Initialize() call's own handler, which removes itself after the first answer.
    std::vector<std::shared_ptr<Engine::Subscription>> initializations_;
};

} // namespace KorvaneModules::AmazonIAP
