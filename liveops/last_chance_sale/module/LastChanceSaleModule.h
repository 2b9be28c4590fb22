#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The last-chance window of a sale that is ending.
const FeatureModule& LastChanceSaleModule();

} // namespace KorvaneModules::FeatureModules
