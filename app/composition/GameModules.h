#pragma once

#include "services/feature_modules/FeatureModule.h"

#include <vector>

namespace Code::BootStrapping {

// The game's modules in their one order: each live-ops feature's own entry (its folder's
// module/<Feature>Module.cpp) and, until their folders have one, the entries of the other features. The
// codec table registers their families in this order, so it is the order the families landed in.
const std::vector<const KorvaneModules::FeatureModules::FeatureModule*>& GameModules();

} // namespace Code::BootStrapping
