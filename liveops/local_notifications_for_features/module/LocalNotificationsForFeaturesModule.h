#pragma once

#include "services/feature_modules/FeatureModule.h"

namespace KorvaneModules::FeatureModules {

// The game's side of the features' local notifications: the requirements each feature's reminders wait for.
const FeatureModule& LocalNotificationsForFeaturesModule();

} // namespace KorvaneModules::FeatureModules
