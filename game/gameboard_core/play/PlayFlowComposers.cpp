/*
 * Builds the objects that carry a level through its pre-attempt and attempt phases and hands them
 * to the session runner's registries. All of it happens in the composer's constructor, in a fixed
 * order: the pre-attempt runner factory, then the view controller factory, then the attempt runner
 * factory, which takes the view controller factory as a collaborator. Collaborators needed by more
 * than one bundle are copied into the earlier ones and moved into the last. The registries get
 * weak wrappers, so the composer has to outlive any Create call that should yield a runner.
 * RegisterPlayFlowTypes describes both composers to the type registry.
 */
#include "game/gameboard_core/play/PlayFlowComposers.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelIntro.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/items/lives/ILives.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/gameboard_core/core/IBrisevaleGameboardGameCoreProgression.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
#include "game/gameboard_core/play/BoardBoosterFlows.h"
#include "game/gameboard_core/play/BoardViewSmokeTest.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_flow/FailedFlow.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_flow/PauseFlow.h"
#include "game/level_flow/PreAttemptRunner.h"
#include "game/level_flow/QuitFlow.h"
#include "game/level_session/IPreLevelView.h"
#include "game/level_session/IRetryLevel.h"
#include "game/level_won/LevelWonFlow.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "ui/transitions/ITransitionController.h"

