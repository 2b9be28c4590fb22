/*
 * Registers the purchase records, configurations and purchase classes of several modules with one
 * codec registry, in a single call that keeps no state of its own.
 */
#include "economy/purchasing/codecs/PurchaseCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/purchasing/Purchase.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"

#include <vector>

namespace Codecs {

void AddPurchaseCodecs(CodecRegistry& registry) {
    registry.Register<KorvaneModules::IAPPurchasing::IAPPurchase>();
    registry.Register<KorvaneModules::InAppPurchase::Config::IAPConfig>();
    registry.Register<KorvaneModules::InAppPurchase::Data::PersistableState>();
    registry.Register<KorvaneModules::Purchasing::FreePurchase>();
    registry.Register<KorvaneModules::IAPPurchasing::SerializablePurchase>();
    registry.Register<KorvaneModules::IAPPurchasing::SerializablePurchases>();
    // The bare vector gets a registration of its own, beside its element type and the
    // SerializablePurchases record that wraps such a vector in a field. TransactionData below is
    // treated the same way.
    registry.Register<std::vector<KorvaneModules::IAPPurchasing::SerializablePurchase>>();

    using namespace KorvaneModules::PurchaseTracking;
    registry.Register<PurchaseTrackingConfiguration>();
    registry.Register<PurchaseTrackingPersistableState>();
    registry.Register<TransactionData>();
    registry.Register<std::vector<TransactionData>>();
}

} // namespace Codecs
