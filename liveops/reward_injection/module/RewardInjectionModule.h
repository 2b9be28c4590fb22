#pragma once

#include "services/feature_modules/FeatureModule.h"

#include <string>
#include <vector>

namespace KorvaneModules::FeatureModules {

const FeatureModule& RewardInjectionModule();

// The module's bindings: reward injection's decorators in front of configuration and the feature
// manager for every consumer, and the plain services for the consumers that read them plain
// (RewardInjectionPlainReaders). Answers the consumers of those rows the registry does not hold.
std::vector<std::string> ConfigureRewardInjectionDI(DI::IDIConfiguration& configuration);

} // namespace KorvaneModules::FeatureModules
