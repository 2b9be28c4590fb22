/*
 * Describes the map feature as one module, built on the first call and shared by later callers.
 */
#include "story/map/module/MapModule.h"

#include "story/map/MapState.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& MapModule() {
    static const FeatureModule module{
        .Folder = "story/map",
        .SettingsProviders = [] { return Providers{MakeSettingsProvider<Map::MapState>("ms", false)}; },
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
