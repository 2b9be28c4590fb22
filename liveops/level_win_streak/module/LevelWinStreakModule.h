#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The streak of levels won in a row, over the streak core.
const FeatureModule& LevelWinStreakModule();

} // namespace KorvaneModules::FeatureModules
