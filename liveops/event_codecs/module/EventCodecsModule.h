#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The codec families that register the records of several live events at once. They live above
// the events they serve, so that no event includes another's records for them.
const FeatureModule& EventCodecsModule();

} // namespace KorvaneModules::FeatureModules
