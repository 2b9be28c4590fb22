#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "story/decoration_map/task_button/MapTaskButton.h"
#include "story/story_facade/StoryFacade.h"

#include <memory>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::InventoryItems {
class IInventoryItems;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Map {
class IMapFacade;
class IMapPropsFacade;
class IMapPropStageBaseRebuilder;
} // namespace KorvaneModules::Map
namespace KorvaneModules::Placements {
class IPlacementRunner;
class IPlacementRunnerEvents;
} // namespace KorvaneModules::Placements
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace Client::MapBoot {
class MapBootCameraStager;
}
namespace Client::StoryDialog {
class IStoryDialogFacade;
}
namespace Client::StoryUI {
class IStoryDayTasks;
class IStoryUIFacade;
} // namespace Client::StoryUI

namespace Client::Story {

class IStoryContentManifestFacade;

// Keeps the map's task button on the next task of "Main": its cost and the stars towards it.
class MapTaskButtonInitializer {
public:
    MapTaskButtonInitializer(std::shared_ptr<IStoryFacade> storyFacade,
                             std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                             std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
                             std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade,
                             std::shared_ptr<KorvaneModules::Items::IItems> items,
                             std::shared_ptr<StoryUI::IStoryDayTasks> dayTasks,
                             KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle);
    void Refresh();
    void RefreshCost();

private:
    void OnBootCompleted();
    bool ShouldShow();
    int SpendableStars(int cost);
    KorvaneModules::Map::MapTaskButton::Data Shown(int cost, bool animate);

    std::shared_ptr<IStoryFacade> storyFacade_;
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems_;
    std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<StoryUI::IStoryDayTasks> dayTasks_;
    Engine::Subscription bootCompleted_, inventoryChanged_, downloadCompleted_, mapLoaded_;
};

// At boot, once the map is ready: the camera at its boot place, the story set up, the button set.
class MapReadyOnBootHandler {
public:
    MapReadyOnBootHandler(std::shared_ptr<IStoryFacade> storyFacade,
                          std::shared_ptr<MapBoot::MapBootCameraStager> stager,
                          std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                          std::shared_ptr<MapTaskButtonInitializer> taskButton);
    Fibers::Routine OnMapReady();

private:
    std::shared_ptr<IStoryFacade> storyFacade_;
    std::shared_ptr<MapBoot::MapBootCameraStager> stager_;
    std::shared_ptr<MapTaskButtonInitializer> taskButton_;
    Engine::Subscription ready_;
};

// The map while a task plays: its map loaded, input and the task button off until the task and the
// run (and any placement running then) have ended.
class StoryEventsHandler {
public:
    StoryEventsHandler(std::shared_ptr<IStoryFacade> storyFacade,
                       std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
                       std::shared_ptr<MapTaskButtonInitializer> taskButton,
                       std::shared_ptr<KorvaneModules::Placements::IPlacementRunner> placementRunner,
                       std::shared_ptr<KorvaneModules::Placements::IPlacementRunnerEvents> placementEvents);

private:
    Fibers::Routine OnAboutToStartTask(TaskAsset taskAsset);
    void OnRunnerEnded();

    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<MapTaskButtonInitializer> taskButton_;
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunner> placementRunner_;
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnerEvents> placementEvents_;
    Engine::Subscription aboutToStart_, taskEnded_, runnerEnded_, placementEnded_;
};

// The home screen's story and star-bank buttons.
class StoryTaskStarter final : public IStoryTaskStarter {
public:
    StoryTaskStarter(std::shared_ptr<IStoryFacade> storyFacade,
                     std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade,
                     std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internet)
        : storyFacade_(std::move(storyFacade)), storyUIFacade_(std::move(storyUIFacade)),
          internet_(std::move(internet)) {}
    void StartNextTask() override;
    void OpenStarBank() override;

private:
    void Run(int noStarsBehaviour);

    std::shared_ptr<IStoryFacade> storyFacade_;
    std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade_;
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internet_;
};

// What the story asks of the home screen, which sits above it: whether new players go straight to
// levels, and showing or hiding its main view.
class IStoryHomeScreen {
public:
    virtual ~IStoryHomeScreen() = default;
    virtual bool ShouldGoStraightToLevel() = 0;
    virtual void ToggleMainView(Client::MainFlow::IMainView& view, bool on) = 0;
};

// Hides the home screen while a task plays, and starts a pending chapter's first task at the first
// home-screen show that is not a straight-to-level one.
class MainStoryFlowController final : public IMainStoryFlowController {
public:
    MainStoryFlowController(std::shared_ptr<IStoryFacade> storyFacade,
                            std::shared_ptr<IStoryHomeScreen> homeScreen);
    void Initialize(std::shared_ptr<Client::MainFlow::IMainView> mainView) override;

private:
    std::shared_ptr<IStoryFacade> storyFacade_;
    std::shared_ptr<IStoryHomeScreen> homeScreen_;
    std::shared_ptr<Client::MainFlow::IMainView> view_;
    bool hasAttemptedIntroAutoStart_ = false;
    Engine::Subscription aboutToStart_, runnerEnded_;
};

// The story's side of the map: the task button, the boot hook, the task events and the camera and
// prop-selection steps.
class StoryMapGlueSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryMapGlueSystemComposer(
        std::shared_ptr<IStoryFacade> storyFacade, std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<StoryDialog::IStoryDialogFacade> storyDialogFacade,
        std::shared_ptr<KorvaneModules::Map::IMapPropsFacade> mapPropsFacade,
        std::shared_ptr<KorvaneModules::Map::IMapPropStageBaseRebuilder> mapPropStageBaseRebuilder,
        std::shared_ptr<IStoryCheatsFacade> storyCheatsFacade,
        std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunner> placementRunner,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<StoryUI::IStoryDayTasks> storyDayTasks,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnerEvents> placementRunnerEvents,
        // For the prop steps' checks against the map's props.
        std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade = nullptr);

    // Kept by the composer: they live through their subscriptions.
    std::shared_ptr<MapTaskButtonInitializer> mapTaskButtonInitializer;
    std::shared_ptr<MapReadyOnBootHandler> mapReadyOnBootHandler;
    std::shared_ptr<StoryEventsHandler> storyEventsHandler;
};

class MainStoryFlowSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MainStoryFlowSystemComposer(std::shared_ptr<IStoryFacade> storyFacade,
                                std::shared_ptr<StoryUI::IStoryUIFacade> storyUIFacade,
                                std::shared_ptr<IStoryHomeScreen> storyHomeScreen);

    std::shared_ptr<IStoryTaskStarter> storyTaskStarter;
    std::shared_ptr<IMainStoryFlowController> mainStoryFlowController;
};

void RegisterStoryMapGlueTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
