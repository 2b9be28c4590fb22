/*
 * Gives the rest of the program one entry point to the timers. Lookups go straight to the
 * repository, new timers come from the factory, and expiry arrives from the updater and is raised
 * again here.
 */
#pragma once

#include "foundation/timers/TimerUpdater.h"

namespace KorvaneModules::TimeTracking {

class ITimeTracker {
public:
    virtual ~ITimeTracker() = default;
    [[nodiscard]] virtual Engine::Subscription SubscribeTimerExpired(TimerExpiredHandler handler) = 0;
    virtual bool HasTimer(const std::string& identifier) const = 0;
    // Null when no timer has this identifier.
    virtual std::shared_ptr<ITimer> GetTimer(const std::string& identifier) const = 0;
    // A timer already stored under the identifier is replaced, so its countdown begins again.
    virtual void AddTimer(const std::string& identifier, std::int32_t durationInSeconds) = 0;
    // Takes the stored object itself, as GetTimer returns it, not an equal copy.
    virtual void RemoveTimer(const std::shared_ptr<ITimer>& timer) = 0;
};

class TimeTracker final : public ITimeTracker {
public:
    TimeTracker(std::shared_ptr<ITimerRepository> repository, std::shared_ptr<ITimerFactory> factory,
                std::shared_ptr<ITimerUpdater> updater);

    Engine::Subscription SubscribeTimerExpired(TimerExpiredHandler handler) override {
        return TimerExpired.Subscribe(std::move(handler));
    }
    bool HasTimer(const std::string& identifier) const override { return repository_->HasTimer(identifier); }
    std::shared_ptr<ITimer> GetTimer(const std::string& identifier) const override {
        return repository_->GetTimer(identifier);
    }
    void AddTimer(const std::string& identifier, std::int32_t durationInSeconds) override;
    void RemoveTimer(const std::shared_ptr<ITimer>& timer) override;

    // Raised while the expired timer is still in the repository; the updater removes it after the
    // handlers have run.
    Engine::Signal<std::shared_ptr<ITimer>> TimerExpired;

private:
    std::shared_ptr<ITimerRepository> repository_;
    std::shared_ptr<ITimerFactory> factory_;
    std::shared_ptr<ITimerUpdater> updater_;
    // Ties TimerExpired to the updater's signal.
    Engine::Subscription onExpired_;
};

} // namespace KorvaneModules::TimeTracking
