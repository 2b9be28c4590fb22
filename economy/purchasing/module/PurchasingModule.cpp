/*
 * Describes the purchasing feature as a single FeatureModule record that ties together its codecs,
 * its settings providers and its baked configurations. The codecs and the settings providers are
 * handed over as functions, so nothing of theirs is built until a caller invokes them, while the
 * configurations are plain pairs of a short name and a type name.
 */
#include "economy/purchasing/module/PurchasingModule.h"

#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/purchasing/codecs/PurchaseCodecs.h"
#include "economy/shop/ShopClientRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& PurchasingModule() {
    // Built on the first call and shared by later ones; C++ makes that first initialisation
    // thread-safe, and the returned reference stays valid until static destruction.
    static const FeatureModule module{
        .Folder = "economy/purchasing",
        .Codecs = {{"Purchases", &Codecs::AddPurchaseCodecs}},
        .SettingsProviders =
            [] {
                return Providers{
                    MakeSettingsProvider<Client::ShopClient::ShopEntryPurchaseTrackingState>("purchasedPacks",
                                                                                             false),
                    MakeSettingsProvider<InAppPurchase::Data::PersistableState>("iap", false),
                    MakeSettingsProvider<PurchaseTracking::PurchaseTrackingPersistableState>(
                        "purchaseTracking", false),
                };
            },
        .BakedConfigurations = {{"IAPConfig", "KorvaneModules.InAppPurchase.Config.IAPConfig"},
                                {"PurchaseTrackingConfig",
                                 "KorvaneModules.PurchaseTracking.PurchaseTrackingConfiguration"},
                                {"Shop", "Client.Shop.ShopConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
