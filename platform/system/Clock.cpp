/*
 * Supplies the current time as UTC DateTime values, from the system clock or from a value set by
 * hand, and holds the clock that the whole process asks.
 */
#include "platform/system/Clock.h"

#include <chrono>

namespace System {

DateTime SystemClock::UtcNow() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Converts whatever period the library clock has into ticks of 100 nanoseconds.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now);
    return DateTime(DateTime::UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

FakeClock::FakeClock(DateTime utcNow) {
    SetUtcNow(utcNow);
}

void FakeClock::SetUtcNow(DateTime value) {
    // An Unspecified value keeps its ticks and is merely relabelled as UTC.
    utcNow_ = value.Kind() == DateTimeKind::Utc     ? value
              : value.Kind() == DateTimeKind::Local ? value.ToUniversalTime()
                                                    : DateTime::SpecifyKind(value, DateTimeKind::Utc);
}

namespace Clock {
namespace {
std::shared_ptr<const IClock>& Slot() {
    static std::shared_ptr<const IClock> slot;
    return slot;
}
const SystemClock& Default() {
    static const SystemClock clock;
    return clock;
}
} // namespace

const IClock& Process() {
    // An empty slot means the system clock, which is how a null pointer restores it.
    const auto& current = Slot();
    return current ? *current : static_cast<const IClock&>(Default());
}

void SetProcess(std::shared_ptr<const IClock> clock) {
    Slot() = std::move(clock);
}
} // namespace Clock

} // namespace System
