/*
 * Walks an undecoded meta data table and rewrites the reward ids in its two reward places, the
 * tiers' rank rewards and the participation rewards.
 */
#include "liveops/level_climb/LevelClimbMetaDataUpgrader.h"

#include "core/json/TableUpgrades.h"

namespace KorvaneModules::LevelClimb {

namespace {

using KorvaneModules::JSON::ForEachObject;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

constexpr std::int32_t kLastVersionWithoutDomains = 9;

void AddInventoryDomain(Hashtable& reward) {
    KorvaneModules::JSON::AddInventoryDomain(reward, "id");
}

} // namespace

Hashtable& LevelClimbMetaDataUpgrader::Upgrade(Hashtable& metaData, std::int32_t fromVersion,
                                               std::int32_t /*toVersion*/) {
    // Version 9 is still converted, while 10 and later return untouched, so ids that already have
    // their domain do not go through the helper again.
    if (fromVersion > kLastVersionWithoutDomains) return metaData;
    ForEachObject(metaData, "Tiers", [](Hashtable& tier) {
        ForEachObject(tier, "RewardSetsInTier", [](Hashtable& set) {
            ForEachObject(set, "RankRewards", [](Hashtable& rankReward) {
                Value* package = rankReward.Find("RewardsPackage");
                // RewardsPackage is a single object, not a list, hence the lookup by hand; a
                // missing or differently shaped package is skipped.
                if (Hashtable* items = package != nullptr ? package->AsObject() : nullptr)
                    ForEachObject(*items, "items", AddInventoryDomain);
            });
        });
    });
    ForEachObject(metaData, "ParticipationRewards", AddInventoryDomain);
    return metaData;
}

} // namespace KorvaneModules::LevelClimb
