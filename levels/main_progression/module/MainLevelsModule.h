#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The main levels' progress.
const FeatureModule& MainLevelsModule();

} // namespace KorvaneModules::FeatureModules
