/*
 * Registers the record types of the saved ad state with the codec registry, one call per type.
 */
#include "economy/ads/codecs/AdStateCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/ads/AdsPersistableState.h"
#include "services/client_targeting_for_ads/AdsTargetingRecords.h"

#include <vector>

namespace Codecs {

void AddAdStateCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::ClientTargetingForAds;

    registry.Register<KorvaneModules::Ads::AdsPersistableState>();
    registry.Register<AdsEntry>();
    registry.Register<AdsTargetingParametersPersistableState>();
    registry.Register<AdValueData>();
    // A list is a type of its own, registered in addition to its element.
    registry.Register<std::vector<AdsEntry>>();
}

} // namespace Codecs
