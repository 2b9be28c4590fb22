/*
 * Declares the entry point for buying, spending and giving game items, and the builder that
 * provides it as a system. A purchase is a routine: NewPurchase yields a PurchaseItems, whose
 * static Run hands its outcome back through a result object shared with the caller. Spend and Give
 * need no routine and return a TransactionResult directly. PurchasingSystemBuilder takes the
 * outside services, and PurchasingSystem exposes the shop together with the price formatter,
 * handler registry and analytics reporter. Collaborators are held by shared pointer throughout, so
 * several of these objects can use the same instance.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/purchasing/IShop.h"
#include "economy/purchasing/PurchaseHandlers.h"
#include "economy/purchasing/PurchasePriceFormatter.h"
#include "economy/shop/PaymentAndDelivery.h"
#include "economy/shop/PurchasingAnalytics.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/ShopViewFlow.h"
#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"

#include <memory>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::GameItems {
class IGameItemsDistributor;
}

namespace KorvaneModules::Purchasing {

// A forward declaration is enough, because this header only holds shared pointers to the type.
// Code that creates the scheduler or calls it needs the full definition.
class GameItemsBalanceEventScheduler;
class IPlayerPrefs;

// Delivery failed after the price was taken: the purchase is not completed, so a store order stays
// unconfirmed and is tried again at the next start.
class CannotDeliverProductsException : public ::System::Exception {
public:
    explicit CannotDeliverProductsException(const std::string& message) : ::System::Exception(message) {}
};

// One purchase: resolve the handler, let it take the price, deliver, report.
class PurchaseItems {
public:
    // The parameters are in the same order as the fields below. Keep both in step, since members
    // are initialised in the order of their declaration, whatever the initialiser list says.
    PurchaseItems(std::shared_ptr<IPurchaseHandlersRegistry> registry,
                  std::shared_ptr<IProductDeliveryService> delivery,
                  std::shared_ptr<IGameEconomyId> economyId,
                  std::shared_ptr<Analytics::IAnalyticsReporter> reporter,
                  std::shared_ptr<PurchaseHandlerResolver> resolver,
                  std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);
    // Static with an explicit self, so that a routine holding the pointer keeps the object alive
    // after the caller has dropped its own. The purchase is shared as const and the context is
    // passed by value for the same reason: a reference could dangle once the routine outlives the
    // calling scope. The outcome goes into result, because the return value is the routine itself.
    static Fibers::Routine Run(std::shared_ptr<PurchaseItems> self,
                               std::shared_ptr<const Purchasing::Purchase> purchase, Context context,
                               std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result);

private:
    // Has no return value to signal a failure with; CannotDeliverProductsException is the type
    // declared for that case.
    void Deliver(const std::string& id, const Purchasing::Purchase& purchase, const Context& context);

    std::shared_ptr<IPurchaseHandlersRegistry> registry_;
    std::shared_ptr<IProductDeliveryService> delivery_;
    std::shared_ptr<IGameEconomyId> economyId_;
    std::shared_ptr<Analytics::IAnalyticsReporter> reporter_;
    std::shared_ptr<PurchaseHandlerResolver> resolver_;
    // Do not assume this is set: the constructor of Shop lets its analytics argument be left out.
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// Takes a price outside a purchase: it has a payment service but neither a handler registry nor a
// resolver, so no purchase handler is involved. One call covers one item with its amount.
class SpendItem {
public:
    SpendItem(std::shared_ptr<IPaymentService> payment, std::shared_ptr<IGameEconomyId> economyId,
              std::shared_ptr<Analytics::IAnalyticsReporter> reporter)
        : payment_(std::move(payment)), economyId_(std::move(economyId)), reporter_(std::move(reporter)) {}
    TransactionResult Spend(const GameItems::GameItemAmount& item, const Context& context);

private:
    std::shared_ptr<IPaymentService> payment_;
    std::shared_ptr<IGameEconomyId> economyId_;
    std::shared_ptr<Analytics::IAnalyticsReporter> reporter_;
};

// The counterpart of SpendItem, built on the delivery service instead of the payment service. It
// takes a whole list, and the single TransactionResult answers for the list as a unit, not for
// each item.
class GiveItems {
public:
    GiveItems(std::shared_ptr<IProductDeliveryService> delivery, std::shared_ptr<IGameEconomyId> economyId,
              std::shared_ptr<Analytics::IAnalyticsReporter> reporter)
        : delivery_(std::move(delivery)), economyId_(std::move(economyId)), reporter_(std::move(reporter)) {}
    TransactionResult Give(const std::vector<GameItems::GameItemAmount>& items, const Context& context);

private:
    std::shared_ptr<IProductDeliveryService> delivery_;
    std::shared_ptr<IGameEconomyId> economyId_;
    std::shared_ptr<Analytics::IAnalyticsReporter> reporter_;
};

// Inside this class the name Purchase means the method, which hides the type of the same name.
// That is why the signatures spell the type as Purchasing::Purchase. The using declarations are
// needed as well: without them the overrides here would hide the other Give and Purchase overloads
// of IShop from callers that hold a Shop.
class Shop final : public IShop {
public:
    // Analytics is the one argument with a default, so the constructor has to cope with null
    // there.
    Shop(std::shared_ptr<IPurchaseHandlersRegistry> registry,
         std::shared_ptr<Analytics::IAnalyticsReporter> reporter,
         std::shared_ptr<IProductDeliveryService> delivery, std::shared_ptr<IPaymentService> payment,
         std::shared_ptr<IStorePurchaseResolver> storeResolver,
         std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics = nullptr);

    using IShop::Give;
    using IShop::Purchase;
    // The returned routine has to be run before result means anything; calling the method only
    // hands the routine over.
    Fibers::Routine
    Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, Context context,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) override;
    TransactionResult Spend(const GameItems::GameItemAmount& itemAmount, const Context& context) override;
    TransactionResult Give(const std::vector<GameItems::GameItemAmount>& items,
                           const Context& context) override;
    TransactionResult Give(const GameItems::GameItemsDistributionPackage& package, const Context& context);
    // Reads the balance from the payment service, the same object type that SpendItem pays with,
    // so payment_ must be set before this is called.
    std::int32_t GetAmount(const GameItems::GameItemId& id) override { return payment_->GetAmount(id); }

protected:
    // Takes an optional analytics tag where the public Purchase takes a Context. It is protected,
    // so outside callers cannot reach it through Shop.
    Fibers::Routine
    LegacyPurchase(std::shared_ptr<const Purchasing::Purchase> purchase,
                   std::optional<std::string> analyticsTag,
                   std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) override;

private:
    // The reporter is a parameter, so one purchase can report through another object than
    // reporter_ without changing the shop. The result is a shared pointer because
    // PurchaseItems::Run needs one as self.
    std::shared_ptr<PurchaseItems> NewPurchase(std::shared_ptr<Analytics::IAnalyticsReporter> reporter) const;

    std::shared_ptr<IPurchaseHandlersRegistry> registry_;
    std::shared_ptr<Analytics::IAnalyticsReporter> reporter_;
    std::shared_ptr<IProductDeliveryService> delivery_;
    std::shared_ptr<IPaymentService> payment_;
    std::shared_ptr<IStorePurchaseResolver> storeResolver_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

class PurchasingSystem final : public Foundation::ISystem {
public:
    // Parameters and members share their names. In each initialiser the name outside the brackets
    // is the member and the one inside is the parameter, so every argument is moved into its own
    // field.
    PurchasingSystem(std::shared_ptr<IShop> shop,
                     std::shared_ptr<IPurchasePriceFormatter> purchasePriceFormatter,
                     std::shared_ptr<IPurchaseHandlersRegistry> purchaseHandlersRegistry,
                     std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter)
        : shop(std::move(shop)), purchasePriceFormatter(std::move(purchasePriceFormatter)),
          purchaseHandlersRegistry(std::move(purchaseHandlersRegistry)),
          analyticsReporter(std::move(analyticsReporter)) {}

    // The const fixes which object the system points to, not the state of that object: callers can
    // still use the shop's non-const methods. These four are set once in the constructor, while
    // balanceEventScheduler is not const and can be assigned afterwards.
    const std::shared_ptr<IShop> shop;
    const std::shared_ptr<IPurchasePriceFormatter> purchasePriceFormatter;
    const std::shared_ptr<IPurchaseHandlersRegistry> purchaseHandlersRegistry;
    const std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter;
    // Not a product: it lives through its subscriptions for the whole run.
    std::shared_ptr<GameItemsBalanceEventScheduler> balanceEventScheduler;
};

class PurchasingSystemBuilder final : public Foundation::ISystemBuilder {
public:
    static constexpr const char* DocumentationLink =
        "https://docs.brisevale.dev/purchasing/game-item-event-properties";

    // Clock and playerPrefs may be left out and then arrive as null; the other arguments have to
    // be given. The clock is a pointer to const, so it can be read here but not changed.
    PurchasingSystemBuilder(
        std::shared_ptr<GameItems::IGameItemsDistributor> gameItemsDistributor,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Products::IGameItemEventProperties> gameItemEventProperties,
        std::shared_ptr<IStorePurchaseResolver> storePurchaseResolver,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<const ::System::IClock> clock = nullptr,
        std::shared_ptr<IPlayerPrefs> playerPrefs = nullptr);
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Uses typeid on the class name, which needs no instance, so the type can be asked for before
    // Build has run.
    std::type_index GetSystemType() override { return typeid(PurchasingSystem); }

private:
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<Products::IGameItemEventProperties> eventProperties_;
    std::shared_ptr<IStorePurchaseResolver> storeResolver_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle_;
    std::shared_ptr<const ::System::IClock> clock_;
    std::shared_ptr<IPlayerPrefs> playerPrefs_;
};

void RegisterShopTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Purchasing
