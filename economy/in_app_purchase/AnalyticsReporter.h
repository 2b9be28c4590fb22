#pragma once

#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/PurchaseEventData.h"

#include <string>

namespace KorvaneModules::InAppPurchase::Analytics {

// What the in-app store reports; the events themselves belong to the package's reporter.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogPurchaseStarted(const std::string& sessionId, const InAppProduct& product) = 0;
    virtual void LogPurchaseFailed(const std::string& sessionId, const InAppProduct& product,
                                   const std::string& error) = 0;
    virtual void LogPurchaseCancelled(const std::string& sessionId, const InAppProduct& product,
                                      const std::string& error) = 0;
    virtual void LogPurchaseSucceeded(const std::string& sessionId, const InAppProduct& product,
                                      const std::string& transactionId) = 0;
    virtual void LogUnvalidatedPurchase(const Data::PurchaseEventData& purchase) = 0;
    virtual void LogFirstPurchase(const Data::PurchaseEventData& purchase) = 0;
    virtual void LogDeferredPurchase(const Data::PurchaseEventData& purchase, int relevantObservers) = 0;
};

} // namespace KorvaneModules::InAppPurchase::Analytics
