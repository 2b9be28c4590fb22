/*
 * Decides whether shop entries can be sold, whether the shop has content to show and whether the
 * player can afford a purchase. ShopEntryAvailability asks the condition checker first and then
 * compares the tracker's count with the entry's limit. ShopContentChecker applies that answer to
 * the whole catalogue and also requires store prices. Conditions have to be registered before they
 * can hold an entry back.
 */
#include "economy/shop/game/ShopAvailability.h"

#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/StoreAvailability.h"
#include "economy/items/items_service/IItems.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/shop/ShopClientRecords.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace Client::ShopClient {

bool NoAdsInventoryItemPurchaseLimitCondition::IsConditionMet() {
    return items_->GetAmount(
               KorvaneModules::GameItems::GameItemId("Inventory", "AdsRemovedPermanentlyToken")) > 0;
}

bool MinProgression20PurchaseLimitCondition::IsConditionMet() {
    // A met condition withholds the entry: at level 19 this is true and the entry is hidden from
    // sale, at level 20 it is false.
    return progression_->CurrentLevelNumber() < 20;
}

bool ShopEntryPurchaseLimitConditionChecker::AreAnyConditionsMet(
    const std::vector<std::string>& entryConditions) {
    for (const auto& condition : conditions_) {
        // Only conditions the entry names are evaluated. An id that nobody registered matches
        // nothing here and so does not block the sale.
        if (std::find(entryConditions.begin(), entryConditions.end(), condition->ConditionId()) ==
            entryConditions.end())
            continue;
        if (condition->IsConditionMet()) return true;
    }
    return false;
}

void ShopEntryPurchaseLimitConditionChecker::RegisterCondition(
    std::shared_ptr<IShopEntryPurchaseLimitCondition> condition) {
    const std::string id = condition->ConditionId();
    // The check runs before the insertion, so a refused duplicate leaves the registered conditions
    // unchanged.
    for (const auto& registered : conditions_)
        if (registered->ConditionId() == id)
            throw System::InvalidOperationException(
                "Already registered a shop purchase limit condition with the id '" + id + "'");
    conditions_.push_back(std::move(condition));
}

void ShopEntryPurchaseTracker::ShopEntryPurchased(const IShopEntry* entry) {
    if (entry == nullptr) return;
    state_->IncrementCount(entry->Id());
    // Saving comes after counting, otherwise the stored settings would lack this purchase. Without
    // user settings the count lives in memory only.
    if (userSettings_) userSettings_->SaveLocalSettings();
}

std::int32_t ShopEntryPurchaseTracker::GetPurchaseCount(const IShopEntry& entry) {
    return state_->GetCount(entry.Id());
}

bool ShopEntryAvailability::IsForSale(const IShopEntry& entry) {
    if (conditions_->AreAnyConditionsMet(entry.GetListOfConditionIds())) return false;
    const std::int32_t limit = entry.PurchaseLimit();
    if (limit < 0) return true;
    // With a limit of 2 the entry sells at counts 0 and 1 and stops at 2. A limit of 0 fails at
    // once, since 0 < 0 is false.
    return tracker_->GetPurchaseCount(entry) < limit;
}

bool ShopContentChecker::HasStorePrice(const ShopPackData& pack) const {
    const auto* iap = dynamic_cast<const KorvaneModules::IAPPurchasing::IAPPurchase*>(pack.Purchase.get());
    if (iap == nullptr) return true;
    // A missing store_ does not end the check here, so the pack still needs a price.
    if (store_ && !store_->IsStoreAvailable()) return true;
    // Without products_ the product is null, and a store pack then counts as unpriced.
    auto product = products_ ? products_->GetProductFromIdentifier(iap->FullIAPIdentifier()) : nullptr;
    return product && product->StoreInfo && !product->StoreInfo->FormattedPrice().empty();
}

bool ShopContentChecker::IsContentReady() {
    std::vector<std::shared_ptr<ShopPackData>> packs;
    for (const auto& bundle : catalogue_->GetBundles())
        packs.push_back(bundle);
    for (const auto& pack : catalogue_->GetCoinPacks())
        packs.push_back(pack);
    bool anyForSale = false;
    for (const auto& pack : packs) {
        // Entries not for sale are skipped before the price check, so their missing prices cannot
        // hold up the shop.
        if (!availability_->IsForSale(*pack->Entry)) continue;
        anyForSale = true;
        if (!HasStorePrice(*pack)) return false;
    }
    // False for an empty catalogue or one where nothing is for sale, even though no price was
    // missing.
    return anyForSale;
}

bool ShopEnoughCurrencyProvider::HasEnoughForPurchase(const KorvaneModules::Purchasing::Purchase* purchase) {
    const auto* coins = dynamic_cast<const CoinPurchase*>(purchase);
    // A cast from null also gives null, so a null purchase counts as affordable, just like one not
    // paid in coins.
    if (coins == nullptr) return true;
    // An exact match is enough: 100 coins cover a price of 100, while 99 do not.
    return items_->GetAmount(KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(currencyItemId_)) >=
           coins->CoinPrice;
}

} // namespace Client::ShopClient
