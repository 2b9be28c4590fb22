#pragma once

#include "services/feature_modules/FeatureModule.h"

#include <vector>

namespace Code::BootStrapping {

// The game's modules in their one order: every feature's own entry (<folder>/module/<Name>Module.h,
// gathered by the build, in their folders' order), then the few written in GameModules.cpp (it says
// why). The codec table registers their families in this order, the settings store takes their
// providers after its fixed ones in it, and the shipped lists are written in it; the full game's
// list and the container's follow their own orders, named by phase.
const std::vector<const KorvaneModules::FeatureModules::FeatureModule*>& GameModules();

// The features' own modules, as cmake/FeatureModules.cmake finds them.
std::vector<const KorvaneModules::FeatureModules::FeatureModule*> FolderModules();

} // namespace Code::BootStrapping
