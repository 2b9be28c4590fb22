#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The boosters' first plays and configuration.
const FeatureModule& BoostersModule();

} // namespace KorvaneModules::FeatureModules
