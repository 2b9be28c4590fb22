#include "economy/shop/ShopClientRecords.h"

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

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopEntryPurchaseTrackingState>& r) {
    r.Name("Client.ShopClient.ShopEntryPurchaseTrackingState")
        .Field("pcs", &ShopEntryPurchaseTrackingState::PurchaseCounts);
}

} // namespace Client::ShopClient
