/*
 * Declares the accessor for the side buttons' shared, constant module record.
 */
#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& FeatureSideButtonsModule();

} // namespace KorvaneModules::FeatureModules
