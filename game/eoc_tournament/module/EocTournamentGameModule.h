#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The end-of-content tournament's screens and the levels it plays, above live-ops.
const FeatureModule& EocTournamentGameModule();

} // namespace KorvaneModules::FeatureModules
