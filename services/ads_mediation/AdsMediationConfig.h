#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The ad mediation's two configuration modules: ad units per platform and format
// ("AdUnitsConfig") and the interstitial-for-rewarded-video swap ("InterstitialsSwapConfig").
namespace KorvaneModules::AdsMediation {

// One unit of a format's waterfall; a null, empty or blank id makes it invalid.
struct AdUnitConfigData {
    std::optional<std::string> Name;
    std::optional<std::string> ID;
    std::int32_t Timeout = 0;
    std::optional<std::vector<std::int32_t>> FailedToLoadDelays = std::vector<std::int32_t>();
    std::int32_t NoFillCooldown = 0;
};

struct StandardAdUnitIdData {
    std::optional<std::string> Name;
    std::optional<std::string> ID;
    std::int32_t Delay = 0;
};

struct AdUnitsFormatConfigData {
    std::int32_t MaxCachedAds = 0;
    std::optional<std::vector<AdUnitConfigData>> AdUnits = std::vector<AdUnitConfigData>();
    std::shared_ptr<StandardAdUnitIdData> StandardAdUnit;
};

struct PlatformAdUnits {
    std::shared_ptr<AdUnitsFormatConfigData> InterstitialAdUnits;
    std::shared_ptr<AdUnitsFormatConfigData> RewardedVideoAdUnits;
};

struct AdUnitsConfig {
    static constexpr const char* ConfigurationKey = "AdUnitsConfig";

    bool Enabled = false;
    std::shared_ptr<PlatformAdUnits> AndroidAdUnits;
    std::shared_ptr<PlatformAdUnits> IOSAdUnits;
    std::shared_ptr<PlatformAdUnits> KindleAdUnits;
};

struct InterstitialsSwapConfig {
    static constexpr const char* ConfigurationKey = "InterstitialsSwapConfig";

    bool SwapEnabled = false;
    // Percent, -100 to 100, by which an interstitial must out-earn the rewarded video.
    std::int32_t SafetyMargin = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitConfigData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StandardAdUnitIdData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitsFormatConfigData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PlatformAdUnits>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdUnitsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InterstitialsSwapConfig>& r);

} // namespace KorvaneModules::AdsMediation
