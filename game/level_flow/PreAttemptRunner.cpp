/*
 * Decides whether a level attempt goes ahead and writes the answer into the caller's result box.
 * Lives are checked first, then the pre-level view is either skipped or run with the same box.
 * Both ways of abandoning end in the routine that clears up after a retry.
 */
#include "game/level_flow/PreAttemptRunner.h"

#include "core/fullscreen/IFullScreenManager.h"
#include "economy/items/lives/ILives.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_session/IPreLevelView.h"
#include "game/level_session/IRetryLevel.h"
#include "ui/transitions/ITransitionController.h"

namespace Client::LevelFlow {

using namespace KorvaneModules::LevelSessionRunner;

Fibers::Routine
BrisevaleGameboardGameCorePreAttemptRunner::Run(std::shared_ptr<ILevelProxy> /*levelProxy*/,
                                                std::shared_ptr<ILevelSessionDataAccess> /*data*/,
                                                ResultBox<PreAttemptResult> result) {
    if (c_.lives->IsOutOfLives()) {
        // The flow is held in a local so that it outlives the routine it is running.
        std::shared_ptr<LivesRefill::ILivesFlow> flow =
            c_.livesRefillFlowFactory->CreateFlow(/*hideGoToTeamsInInbox=*/true, std::nullopt);
        co_yield flow->Run();
        // The refill flow returns no answer here, so the lives are checked again: still having
        // none abandons the attempt.
        if (c_.lives->IsOutOfLives()) {
            result->value = PreAttemptResult::Abandoned;
            co_yield PopBrisevaleGameboardGameCoreScreenIfRetry();
            co_return;
        }
    }
    // A retry offered its boosters on the failed view already.
    if (c_.retryLevel->IsRetryAttempt() || !c_.preLevelViewAvailability->HasPreLevelView()) {
        result->value = PreAttemptResult::ContinueToLevel;
        co_return;
    }
    co_yield c_.preLevelViewController->Run(result);
    if (result->value == PreAttemptResult::Abandoned) co_yield PopBrisevaleGameboardGameCoreScreenIfRetry();
}

Fibers::Routine BrisevaleGameboardGameCorePreAttemptRunner::PopBrisevaleGameboardGameCoreScreenIfRetry() {
    if (!c_.retryLevel->IsRetryAttempt()) co_return;
    c_.retryLevel->Clear();
    // The retry state was read before Clear, and the transition is up before the screen is popped
    // beneath it.
    co_yield c_.transitionController->ShowDefaultTransitionView(/*animate=*/true);
    co_yield c_.fullScreenOwners->Pop();
}

std::shared_ptr<IPreAttemptRunner> BrisevaleGameboardGameCorePreAttemptRunnerFactory::Create(
    const std::shared_ptr<ILevelProxy>& /*levelProxy*/,
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& /*context*/) {
    return std::make_shared<BrisevaleGameboardGameCorePreAttemptRunner>(collaborators_);
}

} // namespace Client::LevelFlow
