/*
 * Describes the games hub to the feature module system: its folder, its codec registration and the
 * providers for its two saved records.
 */
#include "game/games_hub/module/GamesHubModule.h"

#include "game/games_hub/GamesHubRecords.h"
#include "game/games_hub/codecs/StoryAndProgressCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& GamesHubModule() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const FeatureModule module{
        .Folder = "game/games_hub",
        .Codecs = {{"StoryAndProgress", &Codecs::AddStoryAndProgressCodecs}},
        .SettingsProviders =
            [] {
                // Each call makes a fresh list.
                return Providers{
                    MakeSettingsProvider<GamesHub::GamesHubSelectedGameState>("ghsg", false),
                    MakeSettingsProvider<GamesHub::Progression::MultiGameMainProgressionState>("mgmp", false),
                };
            },
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
