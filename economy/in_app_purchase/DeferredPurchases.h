#pragma once

#include "economy/in_app_purchase/DeviceRecord.h"
#include "economy/in_app_purchase/PersistedRecords.h"
#include "economy/in_app_purchase/PurchaseEventData.h"
#include "economy/in_app_purchase/Results.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::InAppPurchase {

class InAppProduct;
class IProducts;
class IProductUpdater;
class IPurchaser;
class IStoreEventListener;
namespace Analytics {
class IAnalyticsReporter;
}

// Product ids of store purchases started and not settled, written at every change.
class IActivePurchases {
public:
    virtual ~IActivePurchases() = default;
    virtual void Add(const std::string& identifier) = 0;
    virtual void Remove(const std::string& identifier) = 0;
    virtual bool HasActivePurchase(const std::string& identifier) const = 0;
};

class ActivePurchases final : public IActivePurchases {
public:
    // Loads the device record once.
    ActivePurchases();
    void Add(const std::string& identifier) override;
    void Remove(const std::string& identifier) override;
    bool HasActivePurchase(const std::string& identifier) const override;

private:
    Data::DeviceRecord<Data::CurrentActivePurchases> storage_;
    Data::CurrentActivePurchases record_;
};

// Succeeded store purchases waiting to be handed out, one per transaction id.
class IUnprocessedPurchases {
public:
    virtual ~IUnprocessedPurchases() = default;
    virtual void Add(const Data::PurchaseEventData& purchase) = 0;
    virtual void Remove(const Data::PurchaseEventData& purchase) = 0;
    virtual void Clear() = 0;
    virtual std::vector<Data::PurchaseEventData> GetAll() const = 0;
    virtual bool HasPurchase(const std::string& transactionId) const = 0;
};

class UnprocessedPurchases final : public IUnprocessedPurchases {
public:
    UnprocessedPurchases();
    void Add(const Data::PurchaseEventData& purchase) override;
    void Remove(const Data::PurchaseEventData& purchase) override;
    void Clear() override;
    std::vector<Data::PurchaseEventData> GetAll() const override;
    bool HasPurchase(const std::string& transactionId) const override;

private:
    Data::DeviceRecord<Data::CachedUnprocessedPurchases> storage_;
    Data::CachedUnprocessedPurchases record_;
};

class IActivePurchaseCompletedObserver {
public:
    virtual ~IActivePurchaseCompletedObserver() = default;
    virtual void OnActivePurchaseCompleted(const Data::PurchaseEventData& purchase) = 0;
};

// Told by the store session when a purchase that reached the purchaser has settled.
class IActivePurchaseCompletedNotifier {
public:
    virtual ~IActivePurchaseCompletedNotifier() = default;
    virtual int ObserverCount() const = 0;
    virtual void Register(std::shared_ptr<IActivePurchaseCompletedObserver> observer) = 0;
    virtual void NotifyAll(const InAppProduct& product, const Results::IPurchaseResult& result) = 0;
};

class ActivePurchaseCompletedNotifier final : public IActivePurchaseCompletedNotifier {
public:
    int ObserverCount() const override { return static_cast<int>(observers_.size()); }
    void Register(std::shared_ptr<IActivePurchaseCompletedObserver> observer) override;
    void NotifyAll(const InAppProduct& product, const Results::IPurchaseResult& result) override;

private:
    std::vector<std::shared_ptr<IActivePurchaseCompletedObserver>> observers_;
};

class IDeferredPurchaseScheduler {
public:
    virtual ~IDeferredPurchaseScheduler() = default;
    virtual Engine::Signal<const Data::PurchaseEventData&>& DeferredPurchaseReady() = 0;
    virtual void PurchaseSucceeded(const Data::PurchaseEventData& purchase) = 0;
};

// Keeps the purchases the store reports until the game has booted and the products are known,
// then makes them ready. Each is taken off the cache as it is made ready; the notifier puts back
// what it could not hand out.
class DeferredPurchaseScheduler final : public IDeferredPurchaseScheduler,
                                        public IActivePurchaseCompletedObserver {
public:
    DeferredPurchaseScheduler(std::shared_ptr<IPurchaser> purchaser,
                              std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
                              std::shared_ptr<IActivePurchases> activePurchases,
                              std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases);
    // Subscribes to the store listener, boot completion and product updates, and registers with
    // the settling notifier.
    static std::shared_ptr<DeferredPurchaseScheduler>
    Create(std::shared_ptr<IPurchaser> purchaser, IStoreEventListener& storeEventListener,
           std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
           KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents,
           std::shared_ptr<IActivePurchases> activePurchases,
           std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases, IProductUpdater& productUpdater,
           IActivePurchaseCompletedNotifier& activePurchaseCompletedNotifier);

    Engine::Signal<const Data::PurchaseEventData&>& DeferredPurchaseReady() override {
        return deferredPurchaseReady_;
    }
    void PurchaseSucceeded(const Data::PurchaseEventData& purchase) override;
    void OnActivePurchaseCompleted(const Data::PurchaseEventData& completed) override;

    void OnBootCompleted();
    void OnProductsUpdated();

private:
    void ProcessUnprocessedPurchases();
    void MakeReady(const Data::PurchaseEventData& purchase);

    std::shared_ptr<IPurchaser> purchaser_;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter_;
    std::shared_ptr<IActivePurchases> activePurchases_;
    std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases_;
    bool bootCompleted_ = false;
    bool productsUpdated_ = false;
    // Transactions settled by a session this run: a late report of one is not a second purchase.
    std::unordered_set<std::string> settledTransactions_;
    Engine::Signal<const Data::PurchaseEventData&> deferredPurchaseReady_;
    Engine::Subscription storeSubscription_;
    Engine::Subscription bootSubscription_;
    Engine::Subscription productsSubscription_;
};

// Grants what a deferred purchase bought.
class IDeferredPurchaseObserver {
public:
    virtual ~IDeferredPurchaseObserver() = default;
    virtual bool CanHandlePurchase(const Data::PurchaseEventData& purchase) = 0;
    virtual void GivePurchaseRewards(const Data::PurchaseEventData& purchase) = 0;
};

class IDeferredPurchaseNotifier {
public:
    virtual ~IDeferredPurchaseNotifier() = default;
    virtual void Register(std::shared_ptr<IDeferredPurchaseObserver> observer) = 0;
};

// Hands each ready purchase to the observers. A purchase of a product the catalogue does not
// hold, or one no observer can grant, goes back to the cache for the next hand-out: it was paid.
class DeferredPurchaseNotifier final : public IDeferredPurchaseNotifier {
public:
    static constexpr const char* NoObserverMessage =
        "No Deferred IAP Observer is registered, please add one or more through the "
        "IDeferredPurchaseNotifier.Regiser().";

    DeferredPurchaseNotifier(
        std::shared_ptr<IActivePurchases> activePurchases,
        std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
        std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases, std::shared_ptr<IProducts> products,
        IDeferredPurchaseScheduler& scheduler,
        KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents);

    void Register(std::shared_ptr<IDeferredPurchaseObserver> observer) override;
    int ObserverCount() const { return static_cast<int>(observers_.size()); }

    void OnDeferredPurchaseReady(const Data::PurchaseEventData& purchase);
    void OnBootCompleted();

private:
    std::shared_ptr<IActivePurchases> activePurchases_;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter_;
    std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases_;
    std::shared_ptr<IProducts> products_;
    std::vector<std::shared_ptr<IDeferredPurchaseObserver>> observers_;
    Engine::Subscription readySubscription_;
    Engine::Subscription bootSubscription_;
};

} // namespace KorvaneModules::InAppPurchase
