#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::Offers {

// The offers' configuration module, so that the embedded "Offers" reads as its record. The
// offers' composers join the game with the popups.
void RegisterOffersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Offers
