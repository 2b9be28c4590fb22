/*
 * Keeps hold of the running session between its start and end events, and reads the attempt record
 * from it anew on each query, so no board values are cached here.
 */
#include "game/level_progress/LevelBoardState.h"

#include "game/attempt_record/MainLevelsAttemptCustomSessionData.h"

namespace Client::LevelProgress {

using KorvaneModules::LevelAbstractions::ILevelSessionData;

// LevelCompleted keeps its default of false, so rewards that require a won level pay nothing for
// this state.
const LevelBoardState LevelBoardState::NoActiveBoard{false, 0, 0};

// Both handlers capture `this`, so the provider must stay at one address while subscribed.
SessionDataLevelBoardStateProvider::SessionDataLevelBoardStateProvider(
    KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents)
    : sessionStarted_(sessionEvents.AddSessionStarted(
          [this](const std::shared_ptr<ILevelSessionData>& data) { sessionData_ = data; })),
      sessionEnded_(sessionEvents.AddSessionEnded(
          [this](const std::shared_ptr<ILevelSessionData>&) { sessionData_.reset(); })) {}

LevelBoardState SessionDataLevelBoardStateProvider::GetBoardState() const {
    if (!sessionData_) return LevelBoardState::NoActiveBoard;
    auto attempt = sessionData_->GetCustomData<LevelAnalytics::MainLevelsAttemptCustomSessionData>();
    // A session without an attempt record gives the same answer as no session.
    if (!attempt) return LevelBoardState::NoActiveBoard;
    return LevelBoardState{true, attempt->MovesLeft(), attempt->BoostersLeftOnBoard(),
                           sessionData_->CompletedLevel()};
}

LevelBoardStateAccessSystemComposer::LevelBoardStateAccessSystemComposer(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> sessionEvents)
    : levelBoardStateProvider(std::make_shared<SessionDataLevelBoardStateProvider>(*sessionEvents)) {}

} // namespace Client::LevelProgress
