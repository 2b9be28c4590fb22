#pragma once

#include "economy/in_app_purchase/TransactionData.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase::Data {

// A store receipt that is not JSON or lacks a member the record reads. The message names the
// member, never the receipt (which carries the player's proof of payment).
class ReceiptFormatException : public System::FormatException {
public:
    using System::FormatException::FormatException;
};

// The texts of a record, fixed when it is built.
class FixedTransactionData : public ITransactionData {
public:
    std::optional<std::string> ProductId() const override { return productId_; }
    std::optional<std::string> Id() const override { return id_; }
    std::optional<std::string> Receipt() const override { return receipt_; }
    std::optional<std::string> Signature() const override { return signature_; }
    std::optional<std::string> OrderId() const override { return orderId_; }
    std::optional<std::string> Info() const override { return info_; }
    std::optional<std::string> JwsRepresentation() const override { return jwsRepresentation_; }

protected:
    std::optional<std::string> productId_;
    std::optional<std::string> id_;
    std::optional<std::string> receipt_;
    std::optional<std::string> signature_;
    std::optional<std::string> orderId_;
    std::optional<std::string> info_;
    std::optional<std::string> jwsRepresentation_;
};

// Id is the purchase token; Receipt and Info are the purchase JSON. Throws ReceiptFormatException.
class GooglePlayTransactionData final : public FixedTransactionData {
public:
    GooglePlayTransactionData(std::string productId, const std::string& receipt);
};

// Receipt is rebuilt from the store's receipt, the purchase date in Unix seconds (0 when the
// date does not parse). Throws ReceiptFormatException.
class AmazonTransactionData final : public FixedTransactionData {
public:
    AmazonTransactionData(std::string productId, std::string transactionId, const std::string& receipt);
    // "ddd MMM d HH:mm:ss 'GMT'zzz yyyy" ("Tue Mar 5 14:02:11 GMT+01:00 2024") as Unix seconds;
    // 0 for any text that is not exactly that form, a wrong day of the week included.
    static std::int32_t PurchaseDateToUnixSeconds(const std::string& purchaseDate);
};

// Receipt is the receipt's "Payload"; Info the whole receipt. Logged when built. Throws
// ReceiptFormatException.
class IOSTransactionData final : public FixedTransactionData {
public:
    IOSTransactionData(std::string productId, std::string transactionId, const std::string& receipt,
                       std::optional<std::string> jwsRepresentation);
    std::string ToString() const;
};

// One purchased product of an order of that store.
class AmazonPurchasedProductInfo {
public:
    AmazonPurchasedProductInfo(std::string productId, std::string transactionId, std::string receipt)
        : productId(std::move(productId)), transactionId(std::move(transactionId)),
          receipt(std::move(receipt)) {}
    std::string productId;
    std::string transactionId;
    std::string receipt;
    // Consumables have none.
    std::shared_ptr<void> subscriptionInfo;
};

// An order of that store in the form the order-info interface gives: no Apple or Google view.
class AmazonOrderInfo {
public:
    AmazonOrderInfo(std::string receipt, std::string transactionId, const std::string& productId);
    std::vector<AmazonPurchasedProductInfo> PurchasedProductInfo;
    std::string Receipt;
    std::string TransactionID;
    std::shared_ptr<void> Apple() const { return nullptr; }
    std::shared_ptr<void> Google() const { return nullptr; }
};

} // namespace KorvaneModules::InAppPurchase::Data
