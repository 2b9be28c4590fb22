/*
 * Ties the main story to the map and the home screen, mostly by subscribing to signals in
 * constructors and reacting in small handlers. Boot, map loads, downloads, star changes and the
 * end of a run lead to MapTaskButtonInitializer, which reads the story's state afresh and sends
 * the button's data to the map. The home-screen side starts tasks through StoryTaskStarter and
 * MainStoryFlowController. The two composers at the end build these objects and share one button
 * initializer among the map handlers.
 */
#include "story/story_map/StoryMapGlue.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/placements/Placements.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/selection/MapPropSelection.h"
#include "story/map_boot/StoryAndMapBootSequence.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_dialogs/StoryDialogs.h"
#include "story/story_map/StoryMapProps.h"
#include "story/story_map/StoryMapSteps.h"
#include "story/story_ui/StoryTaskFlow.h"

namespace Client::Story {

using namespace KorvaneModules;
using StoryUI::NoStarsBehaviour;

MapTaskButtonInitializer::MapTaskButtonInitializer(
    std::shared_ptr<IStoryFacade> storyFacade, std::shared_ptr<Map::IMapFacade> mapFacade,
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade, std::shared_ptr<Items::IItems> items,
    std::shared_ptr<StoryUI::IStoryDayTasks> dayTasks,
    ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle)
    : storyFacade_(std::move(storyFacade)), mapFacade_(std::move(mapFacade)),
      inventoryItems_(std::move(inventoryItems)), storyUIFacade_(std::move(storyUIFacade)),
      items_(std::move(items)), dayTasks_(std::move(dayTasks)) {
    // Without a life cycle the other subscriptions are not made either, and the button changes
    // only when another object calls Refresh or RefreshCost.
    if (lifeCycle) bootCompleted_ = lifeCycle->BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

// The inventory, download and map subscriptions start here, so such events before the end of boot
// do not touch the button. The first Refresh covers whatever changed until then.
void MapTaskButtonInitializer::OnBootCompleted() {
    Refresh();
    if (inventoryItems_)
        inventoryChanged_ = inventoryItems_->SubscribeInventoryChanged(
            [this](const KorvaneModules::InventoryItems::InventoryChangedData& change) {
                // Other items do not affect the star count shown, and a change in stars cannot
                // alter whether a next task exists, so the cheaper update is enough.
                if (change.Item == StoryUI::StoryCurrency::Item) RefreshCost();
            });
    // A finished download or a newly loaded map can change the answer of ShouldShow, so both go
    // through the full Refresh.
    downloadCompleted_ =
        storyFacade_->InteractiveTaskAssetsDownloadCompleted().Subscribe([this] { Refresh(); });
    mapLoaded_ = mapFacade_->SubscribeMapLoaded([this](const std::string&) { Refresh(); });
}

// The button is shown only if the story has content left, the next task's assets are ready and the
// loaded map is the one the story is on.
bool MapTaskButtonInitializer::ShouldShow() {
    if (storyFacade_->IsEndOfContent(MainStoryId) || !storyFacade_->AreNextTaskAssetsReady(MainStoryId))
        return false;
    const auto loaded = mapFacade_->GetLoadedMapId();
    // The loaded id is optional, and value_or keeps the comparison valid when there is none.
    return storyFacade_->GetCurrentMapId(MainStoryId) == loaded.value_or("");
}

// The result is not capped at the cost: with a cost of 3 and StarsHeld returning 5, it is 5. With
// a cost of 0 it is 0, whatever is held.
int MapTaskButtonInitializer::SpendableStars(int cost) {
    // A free task reads as affordable: nothing to count towards it.
    return cost == 0 ? 0 : StoryUI::StoryDayTasks::StarsHeld(*items_);
}

// Builds the data for a visible button; the leading false is the field that Refresh sets to true
// for the hidden form.
Map::MapTaskButton::Data MapTaskButtonInitializer::Shown(int cost, bool animate) {
    auto ui = storyUIFacade_;
    // The click action holds its own copy of the facade pointer instead of this, so it stays valid
    // even if the button outlives the initializer.
    return {false, animate, cost, SpendableStars(cost),
            [ui] { ui->RunStoryTaskFlow(MainStoryId, NoStarsBehaviour::OpenTaskPanel); }};
}

// Can be called repeatedly, since it keeps no state of its own and sends the button a complete set
// of data each time.
void MapTaskButtonInitializer::Refresh() {
    if (ShouldShow()) {
        mapFacade_->InitializeTaskButton(Shown(dayTasks_->GetNextTaskStarCost(MainStoryId), true));
        return;
    }
    // In the hidden form the cost and stars are both -1, and the action is an empty lambda, so
    // calling it does nothing.
    mapFacade_->InitializeTaskButton({true, false, -1, -1, [] {}});
}

// Updates the numbers without the animation. When no next task is ready the button is left as it
// is, whereas Refresh would send the hidden form.
void MapTaskButtonInitializer::RefreshCost() {
    if (storyFacade_->IsEndOfContent(MainStoryId) || !storyFacade_->AreNextTaskAssetsReady(MainStoryId))
        return;
    auto data = Shown(dayTasks_->GetNextTaskStarCost(MainStoryId), false);
    mapFacade_->InitializeTaskButton(std::move(data));
}

MapReadyOnBootHandler::MapReadyOnBootHandler(std::shared_ptr<IStoryFacade> storyFacade,
                                             std::shared_ptr<MapBoot::MapBootCameraStager> stager,
                                             std::shared_ptr<Map::IMapFacade> mapFacade,
                                             std::shared_ptr<MapTaskButtonInitializer> taskButton)
    : storyFacade_(std::move(storyFacade)), stager_(std::move(stager)), taskButton_(std::move(taskButton)) {
    // The map facade is needed only to subscribe, so it is not kept as a member.
    ready_ = mapFacade->SubscribeMapReadyOnBoot([this] { return OnMapReady(); });
}

// The steps run strictly one after the other. The button comes last because Refresh asks the story
// facade about the current map and next task, which should be read after InitializeStory has
// finished.
Fibers::Routine MapReadyOnBootHandler::OnMapReady() {
    co_yield stager_->Stage();
    co_yield storyFacade_->InitializeStory(MainStoryId);
    taskButton_->Refresh();
}

StoryEventsHandler::StoryEventsHandler(std::shared_ptr<IStoryFacade> storyFacade,
                                       std::shared_ptr<Map::IMapFacade> mapFacade,
                                       std::shared_ptr<MapTaskButtonInitializer> taskButton,
                                       std::shared_ptr<Placements::IPlacementRunner> placementRunner,
                                       std::shared_ptr<Placements::IPlacementRunnerEvents> placementEvents)
    : mapFacade_(std::move(mapFacade)), taskButton_(std::move(taskButton)),
      placementRunner_(std::move(placementRunner)), placementEvents_(std::move(placementEvents)) {
    aboutToStart_ = storyFacade->AboutToStartTask().Subscribe(
        [this](const TaskAsset& taskAsset) { return OnAboutToStartTask(taskAsset); });
    // Input returns when a task ends, but the button waits for the end of the run, so it does not
    // reappear between two tasks of the same run.
    taskEnded_ =
        storyFacade->TaskEnded().Subscribe([this](const TaskAsset&) { mapFacade_->ToggleInput(true); });
    runnerEnded_ = storyFacade->RunnerEnded().Subscribe([this](const auto&) { OnRunnerEnded(); });
}

// The asset is taken by value because a routine's body may run after the signal's reference has
// gone.
Fibers::Routine StoryEventsHandler::OnAboutToStartTask(TaskAsset taskAsset) {
    // Loading comes first because a map load can make MapTaskButtonInitializer refresh and show
    // the button again. Switching the button off afterwards has the last word.
    co_yield mapFacade_->LoadMap(taskAsset.PreviewData.mapId);
    mapFacade_->ToggleInput(false);
    mapFacade_->ToggleMapTaskButton(false);
}

void StoryEventsHandler::OnRunnerEnded() {
    // The order of the tests matters: the runner is checked for null before its running id is
    // read. If no placement is running, or its end could not be observed, the button is refreshed
    // right away.
    if (!placementRunner_ || placementRunner_->RunningPlacementId().empty() || !placementEvents_) {
        taskButton_->Refresh();
        return;
    }
    // The button comes back only once the placement running now has ended.
    placementEnded_ = placementEvents_->Ended().Subscribe([this] {
        // The wait is for one ending only: once the subscription is dropped, later placements do
        // not refresh the button through it.
        placementEnded_.Reset();
        taskButton_->Refresh();
    });
}

// Differs from OpenStarBank only in the behaviour handed to the task flow for a player short of
// stars.
void StoryTaskStarter::StartNextTask() {
    Run(static_cast<int>(NoStarsBehaviour::OpenTaskPanel));
}

void StoryTaskStarter::OpenStarBank() {
    Run(static_cast<int>(NoStarsBehaviour::ShowNotEnoughStarsPopup));
}

// The argument is cast back to NoStarsBehaviour unchecked, so pass only values of that enum.
void StoryTaskStarter::Run(int noStarsBehaviour) {
    // The end of content also goes to the task flow, though there is no next task to download.
    // Otherwise missing assets lead to a download when connected, and to nothing when offline or
    // without a connection status.
    if (storyFacade_->IsEndOfContent(MainStoryId) || storyFacade_->AreNextTaskAssetsReady(MainStoryId)) {
        storyUIFacade_->RunStoryTaskFlow(MainStoryId, static_cast<NoStarsBehaviour>(noStarsBehaviour));
        return;
    }
    // The map's button shows once the download completes; the panel is not opened for it.
    if (internet_ && internet_->IsConnected()) storyFacade_->DownloadNextTaskAssets(MainStoryId, [] {});
}

MainStoryFlowController::MainStoryFlowController(std::shared_ptr<IStoryFacade> storyFacade,
                                                 std::shared_ptr<IStoryHomeScreen> homeScreen)
    : storyFacade_(std::move(storyFacade)), homeScreen_(std::move(homeScreen)) {
    // The signal's handlers are routines, so this one is written as a coroutine too; it ends
    // without waiting and does not delay the task.
    aboutToStart_ = storyFacade_->AboutToStartTask().Subscribe([this](const TaskAsset&) -> Fibers::Routine {
        // view_ is null until Initialize is first called, and tasks started before then leave the
        // home screen alone.
        if (view_ && homeScreen_) homeScreen_->ToggleMainView(*view_, false);
        co_return;
    });
    runnerEnded_ = storyFacade_->RunnerEnded().Subscribe([this](const auto&) {
        if (view_ && homeScreen_) homeScreen_->ToggleMainView(*view_, true);
    });
}

void MainStoryFlowController::Initialize(std::shared_ptr<Client::MainFlow::IMainView> mainView) {
    // The view is stored ahead of the early returns, so hiding and showing act on the latest view
    // even when no task is started here.
    view_ = std::move(mainView);
    if (hasAttemptedIntroAutoStart_) return;
    // In straight-to-level mode the attempt is kept for a later show.
    if (homeScreen_ && homeScreen_->ShouldGoStraightToLevel()) return;
    // The flag is set before looking for a pending chapter, so a normal show uses up the attempt
    // even if nothing is pending. For example, a straight-to-level show leaves it false, the next
    // normal show sets it and may start a task, and a third show returns early.
    hasAttemptedIntroAutoStart_ = true;
    if (!storyFacade_->HasPendingChapterToStart(MainStoryId)) return;
    auto dto = std::make_shared<StoryRunnerDTO>();
    dto->id = MainStoryId;
    dto->skipFadeIn = true;
    storyFacade_->RunNextTask(std::move(dto));
}

StoryMapGlueSystemComposer::StoryMapGlueSystemComposer(
    std::shared_ptr<IStoryFacade> storyFacade, std::shared_ptr<Map::IMapFacade> mapFacade,
    std::shared_ptr<StoryDialog::IStoryDialogFacade> /*storyDialogFacade*/,
    std::shared_ptr<Map::IMapPropsFacade> mapPropsFacade,
    std::shared_ptr<Map::IMapPropStageBaseRebuilder> /*mapPropStageBaseRebuilder*/,
    std::shared_ptr<IStoryCheatsFacade> /*storyCheatsFacade*/,
    std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade,
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<Placements::IPlacementRunner> placementRunner, std::shared_ptr<Items::IItems> items,
    std::shared_ptr<StoryUI::IStoryDayTasks> storyDayTasks,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<Placements::IPlacementRunnerEvents> placementRunnerEvents,
    std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade) {
    // The dialogs, the prop-stage rebuilder and the cheats are received so that they are built first.
    RegisterStoryMapTaskTypes();
    // Built first because the boot and event handlers below both hold it. The life cycle is passed
    // as a raw pointer, which the constructor uses to subscribe and does not store.
    mapTaskButtonInitializer = std::make_shared<MapTaskButtonInitializer>(
        storyFacade, mapFacade, std::move(inventoryItems), std::move(storyUIFacade), std::move(items),
        std::move(storyDayTasks), applicationLifeCycleEvents.get());
    auto stager = std::make_shared<MapBoot::MapBootCameraStager>(mapFacade);
    mapReadyOnBootHandler = std::make_shared<MapReadyOnBootHandler>(storyFacade, std::move(stager), mapFacade,
                                                                    mapTaskButtonInitializer);
    storyEventsHandler =
        std::make_shared<StoryEventsHandler>(storyFacade, mapFacade, mapTaskButtonInitializer,
                                             std::move(placementRunner), std::move(placementRunnerEvents));
    // Handlers are registered by the authored class. TaskHandlerRegistry::Run skips a class that
    // has none, so a new kind of staging or step needs its own registration.
    storyFacade->RegisterTaskStagingHandler<CameraTaskStaging>(
        std::make_shared<CameraTaskStagingHandler>(mapFacade));
    storyFacade->RegisterTaskStepActionHandler<CameraMovementTaskStep>(
        std::make_shared<CameraMovementTaskStepActionHandler>(mapFacade));
    storyFacade->RegisterTaskStepActionHandler<CameraZoomTaskStep>(
        std::make_shared<CameraZoomTaskStepActionHandler>(mapFacade));
    // The manifest facade is optional, so the handler may receive a null database getter and has
    // to cope with that.
    storyFacade->RegisterTaskStepActionHandler<PropSelectionTaskStep>(
        std::make_shared<PropSelectionTaskStepActionHandler>(
            std::move(mapPropsFacade),
            storyContentManifestFacade
                ? storyContentManifestFacade->CreateDatabaseGetter<Map::MapPropDatabase>("")
                : nullptr));
}

MainStoryFlowSystemComposer::MainStoryFlowSystemComposer(
    std::shared_ptr<IStoryFacade> storyFacade, std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade,
    std::shared_ptr<IStoryHomeScreen> storyHomeScreen) {
    // The starter gets a copy of storyFacade, and the controller below takes the original by move.
    // Swapping the two without changing that would give the starter a null facade.
    storyTaskStarter = std::make_shared<StoryTaskStarter>(
        storyFacade, std::move(storyUIFacade), std::make_shared<RuntimeTools::InternetConnectionStatus>());
    mainStoryFlowController =
        std::make_shared<MainStoryFlowController>(std::move(storyFacade), std::move(storyHomeScreen));
}

// The registered names are separate from the C++ ones: StoryMapGlueSystemComposer is registered as
// StoryMapSystemComposer, so renaming a class does not change how it is looked up. The parameter
// names follow the order of the constructor's types, fourteen of each for the first composer, and
// must be changed together with them.
void RegisterStoryMapGlueTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryHomeScreen>("KorvaneModules.StoryMap.IStoryHomeScreen");
    package.Class<StoryMapGlueSystemComposer>("KorvaneModules.StoryMap.StoryMapSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IStoryFacade>, std::shared_ptr<Map::IMapFacade>,
                     std::shared_ptr<StoryDialog::IStoryDialogFacade>, std::shared_ptr<Map::IMapPropsFacade>,
                     std::shared_ptr<Map::IMapPropStageBaseRebuilder>, std::shared_ptr<IStoryCheatsFacade>,
                     std::shared_ptr<StoryUI::IStoryUIFacade>,
                     std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems>,
                     std::shared_ptr<Placements::IPlacementRunner>, std::shared_ptr<Items::IItems>,
                     std::shared_ptr<StoryUI::IStoryDayTasks>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Placements::IPlacementRunnerEvents>,
                     std::shared_ptr<IStoryContentManifestFacade>>(
            {.Parameters = {"storyFacade", "mapFacade", "storyDialogFacade", "mapPropsFacade",
                            "mapPropStageBaseRebuilder", "storyCheatsFacade", "storyUIFacade",
                            "inventoryItems", "placementRunner", "items", "storyDayTasks",
                            "applicationLifeCycleEvents", "placementRunnerEvents",
                            "storyContentManifestFacade"}});
    package.Class<MainStoryFlowSystemComposer>("KorvaneModules.StoryMap.MainStoryFlowSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IStoryFacade>, std::shared_ptr<StoryUI::IStoryUIFacade>,
                     std::shared_ptr<IStoryHomeScreen>>(
            {.Parameters = {"storyFacade", "storyUIFacade", "storyHomeScreen"}})
        .Field("storyTaskStarter", &MainStoryFlowSystemComposer::storyTaskStarter)
        .Field("mainStoryFlowController", &MainStoryFlowSystemComposer::mainStoryFlowController);
}

} // namespace Client::Story
