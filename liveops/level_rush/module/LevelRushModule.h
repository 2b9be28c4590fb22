/*
 * Declares the accessor for the level rush feature's shared, read-only description.
 */
#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LevelRushModule();

} // namespace KorvaneModules::FeatureModules
