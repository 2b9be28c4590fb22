#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The activators of the features that start themselves, run in one pass on the way home.
const FeatureModule& FeatureActivationModule();

} // namespace KorvaneModules::FeatureModules
