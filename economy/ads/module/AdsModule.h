#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The ads: their state, targeting and configurations.
const FeatureModule& AdsModule();

} // namespace KorvaneModules::FeatureModules
