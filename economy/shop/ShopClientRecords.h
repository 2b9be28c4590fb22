#pragma once

#include "core/json/Record.h"
#include "economy/purchasing/Purchase.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Client::ShopClient {

// A purchase paid with coins.
struct CoinPurchase final : KorvaneModules::Purchasing::Purchase {
    CoinPurchase() = default;
    CoinPurchase(std::int32_t coinPrice, std::shared_ptr<KorvaneModules::GameItems::GameItemsPackage> rewards)
        : Purchase(std::move(rewards)), CoinPrice(coinPrice) {}

    std::string PurchaseTypeName() const override { return "Coin"; }
    // "Inventory|Coin" times the price.
    KorvaneModules::Purchasing::Cost GetCost() const override;

    std::int32_t CoinPrice = 0;
};

// How often each shop entry was bought, by entry id.
struct ShopEntryPurchaseTrackingState {
    static constexpr const char* SettingsProviderName = "purchasedPacks";
    using Counts = System::OrderedMap<std::string, std::int32_t>;

    std::optional<Counts> PurchaseCounts = Counts();

    void IncrementCount(const std::string& entryId);
    // 0 for an entry never bought.
    std::int32_t GetCount(const std::string& entryId) const;
    // Per entry the larger count of the two copies, so a limited pack bought on another device is
    // not sold again and no purchase is forgotten.
    void MergeFromOther(const ShopEntryPurchaseTrackingState* newest,
                        const ShopEntryPurchaseTrackingState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CoinPurchase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopEntryPurchaseTrackingState>& r);

} // namespace Client::ShopClient
