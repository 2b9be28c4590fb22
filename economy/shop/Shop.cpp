/*
 * Runs purchases, spends and gifts of game items, and wires up the purchasing system. A purchase
 * is a fiber that finds handlers for the purchase's type, lets the resolver pick one, has it take
 * the price, grants the items and then logs the change; spending and giving do one half of that
 * directly. The economy and item events of one change share a freshly made id. Granting comes
 * after payment, and the item events after both, since they read the new totals. The builder gives
 * payment, delivery and the balance provider the same distributor, so they work on the same items.
 */
#include "economy/shop/Shop.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/StackTrace.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/shop/GameItemsBalance.h"
#include "economy/shop/LogCategory.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"

#include <exception>

namespace KorvaneModules::Purchasing {

namespace {
// The shop's own purchase record, which the purchases below it cannot name.
const std::vector<PurchaseRecordName>& ShopRecordNames() {
    // Built once, on first use; the registry and the failure messages below use the same list.
    static const std::vector<PurchaseRecordName> names{
        {typeid(::Client::ShopClient::CoinPurchase), "CoinPurchase"}};
    return names;
}
} // namespace

PurchaseItems::PurchaseItems(std::shared_ptr<IPurchaseHandlersRegistry> registry,
                             std::shared_ptr<IProductDeliveryService> delivery,
                             std::shared_ptr<IGameEconomyId> economyId,
                             std::shared_ptr<Analytics::IAnalyticsReporter> reporter,
                             std::shared_ptr<PurchaseHandlerResolver> resolver,
                             std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
    : registry_(std::move(registry)), delivery_(std::move(delivery)), economyId_(std::move(economyId)),
      reporter_(std::move(reporter)), resolver_(std::move(resolver)), analytics_(std::move(analytics)) {}

// Turns both kinds of delivery failure, a standard exception or a failed result, into
// CannotDeliverProductsException. Run is then left before the handler is told of the delivery and
// before the item events.
void PurchaseItems::Deliver(const std::string& id, const Purchasing::Purchase& purchase,
                            const Context& context) {
    DeliveryResult delivered;
    try {
        delivered = delivery_->Deliver(id, purchase.Items(), context);
    } catch (const std::exception& error) {
        // The price is taken and nothing was granted: report it, and end the purchase unconfirmed.
        const std::string message = error.what();
        // Captures copies, so the log text does not depend on the exception object or the caller's
        // id still being there.
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [message, id] {
            return "Delivery raised after payment - EconomyChangedId: " + id + ", Error: " + message;
        });
        if (analytics_)
            analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
                "PurchaseDeliveryFailed",
                Fibers::StackTrace::Capture(std::source_location::current()).ToString(), &error, message, id,
                context.AnalyticsTag));
        // Only the message is carried over into the new exception type, so a caller has a single
        // type to catch for a delivery that went wrong.
        throw CannotDeliverProductsException(message);
    }
    if (!delivered.Succeeded())
        throw CannotDeliverProductsException(delivered.ErrorMessage.value_or(std::string()));
}

