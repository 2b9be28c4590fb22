/*
 * Registers the JSON codecs for the shop's records, the tutorial records and the
 * straight-to-multiple-levels configuration in the registry it is given. Single records come
 * first, then the lists of them, and last the purchase base with its kinds. It keeps no state and
 * only adds to the registry.
 */
#include "game/simplified_gameboard_tutorials/codecs/ShopAndTutorialCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/purchasing/Purchase.h"
#include "economy/shop/ShopClientRecords.h"
#include "economy/shop/ShopConfigRecords.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevelsConfig.h"

#include <vector>

namespace Codecs {

void AddShopAndTutorialCodecs(CodecRegistry& registry) {
    using namespace Client::Shop;
    using namespace Client::ShopClient;
    using namespace Client::SimplifiedGameboardTutorials;

    registry.Register<ShopConfig>();
    registry.Register<ShopBundleEntry>();
    registry.Register<ShopCoinPackEntry>();
    registry.Register<ShopPurchase>();
    registry.Register<ShopReward>();
    registry.Register<PurchaseLimitCondition>();
    // Of the three purchase kinds named for the base below, only this one is registered here.
    registry.Register<CoinPurchase>();
    registry.Register<ShopEntryPurchaseTrackingState>();
    registry.Register<SimplifiedGameboardTutorialsConfig>();
    registry.Register<SimplifiedGameboardTutorialsPersistableState>();
    registry.Register<Client::StraightToMultipleLevels::StraightToMultipleLevelsConfig>();

    // A vector is a type of its own, so registering its element does not cover it. Each of the
    // four element types is registered above, and a new list needs a line here besides the one for
    // its element.
    registry.Register<std::vector<PurchaseLimitCondition>>();
    registry.Register<std::vector<ShopBundleEntry>>();
    registry.Register<std::vector<ShopCoinPackEntry>>();
    registry.Register<std::vector<ShopReward>>();

    // The purchase base and its kinds, tried in this order; the store and free purchases register
    // with their own family.
    registry
        .RegisterBase<KorvaneModules::Purchasing::Purchase, CoinPurchase,
                      KorvaneModules::IAPPurchasing::IAPPurchase, KorvaneModules::Purchasing::FreePurchase>(
            BaseFlavour::Abstract);
}

} // namespace Codecs
