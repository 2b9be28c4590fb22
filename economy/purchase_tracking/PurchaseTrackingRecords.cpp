/*
 * Maps the purchase tracking records to their JSON keys, for saved state and configuration alike.
 * The state nests its transactions, so the first description also shapes each entry of that list.
 * The keys are a stored format: a renamed one no longer matches data written earlier.
 */
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"

namespace KorvaneModules::PurchaseTracking {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TransactionData>& r) {
    r.Name("KorvaneModules.PurchaseTracking.TransactionData")
        .Field("level", &TransactionData::Level)
        .Field("val", &TransactionData::Value)
        .Field("ts", &TransactionData::Timestamp);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseTrackingConfiguration>& r) {
    r.Name("KorvaneModules.PurchaseTracking.PurchaseTrackingConfiguration")
        .Field("GameProgressionWindowToCalculateRevenueFor",
               &PurchaseTrackingConfiguration::GameProgressionWindowToCalculateRevenueFor);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseTrackingPersistableState>& r) {
    using S = PurchaseTrackingPersistableState;
    // The key transactionsTimestamps holds whole transactions, with level and price, not just
    // times. The two older-form fields stay described so that old saves can still be read and
    // converted.
    r.Name("KorvaneModules.PurchaseTracking.PurchaseTrackingPersistableState")
        .Field("highestSpentValueOnAllUserDevices", &S::HighestSpentValueOnAllUserDevices)
        .Field("latestTransactionTimeStamp", &S::LatestTransactionTimeStamp)
        .Field("levelProgressionAtLastTransaction", &S::LevelProgressionAtLastTransaction)
        .Field("convertedToNewFormat", &S::ConvertedToNewFormat)
        .Field("transactionsTimestamps", &S::Transactions);
}

} // namespace KorvaneModules::PurchaseTracking
