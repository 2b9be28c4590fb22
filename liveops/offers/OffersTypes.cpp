/*
 * Registers the offers' configuration record with the type registry under its type name and
 * configuration key, so that the configuration layer can match the stored data to OffersConfig.
 */
#include "liveops/offers/OffersTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "liveops/offers/OffersConfig.h"

namespace KorvaneModules::Offers {

void RegisterOffersTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.offers");
    Configuration::RegisterConfigurationModule<OffersConfig>(package, "KorvaneModules.Offers.OffersConfig",
                                                             OffersConfig::ConfigurationKey);
}

} // namespace KorvaneModules::Offers
