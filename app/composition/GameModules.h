#pragma once

#include "services/feature_modules/FeatureModule.h"

#include <vector>

namespace Code::BootStrapping {

// The game's modules in their one order: each feature's own entry (its folder's
// module/<Feature>Module.cpp), and the few written here (GameModules.cpp says why). The codec
// table registers their families in this order, so it is the order the families landed in.
const std::vector<const KorvaneModules::FeatureModules::FeatureModule*>& GameModules();

} // namespace Code::BootStrapping
