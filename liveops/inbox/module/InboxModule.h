#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The player's inbox and the providers that fill it.
const FeatureModule& InboxModule();

} // namespace KorvaneModules::FeatureModules
