#pragma once

#include "game/games_hub/RaviZezuRunnerFactory.h"
#include "levels/session_runner/LevelSessionRunner.h"

#include <memory>

namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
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

namespace Client::LevelFlow {

inline constexpr const char* GameboardPlayFlowIdentifier = "BrisevaleGameboard";

// What a gameboard level's pre-attempt step works with.
struct PreAttemptCollaborators {
    std::shared_ptr<LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives;
    std::shared_ptr<LevelSessionClient::IPreLevelViewController> preLevelViewController;
    std::shared_ptr<LevelSessionClient::IPreLevelViewAvailability> preLevelViewAvailability;
    std::shared_ptr<LevelSessionClient::IRetryLevel> retryLevel;
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenOwners;
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController;
};

// Before each gameboard attempt: a life (offering the refill when none is left), then the
// pre-level view unless this is a retry or the view is not due.
class BrisevaleGameboardGameCorePreAttemptRunner final
    : public KorvaneModules::LevelSessionRunner::IPreAttemptRunner {
public:
    explicit BrisevaleGameboardGameCorePreAttemptRunner(PreAttemptCollaborators collaborators)
        : c_(std::move(collaborators)) {}

    Fibers::Routine
    Run(std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelProxy> levelProxy,
        std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelSessionDataAccess> sessionDataAccess,
        KorvaneModules::LevelSessionRunner::ResultBox<KorvaneModules::LevelSessionRunner::PreAttemptResult>
            result) override;

    // A retried level that is abandoned here takes the failed attempt's board screen away, behind
    // the default transition view; whoever comes next hides the transition.
    Fibers::Routine PopBrisevaleGameboardGameCoreScreenIfRetry();

private:
    PreAttemptCollaborators c_;
};

class BrisevaleGameboardGameCorePreAttemptRunnerFactory final
    : public KorvaneModules::GamesHub::RaviZezu::RaviZezuRunnerFactory<
          KorvaneModules::LevelSessionRunner::IPreAttemptRunner> {
public:
    explicit BrisevaleGameboardGameCorePreAttemptRunnerFactory(PreAttemptCollaborators collaborators)
        : RaviZezuRunnerFactory(GameboardPlayFlowIdentifier), collaborators_(std::move(collaborators)) {}

    std::shared_ptr<KorvaneModules::LevelSessionRunner::IPreAttemptRunner>
    Create(const std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelProxy>& levelProxy,
           const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) override;

private:
    PreAttemptCollaborators collaborators_;
};

} // namespace Client::LevelFlow
