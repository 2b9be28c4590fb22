/*
 * Stands in for an app store by filling each request's result box itself, from configuration or
 * from fixed values. The product and initializer routines write the box and then yield once, while
 * the purchase routine writes the box, raises the purchase signal and ends without yielding. The
 * console commands reach that same purchase request through weak pointers, which Inject must set
 * before a command can deliver anything. Their registration is a separate step that does nothing
 * outside a development build.
 */
#include "economy/in_app_purchase/development_store/DevelopmentStore.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/LogCategory.h"
#include "economy/in_app_purchase/Products.h"
#include "platform/system/Guid.h"

#include <sstream>

namespace KorvaneModules::InAppPurchase::DevelopmentStore {

namespace {

std::string NewId() {
    return System::Guid::NewGuid().ToString();
}

std::string DefaultNumber(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

::Fibers::Routine
DevelopmentStoreInitializer::WaitForStoreInitialization(float maxWaitTime,
                                                        ResultBox<Results::IResult> result) {
    (void)maxWaitTime;
    // Filled before the yield, so the answer is there as soon as the routine has been resumed
    // once; the maximum wait is never consulted.
    result->value = std::make_shared<const Results::Result>(true, std::string());
    co_yield nullptr;
}

std::shared_ptr<const Data::IProductStoreInfo>
DevelopmentProductsRequest::ConvertToStoreProductInfo(const InAppProduct& product) {
    // A product without a currency code gets an empty string here, so readers of the store info
    // see no absent value.
    return std::make_shared<const Data::ProductStoreInfo>(
        product.Identifier(), product.Title(), product.Description(),
        DefaultNumber(product.KorvaneInfo.Price), std::string(),
        product.KorvaneInfo.CurrencyCode.value_or(std::string()), product.FormattedPrice());
}

::Fibers::Routine DevelopmentProductsRequest::Execute(std::vector<std::string> expectedProductIds,
                                                      ResultBox<Results::IRequestProductsResult> result) {
    (void)expectedProductIds;
    // The expected ids are not used as a filter: asking for one product still returns all
    // configured ones.
    Results::StoreInfos infos;
    for (const auto& product : products_->GetConfigDefinedProducts())
        infos.push_back(ConvertToStoreProductInfo(*product));
    result->value =
        std::make_shared<const Results::RequestProductsResult>(true, std::string(), std::move(infos));
    co_yield nullptr;
}

::Fibers::Routine DevelopmentPurchaseRequest::Execute(std::shared_ptr<Data::IPurchaseSession> session,
                                                      ResultBox<Results::IPurchaseResult> result) {
    // One id goes into the log, the result and the event, so the three can be matched to the same
    // purchase. Calling NewId for each would break that link.
    const std::string id = NewId();
    logger_->Log("[Editor Purchase Request] with id: " + id);
    result->value = std::make_shared<const Results::PurchaseResult>(
        status_, std::string(), id, std::make_shared<const DevelopmentStoreTransactionData>());
    purchaseSucceeded_.Raise(Data::PurchaseEventData(
        session->Product()->Identifier(), id, std::make_shared<const DevelopmentStoreTransactionData>(),
        Data::PurchaseStatus::Succeeded, std::string()));
    co_return;
}

// There is no result box here, so the signal is the sole output. Each call draws a fresh id, which
// makes two deliveries of one product two separate purchases.
void DevelopmentPurchaseRequest::TriggerPurchaseSucceededEvent(const InAppProduct& product) {
    purchaseSucceeded_.Raise(Data::PurchaseEventData(
        product.Identifier(), NewId(), std::make_shared<const DevelopmentStoreTransactionData>(),
        Data::PurchaseStatus::Succeeded, std::string()));
}

// Weak, so that these statics don't keep a store alive after its owner drops it; a lock then gives
// null.
std::weak_ptr<DevelopmentPurchaseRequest> DevelopmentStoreConsoleCommands::purchases_;
std::weak_ptr<IProducts> DevelopmentStoreConsoleCommands::products_;

namespace {

// The lambda refers to the parameter and moves the text out of it, so it has to run before this
// function returns and at most once.
void ConsoleInfo(std::string text) {
    KorvaneLogging::Log::Info(Logging::IAPLogCategory::Instance(), [&text] { return std::move(text); });
}
void ConsoleError(std::string text) {
    KorvaneLogging::Log::Error(Logging::IAPLogCategory::Instance(), [&text] { return std::move(text); });
}

} // namespace

void DevelopmentStoreConsoleCommands::Inject(std::shared_ptr<DevelopmentPurchaseRequest> purchases,
                                             std::shared_ptr<IProducts> products) {
    // A later call replaces both pointers, so the commands act on the store injected last.
    purchases_ = purchases;
    products_ = products;
}

void DevelopmentStoreConsoleCommands::TriggerPurchaseSucceededEvent(std::string productId) {
    // Both are locked up front, which keeps them alive until the delivery ends.
    const auto purchases = purchases_.lock();
    const auto products = products_.lock();
    if (!purchases || !products) {
        ConsoleError("[DevelopmentStore] The development store is not in use: run \"InAppPurchase "
                     "UseDevelopmentStore true\" and start the game again.");
        return;
    }
    // The first match in configured order wins and ends the search, so one command delivers at
    // most one purchase.
    for (const auto& product : products->GetConfigDefinedProducts()) {
        if (product->Identifier() != productId && product->KorvaneInfo.PartialIdentifier() != productId)
            continue;
        ConsoleInfo("[DevelopmentStore] Delivering a purchase of " + product->Identifier());
        purchases->TriggerPurchaseSucceededEvent(*product);
        return;
    }
    ConsoleError("[DevelopmentStore] No configured product " + productId);
}

// Gives an empty list when no store is injected. The partial identifiers returned here are
// accepted as they are by TriggerPurchaseSucceededEvent.
std::vector<std::string> DevelopmentStoreConsoleCommands::GetProductIds() {
    std::vector<std::string> ids;
    if (const auto products = products_.lock())
        for (const auto& product : products->GetConfigDefinedProducts())
            ids.push_back(product->KorvaneInfo.PartialIdentifier());
    return ids;
}

void RegisterDevelopmentStoreConsoleTypes(ReflectionUtilities::TypeRegistry& registry, bool development) {
    if (!development) return;
    using ReflectionUtilities::Attr;
    using RuntimeConsole::AutoCompleteAttribute;
    using RuntimeConsole::ConsoleCommand;
    using C = DevelopmentStoreConsoleCommands;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    // The completion attribute finds its source by this type and the text "GetProductIds", so
    // renaming that method or the productId parameter means changing the strings below too.
    const auto* declaring = registry.TypeOf<C>();
    registry.Assembly("com.zarozudidado.inapppurchase")
        .Class<C>("KorvaneModules.InAppPurchase.DevelopmentStore.DevelopmentStoreConsoleCommands")
        .Static()
        .StaticMethod(
            "TriggerPurchaseSucceededEvent", &C::TriggerPurchaseSucceededEvent,
            {.Parameters = {"productId"},
             .Attributes = {Attr(ConsoleCommand("DevelopmentStore", "TriggerPurchaseSucceededEvent",
                                                "Delivers a paid purchase outside any session, as a "
                                                "deferred purchase arrives.",
                                                None)),
                            Attr(AutoCompleteAttribute("productId", declaring, "GetProductIds"))}})
        .StaticMethod("GetProductIds", &C::GetProductIds, {.NonPublic = true});
}

} // namespace KorvaneModules::InAppPurchase::DevelopmentStore
