#pragma once

#include "core/json/Value.h"

#include <cstdint>

namespace KorvaneModules::LevelRush {

// Brings a stored level rush meta data table up one version, in place, before it is decoded. The
// old keys stay; the decoders ignore them.
class LevelRushMetaDataUpgrader {
public:
    // From 3: each tier gains its visual settings, made of its old chest skin "cs". From 5: each tier
    // gains a rewards package, made of the items of its old "rewards". Other steps change nothing.
    static KorvaneModules::JSON::Hashtable& Upgrade(KorvaneModules::JSON::Hashtable& metaData,
                                                    std::int32_t fromVersion, std::int32_t toVersion);
};

} // namespace KorvaneModules::LevelRush
