/*
 * Describes the board tutorials as a feature module with one settings provider, for the record of
 * played tutorials.
 */
#include "board/engine/tutorials/module/BoardTutorialsModule.h"

#include "board/engine/tutorials/PersistedDynamicTutorialState.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& BoardTutorialsModule() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const FeatureModule module{
        .Folder = "board/engine/tutorials",
        .SettingsProviders =
            [] {
                // The name repeats SettingsProviderName of the record, so the two have to change
                // together.
                return Providers{MakeSettingsProvider<DynamicLevelTutorials::PersistedDynamicTutorialState>(
                    "PersistedDynamicTutorial", false)};
            },
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