namespace BrisevaleGameboardGameCore {

namespace {

// What the session runner's registries hold: the factories themselves are this composer's. Both
// hold the full-screen manager, whose screens reach the session starter and its registries, so a
// strong hold there would keep the whole game alive past its container.
template <class Runner, class Factory>
class RegisteredRunnerFactory final
    : public KorvaneModules::GamesHub::RaviZezu::RaviZezuRunnerFactory<Runner> {
public:
    // Reads the identifier from the factory while the base class is being built, so factory must
    // not be null. The identifier is passed on at that point and stays usable for lookups even
    // after the factory itself is gone.
    explicit RegisteredRunnerFactory(const std::shared_ptr<Factory>& factory)
        : KorvaneModules::GamesHub::RaviZezu::RaviZezuRunnerFactory<Runner>(factory->RaviZezuIdentifier()),
          factory_(factory) {}
    // Locks the weak reference for the length of the call, so the real factory can't be destroyed
    // while it is building a runner. Once the last strong reference is gone the result is null,
    // and a caller has to be ready for that.
    std::shared_ptr<Runner>
    Create(const std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelProxy>& levelProxy,
           const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) override {
        auto factory = factory_.lock();
        return factory ? factory->Create(levelProxy, context) : nullptr;
    }

private:
    std::weak_ptr<Factory> factory_;
};

using RegisteredAttemptRunnerFactory =
    RegisteredRunnerFactory<KorvaneModules::LevelSessionRunner::IAttemptRunner,
                            BrisevaleGameboardGameCoreAttemptRunnerFactory>;
using RegisteredPreAttemptRunnerFactory =
    RegisteredRunnerFactory<KorvaneModules::LevelSessionRunner::IPreAttemptRunner,
                            Client::LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory>;

} // namespace

// Wires the whole level flow in one pass, with no separate start step. The pointers come in by
// value so that each can be moved into the bundle that uses it last. After its std::move a
// parameter is null, so a new use of it has to go above that line, or the move has to shift down
// to the new last use.
BrisevaleGameboardGameCoreRaviZezuSystemComposer::BrisevaleGameboardGameCoreRaviZezuSystemComposer(
    std::shared_ptr<KorvaneModules::LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry>
        attemptRegistry,
    std::shared_ptr<KorvaneModules::LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>
        preAttemptRegistry,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Client::LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory,
    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack,
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenOwners,
    std::shared_ptr<KorvaneModules::Lives::ILives> lives,
    std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression,
    std::shared_ptr<Client::LevelEndFlow::IContinueFlowRunner> continueFlowRunner,
    std::shared_ptr<Client::LevelEndFlow::IFailedFlowRunner> failedFlowRunner,
    std::shared_ptr<Client::LevelEndFlow::IQuitFlowRunner> quitFlowRunner,
    std::shared_ptr<Client::LevelWonFlow::ILevelWonFlowRunner> levelWonFlowRunner,
    std::shared_ptr<Client::LevelSessionClient::IRetryLevel> retryLevel,
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController,
    std::shared_ptr<Client::LevelFlow::IPauseRequest> pauseRequest,
    std::shared_ptr<Client::LevelFlow::IPauseFlowRunner> pauseFlowRunner,
    std::shared_ptr<Client::LevelSessionClient::IPreLevelViewController> preLevelViewController,
    std::shared_ptr<Client::LevelSessionClient::IPreLevelViewAvailability> preLevelViewAvailability,
    std::shared_ptr<IBrisevaleGameboardGameCoreBoosters> brisevaleGameboardBoosters,
    std::shared_ptr<IBoardInGameBoosterActivationFlow> inGameBoosterActivationFlow,
    std::shared_ptr<IBoardPreLevelPowerUpSpawnFlow> preLevelPowerUpSpawnFlow,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> boosterButtonControllerFactory,
    std::shared_ptr<Client::Placements::IPostLevelPlacementRunner> postLevelPlacementRunner,
    std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess,
    std::shared_ptr<ILevelBoardStateReader> levelBoardStateReader,
    std::shared_ptr<ILevelCheatRequester> levelCheatRequester,
    std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow,
    std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory> audioPlayerFactory) {
    // Has to come before audioPlayerFactory is moved into the view bundle, since the handler takes
    // its own copy. With a null factory no handler is made and the member stays empty.
    if (audioPlayerFactory)
        soundEffectSystemLifeCycleHandler_ =
            std::make_shared<BoardEngine::SoundEffectSystemLifeCycleHandler>(audioPlayerFactory);
    // The braces fill PreAttemptCollaborators by position, so the order here has to match its
    // fields. Four pointers have their last use here and are moved; retryLevel, fullScreenOwners
    // and transitionController are copied, because the attempt bundle below needs them again.
    preAttemptRunnerFactory_ =
        std::make_shared<Client::LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory>(
            Client::LevelFlow::PreAttemptCollaborators{
                std::move(livesRefillFlowFactory), std::move(lives), std::move(preLevelViewController),
                std::move(preLevelViewAvailability), retryLevel, fullScreenOwners, transitionController});
    // A null registry only skips the registration: the factory is already built and can still be
    // reached through PreAttemptRunnerFactory().
    if (preAttemptRegistry)
        preAttemptRegistry->Register(
            std::make_shared<RegisteredPreAttemptRunnerFactory>(preAttemptRunnerFactory_));

    // Gathers what the board screen's view controllers need. The fields are set by name, so the
    // order of these lines is free except where a pointer is used again further down.
    ViewControllerCollaborators view;
    view.viewPresenter = std::move(viewPresenter);
    view.continueFlowRunner = std::move(continueFlowRunner);
    // The game core's booster lists and services are read once, here.
    if (brisevaleGameboardBoosters) {
        // When the boosters object is null, this field and the next three keep the defaults that
        // ViewControllerCollaborators gives them.
        view.inGameBoosters = brisevaleGameboardBoosters->InGame();
        view.boosterEvents = brisevaleGameboardBoosters->Events();
        view.tutorialForcedBoosterUse = brisevaleGameboardBoosters->TutorialForcedBoosterUse();
        view.boosterSelector = brisevaleGameboardBoosters->Selector();
    }
    view.inGameBoosterActivationFlow = std::move(inGameBoosterActivationFlow);
    // Parameter and field go by different names, power-up spawn flow and booster activation flow,
    // but it is the same object.
    view.preLevelBoosterActivationFlow = std::move(preLevelPowerUpSpawnFlow);
    view.controllerFactory = std::move(boosterButtonControllerFactory);
    view.gameboardAccess = std::move(gameboardAccess);
    // Copied, not moved: the attempt bundle takes the same requester further down and would
    // otherwise receive null. The same holds for transitionController two lines below.
    view.levelCheatRequester = levelCheatRequester;
    view.levelIntroFlow = std::move(levelIntroFlow);
    view.transitionController = transitionController;
    // Last use of the audio factory, so it can be moved now that the sound-effect handler has been
    // made.
    view.audioPlayerFactory = std::move(audioPlayerFactory);
    // Has to exist before the attempt bundle is filled, because that bundle takes a reference to
    // it. Moving view ends its use; a collaborator added later must be set above this line.
    viewControllerFactory_ =
        std::make_shared<BrisevaleGameboardGameCoreViewControllerFactory>(std::move(view));

    // The last bundle to be filled, so the pointers that the earlier ones copied can be moved out
    // here: retryLevel, fullScreenOwners, transitionController and levelCheatRequester.
    AttemptCollaborators attempt;
    attempt.cameraStack = std::move(cameraStack);
    attempt.fullScreenOwners = std::move(fullScreenOwners);
    attempt.progression = std::move(progression);
    // Copied so that the member stays set: ViewControllerFactory() then returns the very factory
    // that the attempt runner factory was given.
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
    // Stored in the member before it is registered, because the wrapper holds it weakly. If the
    // new factory were passed straight to the wrapper, it would be destroyed at the end of that
    // statement and Create would return null from then on.
    attemptRunnerFactory_ =
        std::make_shared<BrisevaleGameboardGameCoreAttemptRunnerFactory>(std::move(attempt));
    // Comes last, so the registry gets a factory whose collaborators are all in place. The wrapper
    // belongs to the registry, the factory behind it to this composer.
    attemptRegistry->Register(std::make_shared<RegisteredAttemptRunnerFactory>(attemptRunnerFactory_));
}

// Does its work during construction and keeps no state of its own. A null smokeTest is accepted
// and means that no handler is registered, so the composer can also be built where there is no
// smoke test.
BrisevaleGameboardGameCoreSmokeTestSystemComposer::BrisevaleGameboardGameCoreSmokeTestSystemComposer(
    std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest) {
    if (smokeTest)
        smokeTest->RegisterHandler(std::make_shared<BrisevaleGameboardGameCoreViewSmokeTestHandler>());
}

// Describes both composers so that they can be created through reflection. For each, the
// constructor's declaration, the type list and the Parameters names have to agree in count and
// order: in the larger one, position 7 is ILives in the declaration and the type list, and "lives"
// in the names. A parameter added to one of the three has to be added at the same place in the
// other two.
void RegisterPlayFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // Both classes are entered under the same assembly, the game's own, named by a shared
    // constant.
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The registered name is a plain string, so renaming the C++ class leaves it as it was, and
    // code that looks the type up by that string depends on it. The parameter names are strings
    // too: swapping two of them would still compile, yet pair each name with the wrong type.
    game.Class<BrisevaleGameboardGameCoreRaviZezuSystemComposer>(
            "BrisevaleGameboardGameCore.BrisevaleGameboardGameCoreRaviZezuSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry>,
                     std::shared_ptr<LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Client::LivesRefill::ILivesRefillFlowFactory>,
                     std::shared_ptr<CameraStacking::ICameraStack>,
                     std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<Lives::ILives>, std::shared_ptr<IBrisevaleGameboardGameCoreProgression>,
                     std::shared_ptr<Client::LevelEndFlow::IContinueFlowRunner>,
                     std::shared_ptr<Client::LevelEndFlow::IFailedFlowRunner>,
                     std::shared_ptr<Client::LevelEndFlow::IQuitFlowRunner>,
                     std::shared_ptr<Client::LevelWonFlow::ILevelWonFlowRunner>,
                     std::shared_ptr<Client::LevelSessionClient::IRetryLevel>,
                     std::shared_ptr<Transitions::ITransitionController>,
                     std::shared_ptr<Client::LevelFlow::IPauseRequest>,
                     std::shared_ptr<Client::LevelFlow::IPauseFlowRunner>,
                     std::shared_ptr<Client::LevelSessionClient::IPreLevelViewController>,
                     std::shared_ptr<Client::LevelSessionClient::IPreLevelViewAvailability>,
                     std::shared_ptr<IBrisevaleGameboardGameCoreBoosters>,
                     std::shared_ptr<IBoardInGameBoosterActivationFlow>,
                     std::shared_ptr<IBoardPreLevelPowerUpSpawnFlow>,
                     std::shared_ptr<Boosters::IBoosterButtonControllerFactory>,
                     std::shared_ptr<Client::Placements::IPostLevelPlacementRunner>,
                     std::shared_ptr<BoardEngine::IGameboardAccess>, std::shared_ptr<ILevelBoardStateReader>,
                     std::shared_ptr<ILevelCheatRequester>, std::shared_ptr<BoardEngine::ILevelIntroFlow>,
                     std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory>>(
            {.Parameters = {"attemptRegistry",
                            "preAttemptRegistry",
                            "viewPresenter",
                            "livesRefillFlowFactory",
                            "cameraStack",
                            "fullScreenOwners",
                            "lives",
                            "progression",
                            "continueFlowRunner",
                            "failedFlowRunner",
                            "quitFlowRunner",
                            "levelWonFlowRunner",
                            "retryLevel",
                            "transitionController",
                            "pauseRequest",
                            "pauseFlowRunner",
                            "preLevelViewController",
                            "preLevelViewAvailability",
                            "brisevaleGameboardBoosters",
                            "inGameBoosterActivationFlow",
                            "preLevelPowerUpSpawnFlow",
                            "boosterButtonControllerFactory",
                            "postLevelPlacementRunner",
                            "gameboardAccess",
                            "levelBoardStateReader",
                            "levelCheatRequester",
                            "levelIntroFlow",
                            "audioPlayerFactory"}});
    // Follows the same pattern with a single parameter, so here too the name string and the class
    // have to be kept in step by hand.
    game.Class<BrisevaleGameboardGameCoreSmokeTestSystemComposer>(
            "BrisevaleGameboardGameCore.BrisevaleGameboardGameCoreSmokeTestSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<SmokeTest::ISmokeTest>>({.Parameters = {"smokeTest"}});
}

} // namespace BrisevaleGameboardGameCore
