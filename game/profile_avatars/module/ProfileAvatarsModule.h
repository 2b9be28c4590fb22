#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The profile avatars' awards and the items and notifications codecs.
const FeatureModule& ProfileAvatarsModule();

} // namespace KorvaneModules::FeatureModules
