#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The purchases: the store's, the shop's packs bought and their tracking.
const FeatureModule& PurchasingModule();

} // namespace KorvaneModules::FeatureModules
