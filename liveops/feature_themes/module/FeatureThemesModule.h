#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The theme names of the running features.
const FeatureModule& FeatureThemesModule();

} // namespace KorvaneModules::FeatureModules
