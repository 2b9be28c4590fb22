#include "economy/shop/ShopClientRecords.h"

namespace Client::ShopClient {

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
