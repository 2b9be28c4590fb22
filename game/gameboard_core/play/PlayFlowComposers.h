/*
 * Declares two composers that do their work in their constructors, and the function that makes
 * both known to reflection. The larger one builds three factories, registers two of them with the
 * session runner and keeps a strong reference to each of the three. As the registries' wrappers
 * hold the runner factories weakly, this composer has to stay alive for as long as levels are to
 * be started. Its getters give other code the same factories without going through a registry.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "core/di/SystemComposition.h"
#include "game/gameboard_core/play/AttemptRunner.h"
#include "game/gameboard_core/play/GameboardCoreScreen.h"

#include <memory>

namespace KorvaneModules::LevelSessionRunner {
// Forward declarations are enough in this header, because shared_ptr parameters and members work
// with incomplete types. Code that calls into these classes, such as the .cpp, needs their full
// headers.
class IContextBasedAttemptRunnerFactoryRegistry;
class IContextBasedPreAttemptFactoryRegistry;
} // namespace KorvaneModules::LevelSessionRunner
namespace KorvaneModules::Lives {
class ILives;
}
namespace Client::LevelFlow {
class BrisevaleGameboardGameCorePreAttemptRunnerFactory;
}
namespace Client::LevelSessionClient {
class IPreLevelViewAvailability;
class IPreLevelViewController;
} // namespace Client::LevelSessionClient
namespace Client::LivesRefill {
class ILivesRefillFlowFactory;
}
namespace Client::LevelEndFlow {
class IContinueFlowRunner;
}
namespace KorvaneModules::SmokeTest {
class ISmokeTest;
}

namespace BrisevaleGameboardGameCore {

class IBrisevaleGameboardGameCoreBoosters;

// The game core's level flow: the pre-attempt runner factory (lives, then the pre-level view), the
// board screen's view controller factory and the attempt runner factory, both runner factories
// registered under the game's play-flow identifier.
class BrisevaleGameboardGameCoreRaviZezuSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // attemptRegistry must not be null. A null preAttemptRegistry, brisevaleGameboardBoosters or
    // audioPlayerFactory is tolerated and skips the step that depends on it. The order of the
    // parameters is repeated in RegisterPlayFlowTypes and has to change there as well.
    BrisevaleGameboardGameCoreRaviZezuSystemComposer(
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
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>
            boosterButtonControllerFactory,
        std::shared_ptr<Client::Placements::IPostLevelPlacementRunner> postLevelPlacementRunner,
        std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess,
        std::shared_ptr<ILevelBoardStateReader> levelBoardStateReader,
        std::shared_ptr<ILevelCheatRequester> levelCheatRequester,
        std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow,
        std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory> audioPlayerFactory);

    // Returns a reference to the member, valid only while the composer lives; copy the pointer to
    // hold the factory for longer. The constructor sets it once, and nothing in the class
    // reassigns it.
    const std::shared_ptr<BrisevaleGameboardGameCoreViewControllerFactory>& ViewControllerFactory() const {
        return viewControllerFactory_;
    }
    // Gives the strong pointer, not the weak wrapper that the registry got. Whoever copies it
    // keeps the factory and the collaborators it holds alive past the composer.
    const std::shared_ptr<BrisevaleGameboardGameCoreAttemptRunnerFactory>& AttemptRunnerFactory() const {
        return attemptRunnerFactory_;
    }

    // Set even when no pre-attempt registry was given, since the factory is built before that
    // check.
    const std::shared_ptr<Client::LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory>&
    PreAttemptRunnerFactory() const {
        return preAttemptRunnerFactory_;
    }

private:
    // The strong reference behind a weak wrapper in the registry: if it were reset with no other
    // owner left, the wrapper's Create would return null.
    std::shared_ptr<Client::LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory>
        preAttemptRunnerFactory_;
    // The attempt runner factory was given this same pointer, so the member is not necessarily the
    // only owner.
    std::shared_ptr<BrisevaleGameboardGameCoreViewControllerFactory> viewControllerFactory_;
    // Built after viewControllerFactory_, which it depends on, and owned in the same way as
    // preAttemptRunnerFactory_.
    std::shared_ptr<BrisevaleGameboardGameCoreAttemptRunnerFactory> attemptRunnerFactory_;
    // Gives every board's sound-effect system the audio factory as it starts, also boards the runner
    // does not make (the level tester's, a test's); held for the run.
    std::shared_ptr<BoardEngine::SoundEffectSystemLifeCycleHandler> soundEffectSystemLifeCycleHandler_;
};

// Registers the board view's handler with the automated smoke test.
class BrisevaleGameboardGameCoreSmokeTestSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The handler goes to smokeTest and no reference to it stays here. Null is accepted and
    // registers nothing.
    explicit BrisevaleGameboardGameCoreSmokeTestSystemComposer(
        std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest);
};

// Has to run before either composer is looked up in the registry.
void RegisterPlayFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BrisevaleGameboardGameCore
