/*
 * The reporting interface between the shop and analytics. A purchase is reported when it starts
 * and when it completes, while item changes are reported separately and tied together by their
 * economy change id.
 */
#pragma once

#include "economy/purchasing/IShop.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Purchasing::Analytics {

// What the shop reports: purchases started and completed, and every change of items.
class IAnalyticsReporter {
public:
    // Contexts below are passed as pointers, so an implementation has to accept null for a change
    // without one.
    virtual ~IAnalyticsReporter() = default;
    virtual void LogPurchaseStarted(const Purchase& purchase,
                                    const std::optional<std::string>& analyticsTag) = 0;
    virtual void LogPurchaseCompleted(const Purchase& purchase, const GameItems::PurchaseInfoDto& info,
                                      bool isDeferred) = 0;
    // The two overloads differ only by the purchase type. All the texts have the same type, so a
    // swapped order compiles unnoticed.
    virtual void LogEconomyChanged(const std::string& economyChangedId, const std::string& purchaseType,
                                   const std::string& transactionType, const Context* context) = 0;
    virtual void LogEconomyChanged(const std::string& economyChangedId, const std::string& transactionType,
                                   const Context* context) = 0;
    virtual void LogItemsDelivered(const std::string& economyChangedId,
                                   const std::vector<GameItems::GameItemAmount>& items,
                                   const Context* context) = 0;
    virtual void LogItemsUsed(const std::string& economyChangedId, const GameItems::GameItemAmount& item,
                              const Context* context) = 0;
};

} // namespace KorvaneModules::Purchasing::Analytics
