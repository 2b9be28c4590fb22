/*
 * Gives access to the one shared description of the tournaments feature.
 */
#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& TournamentsModule();

} // namespace KorvaneModules::FeatureModules
