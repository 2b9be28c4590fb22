#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::LevelAssetDatabases {
// Declares the console commands of the level databases (group "LevelAssetDatabase").
void RegisterLevelAssetDatabaseConsoleTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::LevelAssetDatabases
