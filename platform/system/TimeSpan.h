/*
 * Represents a duration as a small value type around a single tick count, from which every
 * component and total is computed on demand. Factories and constructors turn other units into
 * ticks, and the operators forward to the named arithmetic methods, so both spellings share the
 * same overflow checks. Objects change only through assignment, including += and -=.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace System {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    // Each constant is a whole multiple of the one before, which the divide-then-modulo accessors
    // below depend on.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    // explicit keeps a bare integer from silently becoming a duration, since the number would be
    // taken as ticks.
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Component constructors; throw ArgumentOutOfRangeException past the representable range.
    TimeSpan(int hours, int minutes, int seconds);
    // A fourth argument shifts the meaning of the first: (1, 2, 3) is 1 hour, 2 minutes and 3
    // seconds, but (1, 2, 3, 0) is 1 day, 2 hours and 3 minutes.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Only declared here, because the class is still incomplete at this point and cannot hold
    // constants of its own type; the definitions follow the class.
    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

    // The double forms truncate to whole ticks; NaN throws ArgumentException and values past the
    // range throw OverflowException.
    static TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // The component accessors truncate toward zero and carry the sign: -90 minutes gives Hours()
    // -1 and Minutes() -30. Days() fits an int, as the range ends below 10675200 days.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    // The totals express the whole span in one unit with its fraction, so 90 minutes is 1.5 in
    // TotalHours() while Hours() is 1.
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Arithmetic throws OverflowException rather than wrapping.
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    TimeSpan Duration() const;
    TimeSpan Multiply(double factor) const;
    TimeSpan Divide(double divisor) const;
    // Dividing by a span gives a ratio, not a span. operator/ covers only the double form, so the
    // ratio has to be asked for by name.
    double Divide(TimeSpan divisor) const;

    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator*(double factor) const { return Multiply(factor); }
    TimeSpan operator/(double divisor) const { return Divide(divisor); }
    // Add throws before the assignment happens, so a failed += leaves this span as it was.
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    // Compares the tick counts, so negative spans sort before zero; defaulting it also supplies
    // ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]": days only when there are any, the fraction only when non-zero.
    std::string ToString() const;
    // Reads the form ToString writes ("[-][d.]h[h]:mm[:ss[.f...]]", or "[-]d" for whole days).
    static std::optional<TimeSpan> TryParse(std::string_view text);

private:
    std::int64_t ticks_ = 0;
};

// inline lets this header be included in many source files without duplicate definitions, and
// constexpr makes the values usable at compile time.
inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

} // namespace System
