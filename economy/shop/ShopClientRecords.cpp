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
    if (!PurchaseCounts) PurchaseCounts = Counts();
    auto [at, added] = PurchaseCounts->try_emplace(entryId, 1);
    if (!added) ++at->second;
}

std::int32_t ShopEntryPurchaseTrackingState::GetCount(const std::string& entryId) const {
    if (!PurchaseCounts) return 0;
    const auto found = PurchaseCounts->find(entryId);
    return found == PurchaseCounts->end() ? 0 : found->second;
}

void ShopEntryPurchaseTrackingState::MergeFromOther(const ShopEntryPurchaseTrackingState* newest,
                                                    const ShopEntryPurchaseTrackingState* last) {
    for (const auto* copy : {newest, last}) {
        if (copy == nullptr || copy == this || !copy->PurchaseCounts) continue;
        if (!PurchaseCounts) PurchaseCounts = Counts();
        for (const auto& [entry, count] : *copy->PurchaseCounts) {
            auto [at, added] = PurchaseCounts->try_emplace(entry, count);
            if (!added) at->second = std::max(at->second, count);
        }
    }
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopEntryPurchaseTrackingState>& r) {
    r.Name("Client.ShopClient.ShopEntryPurchaseTrackingState")
        .Field("pcs", &ShopEntryPurchaseTrackingState::PurchaseCounts);
}

} // namespace Client::ShopClient