// Static coroutine that takes its arguments by value: they live in the coroutine frame, so self,
// purchase and context stay valid across each co_yield even if the caller lets go of them.
// Refusals are written into result, to be read once the fiber has ended; a delivery failure leaves
// as an exception instead.
Fibers::Routine
PurchaseItems::Run(std::shared_ptr<PurchaseItems> self, std::shared_ptr<const Purchasing::Purchase> purchase,
                   Context context,
                   std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
    // Must stand before the dereference below; the caller gets a failed result instead of a crash.
    if (!purchase) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [] { return std::string("No purchase given"); });
        result->value = CompletedPurchaseResult::FailedPurchaseResult();
        co_return;
    }
    const Purchasing::Purchase& asking = *purchase;
    // On a reference to a polymorphic object typeid gives the concrete type at run time, so the
    // registry is asked for the actual kind of purchase and not for the base class.
    const std::type_index asked = typeid(asking);
    std::vector<std::shared_ptr<IPurchaseHandler>> handlers;
    // Only ArgumentException is caught here; it leaves the handler list empty and so ends in the
    // branch below. Other exceptions pass on out of the routine.
    try {
        handlers = self->registry_->GetPurchaseHandlers(asked);
    } catch (const ::System::ArgumentException& error) {
        // A kind the game does not sell yet (a store purchase before the store is composed) fails
        // the one purchase instead of the fiber that asked for it.
        const std::string message = error.what();
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [message] { return message; });
    }
    // Covers both a registry that raised and one that returned no handlers.
    if (handlers.empty()) {
        result->value = CompletedPurchaseResult::FailedPurchaseResult();
        result->value.ErrorMessage =
            "No handler found for purchase type: " + PurchaseClassName(asked, ShopRecordNames());
        co_return;
    }
    // Shared slot that the resolver fills while this routine waits. It is a shared pointer so that
    // both routines can hold it.
    auto resolution = std::make_shared<Fibers::EnumeratorResult<std::optional<StoreResolverResult>>>();
    // The handler list is moved away here and must not be used afterwards.
    co_yield self->resolver_->Resolve(purchase, std::move(handlers), resolution);
    // An empty optional means no choice was made. It is tested before the handler below, because
    // reading through it would not be valid.
    if (!resolution->value) {
        result->value = CompletedPurchaseResult::FailedPurchaseResult();
        result->value.ErrorMessage = "Purchase was not resolved, probably cancelled by user.";
        co_return;
    }
    // A resolver may also answer without a handler; the message tells this apart from a cancelled
    // choice.
    if (!resolution->value->PurchaseHandler) {
        result->value = CompletedPurchaseResult::FailedPurchaseResult();
        result->value.ErrorMessage =
            "No handler found for purchase type: " + PurchaseClassName(asked, ShopRecordNames());
        co_return;
    }
    // Made only once a handler is known, so a purchase that stops earlier uses no id and logs no
    // started event.
    const std::string id = self->economyId_->Create();
    // The resolver may swap in another purchase. From here on use bought for payment, delivery and
    // events alike, so that what is logged matches what was paid; purchase is only what was asked
    // for.
    const std::shared_ptr<const Purchasing::Purchase> bought =
        resolution->value->Purchase ? resolution->value->Purchase : purchase;
    self->reporter_->LogPurchaseStarted(*bought, context.AnalyticsTag);
    // The handler writes into the caller's own result, which is read again as soon as its routine
    // has finished.
    co_yield resolution->value->PurchaseHandler->Purchase(id, bought, context.AnalyticsTag, result);
    // A failed payment keeps the handler's result as it stands; only the started event has gone
    // out.
    if (!result->value.Success) co_return;
    // Grants before confirming: if this throws, Delivered is not called and neither the economy
    // change nor the completed event is logged.
    self->Deliver(id, *bought, context);
    resolution->value->PurchaseHandler->Delivered(result->value);
    // For a purchase that costs 100 of one item and gives two others, this and the next calls log
    // one exchange, two received events and one used event, all under the same id.
    self->reporter_->LogEconomyChanged(id, bought->PurchaseTypeName(), "Exchange", &context);
    self->reporter_->LogItemsDelivered(id, bought->Items(), &context);
    // One event per cost entry; a purchase without item costs logs none.
    for (const auto& cost : bought->GetCost().GameItemCosts)
        self->reporter_->LogItemsUsed(id, cost, &context);
    GameItems::PurchaseInfoDto info;
    info.AnalyticsTag = context.AnalyticsTag;
    info.SessionId = result->value.SessionId;
    info.TransactionDataId = result->value.TransactionDataId;
    // Closes the sequence. It is marked as not deferred, because payment and delivery both took
    // place in this run.
    self->reporter_->LogPurchaseCompleted(*bought, info, false);
}

// Withdraws first and logs after, so that the used event shows the lowered total. A refusal
// returns the payment's code, without its message, and logs nothing.
TransactionResult SpendItem::Spend(const GameItems::GameItemAmount& item, const Context& context) {
    const std::string id = economyId_->Create();
    const PaymentResult paid = payment_->Process(id, item, context);
    if (paid.result != TransactionCode::Success) return TransactionResult::Failed(paid.result);
    reporter_->LogEconomyChanged(id, "Withdrawal", &context);
    reporter_->LogItemsUsed(id, item, &context);
    // The same id as in the events, so the caller can link its own records to them.
    return TransactionResult::Success(id);
}

// Grants items without a price. An exception from the delivery service passes through unchanged,
// while a failed result becomes CannotDeliverProductsException; either way no deposit is logged.
TransactionResult GiveItems::Give(const std::vector<GameItems::GameItemAmount>& items,
                                  const Context& context) {
    const std::string id = economyId_->Create();
    const DeliveryResult delivered = delivery_->Deliver(id, items, context);
    if (!delivered.Succeeded())
        throw CannotDeliverProductsException(delivered.ErrorMessage.value_or(std::string()));
    reporter_->LogEconomyChanged(id, "Deposit", &context);
    reporter_->LogItemsDelivered(id, items, &context);
    return TransactionResult::Success(id);
}

