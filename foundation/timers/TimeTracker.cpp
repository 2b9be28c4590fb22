/*
 * Starts, replaces and removes timers through the repository and passes the updater's expiry
 * signal on to its own subscribers.
 */
#include "foundation/timers/TimeTracker.h"

namespace KorvaneModules::TimeTracking {

TimeTracker::TimeTracker(std::shared_ptr<ITimerRepository> repository, std::shared_ptr<ITimerFactory> factory,
                         std::shared_ptr<ITimerUpdater> updater)
    : repository_(std::move(repository)), factory_(std::move(factory)), updater_(std::move(updater)) {
    // The lambda captures this, so it must not be called after the tracker is gone.
    onExpired_ =
        updater_->SubscribeTimerExpired([this](std::shared_ptr<ITimer> timer) { TimerExpired.Raise(timer); });
}

void TimeTracker::AddTimer(const std::string& identifier, std::int32_t durationInSeconds) {
    auto timer = factory_->CreateTimer(identifier);
    // Started before it is stored, because AddOrReplaceTimer saves at once and would otherwise
    // write a zero start and duration.
    timer->Start(durationInSeconds);
    repository_->AddOrReplaceTimer(timer);
}

void TimeTracker::RemoveTimer(const std::shared_ptr<ITimer>& timer) {
    repository_->RemoveTimer(timer);
    // The repository's RemoveTimer changes only the list in memory, so the removal is written
    // here.
    repository_->Save();
}

} // namespace KorvaneModules::TimeTracking
