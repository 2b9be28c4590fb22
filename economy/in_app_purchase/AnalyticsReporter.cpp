/*
 * Turns purchase steps and transactions into analytics events, revenue records and external
 * tracking calls. The four calls that take a session id go through Log, which puts the product's
 * parameters between that id and the event's own. The three that take PurchaseEventData first
 * resolve the product with Find, and stop when the configured list lacks it. The revenue and
 * external sinks may be null and are then skipped; the analytics and product sources are required.
 */
#include "economy/in_app_purchase/AnalyticsReporter.h"

#include "economy/in_app_purchase/Products.h"
#include "platform/system/DateTime.h"

namespace KorvaneModules::InAppPurchase::Analytics {

namespace {

using KorvaneAnalytics::EventParameter;
using KorvaneModules::JSON::Value;

// The last member marks the parameter as required; Optional passes false there.
EventParameter Required(std::string name, Value value) {
    return {std::move(name), std::move(value), true};
}
EventParameter Optional(std::string name, Value value) {
    return {std::move(name), std::move(value), false};
}

// Events and records take plain text, so an absent value and an empty one look the same to their
// receivers.
std::string Text(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

std::vector<EventParameter> ProductParameters(const InAppProduct& product) {
    std::vector<EventParameter> parameters{
        Required("productId", Value(product.Identifier())),
        Required("price", Value(product.GetIntConvertedKorvaneInfoPrice()))};
    const std::string code = product.GetCurrencyCode();
    // Store data may be missing, so an empty code and a zero price are left out rather than sent.
    // A product with "EUR" and 4.99 yields four parameters, one with neither yields two.
    if (!code.empty()) parameters.push_back(Optional("localCurrencyCode", Value(code)));
    const double localPrice = product.GetParsedLocalPrice();
    if (localPrice != 0) parameters.push_back(Optional("localPrice", Value(localPrice)));
    return parameters;
}

} // namespace

AnalyticsReporter::AnalyticsReporter(
    std::string purchaseProvider, std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<IProducts> products,
    std::shared_ptr<KorvaneModules::Analytics::IExternalAnalytics> externalAnalytics,
    std::shared_ptr<IPurchaseAnalytics> purchaseAnalytics, CurrencyCodeAndPrice currency,
    std::function<std::string()> utcNow)
    : purchaseProvider_(std::move(purchaseProvider)), analytics_(std::move(analytics)),
      products_(std::move(products)), externalAnalytics_(std::move(externalAnalytics)),
      purchaseAnalytics_(std::move(purchaseAnalytics)), currency_(currency),
      utcNow_(utcNow ? std::move(utcNow) : std::function<std::string()>([] {
          // An empty utcNow selects the system clock. A replacement should return UTC text in this
          // same form, since the result goes unchanged into the record's timestamp.
          return System::DateTime::UtcNow().ToString("yyyy-MM-ddTHH:mm:ssZ");
      })) {}

void AnalyticsReporter::Log(const char* name, const std::string& sessionId, const InAppProduct& product,
                            std::vector<EventParameter> extra) {
    // The order is fixed as session id, product parameters, then `extra`, and the event keeps it.
    std::vector<EventParameter> parameters{Required("purchaseSessionId", Value(sessionId))};
    // The loop keeps the returned temporary vector alive until it ends, so its elements can be
    // moved out.
    for (auto& p : ProductParameters(product))
        parameters.push_back(std::move(p));
    for (auto& p : extra)
        parameters.push_back(std::move(p));
    analytics_->LogEvent(std::make_shared<const InAppPurchaseEvent>(name, std::move(parameters)));
}

void AnalyticsReporter::LogPurchaseStarted(const std::string& sessionId, const InAppProduct& product) {
    Log("purchaseStarted", sessionId, product, {});
}

void AnalyticsReporter::LogPurchaseFailed(const std::string& sessionId, const InAppProduct& product,
                                          const std::string& error) {
    Log("purchaseFailed", sessionId, product, {Required("error", Value(error))});
}

void AnalyticsReporter::LogPurchaseCancelled(const std::string& sessionId, const InAppProduct& product,
                                             const std::string& error) {
    // Has the same parameters as a failure; the event name alone tells the two apart.
    Log("purchaseCancelled", sessionId, product, {Required("error", Value(error))});
}

void AnalyticsReporter::LogPurchaseSucceeded(const std::string& sessionId, const InAppProduct& product,
                                             const std::string& transactionId) {
    Log("purchaseSucceeded", sessionId, product, {Required("transactionId", Value(transactionId))});
}

std::shared_ptr<InAppProduct> AnalyticsReporter::Find(const Data::PurchaseEventData& purchase) {
    // Identifiers must match exactly, and the first match wins. The shared pointer keeps the
    // product alive for the caller even if the list is replaced meanwhile.
    for (const auto& product : products_->GetConfigDefinedProducts())
        if (product->Identifier() == purchase.ProductIdentifier) return product;
    // Logged here so that the callers need only return on null. A purchase passed to two of them
    // is therefore reported as unknown twice.
    analytics_->LogEvent(std::make_shared<const InAppPurchaseEvent>(
        "purchaseSuccessfulUnknownIdentifier",
        std::vector<EventParameter>{
            Required("productId", Value(purchase.ProductIdentifier)),
            Required("purchaseSessionId", Value(purchase.SessionId)),
            Required("transactionId", Value(Text(purchase.TransactionData->Id()))),
            Required("transactionData", Value(Text(purchase.TransactionData->Info())))}));
    return nullptr;
}

KorvaneModules::Analytics::InAppPurchaseDTO
AnalyticsReporter::ExternalRecord(const InAppProduct& product,
                                  const Data::ITransactionData& transaction) const {
    // One local price drives both choices below, so the currency code and the amount come from the
    // same source, either the store or the configuration.
    const double localPrice = product.GetParsedLocalPrice();
    return KorvaneModules::Analytics::InAppPurchaseDTO{
        product.Identifier(),
        product.Title(),
        currency_.GetCurrencyCode(localPrice, product.GetCurrencyCode(),
                                  product.KorvaneInfo.CurrencyCode.value_or("")),
        currency_.GetPrice(localPrice, product.KorvaneInfo.Price),
        Text(transaction.Id()),
        Text(transaction.Receipt()),
        Text(transaction.Signature())};
}

void AnalyticsReporter::LogUnvalidatedPurchase(const Data::PurchaseEventData& purchase) {
    const auto product = Find(purchase);
    if (!product) return;
    // TransactionData must be set: it is dereferenced unchecked here, and in Find when the product
    // is unknown.
    const auto& transaction = *purchase.TransactionData;
    if (purchaseAnalytics_) {
        // The values are matched to fields by position, and many neighbours are strings, so a
        // swapped pair would still compile; keep this order equal to the declaration of
        // AnalyticsTransaction. The configured and local prices both go in as they are, without
        // the fallback that ExternalRecord applies.
        AnalyticsTransaction record{purchase.SessionId,
                                    AnalyticsProduct{product->Identifier(), product->Title(),
                                                     product->GetIntConvertedKorvaneInfoPrice(),
                                                     product->GetCurrencyCode(),
                                                     product->GetParsedLocalPrice()},
                                    Text(transaction.Id()),
                                    Text(transaction.Receipt()),
                                    Text(transaction.OrderId()),
                                    Text(transaction.Signature()),
                                    utcNow_(),
                                    purchaseProvider_,
                                    purchase.EconomyChangeId,
                                    Text(transaction.JwsRepresentation())};
        purchaseAnalytics_->LogPurchase(record);
    }
    // Independent of the revenue sink: either can be absent without stopping the other.
    if (externalAnalytics_)
        externalAnalytics_->Track(InAppPurchaseEventName, ExternalRecord(*product, transaction));
}

void AnalyticsReporter::LogFirstPurchase(const Data::PurchaseEventData& purchase) {
    const auto product = Find(purchase);
    if (!product) return;
    // Tested only after Find, so an unknown product is logged even when there is no external sink.
    if (externalAnalytics_)
        externalAnalytics_->Track(FirstPurchaseEventName,
                                  ExternalRecord(*product, *purchase.TransactionData));
}

void AnalyticsReporter::LogDeferredPurchase(const Data::PurchaseEventData& purchase, int relevantObservers) {
    const auto product = Find(purchase);
    if (!product) return;
    // Built without Log, because this event carries no session id and puts its own parameters
    // ahead of the product's.
    std::vector<EventParameter> parameters{
        Required("transactionId", Value(Text(purchase.TransactionData->Id()))),
        Required("numObservers", Value(relevantObservers))};
    for (auto& p : ProductParameters(*product))
        parameters.push_back(std::move(p));
    analytics_->LogEvent(
        std::make_shared<const InAppPurchaseEvent>("purchaseDeferred", std::move(parameters)));
}

} // namespace KorvaneModules::InAppPurchase::Analytics
