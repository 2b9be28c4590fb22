#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The developers' view of the feature manager and its requests.
const FeatureModule& DebugFeatureManagerModule();

} // namespace KorvaneModules::FeatureModules
