#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The view tutorials a player has completed.
const FeatureModule& ViewTutorialsModule();

} // namespace KorvaneModules::FeatureModules
