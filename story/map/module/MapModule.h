#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The map's state.
const FeatureModule& MapModule();

} // namespace KorvaneModules::FeatureModules