Shop::Shop(std::shared_ptr<IPurchaseHandlersRegistry> registry,
           std::shared_ptr<Analytics::IAnalyticsReporter> reporter,
           std::shared_ptr<IProductDeliveryService> delivery, std::shared_ptr<IPaymentService> payment,
           std::shared_ptr<IStorePurchaseResolver> storeResolver,
           std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
    : registry_(std::move(registry)), reporter_(std::move(reporter)), delivery_(std::move(delivery)),
      payment_(std::move(payment)), storeResolver_(std::move(storeResolver)),
      analytics_(std::move(analytics)) {}

// Builds a new PurchaseItems for each purchase around the shop's shared services. The reporter is
// an argument because the legacy form needs one that filters.
std::shared_ptr<PurchaseItems>
Shop::NewPurchase(std::shared_ptr<Analytics::IAnalyticsReporter> reporter) const {
    return std::make_shared<PurchaseItems>(
        registry_, delivery_, std::make_shared<GuidGameEconomyId>(), std::move(reporter),
        std::make_shared<PurchaseHandlerResolver>(storeResolver_), analytics_);
}

// Not a coroutine itself: it hands back the routine from Run, whose frame holds the new
// PurchaseItems until the purchase ends. The routine keeps no reference to the shop.
Fibers::Routine Shop::Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, Context context,
                               std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
    return PurchaseItems::Run(NewPurchase(reporter_), std::move(purchase), std::move(context),
                              std::move(result));
}

// Takes just a tag where the newer form takes a context. Payment and delivery run the same steps,
// and the source fields of the context keep their defaults.
Fibers::Routine
Shop::LegacyPurchase(std::shared_ptr<const Purchasing::Purchase> purchase,
                     std::optional<std::string> analyticsTag,
                     std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
    Context context;
    context.AnalyticsTag = std::move(analyticsTag);
    return PurchaseItems::Run(NewPurchase(std::make_shared<Analytics::LegacyAnalyticsInterceptor>(reporter_)),
                              std::move(purchase), std::move(context), std::move(result));
}

// The helper can be a temporary, since the whole spend is finished before this returns.
TransactionResult Shop::Spend(const GameItems::GameItemAmount& itemAmount, const Context& context) {
    return SpendItem(payment_, std::make_shared<GuidGameEconomyId>(), reporter_).Spend(itemAmount, context);
}

TransactionResult Shop::Give(const std::vector<GameItems::GameItemAmount>& items, const Context& context) {
    return GiveItems(delivery_, std::make_shared<GuidGameEconomyId>(), reporter_).Give(items, context);
}

// Only the package's entries are used; the tag and the source of the change come from context.
TransactionResult Shop::Give(const GameItems::GameItemsDistributionPackage& package, const Context& context) {
    return Give(package.IterateEntries(), context);
}

// Only stores the parts; the check for event properties and the choice of defaults wait until
// Build.
PurchasingSystemBuilder::PurchasingSystemBuilder(
    std::shared_ptr<GameItems::IGameItemsDistributor> gameItemsDistributor,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<Products::IGameItemEventProperties> gameItemEventProperties,
    std::shared_ptr<IStorePurchaseResolver> storePurchaseResolver,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<const ::System::IClock> clock, std::shared_ptr<IPlayerPrefs> playerPrefs)
    : distributor_(std::move(gameItemsDistributor)), analytics_(std::move(analytics)),
      eventProperties_(std::move(gameItemEventProperties)), storeResolver_(std::move(storePurchaseResolver)),
      lifeCycle_(std::move(applicationLifeCycleEvents)), clock_(std::move(clock)),
      playerPrefs_(std::move(playerPrefs)) {}

