#pragma once

#include "core/fibers/Fiber.h"
#include "foundation/timers/TimerRepository.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::TimeTracking {

using TimerExpiredHandler = std::function<void(std::shared_ptr<ITimer>)>;

class ITimerUpdater {
public:
    virtual ~ITimerUpdater() = default;
    [[nodiscard]] virtual Engine::Subscription SubscribeTimerExpired(TimerExpiredHandler handler) = 0;
};

// Checks for expired timers at most once per wall-clock second, from boot completion on.
class TimerUpdater final : public ITimerUpdater {
public:
    TimerUpdater(double updateInterval, std::shared_ptr<ITime> time,
                 std::shared_ptr<ITimerRepository> repository, std::unique_ptr<Fibers::Fiber> fiber);

    Engine::Subscription SubscribeTimerExpired(TimerExpiredHandler handler) override {
        return TimerExpired.Subscribe(std::move(handler));
    }
    // Bound to BootCompleted: starts the update routine (stepped once at once).
    void OnBootCompleted();
    void HandleExpiredTimers();

    Engine::Signal<std::shared_ptr<ITimer>> TimerExpired;

private:
    Fibers::Routine UpdateRoutine();

    double updateInterval_;
    std::shared_ptr<ITime> time_;
    std::shared_ptr<ITimerRepository> repository_;
    std::unique_ptr<Fibers::Fiber> fiber_;
    UnixSeconds lastUpdateTime_ = 0;
    bool started_ = false;
};

// Pulls back to now every start that lies in the future (the clock was moved backwards).
class TimeTravellingCalibration {
public:
    TimeTravellingCalibration(std::shared_ptr<ITime> time, std::shared_ptr<ITimerRepository> repository)
        : time_(std::move(time)), repository_(std::move(repository)) {}
    // Bound to BootCompleted and ApplicationWillEnterForeground, and run once at composition.
    void CalibrateTimers();

private:
    std::shared_ptr<ITime> time_;
    std::shared_ptr<ITimerRepository> repository_;
};

} // namespace KorvaneModules::TimeTracking
