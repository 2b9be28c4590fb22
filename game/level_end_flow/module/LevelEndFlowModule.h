#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The level end's continue offer and its codecs.
const FeatureModule& LevelEndFlowModule();

} // namespace KorvaneModules::FeatureModules
