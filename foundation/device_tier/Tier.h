/*
 * Holds the result of deciding how strong a device is, together with the evidence for it: the
 * mapping used, the score and the database it came from. The constructor fills the first four
 * values and leaves both thresholds at 0 for the caller to set.
 */
#pragma once

#include <cstdint>
#include <string>

namespace KorvaneModules::TieredPerformance {

enum class DeviceToTierMappingInfo : int {
    PassmarkMapping = 0,
    FallbackMapping = 1,
    UserMapping = 2,
    NoMapping = 3
};

// The outcome of one decision. Higher tiers are stronger devices.
struct Tier {
    enum class TierType : int { None = 0, Low = 1, Normal = 2, High = 3 };

    Tier() = default;
    Tier(TierType currentTier, DeviceToTierMappingInfo mappingInfo, std::int32_t passmark,
         std::string databaseName)
        : CurrentTier(currentTier), MappingInfo(mappingInfo), Passmark(passmark),
          DatabaseName(std::move(databaseName)) {}

    TierType CurrentTier = TierType::None;
    DeviceToTierMappingInfo MappingInfo = DeviceToTierMappingInfo::NoMapping;
    std::int32_t Passmark = 0;
    std::string DatabaseName;
    std::int32_t LowerThreshold = 0;
    std::int32_t UpperThreshold = 0;

    // A score of -1 and the database name "None" mark a tier that no database produced. This
    // differs from a default-constructed Tier, which has score 0 and an empty name.
    static Tier GetUnmappedTier(TierType tierType) {
        return Tier(tierType, DeviceToTierMappingInfo::NoMapping, -1, "None");
    }
    // Low on a device, High in the editor.
    static Tier GetDefaultTier(bool isEditor) {
        return GetUnmappedTier(isEditor ? TierType::High : TierType::Low);
    }
};

std::string TierTypeName(Tier::TierType tier);
std::string MappingInfoName(DeviceToTierMappingInfo info);

} // namespace KorvaneModules::TieredPerformance
