#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The features' countdowns; composed when a feature first registers a timer.
const FeatureModule& FeatureTimersModule();

} // namespace KorvaneModules::FeatureModules
