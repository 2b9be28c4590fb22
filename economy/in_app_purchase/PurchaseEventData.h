/*
 * Holds one purchase as a value: its ids, status and transaction record. The constructor replaces
 * a null transaction with an EmptyTransactionData, so readers can use the record without a null
 * test.
 */
#pragma once

#include "economy/in_app_purchase/Results.h"
#include "economy/in_app_purchase/TransactionData.h"

#include <memory>
#include <string>
#include <utility>

namespace KorvaneModules::InAppPurchase::Data {

// One purchase as the store reported it or as a store session settled it. The transaction's
// `Id` tells purchases apart.
struct PurchaseEventData {
    PurchaseEventData(std::string productIdentifier, std::string sessionId,
                      std::shared_ptr<const ITransactionData> transactionData, PurchaseStatus status,
                      std::string economyChangeId)
        : ProductIdentifier(std::move(productIdentifier)), SessionId(std::move(sessionId)),
          TransactionData(transactionData ? std::move(transactionData)
                                          : std::make_shared<const EmptyTransactionData>()),
          Status(status), EconomyChangeId(std::move(economyChangeId)) {}

    std::string ProductIdentifier;
    std::string SessionId;
    // Copies of the purchase share this record. Code that assigns it later must keep it non-null,
    // because TransactionId dereferences it unchecked.
    std::shared_ptr<const ITransactionData> TransactionData;
    PurchaseStatus Status;
    std::string EconomyChangeId;

    // A transaction without an id gives an empty string, so such purchases all look alike by this
    // value.
    std::string TransactionId() const { return TransactionData->Id().value_or(std::string()); }
};

} // namespace KorvaneModules::InAppPurchase::Data
