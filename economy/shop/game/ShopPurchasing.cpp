/*
 * Carries out a pack's purchase through the items service, looks up the price used for sorting,
 * and sorts reward ids into kinds. The three are independent and share no state; each falls back
 * to a plain answer, price 0 or kind Other, when what it needs is absent.
 */
#include "economy/shop/game/ShopPurchasing.h"

#include "economy/booster_services/BoosterServices.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/items_service/IItems.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/shop/game/ShopAvailability.h"

namespace Client::ShopClient {

Fibers::Routine ShopPurchaser::Purchase(std::shared_ptr<const ShopPackData> pack,
                                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // Copies in the coroutine's frame keep both services alive during the wait, and nothing after
    // the wait touches this object.
    auto items = items_;
    auto tracker = tracker_;
    KorvaneModules::Items::ItemContext context;
    context.AnalyticsTag = SHOP_CONTEXT;
    context.SourceCategory = SHOP_CONTEXT;
    auto purchase = std::make_shared<KorvaneModules::Items::ItemPurchase>(
        pack->Purchase, std::vector<KorvaneModules::GameItems::GameItemAmount>(), std::move(context));
    auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield items->Purchase(purchase, success);
    result->value = success->value;
    if (success->value) tracker->ShopEntryPurchased(pack->Entry.get());
}

double ShopPackPriceSorter::GetPrice(const ShopPackData& pack) const {
    // Only a store purchase has a price here. A pack bought any other way, a missing product list
    // and an unknown product all give 0.
    const auto* iap = dynamic_cast<const KorvaneModules::IAPPurchasing::IAPPurchase*>(pack.Purchase.get());
    if (iap == nullptr || !products_) return 0;
    auto product = products_->GetProductFromIdentifier(iap->FullIAPIdentifier());
    return product ? product->KorvaneInfo.Price : 0;
}

ShopRewardKind ShopRewardKindResolver::Resolve(const std::string& itemId) {
    if (itemId.empty()) return ShopRewardKind::Other;
    // Drops the part up to the bar: "Inventory|Coin" becomes "Coin". The "_Unlimited" ending is
    // tested before the registry, so an unlimited booster never counts as an ordinary one.
    const auto bar = itemId.find('|');
    const std::string item = bar == std::string::npos ? itemId : itemId.substr(bar + 1);
    if (item.ends_with("_Unlimited")) return ShopRewardKind::Unlimited;
    if (item == "Coin") return ShopRewardKind::Currency;
    const auto registry = boosters_ ? boosters_() : nullptr;
    auto booster = registry ? registry->Get(item) : nullptr;
    if (!booster) return ShopRewardKind::Other;
    return booster->ActivationMode() == KorvaneModules::Boosters::BoosterActivationMode::PreLevel
               ? ShopRewardKind::PreLevelBooster
               : ShopRewardKind::InGameBooster;
}

} // namespace Client::ShopClient
