/*
 * Declares the reporting interface of the store and an implementation that spreads reports over
 * general events, revenue records and external tracking. An event is a name with an ordered
 * parameter list, fixed at construction. A revenue record is a plain struct without optional
 * fields, so missing values have to become empty text or zero before they are stored.
 * CurrencyCodeAndPrice picks between store and configured prices for the external records.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/PurchaseEventData.h"
#include "services/analytics/ExternalAnalytics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase {
// Only held by shared_ptr here, so the declaration is enough; the source file includes the full
// header to read the product list.
class IProducts;
}

namespace KorvaneModules::InAppPurchase::Analytics {

// What the in-app store reports; the events themselves belong to the package's reporter.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    // The session id goes into this event and into the failed, cancelled and succeeded ones, so a
    // start can be matched with its outcome.
    virtual void LogPurchaseStarted(const std::string& sessionId, const InAppProduct& product) = 0;
    virtual void LogPurchaseFailed(const std::string& sessionId, const InAppProduct& product,
                                   const std::string& error) = 0;
    virtual void LogPurchaseCancelled(const std::string& sessionId, const InAppProduct& product,
                                      const std::string& error) = 0;
    virtual void LogPurchaseSucceeded(const std::string& sessionId, const InAppProduct& product,
                                      const std::string& transactionId) = 0;
    // Takes event data instead of a product: the implementation looks the product up by
    // identifier, and sends no revenue record or external tracking when it finds none.
    virtual void LogUnvalidatedPurchase(const Data::PurchaseEventData& purchase) = 0;
    virtual void LogFirstPurchase(const Data::PurchaseEventData& purchase) = 0;
    // The observer count is reported as given, under "numObservers".
    virtual void LogDeferredPurchase(const Data::PurchaseEventData& purchase, int relevantObservers) = 0;
};

// One store event with its parameters in order (required ones always present).
class InAppPurchaseEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    InAppPurchaseEvent(std::string name, std::vector<KorvaneAnalytics::EventParameter> parameters)
        : name_(std::move(name)), parameters_(std::move(parameters)) {}
    std::string EventName() const override { return name_; }
    // Returns a copy, so a receiver can change its list without touching an event that others may
    // share.
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return parameters_; }

private:
    std::string name_;
    std::vector<KorvaneAnalytics::EventParameter> parameters_;
};

// The purchase as revenue analytics validates it.
struct AnalyticsProduct {
    std::string ID;
    std::string Title;
    // The configured price as a whole number. LocalCurrencyCode belongs to LocalPrice, not to this
    // field.
    std::int32_t Price = 0;
    std::string LocalCurrencyCode;
    double LocalPrice = 0;
};
struct AnalyticsTransaction {
    std::string PurchaseSessionId;
    AnalyticsProduct Product;
    std::string TransactionId, Receipt, OrderId, Signature;
    std::string TransactionTimeStamp; // UTC, "yyyy-MM-ddTHH:mm:ssZ"
    std::string PurchaseProvider;
    std::string EconomyChangeId;
    std::string JwsRepresentation;
};
class IPurchaseAnalytics {
public:
    virtual ~IPurchaseAnalytics() = default;
    virtual void LogPurchase(const AnalyticsTransaction& transaction) = 0;
};

// Both methods test the store price in the same way, so given the same price they agree on the
// source. With 4.99 "EUR" from the store and 5 "USD" configured, they give "EUR" and 4.99; with a
// store price of 0 they give "USD" and 5.
struct CurrencyCodeAndPrice {
    std::string GetCurrencyCode(double storePrice, const std::string& storeCode,
                                const std::string& configuredCode) const {
        return storePrice > 0 ? storeCode : configuredCode;
    }
    // A zero or negative store price counts as missing.
    double GetPrice(double storePrice, double configuredPrice) const {
        return storePrice > 0 ? storePrice : configuredPrice;
    }
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    static constexpr const char* InAppPurchaseEventName = "in_app_purchase";
    static constexpr const char* FirstPurchaseEventName = "first_purchase";

    // externalAnalytics and purchaseAnalytics may be null, which turns off their part of the
    // reports; an empty utcNow means the system clock.
    AnalyticsReporter(std::string purchaseProvider,
                      std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                      std::shared_ptr<IProducts> products,
                      std::shared_ptr<KorvaneModules::Analytics::IExternalAnalytics> externalAnalytics,
                      std::shared_ptr<IPurchaseAnalytics> purchaseAnalytics,
                      CurrencyCodeAndPrice currency = {}, std::function<std::string()> utcNow = {});

    void LogPurchaseStarted(const std::string& sessionId, const InAppProduct& product) override;
    void LogPurchaseFailed(const std::string& sessionId, const InAppProduct& product,
                           const std::string& error) override;
    void LogPurchaseCancelled(const std::string& sessionId, const InAppProduct& product,
                              const std::string& error) override;
    void LogPurchaseSucceeded(const std::string& sessionId, const InAppProduct& product,
                              const std::string& transactionId) override;
    void LogUnvalidatedPurchase(const Data::PurchaseEventData& purchase) override;
    void LogFirstPurchase(const Data::PurchaseEventData& purchase) override;
    void LogDeferredPurchase(const Data::PurchaseEventData& purchase, int relevantObservers) override;

private:
    // Returns null for an unknown product and logs an event about it, so callers must test the
    // result and need not report it themselves.
    std::shared_ptr<InAppProduct> Find(const Data::PurchaseEventData& purchase);
    // Only builds the record; passing it to the external sink is left to the caller, which has
    // checked that there is one.
    KorvaneModules::Analytics::InAppPurchaseDTO
    ExternalRecord(const InAppProduct& product, const Data::ITransactionData& transaction) const;
    // `extra` is taken by value so that its parameters can be moved into the event.
    void Log(const char* name, const std::string& sessionId, const InAppProduct& product,
             std::vector<KorvaneAnalytics::EventParameter> extra);

    std::string purchaseProvider_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<KorvaneModules::Analytics::IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<IPurchaseAnalytics> purchaseAnalytics_;
    CurrencyCodeAndPrice currency_;
    // Not empty after construction, as the constructor fills in a default, so it is called without
    // a check.
    std::function<std::string()> utcNow_;
};

} // namespace KorvaneModules::InAppPurchase::Analytics
