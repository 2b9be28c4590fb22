/*
 * Binds the ads configuration types to their JSON keys and enum member names, with one describe
 * function per type. The nesting is followed type by type: AdConfiguration names its lists, and
 * the functions for the element types name what is inside them. Casing varies between keys and
 * some differ from the C++ field they fill, so the quoted strings are the data format. A C++ field
 * can be renamed freely, while changing a string changes which data is read.
 */
#include "economy/ads/AdConfiguration.h"

namespace KorvaneModules::Ads::Configuration {

// A further way of combining the thresholds needs a member here and a case in
// RequirementsConfigurationResolver::MeetsRequirement, which answers false for values it does not
// handle.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<RequirementsType>& e) {
    e.Name("KorvaneModules.Ads.Configuration.RequirementsType")
        .Member("And", RequirementsType::And)
        .Member("Or", RequirementsType::Or);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<BannerPlacementPosition>& e) {
    e.Name("KorvaneModules.Ads.Configuration.BannerPlacementPosition")
        .Member("MainMap", BannerPlacementPosition::MainMap)
        .Member("Level", BannerPlacementPosition::Level);
}

// With And, levelRequired 10 and minimumSecondsBeforeFirstAd 86400, the rule is met from level 10
// on, once a full day has passed since the install stamp.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequirementsConfiguration>& r) {
    r.Name("KorvaneModules.Ads.Configuration.RequirementsConfiguration")
        .Field("requirementsType", &RequirementsConfiguration::RequirementsType)
        .Field("levelRequired", &RequirementsConfiguration::LevelRequired)
        .Field("minimumSecondsBeforeFirstAd", &RequirementsConfiguration::MinimumSecondsBeforeFirstAd);
}

// The ruleId here is what the entries of each ad format refer to, and it must match theirs
// exactly, case included.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationSelectionRule>& r) {
    r.Name("KorvaneModules.Ads.Configuration.ConfigurationSelectionRule")
        .Field("ruleId", &ConfigurationSelectionRule::RuleId)
        .Field("RequirementsConfiguration", &ConfigurationSelectionRule::RequirementsConfiguration);
}

// The JSON key has "ConfigurationNames" where the field has "ConfigurationsNames"; making the two
// alike on the JSON side would unbind the list.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoRuleMatch>& r) {
    r.Name("KorvaneModules.Ads.Configuration.RewardedVideoRuleMatch")
        .Field("ruleId", &RewardedVideoRuleMatch::RuleId)
        .Field("RewardedVideoContextConfigurationNames",
               &RewardedVideoRuleMatch::RewardedVideoContextConfigurationsNames);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialConfiguration>& r) {
    r.Name("KorvaneModules.Ads.Configuration.InterstitialConfiguration")
        .Field("ruleId", &InterstitialConfiguration::RuleId)
        .Field("MinimumSecondsBetweenInterstitials",
               &InterstitialConfiguration::MinimumSecondsBetweenInterstitials)
        .Field("DailyLimit", &InterstitialConfiguration::DailyLimit);
}

// Has a name but no fields, because the base type holds no data of its own.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoContextConfigurationCustomData>& r) {
    r.Name("KorvaneModules.Ads.Configuration.RewardedVideoContextConfigurationCustomData");
}

// The key is "dailyLimit" here but "DailyLimit" for interstitials, so neither line can be copied
// to the other type unchanged.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoContextConfiguration>& r) {
    r.Name("KorvaneModules.Ads.Configuration.RewardedVideoContextConfiguration")
        .Field("Name", &RewardedVideoContextConfiguration::Name)
        .Field("RewardedVideoContext", &RewardedVideoContextConfiguration::RewardedVideoContext)
        .Field("IsActive", &RewardedVideoContextConfiguration::IsActive)
        .Field("CoolDownInSeconds", &RewardedVideoContextConfiguration::CoolDownInSeconds)
        .Field("dailyLimit", &RewardedVideoContextConfiguration::DailyLimit)
        .Field("customData", &RewardedVideoContextConfiguration::CustomData);
}

// The key is plural, yet it fills a single position. A banner meant for two positions therefore
// takes two placements.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BannerPlacement>& r) {
    r.Name("KorvaneModules.Ads.Configuration.BannerPlacement")
        .Field("bannerPlacementPositions", &BannerPlacement::Position);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BannerConfiguration>& r) {
    r.Name("KorvaneModules.Ads.Configuration.BannerConfiguration")
        .Field("ruleId", &BannerConfiguration::RuleId)
        .Field("Placements", &BannerConfiguration::Placements)
        .Field("CooldownInSeconds", &BannerConfiguration::CooldownInSeconds)
        .Field("PlacementsToSkipBeforeFirstAd", &BannerConfiguration::PlacementsToSkipBeforeFirstAd);
}

// The key "configurationsRulesMatching" fills the rewarded-video entries, the list from which the
// active rewarded configuration is chosen. The similarly named "RewardedVideoContextConfiguration"
// holds the contexts that are looked up by name.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdConfiguration>& r) {
    r.Name("KorvaneModules.Ads.Configuration.AdConfiguration")
        .Field("configName", &AdConfiguration::ConfigName)
        .Field("configurationSelectionRules", &AdConfiguration::ConfigurationSelectionRules)
        .Field("configurationsRulesMatching", &AdConfiguration::RewardedVideoConfigurations)
        .Field("InterstitialConfigurations", &AdConfiguration::InterstitialConfigurations)
        .Field("RewardedVideoContextConfiguration", &AdConfiguration::RewardedVideoContextConfiguration)
        .Field("BannerConfiguration", &AdConfiguration::BannerConfiguration);
}

} // namespace KorvaneModules::Ads::Configuration
