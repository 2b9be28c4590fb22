#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Client::BootStrapping {

// The level databases' asset-bundle glue: its interfaces and the game's implementations.
void RegisterLevelAssetDatabaseGlueTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::BootStrapping
