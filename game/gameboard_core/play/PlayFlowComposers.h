#pragma once

#include "core/di/SystemComposition.h"
#include "game/gameboard_core/play/AttemptRunner.h"
#include "game/gameboard_core/play/GameboardCoreScreen.h"

#include <memory>

namespace KorvaneModules::LevelSessionRunner {
class IContextBasedAttemptRunnerFactoryRegistry;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}
namespace Client::LevelEndFlow {
class IContinueFlowRunner;
}
namespace KorvaneModules::SmokeTest {
class ISmokeTest;
}

namespace BrisevaleGameboardGameCore {

class IPlayFlowBoosters;

// The game core's level flow: the board screen's view controller factory and the attempt runner
// factory, registered under the game's play-flow identifier. The pre-attempt factory is composed
// with the game core itself.
class BrisevaleGameboardGameCoreRaviZezuSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    BrisevaleGameboardGameCoreRaviZezuSystemComposer(
        std::shared_ptr<KorvaneModules::LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry>
            attemptRegistry,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenOwners,
        std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression,
        std::shared_ptr<Client::LevelEndFlow::IContinueFlowRunner> continueFlowRunner,
        std::shared_ptr<Client::LevelEndFlow::IFailedFlowRunner> failedFlowRunner,
        std::shared_ptr<Client::LevelEndFlow::IQuitFlowRunner> quitFlowRunner,
        std::shared_ptr<Client::LevelWonFlow::ILevelWonFlowRunner> levelWonFlowRunner,
        std::shared_ptr<Client::LevelSessionClient::IRetryLevel> retryLevel,
        std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController,
        std::shared_ptr<Client::LevelFlow::IPauseRequest> pauseRequest,
        std::shared_ptr<Client::LevelFlow::IPauseFlowRunner> pauseFlowRunner,
        std::shared_ptr<IPlayFlowBoosters> brisevaleGameboardBoosters,
        std::shared_ptr<IBoardInGameBoosterFlow> inGameBoosterActivationFlow,
        std::shared_ptr<IBoardPreLevelPowerUpFlow> preLevelPowerUpSpawnFlow,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>
            boosterButtonControllerFactory,
        std::shared_ptr<Client::Placements::IPostLevelPlacementRunner> postLevelPlacementRunner,
        std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess,
        std::shared_ptr<ILevelBoardStateReader> levelBoardStateReader,
        std::shared_ptr<ILevelCheatRequester> levelCheatRequester,
        std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow,
        std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory> audioPlayerFactory);

    const std::shared_ptr<BrisevaleGameboardGameCoreViewControllerFactory>& ViewControllerFactory() const {
        return viewControllerFactory_;
    }
    const std::shared_ptr<BrisevaleGameboardGameCoreAttemptRunnerFactory>& AttemptRunnerFactory() const {
        return attemptRunnerFactory_;
    }

private:
    std::shared_ptr<BrisevaleGameboardGameCoreViewControllerFactory> viewControllerFactory_;
    std::shared_ptr<BrisevaleGameboardGameCoreAttemptRunnerFactory> attemptRunnerFactory_;
};

// Registers the board view's handler with the automated smoke test.
class BrisevaleGameboardGameCoreSmokeTestSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit BrisevaleGameboardGameCoreSmokeTestSystemComposer(
        std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest);
};

void RegisterPlayFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BrisevaleGameboardGameCore
