/*
 * Declares the composer that puts the pre-attempt runner factory into the level session runner's
 * registry, and the function that makes the composer known to the type registry. Creating the
 * composer is enough to do the registration, since it declares no further methods of its own.
 */
#pragma once

#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::LevelSessionRunner {
// Forward declarations are enough here and below, because the header uses these types just through
// references and shared pointers, which accept incomplete types.
class IContextBasedPreAttemptFactoryRegistry;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}
namespace KorvaneModules::Transitions {
class ITransitionController;
}
namespace Client::LevelSessionClient {
class IPreLevelViewAvailability;
class IPreLevelViewController;
class IRetryLevel;
} // namespace Client::LevelSessionClient
namespace Client::LivesRefill {
class ILivesRefillFlowFactory;
}

namespace BrisevaleGameboardGameCore {

// Registers the game core's pre-attempt runner factory: lives, then the pre-level view.
class BrisevaleGameboardGameCorePreAttemptSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The registry must be non-null; it is used at once and no member keeps it.
    BrisevaleGameboardGameCorePreAttemptSystemComposer(
        const std::shared_ptr<KorvaneModules::LevelSessionRunner::IContextBasedPreAttemptFactoryRegistry>&
            registry,
        std::shared_ptr<Client::LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory,
        std::shared_ptr<KorvaneModules::Lives::ILives> lives,
        std::shared_ptr<Client::LevelSessionClient::IPreLevelViewController> preLevelViewController,
        std::shared_ptr<Client::LevelSessionClient::IPreLevelViewAvailability> preLevelViewAvailability,
        std::shared_ptr<Client::LevelSessionClient::IRetryLevel> retryLevel,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenOwners,
        std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController);
};

// Describes the composer and its constructor parameters to the registry; it creates no composer
// itself.
void RegisterPreAttemptCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BrisevaleGameboardGameCore
