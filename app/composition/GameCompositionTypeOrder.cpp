// The full game's types placed among the others: the games hub and level cap after the main flow,
// the in-app purchases, the feature framework, the level analytics and first session, and the
// story at the end.

#include "app/composition/BootMainFlow.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/StoryAdapters.h"
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"
#include "boot/constants/Constants.h"
#include "devtools/map_benchmark/MapBenchmarkSystemComposer.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "game/first_time_user_experience/FirstTimeUserExperienceClient.h"
#include "game/games_hub/GamesHubBootConfiguration.h"
#include "game/level_analytics/LevelAnalyticsLogger.h"
#include "game/level_cap/LevelCap.h"
#include "game/level_progress/LevelFlowLiveProfiling.h"
#include "game/main_flow/MainFlowTabsSystem.h"
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"
#include "services/analytics/FirstTimeUserExperienceAnalytics.h"
#include "services/files/UrlCaching.h"
#include "story/decoration_map/composition/MapSystemComposer.h"
#include "story/decoration_map/game/MapCameraLayer.h"
#include "story/decoration_map/profiler/MapProfiler.h"
#include "story/dialog_view/DialogView.h"
#include "story/map_boot/MapBootSystemComposers.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_dialogs/StoryDialogs.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_map/PortViewPresenter.h"
#include "story/story_map/StoryMapGlue.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/story_ui/StoryTaskFlow.h"
#include "story/task_rewards/TaskItemDistribution.h"

#include <algorithm>

namespace Code::BootStrapping {

using namespace KorvaneModules;

void GameCompositionParts::PlaceTypesAmongTheOthers(OwnTypeOrder& types) {
    // The multi-game layer, then the level cap, right after the main flow.
    TypeList hub;
    GamesHub::GamesHubBootConfiguration::AddTypes(hub, ::Constants::GamesHubEnabled());
    hub.push_back(typeid(Client::LevelCap::LevelCapSystemComposer));
    auto mainFlow =
        std::find(types.begin(), types.end(), OrderEntry(typeid(MainFlowTabs::MainFlowTabsSystem)));
    types.insert(mainFlow == types.end() ? types.end() : mainFlow + 1, hub.begin(), hub.end());
    BootMainFlow::AddTypes(types);
    // The in-app purchases right after the view analytics, ahead of the level session the main
    // flow puts there.
    auto viewAnalytics =
        std::find(types.begin(), types.end(),
                  OrderEntry(typeid(CanvasViewAnalytics::CanvasViewAnalyticsSystemComposer)));
    types.insert(viewAnalytics == types.end() ? types.end() : viewAnalytics + 1,
                 typeid(IAPPurchasing::IAPPurchasingSystemBuilder));
    // The URL cache and the feature framework, right after the prerequisite client.
    auto prerequisiteClient =
        std::find(types.begin(), types.end(),
                  OrderEntry(typeid(Client::PrerequisiteResolution::PrerequisiteClientSystemComposer)));
    prerequisiteClient =
        types.insert(prerequisiteClient == types.end() ? types.end() : prerequisiteClient + 1,
                     typeid(UrlCaching::UrlCachingSystemBuilder));
    types.insert(prerequisiteClient + 1, OrderEntry::Phase("FeatureManager"));
    // The level analytics just before the streak tracking, which the main flow puts after the terms.
    auto streak = std::find(types.begin(), types.end(), OrderEntry::Phase("LevelStreakTracking"));
    streak = types.insert(streak, typeid(Client::LevelAnalytics::LevelAnalyticsSystemComposer)) + 1;
    // The first-session funnel's service, then the game's steps over it, after the streak tracking;
    // then the timing of every level attempt for the live profiler.
    types.insert(
        streak == types.end() ? types.end() : streak + 1,
        {typeid(KorvaneModules::FirstTimeUserExperienceAnalytics::
                    FirstTimeUserExperienceAnalyticsSystemComposer),
         typeid(Client::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceClientSystemComposer),
         typeid(Client::LevelProgress::ClientLiveProfilingSystemComposer)});
    // The decoration map and the story's boot of it close the game's own list; the game cores'
    // plug-ins follow.
    types.insert(types.end(), {typeid(Client::Story::StoryContentManifestSystemComposer),
                               typeid(Client::Story::PortViewPresenterSystemComposer),
                               typeid(Client::StoryPrerequisites::StoryPrerequisitesClientSystemComposer),
                               typeid(Client::Story::StoryPrerequisitesSystemComposer),
                               typeid(Client::MapBoot::MapInitializationSystemComposer),
                               typeid(Client::Story::StoryClientSystemComposer),
                               typeid(Client::Story::StoryTaskItemDistributorSystemComposer),
                               typeid(Client::Story::StorySystemComposer),
                               typeid(KorvaneModules::Map::MapSystemComposer),
                               typeid(Client::StoryDialog::StoryDialogSystemComposer),
                               typeid(Client::StoryDialogView::StoryDialogViewSystemComposer),
                               typeid(Client::StoryBackground::StoryBackgroundSystemComposer),
                               typeid(Client::StoryUI::StoryUISystemComposer),
                               typeid(Client::Story::StoryMapGlueSystemComposer),
                               typeid(Client::MapClient::MapClientSystemComposer),
                               typeid(KorvaneModules::Map::MapProfilerSystemComposer),
                               typeid(Client::Story::MainStoryFlowSystemComposer),
                               typeid(Client::MapBoot::MapBootInitializerSystemComposer),
                               typeid(StoryLevelLauncherBindingComposer),
                               typeid(Client::Map::MapBenchmarkSystemComposer)});
}

} // namespace Code::BootStrapping
