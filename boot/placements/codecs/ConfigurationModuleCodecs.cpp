/*
 * Registers the configuration types of several modules with a codec registry, one call per type,
 * so a caller needs this one function to cover them all.
 */
#include "boot/placements/codecs/ConfigurationModuleCodecs.h"

#include "boot/placements/RuvavizedoZuraConfig.h"
#include "core/codecs/CodecRegistry.h"
#include "foundation/device_tier/TieredPerformanceConfig.h"
#include "foundation/user_consent/UserConsentConfig.h"

#include <vector>

namespace Codecs {

void AddConfigurationModuleCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::Placements;
    using namespace KorvaneModules::TieredPerformance::Config;
    using namespace KorvaneModules::UserConsent;

    registry.Register<RuvavizedoZuraConfig>();
    registry.Register<PlacementLocationConfig>();
    registry.Register<PlacementRunnableData>();
    // A vector is a type of its own to the template, so the list forms are registered beside their
    // element types.
    registry.Register<std::vector<PlacementLocationConfig>>();
    registry.Register<std::vector<PlacementRunnableData>>();

    registry.Register<PassmarkDatabaseConfiguration>();
    registry.Register<std::vector<PassmarkDatabaseConfiguration>>();
    registry.Register<CountryEntry>();
    registry.Register<std::vector<CountryEntry>>();

    registry.Register<TieredPerformanceConfig>();
    // Spelled in full because the using directives above open the Config namespace of
    // TieredPerformance, not Tier.
    registry.Register<KorvaneModules::TieredPerformance::Tier::TierType>();
    registry.Register<CountryCodeContainer>();
    registry.Register<UserConsentConfig>();
}

} // namespace Codecs
