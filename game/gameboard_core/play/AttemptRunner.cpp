/*
 * Runs one level attempt from the transition that covers the screen to the pop of the board
 * screen. RunAttempt pushes the screen and then polls it once per step until it has an outcome or
 * the player confirms quitting, recording the attempt's data before it returns. RunPostAttempt
 * takes the result from there and runs the flow that fits it. The two share the board screen, and
 * the retry state links one attempt to the next: a screen kept for a retry is popped by the
 * following RunAttempt.
 */
#include "game/gameboard_core/play/AttemptRunner.h"

#include "base/logging/Log.h"
#include "board/engine/level_data/LevelAsset.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "game/attempt_record/MainLevelsAttemptCustomSessionData.h"
#include "game/gameboard_core/core/IBrisevaleGameboardGameCoreProgression.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
#include "game/gameboard_core/play/GameboardCoreScreen.h"
#include "game/gameboard_core/play/LogCategory.h"
#include "game/level_flow/FailedFlow.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_flow/PauseFlow.h"
#include "game/level_flow/QuitFlow.h"
#include "game/level_session/IRetryLevel.h"
#include "game/level_won/LevelWonFlow.h"
#include "ui/transitions/ITransitionController.h"

#include <algorithm>
#include <cmath>

namespace BrisevaleGameboardGameCore {

using namespace KorvaneModules::LevelSessionRunner;
using Client::LevelFlow::PauseFlowOutcome;
using Client::LevelFlow::PauseFlowResults;
using KorvaneModules::KorvaneLogging::Log;

BrisevaleGameboardGameCoreAttemptRunner::BrisevaleGameboardGameCoreAttemptRunner(
    AttemptCollaborators collaborators)
    : c_(std::move(collaborators)) {}

BrisevaleGameboardGameCoreAttemptRunner::~BrisevaleGameboardGameCoreAttemptRunner() = default;

// The switch has no default, so a value outside the enum falls through to the end and is reported
// as its number, for instance "9". A won session has no reason and gives an empty string.
std::string BrisevaleGameboardGameCoreAttemptRunner::GetFailedReason(LevelSessionResult result) {
    switch (result) {
    case LevelSessionResult::Won:
        return "";
    case LevelSessionResult::Undefined:
        return "Undefined";
    case LevelSessionResult::Lost:
        return "Lost";
    case LevelSessionResult::AbandonedPreAttempt:
        return "AbandonedPreAttempt";
    case LevelSessionResult::AbandonedInAttempt:
        return "AbandonedInAttempt";
    }
    return std::to_string(static_cast<int>(result));
}

Fibers::Routine BrisevaleGameboardGameCoreAttemptRunner::RunAttempt(
    std::shared_ptr<ILevelProxy> levelProxy, std::shared_ptr<ILevelSessionDataAccess> sessionDataAccess,
    ResultBox<LevelSessionResult> result) {
    co_yield c_.transitionController->ShowDefaultTransitionView(/*animate=*/true);
    // The failed attempt's board screen was left for the retry: it goes under the transition.
    if (c_.retryLevel->IsRetryAttempt()) co_yield c_.fullScreenOwners->Pop();
    std::shared_ptr<BoardEngine::ILevelAsset> levelAsset =
        levelProxy ? levelProxy->GetLevelAsset<BoardEngine::ILevelAsset>() : nullptr;
    // Built after the old screen has been popped, so gameScreen_ refers to the new attempt's
    // screen from here on.
    gameScreen_ = std::make_shared<BrisevaleGameboardGameCoreScreen>(
        c_.cameraStack, c_.gameViewControllerFactory, levelAsset);
    // Subscribed before the push, so a continue raised as soon as the screen runs is not missed.
    // The callback is looked up when the signal fires, so one assigned later through
    // ContinueAttemptActivated is still used.
    continued_ = gameScreen_->OnContinued.Subscribe([this] { continueAttemptActivated_(); });
    co_yield c_.fullScreenOwners->Push(gameScreen_);
    co_yield c_.transitionController->HideTransition(/*animate=*/true);
    // Taken once the transition has gone, so the recorded play time leaves out the loading and the
    // animations. Time spent in the pause flow does count.
    const System::DateTime started = System::DateTime::UtcNow();

    for (;;) {
        const std::shared_ptr<ViewOutcomeResult>& outcome = gameScreen_->result;
        // The outcome is checked first, because a screen that ended normally has also terminated.
        // Setting a loss here lets the next block finish the attempt in the same pass instead of
        // polling a dead screen forever.
        if (!outcome->HasValue() && gameScreen_->ScreenFiber().IsTerminated()) {
            Log::Error(LogCategory::Instance(), [] {
                return std::string("The board screen ended without an outcome: the attempt counts as lost");
            });
            outcome->Set(BrisevaleGameboardGameCoreViewOutcome::Lose);
        }
        if (outcome->HasValue()) {
            if (outcome->Value() == BrisevaleGameboardGameCoreViewOutcome::Win) {
                result->value = LevelSessionResult::Won;
                c_.progression->ProgressToNextLevel();
            } else {
                result->value = LevelSessionResult::Lost;
            }
            RecordAttemptData(*sessionDataAccess, result->value, started);
            continued_.Reset();
            co_return;
        }
        // Reached only without an outcome, so a finished board wins over a pending pause. The
        // request is consumed before the flow starts, otherwise the next pass would open the pause
        // flow again for the same request.
        if (c_.pauseRequest && c_.pauseRequest->IsPauseRequested()) {
            c_.pauseRequest->ConsumePauseRequest();
            auto pauseResult = std::make_shared<Fibers::EnumeratorResult<PauseFlowResults>>();
            co_yield c_.pauseFlowRunner->RunPauseFlow(pauseResult);
            switch (pauseResult->value.Outcome) {
            case PauseFlowOutcome::QuitLevel: {
                // Choosing to quit is not enough: if the confirmation comes back false, the loop
                // goes on and the attempt continues.
                auto quitConfirmed = std::make_shared<Fibers::EnumeratorResult<bool>>();
                co_yield c_.quitFlowRunner->RunQuitFlow(quitConfirmed);
                if (quitConfirmed->value) {
                    result->value = LevelSessionResult::AbandonedInAttempt;
                    RecordAttemptData(*sessionDataAccess, result->value, started);
                    continued_.Reset();
                    co_return;
                }
                break;
            }
            // The cheats only ask for an end. The attempt finishes on a later pass, when the
            // screen's result holds the outcome, so they take the same path as a real win or loss.
            case PauseFlowOutcome::CheatCompleteLevel:
                c_.levelCheatRequester->RequestWin();
                break;
            case PauseFlowOutcome::CheatFailLevel:
                c_.levelCheatRequester->RequestLose();
                break;
            case PauseFlowOutcome::Resume:
                break;
            }
        }
        // Hands control back until the next step; without it the loop would spin and the board
        // could not advance.
        co_yield nullptr;
    }
}

// Called before each normal end of RunAttempt, while the board screen is still pushed, because the
// move and booster counts are read from the live board state. Seconds are rounded down, so 83.9 is
// recorded as 83.
void BrisevaleGameboardGameCoreAttemptRunner::RecordAttemptData(ILevelSessionDataAccess& sessionDataAccess,
                                                                LevelSessionResult sessionResult,
                                                                System::DateTime timeWhenLevelStarted) {
    // A clock set back during the attempt gives 0, not a negative time.
    const double seconds = std::max(0.0, (System::DateTime::UtcNow() - timeWhenLevelStarted).TotalSeconds());
    ILevelBoardStateReader& board = *c_.levelBoardStateReader;
    sessionDataAccess.AddCustomData(
        std::make_shared<Client::LevelAnalytics::MainLevelsAttemptCustomSessionData>(
            sessionResult, GetFailedReason(sessionResult), static_cast<std::int32_t>(std::floor(seconds)),
            board.GetMovesLeft(), board.GetMovesUsed(), board.GetMovesAddedBySource(OutOfMovesContinueReason),
            board.GetBoostersLeftOnBoard()));
}

Fibers::Routine
BrisevaleGameboardGameCoreAttemptRunner::RunPostAttempt(std::shared_ptr<ILevelProxy> /*levelProxy*/,
                                                        std::shared_ptr<ILevelSessionDataAccess> /*data*/,
                                                        LevelSessionResult finalResult) {
    // Sets the retry state for each result, since the code after the switch relies on it. A win
    // clears it before its flow, a loss or a quit lets the failed flow decide, and the remaining
    // results clear it without showing a flow.
    switch (finalResult) {
    case LevelSessionResult::Won:
        c_.retryLevel->Clear();
        co_yield c_.levelWonFlowRunner->RunLevelWonFlow();
        break;
    case LevelSessionResult::Lost:
    case LevelSessionResult::AbandonedInAttempt:
        co_yield RunPostAttemptFlow();
        break;
    default:
        c_.retryLevel->Clear();
        break;
    }
    // The placement runs before the retry check, so it is also run when the player is about to
    // play again.
    co_yield c_.postLevelPlacementRunner->Run();
    // A retry keeps the board screen for the next attempt, which pops it under its own transition.
    if (c_.retryLevel->ShouldRetry()) co_return;
    co_yield c_.transitionController->ShowDefaultTransitionView(/*animate=*/true);
    co_yield c_.fullScreenOwners->Pop();
}

Fibers::Routine BrisevaleGameboardGameCoreAttemptRunner::RunPostAttemptFlow() {
    if (std::shared_ptr<BrisevaleGameboardGameCoreScreen> screen = gameScreen_) {
        screen->SetEndFlowBackdropVisible(true);
        // The backdrop is hidden on exit rather than after the flow, so it does not depend on the
        // lines below being reached. The lambda holds its own pointer to the screen, which keeps
        // the screen alive until then.
        co_yield Fibers::Fiber::OnExit{[screen] { screen->SetEndFlowBackdropVisible(false); }};
    }
    auto results = std::make_shared<Fibers::EnumeratorResult<Client::LevelEndFlow::FailedFlowResults>>();
    co_yield c_.failedFlowRunner->RunFailedFlow(results);
    // Both branches write the state, so an earlier retry choice cannot leak into RunPostAttempt's
    // check.
    if (results->value.ShouldRetry)
        c_.retryLevel->SetToRetry();
    else
        c_.retryLevel->Clear();
}

// Each call makes a new runner with no screen yet. A retry still finds the old screen, because
// RunAttempt pops it through the shared screen manager and not through its own gameScreen_.
std::shared_ptr<IAttemptRunner> BrisevaleGameboardGameCoreAttemptRunnerFactory::Create(
    const std::shared_ptr<ILevelProxy>& /*levelProxy*/,
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& /*context*/) {
    return std::make_shared<BrisevaleGameboardGameCoreAttemptRunner>(collaborators_);
}

} // namespace BrisevaleGameboardGameCore
