/*
 * Gives access to the constant module record of the Eoc tournament.
 */
#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& EocTournamentModule();

} // namespace KorvaneModules::FeatureModules
