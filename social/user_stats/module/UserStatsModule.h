#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The player's statistics.
const FeatureModule& UserStatsModule();

} // namespace KorvaneModules::FeatureModules
