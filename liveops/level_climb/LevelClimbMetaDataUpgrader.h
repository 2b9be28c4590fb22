#pragma once

#include "core/json/Value.h"

#include <cstdint>

namespace KorvaneModules::LevelClimb {

// Brings a stored level climb meta data table up one version, in place, before it is decoded.
class LevelClimbMetaDataUpgrader {
public:
    // Up to version 9 reward ids were item names alone: they gain the "Inventory|" domain. Parts of
    // the table of another shape are left as they are.
    static KorvaneModules::JSON::Hashtable& Upgrade(KorvaneModules::JSON::Hashtable& metaData,
                                                    std::int32_t fromVersion, std::int32_t toVersion);
};

} // namespace KorvaneModules::LevelClimb
