/*
 * Registers the codecs for story, progression, map, tutorial and feature-notification types in the
 * registry it is given. It is a flat list run once per registry by GamesHubModule's codec entry,
 * and keeps no state of its own.
 */
#include "game/games_hub/codecs/StoryAndProgressCodecs.h"

#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "core/codecs/CodecRegistry.h"
#include "game/games_hub/GamesHubRecords.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/local_notifications/FeatureNotificationSettings.h"
#include "story/map/MapState.h"
#include "story/story_progress/StoryRecords.h"
#include "story/view_tutorials/ViewTutorialsRecords.h"

#include <vector>

namespace Codecs {

void AddStoryAndProgressCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::LocalNotifications;
    using namespace KorvaneModules::Story;
    using namespace KorvaneModules::ViewTutorials;

    registry.Register<LocalNotificationsForFeaturesSpecificFeatureSettings>();
    // A list is a type of its own, so it is registered beside its element type.
    registry.Register<std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings>>();
    registry.Register<FeatureEvent>();
    registry.Register<StoryEndOfContentChapterData>();
    registry.Register<std::vector<StoryEndOfContentChapterData>>();

    // This record and the next are the two that GamesHubModule also makes settings providers for.
    registry.Register<KorvaneModules::GamesHub::GamesHubSelectedGameState>();
    registry.Register<KorvaneModules::GamesHub::Progression::MultiGameMainProgressionState>();
    registry.Register<KorvaneModules::MainLevelsProgression::MainLevelsProgressionState>();
    registry.Register<KorvaneModules::Map::MapState>();
    // Found through the using directives above, so the name must stay unique among those
    // namespaces or the call becomes ambiguous.
    registry.Register<Config>();
    registry.Register<StoryState>();
    registry.Register<TutorialPersistableState>();
    registry.Register<ViewTutorialsConfiguration>();
    registry.Register<KorvaneModules::DynamicLevelTutorials::PersistedDynamicTutorialState>();
}

} // namespace Codecs
