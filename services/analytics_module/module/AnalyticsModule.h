#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The analytics and profiling configurations and codecs.
const FeatureModule& AnalyticsModule();

} // namespace KorvaneModules::FeatureModules
