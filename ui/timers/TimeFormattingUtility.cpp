/*
 * Turns durations into short texts by adding number-and-unit parts in descending order. Overloads
 * taking seconds convert to a TimeSpan and share the same rules. Total values choose which units
 * apply, while component values such as Hours supply the numbers shown.
 */
#include "ui/timers/TimeFormattingUtility.h"

#include "core/localization/L.h"

namespace Code::GameUI {

namespace {

class Parts {
public:
    // The separator goes in front of every part but the first, so the text never ends in a space.
    void Add(int value, const char* unit) {
        if (!text_.empty()) text_ += ' ';
        text_ += std::to_string(value);
        text_ += L::Get(unit);
    }
    // Moves the text out, so it is meant as the last call on the object.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

System::TimeSpan Exactly(std::int32_t seconds) {
    // Widened before multiplying: 300 seconds are 3,000,000,000 ticks, more than 32 bits can hold.
    return System::TimeSpan::FromTicks(static_cast<std::int64_t>(seconds) * System::TimeSpan::TicksPerSecond);
}

} // namespace

std::string TimeFormattingUtility::GetShorthandTime(std::int32_t seconds) {
    return GetShorthandTime(Exactly(seconds));
}

std::string TimeFormattingUtility::GetShorthandTime(System::TimeSpan duration) {
    Parts parts;
    // 90061 seconds give "1d 1h", and 3600 seconds give "1h 0m", because minutes are kept even at
    // zero.
    if (duration.TotalDays() >= 1.0) parts.Add(duration.Days(), "d");
    if (duration.Hours() >= 1) parts.Add(duration.Hours(), "h");
    if (duration.TotalDays() < 1.0) parts.Add(duration.Minutes(), "m");
    if (duration.TotalHours() < 1.0) parts.Add(duration.Seconds(), "s");
    return parts.Take();
}

std::string TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(std::int32_t seconds) {
    return GetShorthandTimeWithNoZeroValues(Exactly(seconds));
}

std::string TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(System::TimeSpan duration) {
    Parts parts;
    // Handled first, since no part below would be added for zero.
    if (duration.TotalSeconds() <= 0.0) {
        parts.Add(0, "s");
        return parts.Take();
    }
    if (duration.TotalDays() >= 1.0) parts.Add(duration.Days(), "d");
    if (duration.Hours() >= 1) parts.Add(duration.Hours(), "h");
    if (duration.TotalDays() < 1.0 && duration.Minutes() >= 1) parts.Add(duration.Minutes(), "m");
    if (duration.Minutes() == 0 && duration.Seconds() >= 1) parts.Add(duration.Seconds(), "s");
    return parts.Take();
}

std::string TimeFormattingUtility::GetSignificantShorthandTime(std::int32_t seconds) {
    return GetSignificantShorthandTime(Exactly(seconds));
}

std::string TimeFormattingUtility::GetSignificantShorthandTime(System::TimeSpan duration) {
    Parts parts;
    if (duration.TotalDays() >= 1.0) {
        parts.Add(duration.Days(), "d");
        parts.Add(duration.Hours(), "h");
    } else if (duration.TotalHours() >= 1.0) {
        parts.Add(duration.Hours(), "h");
        parts.Add(duration.Minutes(), "m");
    } else if (duration.TotalMinutes() >= 1.0) {
        parts.Add(duration.Minutes(), "m");
        parts.Add(duration.Seconds(), "s");
    } else {
        // Negative durations also end up here, and the test turns them into "0s".
        parts.Add(duration.TotalSeconds() < 1.0 ? 0 : duration.Seconds(), "s");
    }
    return parts.Take();
}

} // namespace Code::GameUI
