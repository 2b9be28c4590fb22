/*
 * Plain data for the ads configuration, linked by ids instead of pointers. Interstitial, banner
 * and rewarded-video entries each carry a RuleId that is looked up among the selection rules, and
 * nothing here checks that the rule exists. Lists are optional so that an explicit none can be
 * told from an empty list, and readers have to allow for both. The describe functions at the end
 * supply the JSON key for each field.
 */
#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The ads module's server configuration ("AdConfig"): named selection rules and the interstitial,
// banner and rewarded-video settings tied to them.
namespace KorvaneModules::Ads::Configuration {

enum class RequirementsType : std::int32_t { And = 0, Or = 1 };
enum class BannerPlacementPosition : std::int32_t { MainMap = 0, Level = 1 };

// Left at its defaults, a rule asks for level 0 and 0 seconds, which any player with non-negative
// values meets.
struct RequirementsConfiguration {
    // The type is qualified because the member takes the same name inside the struct.
    Configuration::RequirementsType RequirementsType = Configuration::RequirementsType::And;
    std::int32_t LevelRequired = 0;
    // Counted from the ads package's own install stamp; an age equal to this value is enough.
    std::int32_t MinimumSecondsBeforeFirstAd = 0;
};

struct ConfigurationSelectionRule {
    std::optional<std::string> RuleId;
    // Starts as a default object, not null. A null pointer means the rule asks for nothing and is
    // met. Copies of a rule share one requirements object, so a change through one copy shows in
    // the others.
    std::shared_ptr<Configuration::RequirementsConfiguration> RequirementsConfiguration =
        std::make_shared<Configuration::RequirementsConfiguration>();
};

struct RewardedVideoRuleMatch {
    std::optional<std::string> RuleId;
    std::optional<std::vector<std::string>> RewardedVideoContextConfigurationsNames =
        std::vector<std::string>();
};

struct InterstitialConfiguration {
    std::optional<std::string> RuleId;
    std::int32_t MinimumSecondsBetweenInterstitials = 0;
    std::int32_t DailyLimit = 0;
};

// What a rewarded-video context may carry; the rewarded-video ads module defines the one kind.
struct RewardedVideoContextConfigurationCustomData {
    // Pure, so the base cannot be created by itself, and virtual, so deletion through a base
    // pointer reaches the derived type.
    virtual ~RewardedVideoContextConfigurationCustomData() = 0;
};
// A pure destructor still needs a body because derived destructors call it. It is inline so that
// several sources can include this header.
inline RewardedVideoContextConfigurationCustomData::~RewardedVideoContextConfigurationCustomData() = default;

struct RewardedVideoContextConfiguration {
    std::optional<std::string> Name;
    std::optional<std::string> RewardedVideoContext;
    // The lookup by name returns inactive contexts too, so it is for the caller to read this flag.
    bool IsActive = false;
    std::int32_t CoolDownInSeconds = 0;
    std::int32_t DailyLimit = 0;
    // Null when the context carries nothing extra; copies of the context share the object.
    std::shared_ptr<RewardedVideoContextConfigurationCustomData> CustomData;
};

struct BannerPlacement {
    BannerPlacementPosition Position = BannerPlacementPosition::MainMap;
};

struct BannerConfiguration {
    std::optional<std::string> RuleId;
    // None by default, unlike the lists in AdConfiguration, which start empty.
    std::optional<std::vector<BannerPlacement>> Placements;
    std::int32_t CooldownInSeconds = 0;
    std::int32_t PlacementsToSkipBeforeFirstAd = 0;
};

struct AdConfiguration {
    static constexpr const char* ConfigurationKey = "AdConfig";

    std::optional<std::string> ConfigName;
    // Order matters in these lists: the first rule with a given id is used, while among the
    // entries of a format the last one met wins.
    std::optional<std::vector<ConfigurationSelectionRule>> ConfigurationSelectionRules =
        std::vector<ConfigurationSelectionRule>();
    std::optional<std::vector<RewardedVideoRuleMatch>> RewardedVideoConfigurations =
        std::vector<RewardedVideoRuleMatch>();
    std::optional<std::vector<InterstitialConfiguration>> InterstitialConfigurations =
        std::vector<InterstitialConfiguration>();
    std::optional<std::vector<Configuration::RewardedVideoContextConfiguration>>
        RewardedVideoContextConfiguration = std::vector<Configuration::RewardedVideoContextConfiguration>();
    std::optional<std::vector<Configuration::BannerConfiguration>> BannerConfiguration =
        std::vector<Configuration::BannerConfiguration>();
};

// A field added to a struct above also needs a line in its describe function, or no JSON key is
// bound to it.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<RequirementsType>& e);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<BannerPlacementPosition>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RequirementsConfiguration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConfigurationSelectionRule>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoRuleMatch>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialConfiguration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoContextConfigurationCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoContextConfiguration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BannerPlacement>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BannerConfiguration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdConfiguration>& r);

} // namespace KorvaneModules::Ads::Configuration
