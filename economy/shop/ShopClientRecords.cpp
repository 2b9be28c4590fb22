/*
 * Implements the coin price of a purchase and the per-entry purchase counts, with the JSON mapping
 * of both. The counts sit in an optional map, so each method that works on single entries deals
 * with a missing map first.
 */
#include "economy/shop/ShopClientRecords.h"

#include <algorithm>

namespace Client::ShopClient {

KorvaneModules::Purchasing::Cost CoinPurchase::GetCost() const {
    return KorvaneModules::Purchasing::Cost(KorvaneModules::GameItems::GameItemAmount(
        KorvaneModules::GameItems::GameItemId("Inventory", "Coin"), CoinPrice));
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CoinPurchase>& r) {
    r.Name("Client.ShopClient.CoinPurchase")
        .JsonType("CoinPurchase")
        .Field("CoinPrice", &CoinPurchase::CoinPrice)
        .Base<KorvaneModules::Purchasing::Purchase>();
}

void ShopEntryPurchaseTrackingState::IncrementCount(const std::string& entryId) {
    // The map can be absent, for example after MergeFromOther copied an absent one; counting then
    // starts from an empty map.
    if (!PurchaseCounts) PurchaseCounts = Counts();
    // The first purchase of an entry inserts 1. A second finds the key, so added is false and the
    // stored count goes from 1 to 2.
    auto [at, added] = PurchaseCounts->try_emplace(entryId, 1);
    if (!added) ++at->second;
}

std::int32_t ShopEntryPurchaseTrackingState::GetCount(const std::string& entryId) const {
    if (!PurchaseCounts) return 0;
    // Looks up without inserting, so asking about an entry never adds it to the saved counts.
    const auto found = PurchaseCounts->find(entryId);
    return found == PurchaseCounts->end() ? 0 : found->second;
}

void ShopEntryPurchaseTrackingState::MergeFromOther(const ShopEntryPurchaseTrackingState* newest,
                                                    const ShopEntryPurchaseTrackingState*) {
    // The newest copy's counts stand whole; they are not summed with another copy's.
    if (newest == nullptr || newest == this) return;
    PurchaseCounts = newest->PurchaseCounts;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopEntryPurchaseTrackingState>& r) {
    r.Name("Client.ShopClient.ShopEntryPurchaseTrackingState")
        .Field("pcs", &ShopEntryPurchaseTrackingState::PurchaseCounts);
}

} // namespace Client::ShopClient
