#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/in_app_purchase/DeferredPurchases.h"
#include "economy/purchasing/PurchaseHandlers.h"
#include "economy/purchasing/PurchasePriceFormatter.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase {
class IProducts;
class IPurchaseFlowFactory;
} // namespace KorvaneModules::InAppPurchase
namespace KorvaneModules::GameItems {
class IGameItemsDistributor;
}
namespace KorvaneModules::Purchasing::Analytics {
class IAnalyticsReporter;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::IAPPurchasing {

inline constexpr const char* IDENTIFIER_PREFIX = "iap_";

// One in-app purchase written down before the store is asked, or completed outside its session.
// `Paid` once the store has taken the payment: the store forgets an order it has confirmed, so the
// record stays until the items it gave are saved.
struct SerializablePurchase {
    std::optional<std::string> AnalyticsTag;
    std::optional<std::string> IapIdentifier;
    std::shared_ptr<GameItems::GameItemsPackage> GameItems;
    std::optional<bool> Paid;
    std::optional<std::string> SessionId;
    std::optional<std::string> TransactionId;
    bool IsPaid() const { return Paid.value_or(false); }
};
struct SerializablePurchases {
    std::vector<SerializablePurchase> IapPurchases;
};
void DescribeJson(JSON::RecordBuilder<SerializablePurchase>& r);
void DescribeJson(JSON::RecordBuilder<SerializablePurchases>& r);

// A signed prefs list, loaded once and written whole at every change.
class PersistedPurchaseList {
public:
    PersistedPurchaseList(const std::string& domain, const std::string& key);
    void Add(std::shared_ptr<SerializablePurchase> record);
    bool Remove(const std::shared_ptr<SerializablePurchase>& record);
    void RemoveAll();
    // Writes the list again, after a record of it was changed in place.
    void Save();
    const std::vector<std::shared_ptr<SerializablePurchase>>& Records() const { return records_; }

private:
    std::string domain_, key_;
    // Shared, so that a record is removed as the very object it was handed out as.
    std::vector<std::shared_ptr<SerializablePurchase>> records_;
};

class IPersistedPendingIapPurchases {
public:
    virtual ~IPersistedPendingIapPurchases() = default;
    virtual void Add(std::shared_ptr<SerializablePurchase> record) = 0;
    virtual void Remove(const std::shared_ptr<SerializablePurchase>& record) = 0;
    // The newest record of exactly this store id that the store has not been paid for yet.
    virtual std::shared_ptr<SerializablePurchase> Get(const std::string& iapIdentifier) = 0;
    // Marks the record paid (with the store's ids) and writes the list at once.
    virtual void MarkPaid(const std::shared_ptr<SerializablePurchase>& record, const std::string& sessionId,
                          const std::string& transactionId) = 0;
    // The records marked paid, oldest first.
    virtual std::vector<std::shared_ptr<SerializablePurchase>> GetPaid() = 0;
};

class ICompletedDeferredPurchases {
public:
    virtual ~ICompletedDeferredPurchases() = default;
    virtual void Add(std::shared_ptr<SerializablePurchase> record) = 0;
    virtual std::vector<std::shared_ptr<SerializablePurchase>> GetCompletedDeferredIapPurchases() = 0;
    virtual void Remove(const std::shared_ptr<SerializablePurchase>& record) = 0;
    virtual void RemoveAll() = 0;
};

inline constexpr const char* PurchasingDomain = "KorvaneModules.Purchasing";

class PersistedPendingDeferredIapPurchases final : public IPersistedPendingIapPurchases {
public:
    PersistedPendingDeferredIapPurchases() : list_(PurchasingDomain, "PendingIAPPurchasesV2") {}
    void Add(std::shared_ptr<SerializablePurchase> record) override { list_.Add(std::move(record)); }
    void Remove(const std::shared_ptr<SerializablePurchase>& record) override { list_.Remove(record); }
    std::shared_ptr<SerializablePurchase> Get(const std::string& iapIdentifier) override;
    void MarkPaid(const std::shared_ptr<SerializablePurchase>& record, const std::string& sessionId,
                  const std::string& transactionId) override;
    std::vector<std::shared_ptr<SerializablePurchase>> GetPaid() override;
    std::size_t Count() const { return list_.Records().size(); }

private:
    PersistedPurchaseList list_;
};

class PersistedCompletedDeferredPurchases final : public ICompletedDeferredPurchases {
public:
    PersistedCompletedDeferredPurchases() : list_(PurchasingDomain, "CompletedIAPPurchasesV2") {}
    void Add(std::shared_ptr<SerializablePurchase> record) override { list_.Add(std::move(record)); }
    std::vector<std::shared_ptr<SerializablePurchase>> GetCompletedDeferredIapPurchases() override {
        return list_.Records();
    }
    void Remove(const std::shared_ptr<SerializablePurchase>& record) override { list_.Remove(record); }
    void RemoveAll() override { list_.RemoveAll(); }

private:
    PersistedPurchaseList list_;
};

// Paid store purchases whose items were given but may not be saved yet. A record leaves the
// pending list only with the first save of the player's settings after its items were given; one
// still marked paid at a start was never saved as given (a kill, a crash in that frame), and its
// items are given then, as a purchase completed outside its session. Without settings to watch, a
// record goes as soon as its items are given.
class PaidIapPurchases {
public:
    PaidIapPurchases(std::shared_ptr<IPersistedPendingIapPurchases> pending,
                     std::shared_ptr<ICompletedDeferredPurchases> completed,
                     std::shared_ptr<GameItems::IGameItemsDistributor> distributor,
                     std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter> analytics,
                     std::shared_ptr<Korvane::IUserSettings> userSettings = nullptr,
                     ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle = nullptr);
    // The items of the paid `record` were given.
    void Given(std::shared_ptr<SerializablePurchase> record);
    // Gives what every paid record left by an earlier run holds (done at boot completion).
    void GiveLeftOver();
    // Gives a paid record's items outside its session and lists it for the deferred-purchases
    // screen.
    void Give(const std::shared_ptr<SerializablePurchase>& record, const std::string& sessionId,
              const std::string& transactionId);

private:
    void OnSaved();

