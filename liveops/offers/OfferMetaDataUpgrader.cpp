/*
 * Adds the item domain to version 1 reward lines, descending from the table through its offers to
 * each reward.
 */
#include "liveops/offers/OfferMetaDataUpgrader.h"

#include "core/json/TableUpgrades.h"

namespace KorvaneModules::Offers {

namespace {

using KorvaneModules::JSON::ForEachObject;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Fixes the key to "Type", where OfferReward keeps its item id, so that ForEachObject gets a
// one-argument callback.
void AddInventoryDomain(Hashtable& reward) {
    KorvaneModules::JSON::AddInventoryDomain(reward, "Type");
}

} // namespace

Hashtable& OfferMetaDataUpgrader::UpgradeMetaData(Hashtable& metaData, std::int32_t fromVersion,
                                                  std::int32_t /*toVersion*/) {
    if (fromVersion != 1) return metaData;
    ForEachObject(metaData, "offers",
                  [](Hashtable& offer) { ForEachObject(offer, "reward", AddInventoryDomain); });
    return metaData;
}

} // namespace KorvaneModules::Offers
