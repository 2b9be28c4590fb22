/*
 * Describes the home screen's interfaces, classes and composers to the type registry under string
 * names. A composer's entry gives its constructor's parameter types and names, and the public
 * fields it offers to others. Together these entries show how the parts depend on each other: what
 * one composer exposes as a field, another takes as a parameter. The descriptions are written by
 * hand, so they have to change along with the classes they describe.
 */
#include "game/home_screen/HomeScreenTypes.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/items/lives/ILives.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/home_screen/HomeScreenActionImplementations.h"
#include "game/home_screen/MainFlow.h"
#include "game/home_screen/MainView.h"
#include "game/home_screen/MemoriesTab.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/main_flow/ISkippedHomeScreenActionsHandler.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "story/story_facade/StoryFacade.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "ui/transitions/ITransitionController.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

namespace Client::MainFlow {

using namespace KorvaneModules;
// Shortens the constructor lists below. Each P<T> there is a shared pointer, the same form in
// which the composers declare their parameters and fields.
template <class T> using P = std::shared_ptr<T>;

// The template arguments of Constructor follow the order of the C++ constructor, and the names in
// Parameters follow the same order. MainUISystemComposer, for example, lists five types from
// IMainLevelsProgression to IBoosterRegistry and five names from mainLevelsProgression to
// boosterRegistry. When a parameter is added or moved, both lists need the change in the same
// place. The type names are plain strings, so renaming a class in C++ leaves its registered name
// as it was.
void RegisterHomeScreenTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Entries made through package belong to the game's own assembly. They don't stand in order of
    // dependency: MainFlowSystemComposer comes first, yet it takes the homeTabController and
    // homeReturnStatus that HomeTabSystemComposer exposes, and that one takes the data gatherer
    // and refresh trigger types that MainUISystemComposer exposes further down. Parameter and
    // field names may differ between the two sides, as with dataGatherer and mainViewDataGatherer,
    // while the pointer types are the same.
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IMainFlowFactory>("Client.MainFlow.IMainFlowFactory");
    package.Interface<IHomeTabController>("Client.MainFlow.IHomeTabController")
        .Implements<MainFlowTabs::ITabController>();
    package.Interface<IMainViewController>("Client.MainFlow.IMainViewController");
    package.Class<HomeReturnStatus>("Client.MainFlow.HomeReturnStatus");
    package.Interface<IMainViewDataGatherer>("Client.MainFlow.IMainViewDataGatherer");
    package.Interface<IMainViewRefreshTrigger>("Client.MainFlow.IMainViewRefreshTrigger");
    package.Interface<ISkippedHomeScreenActionsHandler>("Client.MainFlow.ISkippedHomeScreenActionsHandler");

