/*
 * Connects the game to the Amazon store through an Android bridge object. Requests go from the
 * service to the bridge and into Java; answers come back as texts to a named listener, which
 * raises one of two bridge events, and the service reads those texts and raises typed
 * notifications. Return values of the Java requests are not used, so a caller must subscribe to
 * the notifications before asking. Initialize must come first, as the bridge otherwise logs an
 * error and drops the request.
 */
#include "services/platform/amazon_purchases/AmazonIAPService.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/core/Debug.h"

namespace KorvaneModules::AmazonIAP {

using Engine::Debug;

std::string AmazonIAPBridge::BRIDGE_CLASS() {
    return Android::DesktopClassNames::AmazonIAPBridge;
}

AmazonIAPBridge::AmazonIAPBridge() {
    // The two method names must match what the Java side sends to this listener; any other name is
    // ignored without a log.
    Android::AndroidMessages::CreateListener(
        ListenerName, [this](const std::string& method, const std::string& text) {
            if (method == "OnBridgeInitialized") {
                Debug::Log("[AmazonIAP] BridgeListener.OnBridgeInitialized: " + text);
                bridgeInitialized_.Raise(text);
            } else if (method == "EngineFireEvent") {
                Debug::Log(std::string("[AmazonIAP] ") + ListenerName + ".EngineFireEvent: " + text);
                eventReceived_.Raise(text);
            }
        });
}

// Both early exits and the catch raise a failure answer on the event a real answer would use, so a
// waiting subscriber hears of it. That can happen before this call returns.
void AmazonIAPBridge::Initialize() {
    Debug::Log("[AmazonIAP] Initializing Amazon IAP Bridge...");
    try {
        activity_ = Android::AndroidJavaClass(Android::DesktopClassNames::Player)
                        .GetStatic<std::shared_ptr<Android::AndroidJavaObject>>("currentActivity");
        if (!activity_) {
            Debug::LogError("[AmazonIAP] No current activity available");
            bridgeInitialized_.Raise(Messages::WriteInitializationFailure("No current activity available"));
            return;
        }
        bridgeInstance_ = Android::AndroidJavaClass(BRIDGE_CLASS())
                              .CallStatic<std::shared_ptr<Android::AndroidJavaObject>>("getInstance");
        if (!bridgeInstance_) {
            Debug::LogError("[AmazonIAP] Failed to get bridge instance");
            bridgeInitialized_.Raise(Messages::WriteInitializationFailure("Failed to get bridge instance"));
            return;
        }
        // Only starts the work: the listener name tells the Java side where to send the answer,
        // which arrives as OnBridgeInitialized.
        bridgeInstance_->Call("initialize", activity_, std::string(ListenerName));
        Debug::Log("[AmazonIAP] Bridge initialization started");
    } catch (const std::exception& error) {
        Debug::LogError(std::string("[AmazonIAP] Failed to initialize: ") + error.what());
        bridgeInitialized_.Raise(Messages::WriteInitializationFailure(error.what()));
    }
}

// Tells only that getInstance gave an object, not that the store has answered; requests made in
// between are passed on.
bool AmazonIAPBridge::Ready() const {
    if (bridgeInstance_) return true;
    Debug::LogError("[AmazonIAP] Bridge not initialized");
    return false;
}

void AmazonIAPBridge::GetUserData() {
    if (!Ready()) return;
    try {
        // The returned text is dropped, as the answer comes through EngineFireEvent. If the call
        // throws, the error is logged and no event is raised.
        bridgeInstance_->Call<std::string>("getUserData");
        Debug::Log("[AmazonIAP] GetUserData called");
    } catch (const std::exception& error) {
        Debug::LogError(std::string("[AmazonIAP] GetUserData error: ") + error.what());
    }
}

void AmazonIAPBridge::Purchase(const std::string& sku) {
    if (!Ready()) return;
    try {
        bridgeInstance_->Call<std::string>("purchase", sku);
        Debug::Log("[AmazonIAP] Purchase called for SKU: " + sku);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("[AmazonIAP] Purchase error: ") + error.what());
    }
}

void AmazonIAPBridge::GetProductData(const std::vector<std::string>& skus) {
    if (!Ready()) return;
    try {
        // The list crosses as one JSON text, such as {"skus":["a","b"]} for two SKUs.
        bridgeInstance_->Call<std::string>("getProductData", Messages::WriteProductRequest(skus));
        Debug::Log("[AmazonIAP] GetProductData called for " + std::to_string(skus.size()) + " SKUs");
    } catch (const std::exception& error) {
        Debug::LogError(std::string("[AmazonIAP] GetProductData error: ") + error.what());
    }
}

void AmazonIAPBridge::GetPurchaseUpdates(bool reset) {
    if (!Ready()) return;
    try {
        bridgeInstance_->Call<std::string>("getPurchaseUpdates", reset);
        Debug::Log(std::string("[AmazonIAP] GetPurchaseUpdates called (reset=") + (reset ? "True" : "False") +
                   ")");
    } catch (const std::exception& error) {
        Debug::LogError(std::string("[AmazonIAP] GetPurchaseUpdates error: ") + error.what());
    }
}

void AmazonIAPBridge::NotifyFulfillment(const std::string& receiptId, const std::string& fulfillmentResult) {
    if (!Ready()) return;
    try {
        bridgeInstance_->Call("notifyFulfillment", receiptId, fulfillmentResult);
        Debug::Log("[AmazonIAP] NotifyFulfillment called for receipt: " + receiptId);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("[AmazonIAP] NotifyFulfillment error: ") + error.what());
    }
}

