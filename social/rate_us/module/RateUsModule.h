#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The rate-us prompt.
const FeatureModule& RateUsModule();

} // namespace KorvaneModules::FeatureModules
