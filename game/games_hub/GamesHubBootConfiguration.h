#pragma once

#include "base/reflection/Forward.h"
#include "core/di/Configuration.h"

#include <typeindex>
#include <vector>

namespace KorvaneModules::GamesHub {

// How the multi-game layer joins the game's composition: its composers, and the shared
// interfaces it takes over so that every consumer reaches the selected game.
struct GamesHubBootConfiguration {
    static void AddTypes(std::vector<std::type_index>& types, bool isGamesHubEnabled);
    static void ConfigureDI(DI::IDIConfiguration& diConfiguration);
};

// The progression side of the layer: progression, decorators, boosters and view assets.
void RegisterGamesHubProgressionTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::GamesHub
