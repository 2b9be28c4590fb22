/*
 * Copies purchases into records that can be written as JSON, and turns them back. On the way out a
 * PurchaseEventData becomes a SerializablePurchaseEventData, its transaction read text by text
 * through ITransactionData; on the way back ToPurchaseEventData rebuilds it around the stored
 * transaction. The DescribeJson functions name the fields of these records and of the two lists
 * that hold them.
 */
#include "economy/in_app_purchase/PersistedRecords.h"

namespace KorvaneModules::InAppPurchase::Data {

SerializableTransactionData::SerializableTransactionData(const ITransactionData& data)
    : productId_(data.ProductId()), id_(data.Id()), receipt_(data.Receipt()), signature_(data.Signature()),
      orderId_(data.OrderId()), info_(data.Info()), jwsRepresentation_(data.JwsRepresentation()) {}

// The transaction can be dereferenced because the constructor of PurchaseEventData puts an empty
// record in place of null. Status is kept as a number, so renumbering PurchaseStatus would change
// the meaning of stored purchases.
SerializablePurchaseEventData::SerializablePurchaseEventData(const PurchaseEventData& purchase)
    : ProductIdentifier(purchase.ProductIdentifier), SessionId(purchase.SessionId),
      Status(static_cast<std::int32_t>(purchase.Status)), EconomyChangeId(purchase.EconomyChangeId),
      TransactionData(std::make_shared<SerializableTransactionData>(*purchase.TransactionData)) {}

PurchaseEventData SerializablePurchaseEventData::ToPurchaseEventData() const {
    // A text that is none comes back as an empty string, so the two can't be told apart
    // afterwards. A missing transaction becomes a new record whose seven texts are none.
    return PurchaseEventData(ProductIdentifier.value_or(std::string()), SessionId.value_or(std::string()),
                             TransactionData ? TransactionData
                                             : std::make_shared<SerializableTransactionData>(),
                             static_cast<PurchaseStatus>(Status), EconomyChangeId.value_or(std::string()));
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SerializableTransactionData>& r) {
    using T = SerializableTransactionData;
    r.Name("KorvaneModules.InAppPurchase.Data.SerializableTransactionData")
        .Field("ProductId", &T::productId_)
        .Field("Id", &T::id_)
        .Field("Receipt", &T::receipt_)
        .Field("Signature", &T::signature_)
        .Field("OrderId", &T::orderId_)
        .Field("Info", &T::info_)
        .Field("JwsRepresentation", &T::jwsRepresentation_);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SerializablePurchaseEventData>& r) {
    using T = SerializablePurchaseEventData;
    r.Name("KorvaneModules.InAppPurchase.Data.SerializablePurchaseEventData")
        .Field("ProductIdentifier", &T::ProductIdentifier)
        .Field("SessionId", &T::SessionId)
        .Field("Status", &T::Status)
        .Field("EconomyChangeId", &T::EconomyChangeId)
        .Field("TransactionData", &T::TransactionData);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CurrentActivePurchases>& r) {
    // Here the JSON field repeats the record's name, while the list of unprocessed purchases is
    // stored under "Purchases".
    r.Name("KorvaneModules.InAppPurchase.Data.CurrentActivePurchases")
        .Field("CurrentActivePurchases", &CurrentActivePurchases::Purchases);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CachedUnprocessedPurchases>& r) {
    r.Name("KorvaneModules.InAppPurchase.Data.CachedUnprocessedPurchases")
        .Field("Purchases", &CachedUnprocessedPurchases::Purchases);
}

} // namespace KorvaneModules::InAppPurchase::Data
