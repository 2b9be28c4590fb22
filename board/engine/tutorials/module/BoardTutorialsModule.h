#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The board's dynamic tutorials a player has seen.
const FeatureModule& BoardTutorialsModule();

} // namespace KorvaneModules::FeatureModules
