#include "liveops/reward_injection/RewardInjectionConfig.h"

namespace KorvaneModules::RewardInjection::Configs {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleConfig").Field("rir", &RuleConfig::Rule);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleSetConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleSetConfig")
        .Field("rgn", &RuleSetConfig::Name)
        .Field("r", &RuleSetConfig::Rules);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleBasedItemConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleBasedItemConfig")
        .Field("r", &RuleBasedItemConfig::Rule)
        .Field("i", &RuleBasedItemConfig::Item)
        .Field("a", &RuleBasedItemConfig::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleBasedItemsConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleBasedItemsConfig")
        .Field("ii", &RuleBasedItemsConfig::Item)
        .Field("r", &RuleBasedItemsConfig::RulesBasedItems);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionSupportedFeatureConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RewardInjectionSupportedFeatureConfig")
        .Field("ft", &RewardInjectionSupportedFeatureConfig::FeatureType);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemMultiplierExcludedFeaturesConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.ItemMultiplierExcludedFeaturesConfig")
        .Field("itm", &ItemMultiplierExcludedFeaturesConfig::Item)
        .Field("fte", &ItemMultiplierExcludedFeaturesConfig::ExcludedFeatures);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RewardInjectionConfig")
        .Field("rs", &RewardInjectionConfig::Rules)
        .Field("rbi", &RewardInjectionConfig::Items)
        .Field("mief", &RewardInjectionConfig::ItemMultiplierExcludedFeatures)
        .Field("cs", &RewardInjectionConfig::CustomSettings);
}

} // namespace KorvaneModules::RewardInjection::Configs
