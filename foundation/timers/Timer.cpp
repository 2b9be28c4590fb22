/*
 * Works out a timer's passed and remaining time from its stored start, its duration and the
 * current clock. Nothing ticks: each query reads the clock again.
 */
#include "foundation/timers/Timer.h"

#include "platform/system/TimeSpan.h"

#include <algorithm>

namespace KorvaneModules::TimeTracking {

// A moment 1.9 seconds after the epoch gives 1.
UnixSeconds Time::DateTimeToUnixTimestamp(System::DateTime dateTime) {
    // Integer division truncates toward zero, as the conversion asks.
    return (dateTime.Ticks() - System::DateTime::UnixEpochTicks) / System::TimeSpan::TicksPerSecond;
}

// The new record has start and duration 0, so the timer counts as expired until Start is called.
Timer::Timer(std::string identifier, std::shared_ptr<ITime> time)
    : data_(std::make_shared<TimerData>()), time_(std::move(time)) {
    data_->Identifier = std::move(identifier);
}

Timer::Timer(std::shared_ptr<TimerData> data, std::shared_ptr<ITime> time)
    : data_(std::move(data)), time_(std::move(time)) {}

// Calling it again restarts the countdown from now. Saving is left to the caller.
void Timer::Start(std::int32_t timerDurationInSeconds) {
    data_->StartTimeStamp = time_->GetNow();
    data_->Duration = timerDurationInSeconds;
}

std::int64_t Timer::GetTimePassedInSeconds() const {
    // A start in the future counts as 0 seconds passed.
    return std::max<std::int64_t>(0, time_->GetNow() - data_->StartTimeStamp);
}

std::int64_t Timer::GetTimeLeftInSeconds() const {
    // Duration 60 with 45 passed leaves 15; with 70 passed the result is -10, which becomes 0.
    const std::int64_t left = static_cast<std::int64_t>(data_->Duration) - GetTimePassedInSeconds();
    if (left < 0) return 0;
    return std::min<std::int64_t>(left, data_->Duration);
}

} // namespace KorvaneModules::TimeTracking
