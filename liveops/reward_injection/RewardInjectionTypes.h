#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::RewardInjection {

// The composers, their products and the "RewardInjectionConfig" module.
void RegisterRewardInjectionTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RewardInjection
