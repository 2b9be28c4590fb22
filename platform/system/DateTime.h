#pragma once

#include "platform/system/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace System {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How ParseExact treats zones, as flags.
enum class DateTimeStyles : unsigned {
    None = 0,
    AdjustToUniversal = 1, // the result is UTC
    AssumeLocal = 2,       // text without a zone is local time
    AssumeUniversal = 4,   // text without a zone is UTC
    RoundtripKind = 8,     // "Z" gives a UTC result and no zone an unspecified one
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(DateTimeStyles value, DateTimeStyles flag) {
    return (static_cast<unsigned>(value) & static_cast<unsigned>(flag)) != 0;
}

// A date and time of the proleptic Gregorian calendar, years 1 to 9999, in ticks of 100 ns since
// 0001-01-01 00:00, with a kind. Comparison and subtraction look at the ticks only, not the kind.
// Local time is the machine's time zone (TZ), read through the C library's zone data. A local
// reading that a change of offset skips or shows twice converts with standard time, the smaller
// of the two offsets.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeException outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for a component out of its range (a 30 February).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    // The process clock (see Clock.h); code that can take an IClock should take one instead.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    // Unix time: the result is UTC; a local or unspecified value converts as ToUniversalTime does.
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    System::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Arithmetic keeps the kind; a result outside the calendar throws ArgumentOutOfRangeException.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Clamps the day to the target month's length: 31 January plus one month is 28 or 29 February.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan value) const;

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // An unspecified value counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A standard format (one letter: "o" round trip, "s", "u", "d", "D", "t", "T", "g", "G", "f",
    // "F", "M", "Y", "R") or a custom one (yyyy, MM, MMM, dd, ddd, HH, hh, mm, ss, fff, FFF, tt,
    // zzz, K, quoted literals, '\' escapes). Names are the invariant culture's English ones.
    std::string ToString(std::string_view format) const;

    // Reads text written exactly in `format` (standard or custom, as ToString takes). No value
    // when the text does not match, a component is out of range or a weekday contradicts the date.
    // Fields the format lacks take their values from 0001-01-01 00:00:00.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeStyles styles = DateTimeStyles::None);
    // Invariant-culture parsing of the common forms: round trip ("o"), "MM/dd/yyyy HH:mm:ss" and
    // its one-digit and 12-hour variants, "yyyy-MM-dd[ HH:mm:ss]" and "yyyy-MM-ddTHH:mm:ss".
    static std::optional<DateTime> TryParse(std::string_view text,
                                            DateTimeStyles styles = DateTimeStyles::None);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;

    struct Unchecked {};
    constexpr DateTime(Unchecked, std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    friend struct DateTimeAccess;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::Unchecked{}, DateTime::MaxTicks,
                                             DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::Unchecked{}, DateTime::UnixEpochTicks,
                                              DateTimeKind::Utc};

} // namespace System
