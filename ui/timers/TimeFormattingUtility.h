#pragma once

#include "platform/system/TimeSpan.h"

#include <cstdint>
#include <string>

namespace Code::GameUI {

// Short duration texts such as "1h 5m": each part is a number and a translated unit letter, largest
// unit first, joined by one space. Fractions of a second are dropped.
class TimeFormattingUtility {
public:
    TimeFormattingUtility() = delete;

    // Days, hours when non-zero, minutes under a day, seconds under an hour.
    static std::string GetShorthandTime(std::int32_t seconds);
    static std::string GetShorthandTime(System::TimeSpan duration);
    // As above without zero parts; nothing left gives "0s" for a duration of zero or less, and the
    // empty text for one below a second.
    static std::string GetShorthandTimeWithNoZeroValues(std::int32_t seconds);
    static std::string GetShorthandTimeWithNoZeroValues(System::TimeSpan duration);
    // The two largest units from the largest non-zero one, or the seconds alone.
    static std::string GetSignificantShorthandTime(std::int32_t seconds);
    static std::string GetSignificantShorthandTime(System::TimeSpan duration);
};

} // namespace Code::GameUI