AmazonIAPService::AmazonIAPService() : AmazonIAPService(std::make_shared<AmazonIAPBridge>()) {}

// The bridge must not be null, as it is used at once. This form lets a caller supply another
// bridge than the Android one.
AmazonIAPService::AmazonIAPService(std::shared_ptr<IAmazonIAPBridge> bridge)
    : notifications_(std::make_shared<AmazonIAPNotifications>()), bridge_(std::move(bridge)) {
    events_ = bridge_->OnEventReceived().Subscribe([this](const std::string& text) { OnBridgeEvent(text); });
}

void AmazonIAPService::Initialize() {
    auto subscription = std::make_shared<Engine::Subscription>();
    // Weak, because the event holds the handler: a strong pointer would make the handler own its
    // own subscription.
    std::weak_ptr<Engine::Subscription> weak = subscription;
    *subscription = bridge_->OnBridgeInitialized().Subscribe([this, weak](const std::string& text) {
        if (auto self = weak.lock()) {
            // First answer only: the handler removes itself (kept alive while it runs).
            auto keep = self;
            // Taken off the list before anything is raised, so a listener that calls Initialize
            // again starts with a subscription of its own.
            std::erase(initializations_, self);
            keep->Reset();
        }
        const auto result = Messages::ReadInitialization(text);
        if (result && result->Success) {
            notifications_->OnInitialized().Raise();
            return;
        }
        // An answer that does not read, or has no error text, falls back to the general message.
        const std::string message = result && result->Error && !result->Error->empty()
                                        ? *result->Error
                                        : "Unknown initialization error";
        notifications_->OnInitializedFailed().Raise(InitializeError{message});
    });
    // Stored and subscribed before the bridge starts, because the bridge can report a failure
    // inside the call itself.
    initializations_.push_back(subscription);
    bridge_->Initialize();
}

void AmazonIAPService::GetUserData() {
    bridge_->GetUserData();
}

void AmazonIAPService::Purchase(const std::string& sku) {
    // Answered here as InvalidSku, without asking the store.
    if (sku.empty()) {
        notifications_->OnPurchaseFailed().Raise(PurchaseError{Status::InvalidSku, "SKU cannot be empty"});
        return;
    }
    bridge_->Purchase(sku);
}

void AmazonIAPService::FetchProducts(const std::vector<std::string>& skus) {
    // An empty request gets a Failed response at once, so the caller still hears back although the
    // bridge is not called.
    if (skus.empty()) {
        GetProductDataResponse response;
        response.Status = Status::Failed;
        notifications_->OnGetProductDataResponse().Raise(response);
        return;
    }
    bridge_->GetProductData(skus);
}

void AmazonIAPService::GetPurchaseUpdates(bool reset) {
    bridge_->GetPurchaseUpdates(reset);
}

void AmazonIAPService::NotifyFulfillment(const std::string& receiptId, FulfillmentResult result) {
    // Nothing is sent and nothing raised for an empty receipt id.
    if (receiptId.empty()) return;
    bridge_->NotifyFulfillment(receiptId, ToString(result));
}

// Reads the envelope, then picks a reader by the event id. If either step fails, the error is
// logged and no notification is raised, so listeners hear nothing of that answer.
void AmazonIAPService::OnBridgeEvent(const std::string& text) {
    const auto event = Messages::ReadBridgeEvent(text);
    if (!event) {
        // Cut to 512 bytes, as the refused text may be of any length.
        Debug::LogError("[AmazonIAP] Invalid bridge event: " + text.substr(0, 512));
        return;
    }
    auto malformed = [&] {
        Debug::LogError("[AmazonIAP] Invalid bridge event: " + event->EventId + " answer does not read");
    };
    if (event->EventId == "GetUserDataResponse") {
        if (auto r = Messages::ReadGetUserDataResponse(event->ResponseJson))
            notifications_->OnGetUserDataResponse().Raise(*r);
        else
            malformed();
    } else if (event->EventId == "PurchaseResponse") {
        auto r = Messages::ReadPurchaseResponse(event->ResponseJson);
        if (!r) return malformed();
        // Anything but Successful becomes a purchase failure, AlreadyPurchased included: it raises
        // a PurchaseError with the text "Purchase failed: AlreadyPurchased". The other three
        // responses are raised whatever their status, so their listeners must check it.
        if (r->Status == Status::Successful)
            notifications_->OnPurchaseConfirmed().Raise(*r);
        else
            notifications_->OnPurchaseFailed().Raise(
                PurchaseError{r->Status, std::string("Purchase failed: ") + ToString(r->Status)});
    } else if (event->EventId == "GetProductDataResponse") {
        if (auto r = Messages::ReadGetProductDataResponse(event->ResponseJson))
            notifications_->OnGetProductDataResponse().Raise(*r);
        else
            malformed();
    } else if (event->EventId == "GetPurchaseUpdatesResponse") {
        if (auto r = Messages::ReadGetPurchaseUpdatesResponse(event->ResponseJson))
            notifications_->OnGetPurchaseUpdatesResponse().Raise(*r);
        else
            malformed();
    } else {
        Debug::LogWarning("[AmazonIAP] Unknown event: " + event->EventId.substr(0, 128));
    }
}

} // namespace KorvaneModules::AmazonIAP