// Wires the services from the bottom up, so each one can be handed to those that need it. The
// resolver, clock and player prefs may be null and have fallbacks here; the event properties may
// not.
std::shared_ptr<Foundation::ISystem> PurchasingSystemBuilder::Build() {
    // Tested before anything is built, so a missing setup stops with a hint and leaves no
    // half-made system.
    if (!eventProperties_)
        throw ::System::ArgumentNullException(
            std::string(
                "GameItemEventProperties cannot be null. Refer to documentation to know how to set it up: ") +
            DocumentationLink);
    // Kept in the member, so a second Build would use the same default resolver again.
    if (!storeResolver_) storeResolver_ = std::make_shared<DefaultStorePurchaseResolver>();
    auto registry = std::make_shared<PurchaseHandlersRegistry>(ShopRecordNames());
    // Free purchases are the only kind registered here; another kind needs its handler added
    // through the registry that the system exposes.
    registry->RegisterPurchaseHandler(std::make_shared<FreePurchaseHandler>());
    auto delivery = std::make_shared<GameItemsDeliveryService>(distributor_, analytics_);
    auto payment = std::make_shared<GameItemPaymentService>(distributor_);
    // One clock serves both the daily check and the midnight scheduler, so the two agree on the
    // time.
    std::shared_ptr<const ::System::IClock> clock =
        clock_ ? clock_ : std::make_shared<::System::SystemClock>();
    // Without player prefs there is no storage to hand in, so the daily check is created from the
    // clock alone.
    auto sender = std::make_shared<SendGameItemsBalanceEvent>(
        std::make_shared<GameItemsBalanceProvider>(distributor_),
        playerPrefs_ ? std::make_shared<DailyValidationService>(
                           clock, std::make_shared<PlayerPrefsFirstSessionStorage>(playerPrefs_))
                     : DailyValidationService::Create(clock),
        analytics_, std::make_shared<JsonGameItemsBalanceSerializer>());
    // Gets payment for reading totals, and sender so that a logged change can trigger the balance
    // event.
    auto reporter =
        std::make_shared<Analytics::AnalyticsReporter>(analytics_, eventProperties_, payment, sender);
    auto shop = std::make_shared<Shop>(registry, reporter, delivery, payment, storeResolver_, analytics_);
    auto system = std::make_shared<PurchasingSystem>(shop, std::make_shared<PurchasePriceFormatter>(),
                                                     registry, reporter);
    // Uses the reporter's sender, so a balance triggered by the scheduler and one triggered by a
    // change pass through the same daily check.
    system->balanceEventScheduler = std::make_shared<GameItemsBalanceEventScheduler>(
        lifeCycle_, std::make_shared<MidnightScheduler>(clock), sender);
    return system;
}

// Enters the shop's types in the type registry under dotted text names. These are separate
// strings, so renaming a C++ class does not change them, and a lookup by name depends on their
// staying the same.
void RegisterShopTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.shop");
    assembly.Interface<IShop>("KorvaneModules.Purchasing.IShop");
    assembly.Interface<IPurchasePriceFormatter>("KorvaneModules.Purchasing.IPurchasePriceFormatter");
    assembly.Interface<IPurchaseHandlersRegistry>("KorvaneModules.Purchasing.IPurchaseHandlersRegistry");
    assembly.Interface<Analytics::IAnalyticsReporter>(
        "KorvaneModules.Purchasing.Analytics.IAnalyticsReporter");
    assembly.Interface<IStorePurchaseResolver>("KorvaneModules.Purchasing.IStorePurchaseResolver");
    assembly.Interface<Products::IGameItemEventProperties>(
        "KorvaneModules.Purchasing.Products.IGameItemEventProperties");
    assembly.Class<DefaultStorePurchaseResolver>("KorvaneModules.Purchasing.DefaultStorePurchaseResolver")
        .Implements<IStorePurchaseResolver>()
        .Constructor();
    // Pairs each field's text name with a member pointer. A field added to the system must be
    // listed here to be found by name; balanceEventScheduler is not listed.
    assembly.Class<PurchasingSystem>("KorvaneModules.Purchasing.PurchasingSystem")
        .Implements<Foundation::ISystem>()
        .Field("shop", &PurchasingSystem::shop)
        .Field("purchasePriceFormatter", &PurchasingSystem::purchasePriceFormatter)
        .Field("purchaseHandlersRegistry", &PurchasingSystem::purchaseHandlersRegistry)
        .Field("analyticsReporter", &PurchasingSystem::analyticsReporter);
    // The parameter names follow the order of the constructor types and must be kept in step with
    // them. Clock and player prefs are not listed; Build has a fallback for each when it is null.
    assembly.Class<PurchasingSystemBuilder>("KorvaneModules.Purchasing.PurchasingSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<GameItems::IGameItemsDistributor>,
                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<Products::IGameItemEventProperties>,
                     std::shared_ptr<IStorePurchaseResolver>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"gameItemsDistributor", "analytics", "gameItemEventProperties",
                            "storePurchaseResolver", "applicationLifeCycleEvents"}});
}

} // namespace KorvaneModules::Purchasing
