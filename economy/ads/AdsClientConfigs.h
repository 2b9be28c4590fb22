/*
 * Holds the ad settings as plain structs whose member initializers are the values in force until
 * configuration replaces them. The game's own interstitial rules and the mediation set-up are two
 * separate configurations, each with its own key, and the nested structs of the second travel
 * inside it.
 */
#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Ads {

enum class InterstitialDisplayCondition : std::int32_t { ShowOnWin = 0, ShowOnLose = 1, ShowAlways = 2 };

// The game's interstitial rules ("InterstitialConfig").
struct InterstitialConfig {
    static constexpr const char* ConfigurationKey = "InterstitialConfig";

    // The member has the same name as its type, so the type is written with Ads:: in front;
    // unqualified, the name would mean the member within this struct.
    Ads::InterstitialDisplayCondition InterstitialDisplayCondition =
        Ads::InterstitialDisplayCondition::ShowOnWin;
    bool AnyPurchaseRemovesInterstitials = false;
    std::int32_t LevelLimitation = 0;
    bool ShopRedirection = false;
    std::int32_t GracePeriod = 0;
};

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<InterstitialDisplayCondition>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialConfig>& r);

} // namespace Client::Ads

// The ad-mediation SDK's set-up ("ApplovinConfig").
namespace Client::Ads::Applovin {

// Has no configuration key of its own because it is read as a part of ApplovinConfig.
struct InterstitialConfig {
    std::int32_t Priority = 0;
    std::optional<std::string> AdUnit;
};

// The ad unit of one rewarded-video placement.
struct AdUnitConfig {
    // Plain optional text despite its name, not the context type the providers use.
    std::optional<std::string> AdGroupContext;
    std::optional<std::string> PlacementName;
};

struct RewardedVideoConfig {
    // Starts as an empty list and not as no value, so a default configuration can be walked at
    // once; the optional can still be emptied, so check it first.
    std::optional<std::vector<Applovin::AdUnitConfig>> AdUnitConfig = std::vector<Applovin::AdUnitConfig>();
    std::int32_t Priority = 0;
    bool RequestOnBoot = false;
};

struct ApplovinConfig {
    static constexpr const char* ConfigurationKey = "ApplovinConfig";

    // Starts as a real object, so defaults can be read without a null test. Copying an
    // ApplovinConfig copies only the pointer, so a change made through one copy shows in the
    // other.
    std::shared_ptr<Applovin::InterstitialConfig> InterstitialConfig =
        std::make_shared<Applovin::InterstitialConfig>();
    std::shared_ptr<Applovin::RewardedVideoConfig> RewardedVideoConfig =
        std::make_shared<Applovin::RewardedVideoConfig>();
    bool InitializeAlways = false;
    bool MuteAds = false;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ApplovinConfig>& r);

} // namespace Client::Ads::Applovin
