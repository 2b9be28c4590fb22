#pragma once

#include "economy/game_items/GameItemsPackage.h"
#include "economy/purchasing/IShop.h"
#include "economy/shop/ShopClientRecords.h"

#include <memory>

namespace Client::RaviZezu {

// One thing bought for coins on the player's behalf: why, at what price, and what it gives.
struct CoinFlowData {
    KorvaneModules::Purchasing::Context Context;
    std::shared_ptr<ShopClient::CoinPurchase> CoinPurchase;
    std::shared_ptr<KorvaneModules::GameItems::GameItemsPackage> PurchasedRewards;
};

} // namespace Client::RaviZezu
