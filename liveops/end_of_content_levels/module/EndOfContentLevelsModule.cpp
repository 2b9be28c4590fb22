/*
 * Registers the end-of-content levels as a feature module by naming its folder, the provider of
 * its saved state and its baked configuration.
 */
#include "liveops/end_of_content_levels/module/EndOfContentLevelsModule.h"

#include "liveops/end_of_content_levels/EndOfContentLevelsPersistableState.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> EndOfContentLevelsSettingsProviders() {
    // The key repeats EndOfContentLevelsPersistableState::SettingsProviderName as a literal, so
    // the two have to change together.
    return {
        Korvane::MakeSettingsProvider<EndOfContentLevelSelection::EndOfContentLevelsPersistableState>("eocls",
                                                                                                      false),
    };
}
} // namespace

const FeatureModule& EndOfContentLevelsModule() {
    // Built once, on the first call; later calls return the same object.
    static const FeatureModule module{
        .Folder = "liveops/end_of_content_levels",
        .SettingsProviders = &EndOfContentLevelsSettingsProviders,
        .BakedConfigurations = {{"EndOfContentLevels",
                                 "KorvaneModules.EndOfContentLevelSelection.EndOfContentLevelsConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
