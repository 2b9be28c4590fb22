#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The games hub's selected game and its progression.
const FeatureModule& GamesHubModule();

} // namespace KorvaneModules::FeatureModules
