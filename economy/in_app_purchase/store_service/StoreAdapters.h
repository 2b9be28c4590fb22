/*
 * Declares the adapters that put the store service behind the module's general back-end
 * interfaces. The initializer prepares the store, the factory creates a request object for a
 * products query or a purchase, and the listener republishes successes with the active session's
 * id. They all reach the service through IEngineIAPService, so they depend on its events and calls
 * and not on the store library's controller.
 */
#pragma once

#include "economy/in_app_purchase/StoreBackEnd.h"
#include "economy/in_app_purchase/store_service/EngineIAPService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase {

class IProducts;
namespace Logging {
class IIAPLogger;
}

// Around the store's payment screen, which sends the app to the background.
class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;
    // Call this just before the payment screen opens, since the mark has to be there when the app
    // returns.
    virtual void IgnoreNextResume() = 0;
};

// Coming back from the payment screen is not a new app resume.
class AndroidSessionHandler final : public ISessionHandler {
public:
    void IgnoreNextResume() override;
};

// For setups in which no resume has to be ignored; it can be supplied through the factory's
// sessionHandlers.
class NullSessionHandler final : public ISessionHandler {
public:
    void IgnoreNextResume() override {}
};

// The frame's delta time in seconds; the fiber environment's unless given.
using DeltaTimeSource = std::function<float()>;

// Needs shared ownership, because the wait routine keeps a shared pointer to this object in its
// frame.
class EngineIAPStoreInitializer final : public IStoreInitializer,
                                        public std::enable_shared_from_this<EngineIAPStoreInitializer> {
public:
    // This is the complete error text, while the next constant is a beginning to which the task's
    // message is added, so compare that one as a prefix.
    static constexpr const char* TimedOutError = "Initialization timed out.";
    static constexpr const char* TaskFaultedPrefix = "Initialization task faulted: ";

    // A supplied source sets the pace of the timeout: one that returns 0.5 uses up 2 seconds in
    // four frames.
    EngineIAPStoreInitializer(std::shared_ptr<IEngineIAPService> service, std::shared_ptr<IProducts> products,
                              DeltaTimeSource deltaTime = {});
    ::Fibers::Routine WaitForStoreInitialization(float timeoutSeconds,
                                                 ResultBox<Results::IResult> result) override;

private:
    ::Fibers::Routine Wait(std::shared_ptr<EngineIAPStoreInitializer> self, float timeoutSeconds,
                           ResultBox<Results::IResult> result);
    std::shared_ptr<IEngineIAPService> service_;
    std::shared_ptr<IProducts> products_;
    DeltaTimeSource deltaTime_;
};

// Does not keep itself alive as the purchase request does: the caller holds it until its routine
// has read both members. From then on the routine owns what it needs.
class EngineIAPStoreProductsRequest final : public IStoreProductsRequest {
public:
    EngineIAPStoreProductsRequest(std::shared_ptr<IEngineIAPService> service,
                                  std::shared_ptr<IProducts> products)
        : service_(std::move(service)), products_(std::move(products)) {}
    ::Fibers::Routine Execute(std::vector<std::string> expectedProductIds,
                              ResultBox<Results::IRequestProductsResult> result) override;

private:
    std::shared_ptr<IEngineIAPService> service_;
    std::shared_ptr<IProducts> products_;
};

// What belongs to one session lives in the coroutine's frame and the result box; the members are
// just the shared collaborators.
class EngineIAPStorePurchaseRequest final
    : public IStorePurchaseRequest,
      public std::enable_shared_from_this<EngineIAPStorePurchaseRequest> {
public:
    EngineIAPStorePurchaseRequest(std::shared_ptr<IEngineIAPService> service,
                                  std::shared_ptr<ISessionHandler> sessionHandler)
        : service_(std::move(service)), sessionHandler_(std::move(sessionHandler)) {}
    ::Fibers::Routine Execute(std::shared_ptr<Data::IPurchaseSession> session,
                              ResultBox<Results::IPurchaseResult> result) override;

private:
    ::Fibers::Routine Run(std::shared_ptr<EngineIAPStorePurchaseRequest> self,
                          std::shared_ptr<Data::IPurchaseSession> session,
                          ResultBox<Results::IPurchaseResult> result);
    std::shared_ptr<IEngineIAPService> service_;
    std::shared_ptr<ISessionHandler> sessionHandler_;
};

class EngineIAPStoreRequestFactory final : public IStoreRequestFactory {
public:
    // Leaving sessionHandlers empty gives each purchase request its own AndroidSessionHandler.
    EngineIAPStoreRequestFactory(std::shared_ptr<IEngineIAPService> service,
                                 std::shared_ptr<IProducts> products,
                                 std::shared_ptr<Logging::IIAPLogger> logger,
                                 std::function<std::shared_ptr<ISessionHandler>()> sessionHandlers = {})
        : service_(std::move(service)), products_(std::move(products)), logger_(std::move(logger)),
          sessionHandlers_(std::move(sessionHandlers)) {}
    std::shared_ptr<IStoreProductsRequest> CreateProductsRequest() override;
    std::shared_ptr<IStorePurchaseRequest> CreatePurchaseRequest() override;

private:
    std::shared_ptr<IEngineIAPService> service_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<Logging::IIAPLogger> logger_;
    std::function<std::shared_ptr<ISessionHandler>()> sessionHandlers_;
};

// Offers an event for successes alone. Its success handler captures this, so the object must stay
// at one address and not be copied or moved.
class EngineIapStoreEventListener final : public IStoreEventListener {
public:
    EngineIapStoreEventListener(std::shared_ptr<IEngineIAPService> service,
                                std::shared_ptr<IActiveSessionId> activeSessionId);
    Engine::Signal<const Data::PurchaseEventData&>& PurchaseSucceededEvent() override {
        return purchaseSucceeded_;
    }

private:
    Engine::Signal<const Data::PurchaseEventData&> purchaseSucceeded_;
    std::shared_ptr<IEngineIAPService> service_;
    std::shared_ptr<IActiveSessionId> activeSessionId_;
    // Declared last and so destroyed first, before the signal that the success handler raises and
    // the session source it reads.
    Engine::Subscription succeeded_, failed_;
};

} // namespace KorvaneModules::InAppPurchase
