#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Client::LevelRewards {

// The "LevelRewards" configuration module and the level-rewards composer, by their stored names.
void RegisterLevelRewardsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelRewards
