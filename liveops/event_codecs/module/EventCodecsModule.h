#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The codec families that register the records of several live events at once. They live above
// the events they serve, so that no event includes another's records for them; each is its own
// entry so that the game's list keeps it where it registers.
const FeatureModule& CompetitiveEventsCodecsModule();
const FeatureModule& TournamentsAndBotsCodecsModule();
const FeatureModule& StreaksAndEventConfigCodecsModule();

} // namespace KorvaneModules::FeatureModules
