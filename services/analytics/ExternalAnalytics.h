#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

// Events for the attribution and ad partners, beside the game's own analytics.
namespace KorvaneModules::Analytics {

// One ad impression's revenue; sent as "ad_revenue".
struct AdRevenueDTO {
    std::string AdPlatform;
    std::string CurrencyCode; // ISO 4217
    double Revenue = 0;
    std::string AdUnitId;
    std::string AdUnitName;
    std::string ImpressionId;
    std::string NetworkName;
    std::string AdPlacementName;
    std::string AdType;
};

// One purchase; sent as "in_app_purchase" and "first_purchase".
struct InAppPurchaseDTO {
    std::string Identifier;
    std::string Title;
    std::string CurrencyCode;
    double LocalPrice = 0;
    std::string TransactionId;
    std::string TransactionReceipt;
    std::string TransactionSignature;
};

class IExternalAnalyticsListener {
public:
    virtual ~IExternalAnalyticsListener() = default;
    // `value` is empty for an event without one.
    virtual void Track(const std::string& eventName, const std::any& value) = 0;
};

class IExternalAnalytics {
public:
    virtual ~IExternalAnalytics() = default;
    virtual void RegisterListener(std::shared_ptr<IExternalAnalyticsListener> listener) = 0;
    virtual void Track(const std::string& eventName, const std::any& value = {}) = 0;
};

// Calls every listener, in registration order, on the caller's thread.
class ExternalAnalytics final : public IExternalAnalytics {
public:
    void RegisterListener(std::shared_ptr<IExternalAnalyticsListener> listener) override;
    void Track(const std::string& eventName, const std::any& value = {}) override;

private:
    std::vector<std::shared_ptr<IExternalAnalyticsListener>> listeners_;
};

} // namespace KorvaneModules::Analytics
