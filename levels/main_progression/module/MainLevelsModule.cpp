/*
 * Describes main-level progression as a feature module, whose one settings provider stores
 * MainLevelsProgressionState.
 */
#include "levels/main_progression/module/MainLevelsModule.h"

#include "levels/main_progression/MainLevelsProgression.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& MainLevelsModule() {
    // Built on the first call and shared by later ones. The provider name repeats
    // MainLevelsProgressionState::SettingsProviderName as a literal, so the two must change
    // together.
    static const FeatureModule module{
        .Folder = "levels/main_progression",
        .SettingsProviders =
            [] {
                return Providers{
                    MakeSettingsProvider<MainLevelsProgression::MainLevelsProgressionState>("hglp", false)};
            },
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
