/*
 * Maps the shop's configuration records to their JSON keys, from a single reward up to the whole
 * ShopConfig. There is one DescribeJson overload per record, chosen by the type argument of the
 * builder. The key strings are the contract with the configuration data: a member can be renamed
 * freely, but a changed key no longer matches existing data.
 */
#include "economy/shop/ShopConfigRecords.h"

namespace Client::Shop {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopReward>& r) {
    r.Name("Client.Shop.ShopReward")
        .Field("ItemId", &ShopReward::ItemId)
        .Field("Amount", &ShopReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopPurchase>& r) {
    r.Name("Client.Shop.ShopPurchase")
        .Field("IAPIdentifier", &ShopPurchase::IapIdentifier)
        .Field("Rewards", &ShopPurchase::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseLimitCondition>& r) {
    // The key is "Condition" although the member is ConditionId.
    r.Name("Client.Shop.PurchaseLimitCondition").Field("Condition", &PurchaseLimitCondition::ConditionId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopBundleEntry>& r) {
    r.Name("Client.Shop.ShopBundleEntry")
        .Field("BundleId", &ShopBundleEntry::Id)
        .Field("StyleIdentifier", &ShopBundleEntry::StyleId)
        .Field("Purchase", &ShopBundleEntry::Purchase)
        .Field("NameIdentifier", &ShopBundleEntry::NameId)
        .Field("Tag", &ShopBundleEntry::Tag)
        .Field("RibbonIdentifier", &ShopBundleEntry::RibbonId)
        .Field("ShowInExtendedView", &ShopBundleEntry::ShowInExtendedView)
        .Field("PurchaseLimit", &ShopBundleEntry::PurchaseLimit)
        .Field("PurchaseLimitConditions", &ShopBundleEntry::PurchaseLimitConditions);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopCoinPackEntry>& r) {
    // A coin pack has no name, tag or ribbon, so those bundle keys have no counterpart here.
    r.Name("Client.Shop.ShopCoinPackEntry")
        .Field("PackId", &ShopCoinPackEntry::Id)
        .Field("StyleIdentifier", &ShopCoinPackEntry::StyleId)
        .Field("Purchase", &ShopCoinPackEntry::Purchase)
        .Field("ShowInExtendedView", &ShopCoinPackEntry::ShowInExtendedView)
        .Field("PurchaseLimit", &ShopCoinPackEntry::PurchaseLimit)
        .Field("PurchaseLimitConditions", &ShopCoinPackEntry::PurchaseLimitConditions);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopConfig>& r) {
    // Both lists sit side by side at the top level, each with its own element type.
    r.Name("Client.Shop.ShopConfig")
        .Field("Bundles", &ShopConfig::Bundles)
        .Field("CoinPacks", &ShopConfig::CoinPacks);
}

} // namespace Client::Shop
