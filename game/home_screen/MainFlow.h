#pragma once

#include "core/di/SystemComposition.h"
#include "core/flows/IFlow.h"
#include "core/fullscreen/ChangeInfo.h"
#include "game/main_flow/IMainFlow.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace KorvaneModules::DeepLinkingThroughPlacements {
class IDeepLinkPlacementQueue;
}
namespace KorvaneModules::HomeScreenActions {
class IHomeScreenActionsFacade;
class IHomeScreenActionsRunnerHandler;
} // namespace KorvaneModules::HomeScreenActions
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
}
namespace KorvaneModules::Transitions {
class ITransitionRunner;
}
namespace KorvaneModules::Tutorials {
class ITutorials;
}
namespace MainFlowTabs {
class IMainFlowTabSwitcher;
}
namespace Client::LevelSessionClient {
class ILevelSessionStarter;
}
namespace Client::StraightToMultipleLevels {
class IStraightToMultipleLevels;
}
namespace Client::Story {
class IStoryFacade;
}

namespace Client::MainFlow {

class HomeReturnStatus;
class IHomeTabController;
class ISkippedHomeScreenActionsHandler;

class IMainFlowRoot : public IMainFlow, public virtual KorvaneModules::PuzzleGames::GameCore::IFlow {};

struct MainFlowCollaborators {
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager;
    std::shared_ptr<IHomeTabController> homeTabController;
    std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher;
    std::shared_ptr<KorvaneModules::Transitions::ITransitionRunner> transitionRunner;
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsRunnerHandler>
        homeScreenActionsRunnerHandler;
    std::shared_ptr<StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels;
    std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives;
    std::shared_ptr<Story::IStoryFacade> storyFacade;
    std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials;
    std::shared_ptr<ISkippedHomeScreenActionsHandler> skippedHomeScreenActionsHandler;
    // Screens that links asked for wait here for the home screen's placements.
    std::shared_ptr<KorvaneModules::DeepLinkingThroughPlacements::IDeepLinkPlacementQueue> deepLinks;
    // Told whether a return home still waits for its actions, for the level button to show it.
    std::shared_ptr<HomeReturnStatus> homeReturn;
};

// The root flow after start-up: each frame it sends the player straight into a level, serves a
// return home with the home-screen actions, or does nothing.
class MainFlow final : public IMainFlowRoot, public std::enable_shared_from_this<MainFlow> {
public:
    static std::shared_ptr<MainFlow> Create(MainFlowCollaborators collaborators);

    Fibers::Routine Run() override;
    void OnExit() override;
    Fibers::Routine ScreenAcquired() override;
    void ScreenLost() override;
    void ScreenReady() override {}

    bool ShouldInvokeMainActionsRunner() const { return shouldInvokeMainActionsRunner_; }

private:
    explicit MainFlow(MainFlowCollaborators collaborators)
        : c_(std::move(collaborators)), fullScreenManager_(std::exchange(c_.fullScreenManager, nullptr)) {}
    Fibers::Routine
    FullScreenManagerPostChangeHandler(KorvaneModules::PuzzleGames::GameCore::ChangeInfo info);
    bool ShouldGoStraightToLevelNow() const;
    bool IsTransitionCoveringScreen() const;
    bool OwnsScreen() const;
    bool CanInvokeHomeScreenActions() const;
    bool AwaitsHomeScreenActions() const;
    bool DeepLinkWaitsAtRest();

    MainFlowCollaborators c_;
    // The manager holds the flow on its stack: the flow holds the manager weakly.
    std::weak_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager_;
    bool shouldInvokeMainActionsRunner_ = true;
    // Runs of home's actions for waiting links since the queue was last empty: each takes one link,
    // so no more runs than links can wait, and a link no placement takes does not run them for good.
    std::size_t runsForWaitingLinks_ = 0;
};

class IMainFlowFactory {
public:
    virtual ~IMainFlowFactory() = default;
    virtual std::shared_ptr<IMainFlowRoot> CreateMainFlow() = 0;
};

class MainFlowFactory final : public IMainFlowFactory {
public:
    explicit MainFlowFactory(MainFlowCollaborators collaborators) : c_(std::move(collaborators)) {}
    std::shared_ptr<IMainFlowRoot> CreateMainFlow() override { return MainFlow::Create(c_); }

private:
    MainFlowCollaborators c_;
};

class MainFlowSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MainFlowSystemComposer(
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<IHomeTabController> homeTabController,
        std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
        std::shared_ptr<KorvaneModules::Transitions::ITransitionRunner> transitionRunner,
        std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
        std::shared_ptr<StraightToMultipleLevels::IStraightToMultipleLevels> straightToMultipleLevels,
        std::shared_ptr<LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
        std::shared_ptr<KorvaneModules::Lives::ILives> lives,
        std::shared_ptr<Story::IStoryFacade> storyFacade,
        std::shared_ptr<KorvaneModules::Tutorials::ITutorials> tutorials,
        std::shared_ptr<ISkippedHomeScreenActionsHandler> skippedHomeScreenActionsHandler,
        std::shared_ptr<KorvaneModules::DeepLinkingThroughPlacements::IDeepLinkPlacementQueue> deepLinks =
            nullptr,
        std::shared_ptr<HomeReturnStatus> homeReturnStatus = nullptr);

    std::shared_ptr<IMainFlowFactory> mainFlowFactory;
};

} // namespace Client::MainFlow
