#pragma once

#include "base/reflection/Forward.h"
#include "core/json/Record.h"
#include "liveops/reward_injection/RewardInjectionCustomSettingsForGame.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::RewardInjection::Configs {

// One player rule, by the name the service checks.
struct RuleConfig {
    std::optional<std::string> Rule;
    bool operator==(const RuleConfig&) const = default;
};

// A named group of player rules.
struct RuleSetConfig {
    std::optional<std::string> Name;
    std::optional<std::vector<RuleConfig>> Rules = std::vector<RuleConfig>();
    bool operator==(const RuleSetConfig&) const = default;
};

// Under the rule set named Rule, the injectable item becomes Item, its amount multiplied by Amount.
struct RuleBasedItemConfig {
    std::optional<std::string> Rule;
    std::optional<std::string> Item;
    std::int32_t Amount = 0;
    bool operator==(const RuleBasedItemConfig&) const = default;
};

// An injectable item with one row per rule set.
struct RuleBasedItemsConfig {
    std::optional<std::string> Item;
    std::optional<std::vector<RuleBasedItemConfig>> RulesBasedItems = std::vector<RuleBasedItemConfig>();
    bool operator==(const RuleBasedItemsConfig&) const = default;
};

// One feature, by type.
struct RewardInjectionSupportedFeatureConfig {
    std::optional<std::string> FeatureType;
    bool operator==(const RewardInjectionSupportedFeatureConfig&) const = default;
};

// The features whose rewards a multiplier of Item leaves alone.
struct ItemMultiplierExcludedFeaturesConfig {
    std::optional<std::string> Item;
    std::optional<std::vector<RewardInjectionSupportedFeatureConfig>> ExcludedFeatures =
        std::vector<RewardInjectionSupportedFeatureConfig>();
    bool operator==(const ItemMultiplierExcludedFeaturesConfig&) const = default;
};

// The "RewardInjectionConfig" configuration module.
struct RewardInjectionConfig {
    static constexpr const char* ConfigurationKey = "RewardInjectionConfig";

    std::optional<std::vector<RuleSetConfig>> Rules = std::vector<RuleSetConfig>();
    std::optional<std::vector<RuleBasedItemsConfig>> Items = std::vector<RuleBasedItemsConfig>();
    std::optional<std::vector<ItemMultiplierExcludedFeaturesConfig>> ItemMultiplierExcludedFeatures =
        std::vector<ItemMultiplierExcludedFeaturesConfig>();
    std::shared_ptr<CustomSettingsConfig> CustomSettings;

    // The game's settings take no part in equality.
    bool operator==(const RewardInjectionConfig& other) const {
        return Rules == other.Rules && Items == other.Items &&
               ItemMultiplierExcludedFeatures == other.ItemMultiplierExcludedFeatures;
    }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleSetConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleBasedItemConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleBasedItemsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionSupportedFeatureConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemMultiplierExcludedFeaturesConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionConfig>& r);

// Registers the module and its records with the back office's schema annotations: the
// enumeration each text takes its values from, what is required, and the reward markers that make
// a rule-based row a reward record. The client never checks them.
void RegisterRewardInjectionConfigSchema(KorvaneModules::ReflectionUtilities::AssemblyBuilder& assembly);

} // namespace KorvaneModules::RewardInjection::Configs
