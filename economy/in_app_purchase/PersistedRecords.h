#pragma once

#include "core/json/Record.h"
#include "economy/in_app_purchase/PurchaseEventData.h"
#include "economy/in_app_purchase/TransactionData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase::Data {

// The stored form of any store's transaction record: the seven texts as they were.
class SerializableTransactionData final : public ITransactionData {
public:
    SerializableTransactionData() = default;
    explicit SerializableTransactionData(const ITransactionData& data);

    std::optional<std::string> ProductId() const override { return productId_; }
    std::optional<std::string> Id() const override { return id_; }
    std::optional<std::string> Receipt() const override { return receipt_; }
    std::optional<std::string> Signature() const override { return signature_; }
    std::optional<std::string> OrderId() const override { return orderId_; }
    std::optional<std::string> Info() const override { return info_; }
    std::optional<std::string> JwsRepresentation() const override { return jwsRepresentation_; }

private:
    friend void DescribeJson(KorvaneModules::JSON::RecordBuilder<SerializableTransactionData>& r);
    std::optional<std::string> productId_;
    std::optional<std::string> id_;
    std::optional<std::string> receipt_;
    std::optional<std::string> signature_;
    std::optional<std::string> orderId_;
    std::optional<std::string> info_;
    std::optional<std::string> jwsRepresentation_;
};

// The stored form of a purchase waiting to be handed out.
struct SerializablePurchaseEventData {
    SerializablePurchaseEventData() = default;
    explicit SerializablePurchaseEventData(const PurchaseEventData& purchase);

    std::optional<std::string> ProductIdentifier;
    std::optional<std::string> SessionId;
    std::int32_t Status = 0;
    std::optional<std::string> EconomyChangeId;
    std::shared_ptr<SerializableTransactionData> TransactionData;

    // Its transaction record is the stored one itself.
    PurchaseEventData ToPurchaseEventData() const;
};

// Product ids of store purchases started and not settled; on the device only.
struct CurrentActivePurchases {
    std::vector<std::string> Purchases;
};

// Succeeded store purchases not handed out yet; on the device only.
struct CachedUnprocessedPurchases {
    std::vector<SerializablePurchaseEventData> Purchases;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SerializableTransactionData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SerializablePurchaseEventData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CurrentActivePurchases>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CachedUnprocessedPurchases>& r);

// Where the two device records live: signed player prefs under this domain and their keys.
inline constexpr const char* DeviceRecordsDomain = "KorvaneModules.InAppPurchase.Data";
inline constexpr const char* ActivePurchasesKey = "CurrentActivePurchases";
inline constexpr const char* UnprocessedPurchasesKey = "CachedUnprocessedPurchases";

} // namespace KorvaneModules::InAppPurchase::Data
