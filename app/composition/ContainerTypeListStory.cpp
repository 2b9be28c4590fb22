// The story: its content, prerequisites, dialogs and panels, and the decoration map it is told on.

#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/StoryAdapters.h"
#include "story/decoration_map/game/MapCameraLayer.h"
#include "story/decoration_map/profiler/MapProfiler.h"
#include "story/dialog_view/DialogView.h"
#include "story/map_boot/MapBootSystemComposers.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_map/PortViewPresenter.h"
#include "story/story_map/StoryMapGlue.h"
#include "story/story_map/StoryMapProps.h"
#include "story/story_map/StoryMapSystemComposer.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/story_ui/StoryDayTasks.h"
#include "story/story_ui/StoryTaskFlow.h"
#include "story/task_rewards/TaskItemDistribution.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Appends the story's packages to the list the caller passes in, leaving the entries already there
// untouched. Each entry pairs a name with the address of a registration function and the type ids
// of the classes listed for that package. Taking the address runs nothing, so no type is
// registered and no composer is built by this call; whoever reads the list later decides that.
// There is no check for duplicates: a second call on the same list would append the whole block
// again, so call it once per list.
void AddStory(Packages& packages) {
    // Inserting at the end keeps the block in the order written. If the list already holds 10
    // packages, "StoryUI" lands at index 10 and "StoryAdapters" at index 24. To add a package,
    // give all three parts together and include the header that defines its classes, because
    // typeid on a class needs the full definition and a forward declaration does not compile.
    // Where one registration function serves several listed classes, as for "MapBoot", they share
    // one entry rather than repeating the function.
    packages.insert(
        packages.end(),
        {
            // The story's panels and day, its side of the map and of the home screen.
            {"StoryUI",
             &Client::StoryUI::RegisterStoryUITypes,
             {typeid(Client::StoryUI::StoryDayTasksSystemComposer),
              typeid(Client::StoryUI::StoryUISystemComposer)}},
            {"StoryMapGlue",
             &Client::Story::RegisterStoryMapGlueTypes,
             {typeid(Client::Story::MainStoryFlowSystemComposer),
              typeid(Client::Story::StoryMapGlueSystemComposer)}},
            {"PortViewPresenter",
             &Client::Story::RegisterPortViewPresenterTypes,
             {typeid(Client::Story::PortViewPresenterSystemComposer)}},
            {"MapPropStageState",
             &Client::Story::RegisterMapPropStageStateTypes,
             {typeid(Client::Story::MapPropStageStateSystemComposer)}},
            // The decoration map, the story content it is read from, its boot task and camera layer.
            {"StoryMap",
             &Client::Story::RegisterStoryMapTypes,
             {typeid(Client::Story::StoryMapSystemComposer)}},
            {"StoryDialogView",
             &Client::StoryDialogView::RegisterStoryDialogViewTypes,
             {typeid(Client::StoryDialogView::StoryDialogViewSystemComposer)}},
            {"StoryPrerequisitesClient",
             &Client::StoryPrerequisites::RegisterStoryPrerequisitesClientTypes,
             {typeid(Client::StoryPrerequisites::StoryPrerequisitesClientSystemComposer)}},
            {"StoryBackground",
             &Client::StoryBackground::RegisterStoryBackgroundTypes,
             {typeid(Client::StoryBackground::StoryBackgroundSystemComposer)}},
            {"StoryTaskRewards",
             &Client::Story::RegisterTaskRewardsTypes,
             {typeid(Client::Story::StoryTaskItemDistributorSystemComposer)}},
            {"StoryClient",
             &Client::Story::RegisterStoryClientTypes,
             {typeid(Client::Story::StoryClientSystemComposer)}},
            {"MapBoot",
             &Client::MapBoot::RegisterMapBootTypes,
             {typeid(Client::MapBoot::MapBootInitializerSystemComposer),
              typeid(Client::MapBoot::MapInitializationSystemComposer)}},
            {"MapClient",
             &Client::MapClient::RegisterMapClientTypes,
             {typeid(Client::MapClient::MapClientSystemComposer)}},
            {"MapProfiler",
             &KorvaneModules::Map::RegisterMapProfilerTypes,
             {typeid(KorvaneModules::Map::MapProfilerSystemComposer)}},
            {"StoryPrerequisites",
             &Client::Story::RegisterStoryPrerequisitesTypes,
             {typeid(Client::Story::ShippedStoryBundles)}},
            {"StoryAdapters",
             &Code::BootStrapping::RegisterStoryAdapterTypes,
             {typeid(Code::BootStrapping::StoryAdaptersComposer),
              typeid(Code::BootStrapping::StoryLevelLauncherBindingComposer)}},
        });
}

} // namespace ContainerTypeListParts
