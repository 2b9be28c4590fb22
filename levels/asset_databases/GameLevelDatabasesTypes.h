#pragma once

#include "base/reflection/Forward.h"

namespace Sollery::LevelAssetDatabases {

// The bonus, challenge and level-tool database composers and the metadata extractor's composer.
void RegisterGameLevelDatabasesTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Sollery::LevelAssetDatabases
