/*
 * Gives access to the level climb's single, shared module description.
 */
#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LevelClimbModule();

} // namespace KorvaneModules::FeatureModules
