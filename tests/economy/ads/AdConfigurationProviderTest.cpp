#include "economy/ads/RewardedVideoAds.h"
#include "foundation/configuration/ConfigurationInterfaces.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules::Ads;
using namespace KorvaneModules::Ads::Configuration;

class Level final : public IGameProgressionProvider {
public:
    std::int32_t Get() override { return level; }
    std::int32_t level = 1;
};

class Fixed final : public KorvaneModules::Configuration::IConfigGetter<AdConfiguration> {
public:
    std::shared_ptr<AdConfiguration> Get() override { return config; }
    std::shared_ptr<AdConfiguration> config = std::make_shared<AdConfiguration>();
};

ConfigurationSelectionRule Rule(std::string id, std::int32_t level, std::int32_t seconds,
                                RequirementsType type = RequirementsType::And) {
    ConfigurationSelectionRule rule;
    rule.RuleId = std::move(id);
    rule.RequirementsConfiguration->LevelRequired = level;
    rule.RequirementsConfiguration->MinimumSecondsBeforeFirstAd = seconds;
    rule.RequirementsConfiguration->RequirementsType = type;
    return rule;
}

InterstitialConfiguration Interstitial(std::string rule, std::int32_t gap) {
    InterstitialConfiguration config;
    config.RuleId = std::move(rule);
    config.MinimumSecondsBetweenInterstitials = gap;
    return config;
}

TEST(AdConfigurationProviderTest, TheLastListedConfigurationWhoseRuleIsMetIsActive) {
    struct Case {
        std::int32_t level;
        std::int64_t secondsSinceInstall;
        std::int32_t expectedGap; // -1: none active
    };
    const std::vector<Case> cases{
        {5, 0, -1},     {20, 0, 10},  {30, 0, 30},   {49, 0, 30},   {60, 0, 50},    {1, 86400, 50},
        {1, 86399, -1}, {10, 600, 5}, {10, 599, 10}, {10, 3599, 5}, {10, 3600, 60}, {-1, -5, -1},
    };
    auto fixed = std::make_shared<Fixed>();
    fixed->config->ConfigurationSelectionRules = std::vector<ConfigurationSelectionRule>{
        Rule("A", 10, 0), Rule("B", 30, 0), Rule("Day", 50, 86400, RequirementsType::Or),
        Rule("Hour", 5, 3600), Rule("Ten", 10, 600)};
    // "Hour" is listed last but its And needs an hour: "Ten" decides before it.
    fixed->config->InterstitialConfigurations = std::vector<InterstitialConfiguration>{
        Interstitial("A", 10),   Interstitial("B", 30),  Interstitial("Missing", 99),
        Interstitial("Day", 50), Interstitial("Ten", 5), Interstitial("Hour", 60)};
    for (const Case& c : cases) {
        auto level = std::make_shared<Level>();
        level->level = c.level;
        std::int64_t seconds = c.secondsSinceInstall;
        AdConfigurationProvider provider(fixed, level, nullptr, [&] { return seconds; });
        auto active = provider.GetActiveInterstitialConfig();
        EXPECT_EQ(active ? active->MinimumSecondsBetweenInterstitials : -1, c.expectedGap)
            << "level " << c.level << ", " << c.secondsSinceInstall << " s";
    }
}

TEST(AdConfigurationProviderTest, OnlyTheActiveRuleNamesThePlacementsItOffers) {
    auto fixed = std::make_shared<Fixed>();
    fixed->config->ConfigurationSelectionRules =
        std::vector<ConfigurationSelectionRule>{Rule("Start", 0, 0), Rule("Late", 40, 0)};
    RewardedVideoRuleMatch start;
    start.RuleId = "Start";
    start.RewardedVideoContextConfigurationsNames = std::vector<std::string>{"Aftermath", "Lives"};
    RewardedVideoRuleMatch late;
    late.RuleId = "Late";
    late.RewardedVideoContextConfigurationsNames = std::vector<std::string>{"LateLives"};
    fixed->config->RewardedVideoConfigurations = std::vector<RewardedVideoRuleMatch>{start, late};
    auto context = [](std::string name, std::string group, std::int32_t coolDown) {
        RewardedVideoContextConfiguration config;
        config.Name = std::move(name);
        config.RewardedVideoContext = std::move(group);
        config.CoolDownInSeconds = coolDown;
        return config;
    };
    fixed->config->RewardedVideoContextConfiguration = std::vector<RewardedVideoContextConfiguration>{
        context("Aftermath", "Aftermath", 1), context("Lives", "OutOfLives", 2),
        context("LateLives", "OutOfLives", 3), context("Shopless", "Shop", 4)};
    auto level = std::make_shared<Level>();
    AdConfigurationProvider provider(fixed, level, nullptr);
    EXPECT_EQ(provider.GetRewardedVideoPlacementConfig("OutOfLives")->CoolDownInSeconds, 2);
    EXPECT_EQ(provider.GetRewardedVideoPlacementConfig("Shop"), nullptr); // configured, never named
    level->level = 40;
    EXPECT_EQ(provider.GetRewardedVideoPlacementConfig("OutOfLives")->CoolDownInSeconds, 3);
    EXPECT_EQ(provider.GetRewardedVideoPlacementConfig("Aftermath"), nullptr);
}

} // namespace
