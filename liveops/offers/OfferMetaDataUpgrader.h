#pragma once

#include "core/json/Value.h"

#include <cstdint>

namespace KorvaneModules::Offers {

// Brings a stored offer meta data table up one version, in place, before it is decoded.
class OfferMetaDataUpgrader {
public:
    static constexpr std::int32_t MetaDataVersion = 3;

    // From 1: the reward lines of every sub-offer named bare items; they gain the "Inventory|"
    // domain. Other steps, and parts of the table of another shape, are left as they are.
    static KorvaneModules::JSON::Hashtable& UpgradeMetaData(KorvaneModules::JSON::Hashtable& metaData,
                                                            std::int32_t fromVersion, std::int32_t toVersion);
};

} // namespace KorvaneModules::Offers
