/*
 * Decides whether the player counts as paying by trying three grounds in turn and stopping at the
 * first that holds; it can also set and save the purchase flag behind the first.
 */
#include "economy/ads/PayingUser.h"

#include "economy/ads/AdsClientConfigs.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::Ads {

bool PayingUser::IsPayingUser() {
    std::shared_ptr<Client::Ads::InterstitialConfig> config =
        interstitials_ ? interstitials_->Get() : nullptr;
    auto purchases =
        userSettings_ ? userSettings_->GetSettings<InAppPurchase::Data::PersistableState>() : nullptr;
    // The flag alone is not enough: with AnyPurchaseRemovesInterstitials off, a buyer without
    // token or timed removal gets false.
    if (config && config->AnyPurchaseRemovesInterstitials && purchases && purchases->IsPayingUser)
        return true;
    if (items_ && items_->GetAmount(GameItems::GameItemId("Inventory", PermanentRemovalToken)) >= 1)
        return true;
    return inventory_ && inventory_->IsItemCurrentlyUnlimited(TimedRemoval);
}

void PayingUser::MarkAsPayingUser() {
    if (!userSettings_) return;
    if (auto purchases = userSettings_->GetSettings<InAppPurchase::Data::PersistableState>()) {
        // The flag is changed in the settings object first, because the save that follows has to
        // include it.
        purchases->IsPayingUser = true;
        userSettings_->SaveLocalSettings();
    }
}

} // namespace KorvaneModules::Ads
