/*
 * Describes the boosters to the feature module system: their folder, a settings provider for first
 * plays and the type name of their baked configuration.
 */
#include "economy/boosters/module/BoostersModule.h"

#include "economy/boosters/BoostersConfig.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& BoostersModule() {
    // Built on the first call and kept until the program exits, so callers may hold the reference.
    static const FeatureModule module{
        .Folder = "economy/boosters",
        .SettingsProviders =
            [] {
                return Providers{
                    MakeSettingsProvider<Boosters::BoosterFirstTimePlayingState>("boosterFirstTime", false)};
            },
        .BakedConfigurations = {{"Boosters", "KorvaneModules.Boosters.BoostersConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
