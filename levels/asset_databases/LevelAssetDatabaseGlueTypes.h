#pragma once

#include "base/reflection/Forward.h"

namespace Client::BootStrapping {

// The level databases' asset-bundle glue: its interfaces and the game's implementations.
void RegisterLevelAssetDatabaseGlueTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::BootStrapping
