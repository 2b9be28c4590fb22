/*
 * Upgrades version 1 offer data in place, walking from offers to their rewards and putting a
 * domain before reward ids that have none.
 */
#include "economy/offers/OfferMetaDataUpgrader.h"

#include <string>
#include <string_view>

namespace KorvaneModules::Offers {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Calls visit for every object of the array under `key`; anything else is skipped.
template <class Visit> void ForEachObject(Hashtable& table, std::string_view key, Visit&& visit) {
    Value* array = table.Find(key);
    if (array == nullptr || array->AsArray() == nullptr) return;
    for (Value& element : *array->AsArray())
        if (Hashtable* object = element.AsObject()) visit(*object);
}

void AddInventoryDomain(Hashtable& reward) {
    Value* id = reward.Find("Type");
    const std::string* text = id != nullptr ? id->AsString() : nullptr;
    // "Coin" becomes "Inventory|Coin". An id that already has a '|' stays as it is, so a second
    // run changes nothing.
    if (text == nullptr || text->empty() || text->find('|') != std::string::npos) return;
    *id = Value("Inventory|" + *text);
}

} // namespace

Hashtable& OfferMetaDataUpgrader::UpgradeMetaData(Hashtable& metaData, std::int32_t fromVersion,
                                                  std::int32_t /*toVersion*/) {
    // Other versions pass through untouched; the target version plays no part.
    if (fromVersion != 1) return metaData;
    ForEachObject(metaData, "offers",
                  [](Hashtable& offer) { ForEachObject(offer, "reward", AddInventoryDomain); });
    return metaData;
}

} // namespace KorvaneModules::Offers
