#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The story's progress.
const FeatureModule& StoryProgressModule();

} // namespace KorvaneModules::FeatureModules
