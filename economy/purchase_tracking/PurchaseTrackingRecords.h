#pragma once

#include "core/json/Record.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace KorvaneModules::PurchaseTracking {

// One successful store purchase: the player's progression, the price and when it happened (UTC).
struct TransactionData {
    std::int32_t Level = 0;
    float Value = 0;
    System::DateTime Timestamp;
};

// The "PurchaseTrackingConfig" configuration module: each N sums the revenue of the last N
// completed levels into a targeting parameter.
struct PurchaseTrackingConfiguration {
    static constexpr const char* ConfigurationKey = "PurchaseTrackingConfig";

    std::optional<std::vector<std::int32_t>> GameProgressionWindowToCalculateRevenueFor =
        std::vector<std::int32_t>();
};

// What the player has spent in the store, "purchaseTracking" in the user settings. The latest
// purchase's time and level are the older form, converted once into a transaction.
struct PurchaseTrackingPersistableState {
    static constexpr const char* SettingsProviderName = "purchaseTracking";

    float HighestSpentValueOnAllUserDevices = 0;
    System::DateTime LatestTransactionTimeStamp;
    std::int32_t LevelProgressionAtLastTransaction = 0;
    bool ConvertedToNewFormat = false;
    // Oldest first.
    std::optional<std::vector<TransactionData>> Transactions = std::vector<TransactionData>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TransactionData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseTrackingConfiguration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseTrackingPersistableState>& r);

} // namespace KorvaneModules::PurchaseTracking