    package.Class<MainFlowSystemComposer>("Client.MainFlow.MainFlowSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<PuzzleGames::GameCore::IFullScreenManager>, P<IHomeTabController>,
                     P<MainFlowTabs::IMainFlowTabSwitcher>, P<Transitions::ITransitionRunner>,
                     P<HomeScreenActions::IHomeScreenActionsFacade>,
                     P<StraightToMultipleLevels::IStraightToMultipleLevels>,
                     P<LevelSessionClient::ILevelSessionStarter>, P<Lives::ILives>, P<Story::IStoryFacade>,
                     P<Tutorials::ITutorials>, P<ISkippedHomeScreenActionsHandler>,
                     P<DeepLinkingThroughPlacements::IDeepLinkPlacementQueue>, P<HomeReturnStatus>>(
            {.Parameters = {"fullScreenManager", "homeTabController", "tabSwitcher", "transitionRunner",
                            "homeScreenActionsFacade", "straightToMultipleLevels", "levelSessionStarter",
                            "lives", "storyFacade", "tutorials", "skippedHomeScreenActionsHandler",
                            "deepLinkPlacementQueue", "homeReturnStatus"}})
        .Field("mainFlowFactory", &MainFlowSystemComposer::mainFlowFactory);
    package.Class<GamesHubHomeTabBridgeSystemComposer>("Client.MainFlow.GamesHubHomeTabBridgeSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<KorvaneModules::GamesHub::ISelectedGameProvider>,
                     P<MainFlowTabs::IMainFlowTabSwitcher>, P<IHomeTabController>,
                     P<MainFlowTabs::ITabController>>(
            {.Parameters = {"selectedGameProvider", "tabSwitcher", "homeTabController",
                            "gamesHubTabController"}});
    package.Class<HomeTabSystemComposer>("Client.MainFlow.HomeTabSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<CanvasViewPresentation::IViewPresenter>, P<SystemContentLoader::ISystemContentLoader>,
                     P<MainFlowTabs::IMainFlowTabsRegistry>, P<IMainViewDataGatherer>,
                     P<IMainViewRefreshTrigger>, P<LevelSessionClient::ILevelSessionStarter>,
                     P<Story::IStoryTaskStarter>, P<HomeScreenActions::IHomeScreenActionsFacade>,
                     P<Story::IMainStoryFlowController>, P<Scenes::IViewSceneBinder>,
                     P<FeatureSideButtons::IFeatureSideButtonsContainers>, P<Tutorials::ITutorials>>(
            {.Parameters = {"viewPresenter", "contentLoader", "tabsRegistry", "dataGatherer",
                            "refreshTrigger", "levelSessionStarter", "storyTaskStarter",
                            "homeScreenActionsFacade", "mainStoryFlowController", "viewSceneBinder",
                            "sideButtonContainers", "tutorials"}})
        .Field("homeTabController", &HomeTabSystemComposer::homeTabController)
        .Field("mainViewController", &HomeTabSystemComposer::mainViewController)
        .Field("homeReturnStatus", &HomeTabSystemComposer::homeReturnStatus);
    // This type belongs to the boosters assembly, so the entry starts from the registry again
    // instead of from package. It has a name but no constructor or fields, because
    // MainUISystemComposer creates the handler itself with make_shared. The next entry exposes the
    // handler as a field of that composer, so the type named here has to stay the one that field
    // points to.
    registry.Assembly("com.zarozudidado.boosters")
        .Class<Boosters::GameCore::AnyBoosterRewardTargetLifecycleHandler>(
            "KorvaneModules.Boosters.GameCore.AnyBoosterRewardTargetLifecycleHandler");
    package.Class<MainUISystemComposer>("Client.MainFlow.MainUISystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<MainLevelsProgression::IMainLevelsProgression>,
                     P<LevelAbstractions::IMainLevelsDatabaseGetter>, P<Story::IStoryFacade>,
                     P<Story::IStoryDayStatusRetriever>, P<Boosters::IBoosterRegistry>>(
            {.Parameters = {"mainLevelsProgression", "mainLevelsDatabaseGetter", "storyFacade",
                            "storyDayStatusRetriever", "boosterRegistry"}})
        .Field("mainViewDataGatherer", &MainUISystemComposer::mainViewDataGatherer)
        .Field("mainViewRefreshTrigger", &MainUISystemComposer::mainViewRefreshTrigger)
        .Field("anyBoosterRewardTargetLifecycleHandler",
               &MainUISystemComposer::anyBoosterRewardTargetLifecycleHandler);
    package
        .Class<HomeScreenActionsImplementationsSystemComposer>(
            "Client.MainFlow.HomeScreenActionsImplementationsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<HomeScreenActions::IHomeScreenActionsFacade>,
                     P<Tutorials::IViewTutorialTriggerRegistry>,
                     P<FeatureActivation::IFeatureActivatorRunner>, P<Tutorials::ITutorials>>(
            {.Parameters = {"homeScreenActionsFacade", "viewTutorialTriggerRegistry",
                            "featureActivatorRunner", "tutorials"}});
    package
        .Class<HomeScreenFeatureSideButtonAnimationsSystemComposer>(
            "Client.MainFlow.HomeScreenFeatureSideButtonAnimationsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<HomeScreenActions::IHomeScreenActionsFacade>, P<IFeatureSideButtonAnimationsInvoker>>(
            {.Parameters = {"homeScreenActionsFacade", "animationRunner"}});
    package
        .Class<FeatureSideButtonsClientSystemComposer>(
            "Client.MainFlow.FeatureSideButtonsClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<FeatureManager::IFeatureManager>, P<FeatureSideButtons::IFeatureSideButtonsRefresher>>(
            {.Parameters = {"featureManager", "refresher"}});
    package.Class<SideButtonAnimationSystemComposer>("Client.MainFlow.SideButtonAnimationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("registry", &SideButtonAnimationSystemComposer::registry)
        .Field("animationRunner", &SideButtonAnimationSystemComposer::animationRunner);
    // Gets the whole registry rather than package, so the memories tab's registration can choose
    // its own assembly. Calling it here means that registering the home screen's types also
    // registers that tab's, without a separate call by whoever runs this function.
    RegisterMemoriesTabTypes(registry);
}

} // namespace Client::MainFlow
