#pragma once

#include "core/json/Record.h"
#include "economy/purchasing/Purchase.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Client::ShopClient {

// A purchase paid with coins.
struct CoinPurchase final : KorvaneModules::Purchasing::Purchase {
    std::int32_t CoinPrice = 0;
};

// How often each shop entry was bought, by entry id.
struct ShopEntryPurchaseTrackingState {
    static constexpr const char* SettingsProviderName = "purchasedPacks";
    using Counts = System::OrderedMap<std::string, std::int32_t>;

    std::optional<Counts> PurchaseCounts = Counts();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CoinPurchase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopEntryPurchaseTrackingState>& r);

} // namespace Client::ShopClient
