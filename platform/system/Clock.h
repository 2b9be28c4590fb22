#pragma once

#include "platform/system/DateTime.h"

#include <memory>

namespace System {

// Where wall-clock time comes from. Services take an IClock so that tests decide what "now" is.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    // Local time: UtcNow converted through the machine's time zone.
    virtual DateTime Now() const { return UtcNow().ToLocalTime(); }
};

// The real clock (std::chrono::system_clock).
class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
};

// A clock that moves only when told to.
class FakeClock final : public IClock {
public:
    explicit FakeClock(DateTime utcNow = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    DateTime UtcNow() const override { return utcNow_; }
    // Values of another kind are taken as what they say: a local time converts to UTC.
    void SetUtcNow(DateTime value);
    void Advance(TimeSpan delta) { utcNow_ = utcNow_ + delta; }

private:
    DateTime utcNow_;
};

namespace Clock {
// The clock behind DateTime::UtcNow() and Now(): the system clock unless replaced. Replacing it is
// for tests and for the composition root, on the main thread while nothing else reads it; pass
// nullptr to restore the system clock.
const IClock& Process();
void SetProcess(std::shared_ptr<const IClock> clock);
} // namespace Clock

} // namespace System
