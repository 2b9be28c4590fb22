#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The bundles the running features need, as boot prerequisites.
const FeatureModule& FeatureAssetsModule();

} // namespace KorvaneModules::FeatureModules
