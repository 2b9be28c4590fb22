#pragma once

#include "base/reflection/Forward.h"

namespace Client::LevelRewards {

// The "LevelRewards" configuration module and the level-rewards composer, by their stored names.
void RegisterLevelRewardsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelRewards
