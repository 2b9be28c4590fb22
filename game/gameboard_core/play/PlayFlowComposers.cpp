#include "game/gameboard_core/play/PlayFlowComposers.h"

#include "game/gameboard_core/play/BoardBoosterFlows.h"
#include "game/gameboard_core/play/BoardViewSmokeTest.h"

namespace BrisevaleGameboardGameCore {

BrisevaleGameboardGameCoreRaviZezuSystemComposer::BrisevaleGameboardGameCoreRaviZezuSystemComposer(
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
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> boosterButtonControllerFactory,
    std::shared_ptr<Client::Placements::IPostLevelPlacementRunner> postLevelPlacementRunner,
    std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess,
    std::shared_ptr<ILevelBoardStateReader> levelBoardStateReader,
    std::shared_ptr<ILevelCheatRequester> levelCheatRequester,
    std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow,
    std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory> audioPlayerFactory) {
    ViewControllerCollaborators view;
    view.viewPresenter = std::move(viewPresenter);
    view.continueFlowRunner = std::move(continueFlowRunner);
    // The game core's booster lists and services are read once, here.
    if (brisevaleGameboardBoosters) {
        view.inGameBoosters = brisevaleGameboardBoosters->InGame();
        view.boosterEvents = brisevaleGameboardBoosters->Events();
        view.tutorialForcedBoosterUse = brisevaleGameboardBoosters->TutorialForcedBoosterUse();
        view.boosterSelector = brisevaleGameboardBoosters->Selector();
    }
    view.inGameBoosterActivationFlow = std::move(inGameBoosterActivationFlow);
    view.preLevelBoosterActivationFlow = std::move(preLevelPowerUpSpawnFlow);
    view.controllerFactory = std::move(boosterButtonControllerFactory);
    view.gameboardAccess = std::move(gameboardAccess);
    view.levelCheatRequester = levelCheatRequester;
    view.levelIntroFlow = std::move(levelIntroFlow);
    view.transitionController = transitionController;
    view.audioPlayerFactory = std::move(audioPlayerFactory);
    viewControllerFactory_ =
        std::make_shared<BrisevaleGameboardGameCoreViewControllerFactory>(std::move(view));

    AttemptCollaborators attempt;
    attempt.cameraStack = std::move(cameraStack);
    attempt.fullScreenOwners = std::move(fullScreenOwners);
    attempt.progression = std::move(progression);
    attempt.gameViewControllerFactory = viewControllerFactory_;
    attempt.failedFlowRunner = std::move(failedFlowRunner);
    attempt.quitFlowRunner = std::move(quitFlowRunner);
    attempt.levelWonFlowRunner = std::move(levelWonFlowRunner);
    attempt.retryLevel = std::move(retryLevel);
    attempt.transitionController = std::move(transitionController);
    attempt.pauseRequest = std::move(pauseRequest);
    attempt.pauseFlowRunner = std::move(pauseFlowRunner);
    attempt.postLevelPlacementRunner = std::move(postLevelPlacementRunner);
    attempt.levelCheatRequester = std::move(levelCheatRequester);
    attempt.levelBoardStateReader = std::move(levelBoardStateReader);
    attemptRunnerFactory_ =
        std::make_shared<BrisevaleGameboardGameCoreAttemptRunnerFactory>(std::move(attempt));
    attemptRegistry->Register(attemptRunnerFactory_);
}

BrisevaleGameboardGameCoreSmokeTestSystemComposer::BrisevaleGameboardGameCoreSmokeTestSystemComposer(
    std::shared_ptr<IViewSmokeTestHandlerRegistry> smokeTest) {
    if (smokeTest)
        smokeTest->RegisterHandler(std::make_shared<BrisevaleGameboardGameCoreViewSmokeTestHandler>());
}

} // namespace BrisevaleGameboardGameCore
