#include "foundation/runtime_tools/DateHelper.h"

#include "base/logging/Log.h"
#include "foundation/runtime_tools/LogCategory.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "platform/system/TimeSpan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

const DateTime DateHelper::ReferenceTime(2014, 1, 1, 0, 0, 0, DateTimeKind::Local);
const DateTime DateHelper::DefaultTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Unspecified);
const DateTime DateTimeExtensions::Epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);

namespace {

std::int32_t WholeDays(TimeSpan span) {
    return span.Days();
}

std::int32_t WholeHours(TimeSpan span) {
    return static_cast<std::int32_t>(span.Ticks() / TimeSpan::TicksPerHour);
}

} // namespace

std::int32_t DateHelper::GetDayID() {
    return GetDayIDFromDate(DateTime::Now());
}

std::int32_t DateHelper::GetDayIDFromDate(DateTime date) {
    return WholeDays(date - ReferenceTime);
}

DateTime DateHelper::GetLocalTimeFromDayID(std::int32_t dayID) {
    return ReferenceTime.AddDays(dayID);
}

DateTime DateHelper::DateTimeFromDayId(std::int32_t dayId) {
    return ReferenceTime.AddDays(dayId);
}

std::int32_t DateHelper::GetHourID() {
    return WholeHours(DateTime::Now() - ReferenceTime);
}

std::int32_t DateHelper::DifferenceInDays(DateTime d1, DateTime d2, bool absolute) {
    const std::int32_t days = WholeDays(d2 - d1);
    return absolute ? std::abs(days) : days;
}

DateTime DateHelper::GetDateTimeFromString(const std::string& val, const std::string& dateFormat) {
    return DateTime::ParseExact(val, dateFormat).value_or(DateTime::MinValue);
}

DateTime DateHelper::GetDateTimeFromUnixTimestamp(std::int64_t timestamp) {
    return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Unspecified)
        .AddSeconds(static_cast<double>(timestamp));
}

double DateHelper::GetUnixTimestampFromDateTime(DateTime date) {
    const DateTime utc = date.Kind() == DateTimeKind::Utc ? date : date.ToUniversalTime();
    return std::floor((utc - DateTimeExtensions::Epoch).TotalSeconds());
}

DateTime DateHelper::ParseDateTimeCultureSafe(const std::string& value, const std::string& format) {
    static constexpr std::string_view patternLetters = "dfFghHKmMstyz";
    // Fresh texts per call keep the parser safe on any thread, for two small allocations.
    std::string valueText;
    std::string formatText;
    std::size_t position = 0;
    for (char c : format) {
        if (patternLetters.find(c) != std::string_view::npos) {
            formatText += c;
            while (position < value.size() && value[position] >= '0' && value[position] <= '9') {
                valueText += value[position++];
            }
        } else {
            formatText += '_';
            valueText += '_';
            ++position;
        }
    }
    const auto parsed = DateTime::ParseExact(valueText, formatText);
    if (!parsed)
        throw System::FormatException("String '" + value + "' was not recognized as a valid DateTime.");
    return *parsed;
}

double DateTimeExtensions::ToUtcEpoch(DateTime value) {
    return static_cast<double>(value.Ticks() - Epoch.Ticks()) / TimeSpan::TicksPerSecond;
}

DateTime DateTimeExtensions::ToDateTimeFromEpoch(std::int64_t intDate) {
    return Epoch.AddTicks(intDate * TimeSpan::TicksPerSecond);
}

DateTime DateTimeExtensions::ToDateTimeFromEpochInt(std::int32_t intDate) {
    return ToDateTimeFromEpoch(static_cast<std::int64_t>(intDate));
}

bool JoinableEventHelper::JoinWindowOpen(std::int32_t joinWindowDuration, const std::string& startDateStr) {
    const DateTime start = DateHelper::GetDateTimeFromString(startDateStr, "yyyy-MM-dd");
    const DateTime now = DateTime::UtcNow();
    if (now < start) return false;
    return now <= start.AddSeconds(joinWindowDuration);
}

std::int32_t JoinableEventHelper::SecondsLeft(DateTime evenStart, std::int32_t eventDuration,
                                              std::int32_t maxPlayTime, const std::string& startDateStr) {
    const DateTime start = DateHelper::GetDateTimeFromString(startDateStr, "yyyy-MM-dd");
    const TimeSpan slackSpan = start.AddSeconds(eventDuration) - evenStart.AddSeconds(maxPlayTime);
    const auto slack = static_cast<std::int32_t>(slackSpan.Ticks() / TimeSpan::TicksPerSecond);
    // 32-bit arithmetic as stored; wraps rather than being undefined.
    const auto withSlack = static_cast<std::int32_t>(static_cast<std::uint32_t>(maxPlayTime) +
                                                     static_cast<std::uint32_t>(slack));
    const std::int32_t limit = std::min(maxPlayTime, withSlack);
    const double elapsed = (DateTime::UtcNow() - evenStart).TotalSeconds();
    const double left = std::trunc(static_cast<double>(limit) - elapsed);
    if (left <= -2147483648.0) return INT32_MIN;
    if (left >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(left);
}

KorvaneStopWatch KorvaneStopWatch::StartNew(const std::string& name) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return {"StopWatch: " + name, std::make_shared<const std::int64_t>(
                                      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())};
}

void KorvaneStopWatch::End() const {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    const std::int64_t elapsedMs = (now.count() - (watch ? *watch : now.count())) / 1'000'000;
    KorvaneModules::KorvaneLogging::Log::Info(KorvaneModules::RuntimeTools::LogCategory::Instance(),
                                              [&] { return name + " " + std::to_string(elapsedMs); });
}

namespace KorvaneModules::RuntimeTools {

std::optional<std::string> PrettyDate::GetPrettyDate(DateTime d) {
    return GetPrettyDate(d, DateTime::Now());
}

std::optional<std::string> PrettyDate::GetPrettyDate(DateTime d, DateTime now) {
    const TimeSpan span = now.ToUniversalTime() - d.ToUniversalTime();
    const std::int32_t days = span.Days();
    const auto seconds = static_cast<std::int64_t>(span.Ticks() / TimeSpan::TicksPerSecond);
    if (days < 0 || days > 30) return std::nullopt;
    if (days == 0) {
        if (seconds < 60) return "just now";
        if (seconds < 120) return "1 minute ago";
        if (seconds < 3600) return System::Format("{0} minutes ago", seconds / 60);
        if (seconds < 7200) return "1 hour ago";
        return System::Format("{0} hours ago", seconds / 3600);
    }
    if (days == 1) return "yesterday";
    if (days < 7) return System::Format("{0} days ago", days);
    return System::Format("{0} weeks ago", (days + 6) / 7);
}

} // namespace KorvaneModules::RuntimeTools
