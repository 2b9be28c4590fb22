/*
 * Declares the runner that plays a gameboard attempt and the factory that makes one on request.
 * The factory keeps a set of shared collaborators and copies it into each runner, so the runners
 * work on the same services while the screen, the continue callback and its subscription belong to
 * one runner. RunAttempt comes first and fills the screen; RunPostAttempt follows on the same
 * runner with the result.
 */
#pragma once

#include "game/games_hub/RaviZezuRunnerFactory.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/DateTime.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::CameraStacking {
// The collaborators are declared and not included, which is enough for shared_ptr members. A
// source file that calls one needs its full header.
class ICameraStack;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
}
namespace KorvaneModules::Transitions {
class ITransitionController;
}
namespace Client::LevelEndFlow {
class IFailedFlowRunner;
class IQuitFlowRunner;
} // namespace Client::LevelEndFlow
namespace Client::LevelFlow {
class IPauseFlowRunner;
class IPauseRequest;
} // namespace Client::LevelFlow
namespace Client::LevelSessionClient {
class IRetryLevel;
}
namespace Client::LevelWonFlow {
class ILevelWonFlowRunner;
}
namespace Client::Placements {
class IPostLevelPlacementRunner;
}

namespace BrisevaleGameboardGameCore {

class BrisevaleGameboardGameCoreScreen;
class IBrisevaleGameboardGameCoreProgression;
class IBrisevaleGameboardGameCoreViewControllerFactory;
class ILevelBoardStateReader;
class ILevelCheatRequester;

// The factory hands this to its base class as the identifier it is registered for.
inline constexpr const char* BrisevaleGameboardRaviZezuIdentifier = "BrisevaleGameboard";

// What a gameboard attempt and its aftermath work with.
struct AttemptCollaborators {
    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack;
    // Holds the board screen between attempts: a screen pushed by one runner may be popped by the
    // next one after a retry.
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenOwners;
    std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression;
    std::shared_ptr<IBrisevaleGameboardGameCoreViewControllerFactory> gameViewControllerFactory;
    std::shared_ptr<Client::LevelEndFlow::IFailedFlowRunner> failedFlowRunner;
    std::shared_ptr<Client::LevelEndFlow::IQuitFlowRunner> quitFlowRunner;
    std::shared_ptr<Client::LevelWonFlow::ILevelWonFlowRunner> levelWonFlowRunner;
    // Read at both ends of an attempt: IsRetryAttempt decides whether an old screen must be popped
    // first, ShouldRetry whether the current one stays.
    std::shared_ptr<Client::LevelSessionClient::IRetryLevel> retryLevel;
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController;
    // May be null, in which case the attempt cannot be paused and the pause and quit flows are not
    // reached from it.
    std::shared_ptr<Client::LevelFlow::IPauseRequest> pauseRequest;
    std::shared_ptr<Client::LevelFlow::IPauseFlowRunner> pauseFlowRunner;
    std::shared_ptr<Client::Placements::IPostLevelPlacementRunner> postLevelPlacementRunner;
    std::shared_ptr<ILevelCheatRequester> levelCheatRequester;
    std::shared_ptr<ILevelBoardStateReader> levelBoardStateReader;
};

// Plays one attempt of a gameboard level: pushes the board screen behind the transition, waits for
// its outcome while serving pause and quit, records the attempt, and afterwards runs the won or
// failed flow, the "PostLevel" placement and the pop of the board screen unless a retry was asked.
class BrisevaleGameboardGameCoreAttemptRunner final
    : public KorvaneModules::LevelSessionRunner::IAttemptRunner {
public:
    using LevelSessionResult = KorvaneModules::LevelSessionRunner::LevelSessionResult;
    using ILevelProxy = KorvaneModules::LevelSessionRunner::ILevelProxy;
    using ILevelSessionDataAccess = KorvaneModules::LevelSessionRunner::ILevelSessionDataAccess;

    explicit BrisevaleGameboardGameCoreAttemptRunner(AttemptCollaborators collaborators);
    ~BrisevaleGameboardGameCoreAttemptRunner() override;

    // Returned by reference so that the caller can assign its own callback. It must stay callable,
    // since the runner invokes it without a check and an empty std::function throws when called.
    std::function<void()>& ContinueAttemptActivated() override { return continueAttemptActivated_; }
    // A screen whose board ends without an outcome counts as lost, with a logged error.
    Fibers::Routine
    RunAttempt(std::shared_ptr<ILevelProxy> levelProxy,
               std::shared_ptr<ILevelSessionDataAccess> sessionDataAccess,
               KorvaneModules::LevelSessionRunner::ResultBox<LevelSessionResult> result) override;
    // Expects the result of RunAttempt on this same runner. Without a screen from that call the
    // failed flow still runs, but with no backdrop.
    Fibers::Routine RunPostAttempt(std::shared_ptr<ILevelProxy> levelProxy,
                                   std::shared_ptr<ILevelSessionDataAccess> sessionDataAccess,
                                   LevelSessionResult finalResult) override;

    static std::string GetFailedReason(LevelSessionResult result);
    // Null until RunAttempt has created the screen; the pointer is kept after the attempt ends.
    const std::shared_ptr<BrisevaleGameboardGameCoreScreen>& GameScreen() const { return gameScreen_; }

private:
    // Reads the clock itself for the end time, so it should be called right when the result is
    // known.
    void RecordAttemptData(ILevelSessionDataAccess& sessionDataAccess, LevelSessionResult sessionResult,
                           System::DateTime timeWhenLevelStarted);
    Fibers::Routine RunPostAttemptFlow();

    // Apart from pauseRequest, the runner calls these without a null check, so they must be set
    // before an attempt starts.
    AttemptCollaborators c_;
    std::shared_ptr<BrisevaleGameboardGameCoreScreen> gameScreen_;
    // Starts as a function that does nothing, so a continue before a callback is assigned is
    // harmless.
    std::function<void()> continueAttemptActivated_ = [] {};
    // The subscribed lambda captures this runner, so the subscription must not outlive it.
    // RunAttempt resets it as soon as the attempt has a result.
    Engine::Subscription continued_;
};

class BrisevaleGameboardGameCoreAttemptRunnerFactory final
    : public KorvaneModules::GamesHub::RaviZezu::RaviZezuRunnerFactory<
          KorvaneModules::LevelSessionRunner::IAttemptRunner> {
public:
    explicit BrisevaleGameboardGameCoreAttemptRunnerFactory(AttemptCollaborators collaborators)
        : RaviZezuRunnerFactory(BrisevaleGameboardRaviZezuIdentifier),
          collaborators_(std::move(collaborators)) {}

    // Ignores both arguments; the level reaches the runner later, through RunAttempt.
    std::shared_ptr<KorvaneModules::LevelSessionRunner::IAttemptRunner>
    Create(const std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelProxy>& levelProxy,
           const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) override;

private:
    // Kept as the original set, because Create copies it and may be called many times.
    AttemptCollaborators collaborators_;
};

} // namespace BrisevaleGameboardGameCore
