#pragma once

#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Day and hour numbers from 1 January 2014 (local), Unix conversions and a culture-proof parser
// for stored date texts. "Now" is the process clock's local time (System::Clock).
class DateHelper {
public:
    static const System::DateTime ReferenceTime; // 2014-01-01 00:00 local
    static const System::DateTime DefaultTime;   // 2000-01-01 00:00 unspecified

    static std::int32_t GetDayID();
    static std::int32_t GetDayIDFromDate(System::DateTime date);
    static System::DateTime GetLocalTimeFromDayID(std::int32_t dayID);
    static System::DateTime DateTimeFromDayId(std::int32_t dayId);
    static std::int32_t GetHourID();
    static std::int32_t DifferenceInDays(System::DateTime d1, System::DateTime d2, bool absolute);

    // Never throws: a text that does not match gives DateTime::MinValue.
    static System::DateTime GetDateTimeFromString(const std::string& val, const std::string& dateFormat);
    // 1970-01-01 (unspecified) plus the seconds.
    static System::DateTime GetDateTimeFromUnixTimestamp(std::int64_t timestamp);
    // Whole seconds since the epoch, the date taken as local unless it is UTC.
    static double GetUnixTimestampFromDateTime(System::DateTime date);

    // Every separator of both texts becomes "_" before an exact parse, and each run of digits goes
    // with the first letter of a run of pattern letters: "/" and ":" never take a culture's
    // meaning. Throws System::FormatException when the value does not fit.
    static System::DateTime ParseDateTimeCultureSafe(const std::string& value, const std::string& format);
};

class DateTimeExtensions {
public:
    static const System::DateTime Epoch; // 1970-01-01 00:00 UTC

    // Seconds with fraction from the epoch by the value's wall-clock reading (its kind is ignored).
    static double ToUtcEpoch(System::DateTime value);
    static System::DateTime ToDateTimeFromEpoch(std::int64_t intDate);
    static System::DateTime ToDateTimeFromEpochInt(std::int32_t intDate);
};

class JoinableEventHelper {
public:
    // Open from midnight (UTC) of the start date until joinWindowDuration seconds later, inclusive.
    static bool JoinWindowOpen(std::int32_t joinWindowDuration, const std::string& startDateStr);
    // Seconds left of a run that began at evenStart and lasts at most maxPlayTime, cut short by the
    // event's end eventDuration seconds after its start date. Negative once the time is up.
    static std::int32_t SecondsLeft(System::DateTime evenStart, std::int32_t eventDuration,
                                    std::int32_t maxPlayTime, const std::string& startDateStr);
};

// A named stopwatch that logs its time under "RuntimeTools" when ended. Copies share the watch.
struct KorvaneStopWatch {
    std::string name;
    std::shared_ptr<const std::int64_t> watch; // start, in steady-clock nanoseconds

    static KorvaneStopWatch StartNew(const std::string& name);
    void End() const;
};

namespace KorvaneModules::RuntimeTools {

class IKorvaneDateTime {
public:
    virtual ~IKorvaneDateTime() = default;
    virtual System::DateTime UtcNow() const = 0;
};

class KorvaneDateTime final : public IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return System::DateTime::UtcNow(); }
};

class PrettyDate {
public:
    // How long ago `d` was, in English words; absent when it is in the future by a day or more,
    // or more than 30 days ago.
    static std::optional<std::string> GetPrettyDate(System::DateTime d);
    // The same, measured against `now` (a server's clock, say); both compared in UTC.
    static std::optional<std::string> GetPrettyDate(System::DateTime d, System::DateTime now);
};

} // namespace KorvaneModules::RuntimeTools
