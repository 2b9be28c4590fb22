#include "story/story_progress/module/StoryProgressModule.h"

#include "story/story_progress/StoryRecords.h"
#include "story/story_progress/codecs/ProgressionAndModuleCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;

// The story's positions are read one story at a time, so a damaged entry costs only its story.
Korvane::SettingsProvider StorySettingsProvider() {
    auto provider = MakeSettingsProvider<Story::StoryState>("st", false);
    provider.FromTable = [](const JSON::Value& table) -> std::shared_ptr<void> {
        return Story::StoryState::FromTable(table);
    };
    return provider;
}
} // namespace

const FeatureModule& StoryProgressModule() {
    static const FeatureModule module{
        .Folder = "story/story_progress",
        .Codecs = {{"ProgressionAndModules", &Codecs::AddProgressionAndModuleCodecs}},
        .SettingsProviders = [] { return Providers{StorySettingsProvider()}; },
        .BakedConfigurations = {{"Story", "KorvaneModules.Story.Config"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
