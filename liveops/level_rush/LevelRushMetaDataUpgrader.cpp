/*
 * Rewrites old tier tables so that the current tier records can decode them. Upgrade picks a step
 * by the version it comes from, ForEachTier finds the tiers, and the step adds its new key beside
 * the old ones. A table without a "Tiers" array passes through unchanged.
 */
#include "liveops/level_rush/LevelRushMetaDataUpgrader.h"

#include <string>
#include <string_view>

namespace KorvaneModules::LevelRush {

namespace {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

template <class Visit> void ForEachTier(Hashtable& metaData, Visit&& visit) {
    Value* tiers = metaData.Find("Tiers");
    if (tiers == nullptr || tiers->AsArray() == nullptr) return;
    for (Value& tier : *tiers->AsArray())
        if (Hashtable* object = tier.AsObject()) visit(*object);
}

Value Or(const Hashtable& table, std::string_view key, Value fallback) {
    const Value* value = table.Find(key);
    return value != nullptr ? *value : std::move(fallback);
}

// The "_type_" text has to equal the JsonType of LevelRushDefaultTierVisualSettings. A tier
// without "cs" gets skin 0, Regular.
void AddVisualSettings(Hashtable& tier) {
    tier.Set("vs", Hashtable{{"_type_", Value("LevelRushDefaultTierVisualSettings")},
                             {"cs", Or(tier, "cs", Value(0))}});
}

// An old item {"id": "a", "amount": 2} becomes {"Type": "a", "Amount": 2}. A tier without old
// items still gets a package, with an empty list.
void AddRewardsPackage(Hashtable& tier) {
    ArrayList rewards;
    const Value* old = tier.Find("rewards");
    const Hashtable* oldRewards = old != nullptr ? old->AsObject() : nullptr;
    const Value* items = oldRewards != nullptr ? oldRewards->Find("items") : nullptr;
    if (items != nullptr && items->AsArray() != nullptr) {
        for (const Value& item : *items->AsArray()) {
            const Hashtable* object = item.AsObject();
            if (object == nullptr) continue;
            rewards.push_back(Hashtable{{"Type", Or(*object, "id", Value(std::string()))},
                                        {"Amount", Or(*object, "amount", Value(0))}});
        }
    }
    tier.Set("rewardsPackage", Hashtable{{"reward", Value(std::move(rewards))}});
}

} // namespace

Hashtable& LevelRushMetaDataUpgrader::Upgrade(Hashtable& metaData, std::int32_t fromVersion,
                                              std::int32_t /*toVersion*/) {
    // The match is exact, so each version needs its own call: one call from 3 does not add the
    // rewards package.
    if (fromVersion == 3) ForEachTier(metaData, AddVisualSettings);
    if (fromVersion == 5) ForEachTier(metaData, AddRewardsPackage);
    return metaData;
}

} // namespace KorvaneModules::LevelRush
