#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::GamesHub {

// The multi-game layer's core types: registries, selection, content, switching, scopes, runner
// factories and entity loading.
void RegisterGamesHubCoreTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::GamesHub
