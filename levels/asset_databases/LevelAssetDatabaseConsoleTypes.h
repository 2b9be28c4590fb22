#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::LevelAssetDatabases {
// Declares the console commands of the level databases (group "LevelAssetDatabase").
void RegisterLevelAssetDatabaseConsoleTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::LevelAssetDatabases
