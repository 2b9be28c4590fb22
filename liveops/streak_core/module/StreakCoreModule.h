#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The streak counting the win streaks build on.
const FeatureModule& StreakCoreModule();

} // namespace KorvaneModules::FeatureModules
