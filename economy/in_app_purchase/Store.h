/*
 * Declares the in-app store and the interface its callers see. A Store combines collaborators
 * handed in as shared pointers and adds the rule that one session runs at a time, with
 * currentSession_ as both the lock and the answer to IsSessionActive(). Purchases and product
 * updates run as routines that answer through result boxes, while PurchaseSucceededEvent tells
 * other listeners about a success. The id of the running session is mirrored in IActiveSessionId
 * for the store listener.
 */
#pragma once

#include "economy/in_app_purchase/StoreBackEnd.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::InAppPurchase {

class IActivePurchaseCompletedNotifier;
class IActivePurchases;
class IProductUpdater;
class IPurchaser;
class IUser;
namespace Analytics {
class IAnalyticsReporter;
}

// The in-app store: one store purchase at a time, from initialisation to settling.
class IStore {
public:
    virtual ~IStore() = default;
    // Raised for purchases run through this store; the event of the same name on
    // IStoreEventListener also covers purchases outside a session.
    virtual Engine::Signal<const Results::SucceededPurchase&>& PurchaseSucceededEvent() = 0;
    virtual bool IsSessionActive() const = 0;
    virtual std::shared_ptr<IUser> User() = 0;
    // `economyChangeId` goes with a succeeded purchase to its record.
    virtual ::Fibers::Routine Purchase(std::shared_ptr<InAppProduct> product,
                                       ResultBox<Results::IPurchaseResult> result,
                                       std::string economyChangeId) = 0;
    virtual ::Fibers::Routine UpdateStoreProducts(ResultBox<Results::IResult> result) = 0;
};

// Must be owned by a shared_ptr before use: Purchase and UpdateStoreProducts call
// shared_from_this(), which throws otherwise.
class Store final : public IStore, public std::enable_shared_from_this<Store> {
public:
    // In seconds, applied to each wait separately and not to the purchase request itself, which
    // runs until the back end answers.
    static constexpr float MAX_WAIT_TIME = 15;
    static constexpr const char* AnotherPurchaseError = "In App Purchase already in progress.";

    Store(std::shared_ptr<IStoreInitializer> storeInitializer, std::shared_ptr<IPurchaser> purchaser,
          std::shared_ptr<IProductUpdater> productUpdater, std::shared_ptr<IUser> user,
          std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
          std::shared_ptr<IActivePurchases> activePurchases,
          std::shared_ptr<IActivePurchaseCompletedNotifier> activePurchaseCompletedNotifier,
          std::shared_ptr<IActiveSessionId> activeSessionId);

    Engine::Signal<const Results::SucceededPurchase&>& PurchaseSucceededEvent() override {
        return purchaseSucceededEvent_;
    }
    // True from session creation until the routine's exit action, and thus still true while the
    // completion notifier runs.
    bool IsSessionActive() const override { return currentSession_ != nullptr; }
    std::shared_ptr<IUser> User() override { return user_; }
    ::Fibers::Routine Purchase(std::shared_ptr<InAppProduct> product,
                               ResultBox<Results::IPurchaseResult> result,
                               std::string economyChangeId) override;
    ::Fibers::Routine UpdateStoreProducts(ResultBox<Results::IResult> result) override;

    // What the flow and the store answer to a second purchase.
    static std::shared_ptr<const Results::IPurchaseResult> AnotherPurchaseInProgress();

private:
    // `self` keeps the store for the routine; the exit action needs it too.
    ::Fibers::Routine RunPurchase(std::shared_ptr<Store> self, std::shared_ptr<InAppProduct> product,
                                  ResultBox<Results::IPurchaseResult> result, std::string economyChangeId);
    ::Fibers::Routine RunUpdateStoreProducts(std::shared_ptr<Store> self, ResultBox<Results::IResult> result);
    // For failures before the purchaser is called; a failure the back end returns is logged by
    // Purchaser::Report, and calling this as well would log it twice.
    void FailFromStore(const Data::IPurchaseSession& session, const std::string& error,
                       ResultBox<Results::IPurchaseResult> result);

    std::shared_ptr<IStoreInitializer> storeInitializer_;
    std::shared_ptr<IPurchaser> purchaser_;
    std::shared_ptr<IProductUpdater> productUpdater_;
    std::shared_ptr<IUser> user_;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter_;
    std::shared_ptr<IActivePurchases> activePurchases_;
    std::shared_ptr<IActivePurchaseCompletedNotifier> activePurchaseCompletedNotifier_;
    std::shared_ptr<IActiveSessionId> activeSessionId_;
    // Set and cleared together with the id in activeSessionId_; null means no purchase is running.
    std::shared_ptr<Data::IPurchaseSession> currentSession_;
    Engine::Signal<const Results::SucceededPurchase&> purchaseSucceededEvent_;
};

} // namespace KorvaneModules::InAppPurchase
