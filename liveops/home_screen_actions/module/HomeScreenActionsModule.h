#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The actions run on every return home.
const FeatureModule& HomeScreenActionsModule();

} // namespace KorvaneModules::FeatureModules
