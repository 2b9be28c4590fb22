#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/in_app_purchase/PurchaseEventData.h"
#include "economy/in_app_purchase/PurchaseSession.h"
#include "economy/in_app_purchase/Results.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

// What a store back end (a device store's adapter, the development store, a test's script) gives
// the in-app store. The store core knows it only through these.
namespace KorvaneModules::InAppPurchase {

template <class T> using ResultBox = std::shared_ptr<::Fibers::EnumeratorResult<std::shared_ptr<const T>>>;

class IStoreInitializer {
public:
    virtual ~IStoreInitializer() = default;
    // Called before every purchase and product update: an initialised back end answers at once;
    // otherwise it initialises and waits at most `maxWaitTime` seconds ("Initialization timed
    // out." when that runs out).
    virtual ::Fibers::Routine WaitForStoreInitialization(float maxWaitTime,
                                                         ResultBox<Results::IResult> result) = 0;
};

class IStoreProductsRequest {
public:
    virtual ~IStoreProductsRequest() = default;
    // Asks for the given store product ids (full identifiers).
    virtual ::Fibers::Routine Execute(std::vector<std::string> expectedProductIds,
                                      ResultBox<Results::IRequestProductsResult> result) = 0;
};

class IStorePurchaseRequest {
public:
    virtual ~IStorePurchaseRequest() = default;
    // Buys the session's product; ends only once the store has answered.
    virtual ::Fibers::Routine Execute(std::shared_ptr<Data::IPurchaseSession> session,
                                      ResultBox<Results::IPurchaseResult> result) = 0;
};

class IStoreRequestFactory {
public:
    virtual ~IStoreRequestFactory() = default;
    virtual std::shared_ptr<IStoreProductsRequest> CreateProductsRequest() = 0;
    virtual std::shared_ptr<IStorePurchaseRequest> CreatePurchaseRequest() = 0;
};

// Raised for every purchase the store reports as succeeded, in a session or not, stamped with
// the active session id.
class IStoreEventListener {
public:
    virtual ~IStoreEventListener() = default;
    virtual Engine::Signal<const Data::PurchaseEventData&>& PurchaseSucceededEvent() = 0;
};

} // namespace KorvaneModules::InAppPurchase
