/*
 * Defines the clock, the timer and the factory that joins them. A timer is a thin view over a
 * shared data record, and the factory hands the same clock to each timer it makes. Start times and
 * the current time go through one conversion to whole Unix seconds, so they can be subtracted
 * directly.
 */
#pragma once

#include "foundation/timers/TimerData.h"
#include "platform/system/Clock.h"

#include <memory>
#include <string>

namespace KorvaneModules::TimeTracking {

class ITime {
public:
    virtual ~ITime() = default;
    // Whole seconds; fractions are dropped.
    virtual UnixSeconds GetNow() = 0;
    virtual UnixSeconds DateTimeToUnixTimestamp(System::DateTime dateTime) = 0;
};

// Wall-clock seconds; the date-time's kind is not converted.
class Time final : public ITime {
public:
    explicit Time(std::shared_ptr<const System::IClock> clock) : clock_(std::move(clock)) {}
    // Uses the same conversion as parsed dates, so both are on one scale.
    UnixSeconds GetNow() override { return DateTimeToUnixTimestamp(clock_->UtcNow()); }
    UnixSeconds DateTimeToUnixTimestamp(System::DateTime dateTime) override;

private:
    std::shared_ptr<const System::IClock> clock_;
};

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual std::string GetIdentifier() const = 0;
    // The record itself: changes through it are the timer's.
    virtual std::shared_ptr<TimerData> GetData() const = 0;
    // Sets the start to now and replaces the duration.
    virtual void Start(std::int32_t timerDurationInSeconds) = 0;
    virtual UnixSeconds GetTimeStarted() const = 0;
    virtual std::int64_t GetTimePassedInSeconds() const = 0;
    // Stays between 0 and the duration for a timer with a non-negative duration.
    virtual std::int64_t GetTimeLeftInSeconds() const = 0;
    virtual std::int32_t GetDuration() const = 0;
    virtual bool HasExpired() const = 0;
};

// Holds no state beyond the record and the clock, so a timer rebuilt from a saved record continues
// where it was.
class Timer final : public ITimer {
public:
    Timer(std::string identifier, std::shared_ptr<ITime> time);
    Timer(std::shared_ptr<TimerData> data, std::shared_ptr<ITime> time);

    std::string GetIdentifier() const override { return data_->Identifier; }
    std::shared_ptr<TimerData> GetData() const override { return data_; }
    void Start(std::int32_t timerDurationInSeconds) override;
    UnixSeconds GetTimeStarted() const override { return data_->StartTimeStamp; }
    std::int64_t GetTimePassedInSeconds() const override;
    std::int64_t GetTimeLeftInSeconds() const override;
    std::int32_t GetDuration() const override { return data_->Duration; }
    // With whole seconds this means none are left: a 10-second timer started at 100 has 1 left at
    // 109 and expires at 110.
    bool HasExpired() const override { return GetTimeLeftInSeconds() < 1; }

private:
    // Shared with callers of GetData. Calibration moves the start through it and the repository's
    // Save copies from it.
    std::shared_ptr<TimerData> data_;
    std::shared_ptr<ITime> time_;
};

class ITimerFactory {
public:
    virtual ~ITimerFactory() = default;
    virtual std::shared_ptr<ITimer> CreateTimer(const std::string& identifier) = 0;
    virtual std::shared_ptr<ITimer> CreateTimer(std::shared_ptr<TimerData> data) = 0;
};

class TimerFactory final : public ITimerFactory {
public:
    explicit TimerFactory(std::shared_ptr<ITime> time) : time_(std::move(time)) {}
    // The timer is not started; call Start before storing it.
    std::shared_ptr<ITimer> CreateTimer(const std::string& identifier) override {
        return std::make_shared<Timer>(identifier, time_);
    }
    // The timer keeps this very record, so two timers must not be given the same one.
    std::shared_ptr<ITimer> CreateTimer(std::shared_ptr<TimerData> data) override {
        return std::make_shared<Timer>(std::move(data), time_);
    }

private:
    std::shared_ptr<ITime> time_;
};

} // namespace KorvaneModules::TimeTracking
