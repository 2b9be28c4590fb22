#include "liveops/level_climb/LevelClimbMetaDataUpgrader.h"

#include <string>
#include <string_view>

namespace KorvaneModules::LevelClimb {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

constexpr std::int32_t kLastVersionWithoutDomains = 9;

// Calls visit for every object of the array under `key`; anything else is skipped.
template <class Visit> void ForEachObject(Hashtable& table, std::string_view key, Visit&& visit) {
    Value* array = table.Find(key);
    if (array == nullptr || array->AsArray() == nullptr) return;
    for (Value& element : *array->AsArray())
        if (Hashtable* object = element.AsObject()) visit(*object);
}

void AddInventoryDomain(Hashtable& reward) {
    Value* id = reward.Find("id");
    const std::string* text = id != nullptr ? id->AsString() : nullptr;
    if (text == nullptr || text->empty() || text->find('|') != std::string::npos) return;
    *id = Value("Inventory|" + *text);
}

} // namespace

Hashtable& LevelClimbMetaDataUpgrader::Upgrade(Hashtable& metaData, std::int32_t fromVersion,
                                               std::int32_t /*toVersion*/) {
    if (fromVersion > kLastVersionWithoutDomains) return metaData;
    ForEachObject(metaData, "Tiers", [](Hashtable& tier) {
        ForEachObject(tier, "RewardSetsInTier", [](Hashtable& set) {
            ForEachObject(set, "RankRewards", [](Hashtable& rankReward) {
                Value* package = rankReward.Find("RewardsPackage");
                if (Hashtable* items = package != nullptr ? package->AsObject() : nullptr)
                    ForEachObject(*items, "items", AddInventoryDomain);
            });
        });
    });
    ForEachObject(metaData, "ParticipationRewards", AddInventoryDomain);
    return metaData;
}

} // namespace KorvaneModules::LevelClimb
