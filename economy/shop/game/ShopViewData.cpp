/*
 * Builds the data for the shop's two pages from the catalogue. Each page is gathered in the same
 * way: entries are filtered, sorted by price and copied into card data, bundles first and then
 * coin packs. Fill writes the fields both kinds share, while tag, name and ribbon are set for
 * bundles only. Nothing is cached, so each Get reflects the catalogue, availability and store
 * prices at that moment.
 */
#include "economy/shop/game/ShopViewData.h"

#include "core/localization/L.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/shop/game/ShopAvailability.h"

namespace Client::ShopClient {

namespace {

ShopCardTag CardTag(ShopEntryTag tag) {
    switch (tag) {
    case ShopEntryTag::Popular:
        return ShopCardTag::Popular;
    case ShopEntryTag::BestValue:
        return ShopCardTag::BestValue;
    // Any other tag value gives a card without a tag.
    default:
        return ShopCardTag::None;
    }
}

} // namespace

ShopViewData ShopViewDataGatherer::Get() {
    ShopViewData data;
    data.BasicContent = GetContentViewData(true);
    data.ExtendedContent = GetContentViewData(false);
    data.ShouldShowCloseButton = shouldShowCloseButton_;
    return data;
}

bool ShopViewDataGatherer::IsIncluded(const ShopPackData& pack, bool isInitialView) {
    // The flag only keeps a pack off the basic page; the extended page takes everything for sale.
    // With three packs for sale, one of them flagged, basic shows two and extended three.
    if (isInitialView && pack.ShowInExtendedView()) return false;
    return availability_->IsForSale(*pack.Entry);
}

void ShopViewDataGatherer::Fill(const ShopPackData& pack, ShopPackViewData& data) {
    data.PackId = pack.Id();
    data.StyleId = pack.StyleId();
    // The cast gives null for a missing purchase as well as for another kind, and the card then
    // keeps IsStorePurchase false and an empty price.
    if (const auto* iap =
            dynamic_cast<const KorvaneModules::IAPPurchasing::IAPPurchase*>(pack.Purchase.get())) {
        data.IsStorePurchase = true;
        // The store's own text only: a configured price is never shown in its place.
        auto product = products_ ? products_->GetProductFromIdentifier(iap->FullIAPIdentifier()) : nullptr;
        // When the product or its store info is missing the text stays empty while IsStorePurchase
        // is already true, which is how a card tells this case apart.
        if (product && product->StoreInfo) data.FormattedPrice = product->StoreInfo->FormattedPrice();
    }
    if (!pack.Purchase || !pack.Purchase->Rewards) return;
    for (const auto& item : pack.Purchase->Rewards->Items) {
        // An item id without an Item part is resolved as an empty string.
        data.Rewards.push_back(
            ShopRewardViewData{KorvaneModules::GameItems::GameItemIdSerializer::Serialize(item.Id),
                               item.Amount, rewardKinds_->Resolve(item.Id.Item.value_or(std::string()))});
    }
}

ShopContentViewData ShopViewDataGatherer::GetContentViewData(bool isInitialView) {
    ShopContentViewData content;
    std::vector<std::shared_ptr<ShopBundleData>> bundles;
    for (const auto& bundle : catalogue_->GetBundles())
        if (IsIncluded(*bundle, isInitialView)) bundles.push_back(bundle);
    // Sorts the local list of pointers, so the catalogue keeps its own order.
    sorter_->SortByPriceAscending(bundles);
    for (const auto& bundle : bundles) {
        ShopBundleViewData data;
        data.Tag = CardTag(bundle->Tag);
        data.Name = bundle->Name.empty() ? std::string() : L::Get(bundle->Name);
        data.RibbonId = bundle->RibbonId;
        // Passed as its ShopPackViewData base, so the bundle's own fields set above stay
        // untouched.
        Fill(*bundle, data);
        content.Bundles.push_back(std::move(data));
    }
    std::vector<std::shared_ptr<ShopPackData>> packs;
    for (const auto& pack : catalogue_->GetCoinPacks())
        if (IsIncluded(*pack, isInitialView)) packs.push_back(pack);
    sorter_->SortByPriceAscending(packs);
    for (const auto& pack : packs) {
        ShopPackViewData data;
        Fill(*pack, data);
        content.CoinPacks.push_back(std::move(data));
    }
    return content;
}

} // namespace Client::ShopClient
