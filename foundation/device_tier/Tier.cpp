/*
 * Turns the device tier types into text and JSON. The two name functions give readable labels for
 * a tier and for the way it was reached, while the describe functions tell the JSON builders which
 * names and members belong together. The tier names appear both in TierTypeName and in
 * DescribeJsonEnum, so a new tier has to be added to both.
 */
#include "foundation/device_tier/Tier.h"

#include "foundation/device_tier/TieredPerformanceConfig.h"

namespace KorvaneModules::TieredPerformance {

std::string TierTypeName(Tier::TierType tier) {
    switch (tier) {
    case Tier::TierType::None:
        return "None";
    case Tier::TierType::Low:
        return "Low";
    case Tier::TierType::Normal:
        return "Normal";
    case Tier::TierType::High:
        return "High";
    }
    // Reached by a value outside the enumerators, such as one cast from a stored integer: 7 comes
    // back as "7".
    return std::to_string(static_cast<int>(tier));
}

std::string MappingInfoName(DeviceToTierMappingInfo info) {
    switch (info) {
    case DeviceToTierMappingInfo::PassmarkMapping:
        return "PassmarkMapping";
    case DeviceToTierMappingInfo::FallbackMapping:
        return "FallbackMapping";
    case DeviceToTierMappingInfo::UserMapping:
        return "UserMapping";
    case DeviceToTierMappingInfo::NoMapping:
        return "NoMapping";
    }
    // As for tiers, an unlisted value is shown as its number, so 4 gives "4".
    return std::to_string(static_cast<int>(info));
}

void DescribeJsonEnum(JSON::EnumBuilder<Tier::TierType>& e) {
    e.Name("KorvaneModules.TieredPerformance.Model.Tier.TierType")
        .Member("None", Tier::TierType::None)
        .Member("Low", Tier::TierType::Low)
        .Member("Normal", Tier::TierType::Normal)
        .Member("High", Tier::TierType::High);
}

namespace Config {

void DescribeJson(JSON::RecordBuilder<PassmarkDatabaseConfiguration>& r) {
    // An absent file name is left out when writing, rather than written as null.
    r.Name("KorvaneModules.TieredPerformance.Config.PassmarkDatabaseConfiguration")
        .Field("file", &PassmarkDatabaseConfiguration::file, JSON::NullOmissionOption::AlwaysOmitNull)
        .Field("thresholdLowToNormal", &PassmarkDatabaseConfiguration::thresholdLowToNormal)
        .Field("thresholdNormalToHigh", &PassmarkDatabaseConfiguration::thresholdNormalToHigh);
}

void DescribeJson(JSON::RecordBuilder<TieredPerformanceConfig>& r) {
    // The JSON keys differ from the member names, so renaming a member is harmless but changing a
    // string here stops existing configurations from matching.
    r.Name("KorvaneModules.TieredPerformance.Config.TieredPerformanceConfig")
        .Field("passmarkDatabaseConfigurationIOS", &TieredPerformanceConfig::iOS)
        .Field("passmarkDatabaseConfigurationAndroid", &TieredPerformanceConfig::Android)
        .Field("defaultTierAndroid", &TieredPerformanceConfig::DefaultTierAndroid)
        .Field("defaultTierIOS", &TieredPerformanceConfig::DefaultTierIOS);
}

} // namespace Config

} // namespace KorvaneModules::TieredPerformance