    std::shared_ptr<IPersistedPendingIapPurchases> pending_;
    std::shared_ptr<ICompletedDeferredPurchases> completed_;
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
    std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter> analytics_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::vector<std::shared_ptr<SerializablePurchase>> awaitingSave_;
    Engine::Subscription saved_, booted_;
};

// The shop's payment handler for store purchases.
class IAPPurchaseHandler final : public Purchasing::IPurchaseHandler,
                                 public Purchasing::ISupportingStore,
                                 public std::enable_shared_from_this<IAPPurchaseHandler> {
public:
    IAPPurchaseHandler(std::shared_ptr<InAppPurchase::IProducts> products,
                       std::shared_ptr<InAppPurchase::IPurchaseFlowFactory> purchaseFlowFactory,
                       std::shared_ptr<IPersistedPendingIapPurchases> pending,
                       std::shared_ptr<PaidIapPurchases> paid = nullptr)
        : products_(std::move(products)), purchaseFlowFactory_(std::move(purchaseFlowFactory)),
          pending_(std::move(pending)), paid_(std::move(paid)) {}

    std::type_index PurchaseType() const override;
    std::string StoreId() const override { return IDENTIFIER_PREFIX; }
    bool SupportsPurchase(const Purchasing::Purchase& purchase) override;
    ::Fibers::Routine Purchase(
        std::string economyChangeId, std::shared_ptr<const Purchasing::Purchase> purchase,
        std::optional<std::string> analyticsTag,
        std::shared_ptr<::Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>> result) override;
    void Delivered(const Purchasing::CompletedPurchaseResult& result) override;

private:
    ::Fibers::Routine
    Run(std::shared_ptr<IAPPurchaseHandler> self, std::string economyChangeId,
        std::shared_ptr<const Purchasing::Purchase> purchase, std::optional<std::string> analyticsTag,
        std::shared_ptr<::Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>> result);
    std::shared_ptr<InAppPurchase::IProducts> products_;
    std::shared_ptr<InAppPurchase::IPurchaseFlowFactory> purchaseFlowFactory_;
    std::shared_ptr<IPersistedPendingIapPurchases> pending_;
    std::shared_ptr<PaidIapPurchases> paid_;
    // The paid record whose items the shop gives next.
    std::shared_ptr<SerializablePurchase> awaitingDelivery_;
};

// Gives the items of a store purchase that arrived outside its session.
class DeferredIapPurchases final : public InAppPurchase::IDeferredPurchaseObserver {
public:
    DeferredIapPurchases(std::shared_ptr<IPersistedPendingIapPurchases> pending,
                         std::shared_ptr<ICompletedDeferredPurchases> completed,
                         std::shared_ptr<GameItems::IGameItemsDistributor> distributor,
                         std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter> analytics,
                         std::shared_ptr<PaidIapPurchases> paid = nullptr)
        : pending_(std::move(pending)), completed_(std::move(completed)),
          distributor_(std::move(distributor)), analytics_(std::move(analytics)), paid_(std::move(paid)) {}
    bool CanHandlePurchase(const InAppPurchase::Data::PurchaseEventData& purchase) override;
    void GivePurchaseRewards(const InAppPurchase::Data::PurchaseEventData& purchase) override;

private:
    std::shared_ptr<IPersistedPendingIapPurchases> pending_;
    std::shared_ptr<ICompletedDeferredPurchases> completed_;
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
    std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter> analytics_;
    std::shared_ptr<PaidIapPurchases> paid_;
};

class IAPPurchasePriceFormatterSource final : public Purchasing::IPurchasePriceFormatterSource {
public:
    explicit IAPPurchasePriceFormatterSource(std::shared_ptr<InAppPurchase::IProducts> products)
        : products_(std::move(products)) {}
    std::type_index PurchaseType() const override;
    std::string GetFormattedPrice(const Purchasing::Purchase& purchase) override;
    // 0 for a product the store list does not hold.
    float GetPrice(const Purchasing::Purchase& purchase) override;
    float GetPricePerItem(const Purchasing::Purchase& purchase) override;

private:
    std::shared_ptr<InAppPurchase::InAppProduct> Find(const Purchasing::Purchase& purchase) const;
    std::shared_ptr<InAppPurchase::IProducts> products_;
};

class IAPPurchasingSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<ICompletedDeferredPurchases> completedDeferredPurchases;
    // Not offered to the container: kept for its watch over the saves and the boot.
    std::shared_ptr<PaidIapPurchases> paidPurchases;
};

class IAPPurchasingSystemBuilder final : public Foundation::ISystemBuilder {
public:
    IAPPurchasingSystemBuilder(
        std::shared_ptr<Purchasing::IPurchaseHandlersRegistry> handlers,
        std::shared_ptr<Purchasing::IPurchasePriceFormatter> priceFormatter,
        std::shared_ptr<InAppPurchase::IProducts> products,
        std::shared_ptr<InAppPurchase::IPurchaseFlowFactory> purchaseFlowFactory,
        std::shared_ptr<InAppPurchase::IDeferredPurchaseNotifier> deferredPurchaseNotifier,
        std::shared_ptr<GameItems::IGameItemsDistributor> distributor,
        std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter> analytics,
        std::shared_ptr<Korvane::IUserSettings> userSettings = nullptr,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents = nullptr)
        : handlers_(std::move(handlers)), priceFormatter_(std::move(priceFormatter)),
          products_(std::move(products)), purchaseFlowFactory_(std::move(purchaseFlowFactory)),
          deferredPurchaseNotifier_(std::move(deferredPurchaseNotifier)),
          distributor_(std::move(distributor)), analytics_(std::move(analytics)),
          userSettings_(std::move(userSettings)), lifeCycleEvents_(std::move(lifeCycleEvents)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(IAPPurchasingSystem); }

private:
    std::shared_ptr<Purchasing::IPurchaseHandlersRegistry> handlers_;
    std::shared_ptr<Purchasing::IPurchasePriceFormatter> priceFormatter_;
    std::shared_ptr<InAppPurchase::IProducts> products_;
    std::shared_ptr<InAppPurchase::IPurchaseFlowFactory> purchaseFlowFactory_;
    std::shared_ptr<InAppPurchase::IDeferredPurchaseNotifier> deferredPurchaseNotifier_;
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
    std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter> analytics_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
};

void RegisterIAPPurchasingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::IAPPurchasing
