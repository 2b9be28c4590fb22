/*
 * Declares the layer that runs a store purchase behind a progress view. PurchaseFlowFactory holds
 * the shared store and view factory and builds a new PurchaseFlow around them on each call, with a
 * FiberAwaitable for its waits. The outcome travels through the ResultBox parameter, because the
 * return value of DoPurchase is the routine itself. The progress view is a member of the flow, so
 * two flows do not overwrite each other's view.
 */
#pragma once

#include "economy/in_app_purchase/StoreBackEnd.h"

#include <memory>
#include <string>

namespace KorvaneModules::InAppPurchase {

class IStore;

// A flow gets its clock through this interface, so a constructor argument can replace game time
// without touching the flow.
class IAwaitable {
public:
    virtual ~IAwaitable() = default;
    virtual ::Fibers::Routine Wait(float seconds) = 0;
};

// Game time, as the fiber waits count it.
class FiberAwaitable final : public IAwaitable {
public:
    ::Fibers::Routine Wait(float seconds) override;
};

// The game's "Please wait" view over a store purchase.
class IProgressViewController {
public:
    virtual ~IProgressViewController() = default;
    virtual ::Fibers::Routine ShowView() = 0;
    virtual ::Fibers::Routine CloseView() = 0;
};

class IProgressViewControllerFactory {
public:
    virtual ~IProgressViewControllerFactory() = default;
    virtual std::shared_ptr<IProgressViewController> CreateProgressViewController() = 0;
};

class IPurchaseFlow {
public:
    virtual ~IPurchaseFlow() = default;
    // The arguments are taken by value because the routine outlives the call: a coroutine frame
    // owns its value parameters, while a reference could outlive what it refers to.
    virtual ::Fibers::Routine DoPurchase(std::shared_ptr<InAppProduct> product,
                                         ResultBox<Results::IPurchaseResult> result,
                                         std::string economyChangeId) = 0;
};

// A store purchase inside the progress view, shown for half a second at least.
class PurchaseFlow final : public IPurchaseFlow, public std::enable_shared_from_this<PurchaseFlow> {
public:
    static constexpr float MIN_AMOUNT_OF_PROGRESS_VIEW_TIME = 0.5f;

    // Run needs an owning pointer to the flow, so build instances with make_shared, as the factory
    // does; shared_from_this throws on an object that no shared_ptr owns.
    PurchaseFlow(std::shared_ptr<IStore> store, std::shared_ptr<IProgressViewControllerFactory> progressViews,
                 std::shared_ptr<IAwaitable> awaitable)
        : store_(std::move(store)), progressViews_(std::move(progressViews)),
          awaitable_(std::move(awaitable)) {}

    ::Fibers::Routine DoPurchase(std::shared_ptr<InAppProduct> product,
                                 ResultBox<Results::IPurchaseResult> result,
                                 std::string economyChangeId) override;

private:
    // `self` keeps the flow for its routine: callers make a flow per purchase and drop it.
    ::Fibers::Routine Run(std::shared_ptr<PurchaseFlow> self, std::shared_ptr<InAppProduct> product,
                          ResultBox<Results::IPurchaseResult> result, std::string economyChangeId);

    std::shared_ptr<IStore> store_;
    std::shared_ptr<IProgressViewControllerFactory> progressViews_;
    std::shared_ptr<IAwaitable> awaitable_;
    std::shared_ptr<IProgressViewController> progressView_;
};

class IPurchaseFlowFactory {
public:
    virtual ~IPurchaseFlowFactory() = default;
    virtual std::shared_ptr<IPurchaseFlow> CreatePurchaseFlow() = 0;
};

class PurchaseFlowFactory final : public IPurchaseFlowFactory {
public:
    PurchaseFlowFactory(std::shared_ptr<IStore> store,
                        std::shared_ptr<IProgressViewControllerFactory> progressViews)
        : store_(std::move(store)), progressViews_(std::move(progressViews)) {}
    std::shared_ptr<IPurchaseFlow> CreatePurchaseFlow() override {
        // The store and the view factory are shared with earlier flows, while the awaitable and
        // progressView_ belong to this flow alone.
        return std::make_shared<PurchaseFlow>(store_, progressViews_, std::make_shared<FiberAwaitable>());
    }

private:
    std::shared_ptr<IStore> store_;
    std::shared_ptr<IProgressViewControllerFactory> progressViews_;
};

} // namespace KorvaneModules::InAppPurchase
