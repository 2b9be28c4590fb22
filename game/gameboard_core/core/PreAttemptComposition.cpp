/*
 * Connects the game's pre-attempt runner to the level session runner. Constructing the composer is
 * what does the work: it builds one runner factory from its collaborators and adds it to the
 * registry. The second function describes that constructor to the type registry by parameter types
 * and names, so the composer can be created through reflection.
 */
#include "game/gameboard_core/core/PreAttemptComposition.h"

#include "core/fullscreen/IFullScreenManager.h"
#include "economy/items/lives/ILives.h"
#include "foundation/reflection/AssemblyFilter.h"
#include "foundation/reflection/TypeRegistry.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_flow/PreAttemptRunner.h"
#include "game/level_session/IPreLevelView.h"
#include "game/level_session/IRetryLevel.h"
#include "game/transitions/ITransitionController.h"
#include "levels/session_runner/LevelSessionRunner.h"

namespace BrisevaleGameboardGameCore {

using namespace KorvaneModules;

// The registry is used during construction and not kept, while the other seven pointers move into
// the factory's collaborators. The registry must not be null, as it is called without a check.
BrisevaleGameboardGameCorePreAttemptSystemComposer::BrisevaleGameboardGameCorePreAttemptSystemComposer(
    const std::shared_ptr<LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>& registry,
    std::shared_ptr<Client::LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory,
    std::shared_ptr<Lives::ILives> lives,
    std::shared_ptr<Client::LevelSessionClient::IPreLevelViewController> preLevelViewController,
    std::shared_ptr<Client::LevelSessionClient::IPreLevelViewAvailability> preLevelViewAvailability,
    std::shared_ptr<Client::LevelSessionClient::IRetryLevel> retryLevel,
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreenOwners,
    std::shared_ptr<Transitions::ITransitionController> transitionController) {
    // The collaborators are filled by position, so this order has to follow the member order of
    // PreAttemptCollaborators.
    registry->Register(std::make_shared<Client::LevelFlow::BrisevaleGameboardGameCorePreAttemptRunnerFactory>(
        Client::LevelFlow::PreAttemptCollaborators{
            std::move(livesRefillFlowFactory), std::move(lives), std::move(preLevelViewController),
            std::move(preLevelViewAvailability), std::move(retryLevel), std::move(fullScreenOwners),
            std::move(transitionController)}));
}

void RegisterPreAttemptCompositionTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The type list, the name list and the constructor must agree by position: the third type,
    // ILives, goes with the third name, lives. The first type is a plain shared pointer although
    // the constructor takes a const reference, which can bind to it. A parameter added to the
    // constructor needs an entry in both lists.
    game.Class<BrisevaleGameboardGameCorePreAttemptSystemComposer>(
            "BrisevaleGameboardGameCore.BrisevaleGameboardGameCorePreAttemptSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>,
                     std::shared_ptr<Client::LivesRefill::ILivesRefillFlowFactory>,
                     std::shared_ptr<Lives::ILives>,
                     std::shared_ptr<Client::LevelSessionClient::IPreLevelViewController>,
                     std::shared_ptr<Client::LevelSessionClient::IPreLevelViewAvailability>,
                     std::shared_ptr<Client::LevelSessionClient::IRetryLevel>,
                     std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<Transitions::ITransitionController>>(
            {.Parameters = {"contextBasedPreAttemptFactoryRegistry", "livesRefillFlowFactory", "lives",
                            "preLevelViewController", "preLevelViewAvailability", "retryLevel",
                            "fullScreenOwners", "transitionController"}});
}

} // namespace BrisevaleGameboardGameCore
