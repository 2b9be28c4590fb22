#pragma once

#include "liveops/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The leaderboards' screens, over the data side in liveops/leaderboard: the package registers both.
const FeatureModule& LeaderboardScreensModule();

} // namespace KorvaneModules::FeatureModules
