/*
 * Defines the settings that drive the tier decision: a list of score databases for each platform,
 * each with two thresholds, and a default tier for each platform. Readers of a database can go
 * through the interface, while the JSON description binds directly to the public fields behind it.
 * GetAll picks the list that fits the platform.
 */
#pragma once

#include "core/json/Record.h"
#include "foundation/device_tier/Tier.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TieredPerformance::Config {

class IPassmarkDatabaseConfiguration {
public:
    virtual ~IPassmarkDatabaseConfiguration() = default;
    virtual std::optional<std::string> File() const = 0;
    virtual std::int32_t ThresholdLowToNormal() const = 0;
    virtual std::int32_t ThresholdNormalToHigh() const = 0;
};

struct PassmarkDatabaseConfiguration : IPassmarkDatabaseConfiguration {
    // Stays empty when the configuration names no file, so readers must check it before use.
    std::optional<std::string> file;
    // These values hold until a configuration overrides them. The first threshold is meant to stay
    // below the second, as 5500 is below 9000, to leave room for the Normal tier between them.
    std::int32_t thresholdLowToNormal = 5500;
    std::int32_t thresholdNormalToHigh = 9000;

    std::optional<std::string> File() const override { return file; }
    std::int32_t ThresholdLowToNormal() const override { return thresholdLowToNormal; }
    std::int32_t ThresholdNormalToHigh() const override { return thresholdNormalToHigh; }
};

// Configuration key "tieredPerformanceConfig".
struct TieredPerformanceConfig {
    std::vector<PassmarkDatabaseConfiguration> iOS;
    std::vector<PassmarkDatabaseConfiguration> Android;
    Tier::TierType DefaultTierAndroid = Tier::TierType::None;
    Tier::TierType DefaultTierIOS = Tier::TierType::None;

    static std::string GetPlatform() { return "android"; }
    // Returns a copy, so changes to the result do not reach the configuration. With GetPlatform
    // answering "android" this is the Android list; an unknown platform name would give an empty
    // one.
    std::vector<PassmarkDatabaseConfiguration> GetAll() const {
        const std::string platform = GetPlatform();
        if (platform == "ios") return iOS;
        if (platform == "android") return Android;
        return {};
    }
};

void DescribeJson(JSON::RecordBuilder<PassmarkDatabaseConfiguration>& r);
void DescribeJson(JSON::RecordBuilder<TieredPerformanceConfig>& r);

} // namespace KorvaneModules::TieredPerformance::Config

namespace KorvaneModules::TieredPerformance {
void DescribeJsonEnum(JSON::EnumBuilder<Tier::TierType>& e);
}
