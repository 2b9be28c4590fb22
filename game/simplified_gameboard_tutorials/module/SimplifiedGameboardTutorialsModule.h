#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The board tutorial cards.
const FeatureModule& SimplifiedGameboardTutorialsModule();

} // namespace KorvaneModules::FeatureModules
