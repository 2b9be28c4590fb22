#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The offers' game side: the offers shown in the game's own screens.
const FeatureModule& OffersInGameModule();

} // namespace KorvaneModules::FeatureModules
