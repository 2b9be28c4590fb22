/*
 * Keeps one cached context in step with level session events, so a read never has to query a
 * session.
 */
#include "game/level_playing_context/CurrentLevelPlayingContextGetter.h"

#include "levels/abstractions/LevelSession.h"

namespace Client::LevelPlayingContext {

using KorvaneModules::LevelAbstractions::ILevelSessionData;

CurrentLevelPlayingContextGetter::CurrentLevelPlayingContextGetter(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
    : levelSessionEvents_(std::move(levelSessionEvents)) {
    // A start event with null data stores the default, so the previous session's context is not
    // left in place.
    started_ = levelSessionEvents_->AddSessionStarted([this](const std::shared_ptr<ILevelSessionData>& data) {
        current_ = data ? data->Context() : DefaultContext();
    });
    ended_ = levelSessionEvents_->AddSessionEnded(
        [this](const std::shared_ptr<ILevelSessionData>&) { current_ = DefaultContext(); });
}

} // namespace Client::LevelPlayingContext
