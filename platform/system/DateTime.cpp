/*
 * Does calendar arithmetic, formatting and parsing on a 64-bit count of 100-nanosecond ticks since
 * 1 January of year 1, paired with a kind: UTC, local or unspecified. DateToTicks and SplitDate
 * convert between ticks and calendar parts, and the two LocalOffset functions get zone offsets
 * from the C library. Text goes through one pattern language: Tokenize cuts a pattern into fields,
 * Render writes them, and ParsePattern reads them into a Parsed that Resolve checks and combines.
 * Constructors and the Add methods throw when a value is out of range, parsing returns nothing,
 * and zone conversion clamps.
 */
#include "platform/system/DateTime.h"

#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <vector>

namespace System {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Entry m - 1 is the number of days before month m and entry m the number up to its end, so their
// difference is the month's length: March has 90 - 59 = 31 days. The thirteenth entry closes
// December.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

[[noreturn]] void OutOfRange(const char* message) {
    throw ArgumentOutOfRangeException(message);
}

bool Leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days from 1 January of year 1 to 1 January of `year`. For 2024, y is 2023: 738395 + 505 - 20 + 5
// = 738885.
std::int64_t DaysBeforeYear(int year) {
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Reports a bad date as nullopt so that each caller can choose: the constructors throw, Resolve
// fails the parse. 29 February 2023 is refused because 59 - 31 leaves 28 days.
std::optional<std::int64_t> DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    const auto& table = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > table[month] - table[month - 1]) return std::nullopt;
    return (DaysBeforeYear(year) + table[month - 1] + day - 1) * kTicksPerDay;
}

// Hour 24 and second 60 are refused, so a valid time stays below one full day and cannot spill
// into the next date.
std::optional<std::int64_t> TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels off whole cycles of 400, 100, 4 and 1 years (146097, 36524, 1461 and 365 days), leaving in
// n the zero-based day of the year.
DateParts SplitDate(std::int64_t ticks) {
    int n = static_cast<int>(ticks / kTicksPerDay);
    const int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year cycle has n = 146096, which divides to 4. Without the cap, 31
    // December 2000 would land in a fifth century.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    // The same for the last day of a leap year: 31 December 2024 leaves n = 1460, which divides to
    // 4. Capped at 3, it becomes day 366 of 2024.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts parts{};
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n + 1;
    // The fourth year of a four-year cycle is a leap year, unless it closes a century (y4 == 24)
    // that does not also close the 400 years. So 1900 uses the common table and 2000 the leap one.
    const auto& table = (y1 == 3 && (y4 != 24 || y100 == 3)) ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 never guesses too late a month, as no month is longer than 31 days, so the
    // loop needs to step forward only. For 1 March of a common year n is 59: the guess is 2,
    // table[2] is 59, and m moves on to 3.
    int m = (n >> 5) + 1;
    while (n >= table[static_cast<std::size_t>(m)])
        ++m;
    parts.month = m;
    parts.day = n - table[static_cast<std::size_t>(m - 1)] + 1;
    return parts;
}

// The machine zone's offset from UTC at a UTC instant.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    // Integer division rounds towards zero, but an instant before 1970 belongs to the second below
    // it: one tick before the epoch must give -1, not 0.
    std::int64_t seconds = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (utcTicks < DateTime::UnixEpochTicks &&
        (utcTicks - DateTime::UnixEpochTicks) % TimeSpan::TicksPerSecond != 0)
        --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // If the C library cannot convert the instant, the zone counts as UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<std::int64_t>(tm.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// The offset that turns local wall-clock ticks into UTC ticks. A reading in a gap (skipped when
// the clocks went forward) takes the offset from before the gap, so 02:30 counts as 03:30; a
// reading in an overlap (shown twice when they went back) takes the offset from after it, the
// second showing. Either way the smaller of the two offsets (standard time), whichever side of
// UTC the zone lies on.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
    // No zone is more than a day from UTC, so any change of offset that touches this reading
    // lies between these two instants (and changes are months apart).
    const std::int64_t before = LocalOffsetAtUtc(localTicks - TimeSpan::TicksPerDay);
    const std::int64_t after = LocalOffsetAtUtc(localTicks + TimeSpan::TicksPerDay);
    if (before == after) return before;
    // An offset fits when the instant it gives shows this reading.
    const bool beforeFits = LocalOffsetAtUtc(localTicks - before) == before;
    // Away from a change exactly one offset fits. In an overlap both fit and in a gap neither
    // does, and both cases fall through to the smaller one. Going from +1 to +2 hours, 02:30 in
    // the gap takes +1, which is 01:30 UTC and shows as 03:30.
    const bool afterFits = LocalOffsetAtUtc(localTicks - after) == after;
    if (beforeFits != afterFits) return beforeFits ? before : after;
    return std::min(before, after);
}

// Near either end of the calendar a zone shift can leave the valid range; conversions stop at the
// limit instead of throwing.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// `width` is a minimum: 7 at width 2 gives "07", while 2024 at width 3 stays "2024".
void AppendNumber(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    for (int n = static_cast<int>(digits.size()); n < width; ++n)
        out.push_back('0');
    out += digits;
}

// The sign comes from the whole offset and the digits from its magnitude, so -210 minutes prints
// as "-03:30". A count of 1 or 2 prints hours alone, as "+2" or "+02".
void AppendOffset(std::string& out, std::int64_t offsetTicks, int count) {
    const std::int64_t totalMinutes = offsetTicks / TimeSpan::TicksPerMinute;
    out.push_back(totalMinutes < 0 ? '-' : '+');
    const std::int64_t magnitude = totalMinutes < 0 ? -totalMinutes : totalMinutes;
    AppendNumber(out, magnitude / 60, count == 1 ? 1 : 2);
    if (count >= 3) {
        out.push_back(':');
        AppendNumber(out, magnitude % 60, 2);
    }
}

// The custom pattern a standard one-letter format stands for; nothing for an unknown letter.
// `toUniversal` is set for the forms that print UTC.
std::optional<std::string_view> ExpandStandard(char letter, bool& toUniversal) {
    // The returned views point at string literals, so they stay valid after the call.
    toUniversal = false;
    switch (letter) {
    case 'o':
    case 'O':
        // Seven fraction digits write every tick, and K records the kind as Z, an offset or
        // nothing.
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    // As one-letter formats both cases mean month and day; inside a custom pattern M is the month
    // and m the minute.
    case 'M':
    case 'm':
        return "MMMM dd";
    case 'Y':
    case 'y':
        return "yyyy MMMM";
    case 'R':
    case 'r':
        toUniversal = true;
        // Unquoted, the M of GMT would be read as a month field.
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    default:
        return std::nullopt;
    }
}

// A custom pattern as a list of fields (a letter repeated `count` times) and literal texts.
struct Field {
    char letter = 0; // 0: literal
    int count = 0;
    std::string literal;
};

// "dd'T'HH" becomes {d, 2}, the literal "T" and {H, 2}. An unclosed quote or a trailing backslash
// throws FormatException, which Render lets through and ParsePattern catches.
std::vector<Field> Tokenize(std::string_view pattern) {
    std::vector<Field> fields;
    auto literal = [&](std::string_view text) {
        // Neighbouring literal characters join into one field, so they are written or matched in
        // one step.
        if (!fields.empty() && fields.back().letter == 0)
            fields.back().literal += text;
        else
            fields.push_back({0, 0, std::string(text)});
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
        case 'd':
        case 'f':
        case 'F':
        case 'g':
        case 'h':
        case 'H':
        case 'K':
        case 'm':
        case 'M':
        case 's':
        case 't':
        case 'y':
        case 'z': {
            int count = 1;
            // A run of one letter is a single field, and its length selects the form: "MM" is a
            // number, "MMM" a short name.
            while (i + 1 < pattern.size() && pattern[i + 1] == c) {
                ++count;
                ++i;
            }
            fields.push_back({c, count, {}});
            break;
        }
        case '\'':
        case '"': {
            const std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos)
                throw FormatException("Cannot find a matching quote character for the character '" +
                                      std::string(1, c) + "'.");
            // Text between quotes is copied as it stands, so a backslash in it has no special
            // meaning.
            literal(pattern.substr(i + 1, end - i - 1));
            i = end;
            break;
        }
        case '%':
            // "%d" is the one-letter custom field, not the standard format "d".
            break;
        case '\\':
            if (i + 1 >= pattern.size()) throw FormatException("Input string was not in a correct format.");
            // The increment steps over the escaped character, so the loop does not read it again
            // as a field letter.
            literal(pattern.substr(++i, 1));
            break;
        default:
            literal(pattern.substr(i, 1));
        }
    }
    return fields;
}

// Throws FormatException for an unknown one-letter format, a malformed pattern, or more than seven
// fraction digits.
std::string Render(DateTime value, std::string_view format) {
    std::string_view pattern = format;
    if (format.size() == 1) {
        bool toUniversal = false;
        const auto expanded = ExpandStandard(format[0], toUniversal);
        if (!expanded) throw FormatException("Input string was not in a correct format.");
        pattern = *expanded;
        // An Unspecified value is not shifted; its ticks print as they stand.
        if (toUniversal && value.Kind() == DateTimeKind::Local) value = value.ToUniversalTime();
    }
    const DateParts date = SplitDate(value.Ticks());
    std::string out;
    for (const Field& f : Tokenize(pattern)) {
        const int n = f.count;
        switch (f.letter) {
        case 0:
            out += f.literal;
            break;
        case 'd':
            // One or two letters print the day of the month, three the short weekday name, more
            // the full one.
            if (n <= 2)
                AppendNumber(out, date.day, n);
            else
                out += (n == 3 ? kDayAbbreviations : kDayNames)[static_cast<int>(value.DayOfWeek())];
            break;
        case 'M':
            if (n <= 2)
                AppendNumber(out, date.month, n);
            else
                out += (n == 3 ? kMonthAbbreviations : kMonthNames)[date.month - 1];
            break;
        case 'y':
            // Two digits keep the century out: 2005 prints as "05" for "yy" and as "2005" for
            // "yyy" or "yyyy".
            if (n <= 2)
                AppendNumber(out, date.year % 100, n);
            else
                AppendNumber(out, date.year, n);
            break;
        case 'h':
            // Midnight and noon both print 12, and hour 13 prints 1; the 't' field tells the
            // halves of the day apart.
            AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, std::min(n, 2));
            break;
        case 'H':
            AppendNumber(out, value.Hour(), std::min(n, 2));
            break;
        case 'm':
            AppendNumber(out, value.Minute(), std::min(n, 2));
            break;
        case 's':
            AppendNumber(out, value.Second(), std::min(n, 2));
            break;
        case 'f':
        case 'F': {
            if (n > 7) throw FormatException("Input string was not in a correct format.");
            std::int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
            // The fraction holds seven digits, and the surplus ones are cut off, not rounded:
            // 1234567 at n = 3 gives 123. Rounding 9999999 up would need a carry into seconds that
            // may already be written.
            for (int k = n; k < 7; ++k)
                fraction /= 10;
            std::string digits;
            AppendNumber(digits, fraction, n);
            // F drops trailing zeros, so 1200000 prints as "12" for "FFF". If nothing is left, the
            // point already written goes too, and "ss.FFF" ends after the seconds.
            if (f.letter == 'F') {
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += digits;
            break;
        }
        case 't': {
            const char* marker = value.Hour() < 12 ? "AM" : "PM";
            out += n == 1 ? std::string(1, marker[0]) : std::string(marker);
            break;
        }
        case 'g':
            out += "A.D.";
            break;
        case 'z':
            // An Unspecified value is given the machine zone's offset here, whereas K below writes
            // nothing for it.
            AppendOffset(out, value.Kind() == DateTimeKind::Utc ? 0 : LocalOffsetAtLocal(value.Ticks()), n);
            break;
        case 'K':
            if (value.Kind() == DateTimeKind::Utc)
                out.push_back('Z');
            else if (value.Kind() == DateTimeKind::Local)
                AppendOffset(out, LocalOffsetAtLocal(value.Ticks()), 3);
            break;
        }
    }
    return out;
}

// ---- parsing ---------------------------------------------------------------------------------

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded, so the result does not depend on the process locale.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// What a pattern leaves out keeps these defaults, so "HH:mm" alone gives a time on 1 January of
// year 1. In hour12, pm and dayOfWeek, -1 means that the field was absent. The fraction and the
// offset are in ticks, the offset positive east of UTC.
struct Parsed {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    int hour12 = -1;
    int pm = -1;
    int dayOfWeek = -1;
    bool hasOffset = false;
    bool utcMarker = false;
    std::int64_t offsetTicks = 0;
};

// A cursor that moves forward over the text. It keeps a view, so the text must outlive it. A
// failed read may already have consumed digits or a sign, which does no harm because ParsePattern
// gives up at the first failure.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ == text_.size(); }

    // Takes as many digits as it may, up to maxDigits, so a one-letter field reads both "3" and
    // "12".
    bool Digits(int minDigits, int maxDigits, int& value) {
        int n = 0;
        long long v = 0;
        while (n < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            v = v * 10 + (text_[pos_] - '0');
            ++pos_;
            ++n;
        }
        value = static_cast<int>(v);
        return n >= minDigits;
    }
    // A mismatch leaves the position alone, which lets the 'g' field try "A.D." and then "AD".
    bool Literal(std::string_view literal) {
        if (text_.substr(pos_, literal.size()) != literal) return false;
        pos_ += literal.size();
        return true;
    }
    // Index of the name that matches case-insensitively at the current position, longest first.
    int Name(const char* const* names, int count) {
        int best = -1;
        std::size_t bestLength = 0;
        for (int k = 0; k < count; ++k) {
            const std::string_view name = names[k];
            // Near the end of the text substr returns fewer characters than the name has, and the
            // length check then rejects it.
            if (name.size() > bestLength && EqualsIgnoreCase(text_.substr(pos_, name.size()), name)) {
                best = k;
                bestLength = name.size();
            }
        }
        // Without a match bestLength is still 0, so the position stays and the result is -1.
        pos_ += bestLength;
        return best;
    }
    bool Offset(int count, std::int64_t& ticks) {
        if (pos_ >= text_.size() || (text_[pos_] != '+' && text_[pos_] != '-')) return false;
        const bool negative = text_[pos_++] == '-';
        int hours = 0, minutes = 0;
        if (!Digits(count == 1 ? 1 : 2, 2, hours) || hours > 14) return false;
        if (count >= 3) {
            // The result is ignored because the colon is optional: "+0230" and "+02:30" both give
            // 150 minutes.
            Literal(":");
            if (!Digits(2, 2, minutes) || minutes > 59) return false;
        }
        ticks = (static_cast<std::int64_t>(hours) * 60 + minutes) * TimeSpan::TicksPerMinute;
        if (negative) ticks = -ticks;
        return true;
    }
    // The null character at the end equals none of the characters that ReadField looks for, so its
    // callers need no separate end check.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    // Call it only after Peek has shown a character: with the position past the end, the substr
    // calls above would throw.
    void Skip() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The reading counterpart of Render, with the same field letters. It mostly stores what the text
// says; whether the parts form a real date and time is decided in Resolve, once all fields are in.
bool ReadField(Reader& r, const Field& f, Parsed& p) {
    const int n = f.count;
    switch (f.letter) {
    case 0:
        return r.Literal(f.literal);
    case 'd':
        if (n <= 2) return r.Digits(n, 2, p.day);
        p.dayOfWeek = r.Name(n == 3 ? kDayAbbreviations : kDayNames, 7);
        return p.dayOfWeek >= 0;
    case 'M':
        if (n <= 2) return r.Digits(n, 2, p.month);
        // Name gives -1 for no match, which becomes month 0 and fails the test below.
        p.month = r.Name(n == 3 ? kMonthAbbreviations : kMonthNames, 12) + 1;
        return p.month >= 1;
    case 'y':
        if (n <= 2) {
            int year = 0;
            if (!r.Digits(n, 2, year)) return false;
            // Two-digit years cover 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
            p.year = year + (year <= 49 ? 2000 : 1900);
            return true;
        }
        return r.Digits(n, std::max(n, 4), p.year);
    case 'h':
        // Kept apart from the 24-hour value because the AM or PM marker may come later in the
        // text.
        return r.Digits(std::min(n, 2), 2, p.hour12);
    case 'H':
        return r.Digits(std::min(n, 2), 2, p.hour);
    case 'm':
        return r.Digits(std::min(n, 2), 2, p.minute);
    case 's':
        return r.Digits(std::min(n, 2), 2, p.second);
    case 'f':
    case 'F': {
        if (n > 7) return false;
        int digits = 0;
        std::int64_t fraction = 0;
        while (digits < n && r.Peek() >= '0' && r.Peek() <= '9') {
            fraction = fraction * 10 + (r.Peek() - '0');
            r.Skip();
            ++digits;
        }
        // 'f' demands exactly n digits; 'F' takes up to n and accepts none at all.
        if (f.letter == 'f' && digits != n) return false;
        // Scales to seven digits, that is to ticks: "25" becomes 2500000, a quarter of a second.
        for (int k = digits; k < 7; ++k)
            fraction *= 10;
        p.fraction = fraction;
        return true;
    }
    case 't': {
        static constexpr const char* kLong[] = {"AM", "PM"};
        static constexpr const char* kShort[] = {"A", "P"};
        p.pm = r.Name(n == 1 ? kShort : kLong, 2);
        return p.pm >= 0;
    }
    case 'g':
        return r.Literal("A.D.") || r.Literal("AD");
    case 'z':
        p.hasOffset = true;
        return r.Offset(n, p.offsetTicks);
    case 'K':
        if (r.Peek() == 'Z') {
            r.Skip();
            p.hasOffset = p.utcMarker = true;
            return true;
        }
        if (r.Peek() == '+' || r.Peek() == '-') {
            p.hasOffset = true;
            return r.Offset(3, p.offsetTicks);
        }
        // K may match nothing. hasOffset then stays false, and the styles decide in Resolve what
        // the time refers to.
        return true;
    }
    return false;
}

std::optional<DateTime> Resolve(const Parsed& p, DateTimeStyles styles) {
    int hour = p.hour;
    if (p.hour12 >= 0) {
        if (p.hour12 < 1 || p.hour12 > 12) return std::nullopt;
        // The remainder turns 12 AM into hour 0 and 12 PM into hour 12. Without a marker the hour
        // counts as morning.
        hour = p.hour12 % 12 + (p.pm == 1 ? 12 : 0);
    } else if (p.pm >= 0 && p.hour < 24) {
        // A marker beside a 24-hour field must agree with it: "3 PM" becomes 15, "15 PM" stays 15,
        // and "15 AM" is refused.
        if (p.pm == 1 && hour < 12) hour += 12;
        if (p.pm == 0 && hour >= 12) return std::nullopt;
    }
    const auto date = DateToTicks(p.year, p.month, p.day);
    const auto time = TimeToTicks(hour, p.minute, p.second);
    if (!date || !time) return std::nullopt;
    const std::int64_t ticks = *date + *time + p.fraction;
    // A weekday in the text must match the date: "Mon" with 2 January 2024, a Tuesday, fails.
    if (p.dayOfWeek >= 0 && static_cast<int>(DateTime(ticks).DayOfWeek()) != p.dayOfWeek) return std::nullopt;

    const bool adjust = HasFlag(styles, DateTimeStyles::AdjustToUniversal);
    if (p.hasOffset || HasFlag(styles, DateTimeStyles::AssumeUniversal)) {
        // Local time is UTC plus the offset, so the offset is subtracted: 12:00 at +02:00 is 10:00
        // UTC. Under AssumeUniversal with no offset in the text it is 0.
        const std::int64_t utc = ticks - p.offsetTicks;
        // The offset can push a valid date out of range, and the DateTime constructor below would
        // throw; parsing reports failure instead.
        if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
        const DateTime universal(utc, DateTimeKind::Utc);
        // Even text marked Z comes back as local time unless the styles ask for UTC or for the
        // kind to be kept.
        if (adjust || (p.utcMarker && HasFlag(styles, DateTimeStyles::RoundtripKind))) return universal;
        return universal.ToLocalTime();
    }
    if (HasFlag(styles, DateTimeStyles::AssumeLocal)) {
        const DateTime local(ticks, DateTimeKind::Local);
        return adjust ? local.ToUniversalTime() : local;
    }
    // With neither an offset nor an assumption there is nothing to convert from, so
    // AdjustToUniversal has no effect here.
    return DateTime(ticks, DateTimeKind::Unspecified);
}

std::optional<DateTime> ParsePattern(std::string_view text, std::string_view pattern, DateTimeStyles styles) {
    std::vector<Field> fields;
    // A malformed pattern counts as no match, so callers of the parser get nullopt and no
    // exception.
    try {
        fields = Tokenize(pattern);
    } catch (const FormatException&) {
        return std::nullopt;
    }
    Reader reader(text);
    Parsed parsed;
    for (const Field& f : fields) {
        if (!ReadField(reader, f, parsed)) return std::nullopt;
    }
    // Leftover text is a failure. This keeps "M/d/yyyy" from accepting a date followed by a time.
    if (!reader.AtEnd()) return std::nullopt;
    return Resolve(parsed, styles);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        OutOfRange("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // OutOfRange does not return, so both optionals hold a value by the time they are
    // dereferenced.
    const auto date = DateToTicks(year, month, day);
    if (!date) OutOfRange("Year, Month, and Day parameters describe an un-representable DateTime.");
    const auto time = TimeToTicks(hour, minute, second);
    if (!time) OutOfRange("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999) OutOfRange("Valid values are between 0 and 999, inclusive.");
    ticks_ = *date + *time + static_cast<std::int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
}

// Asking the process clock means that a replacement set through Clock::SetProcess changes Now and
// Today as well.
DateTime DateTime::UtcNow() {
    return Clock::Process().UtcNow();
}
DateTime DateTime::Now() {
    return Clock::Process().Now();
}
DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) OutOfRange("Year must be between 1 and 9999.");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) OutOfRange("Month must be between one and twelve.");
    // IsLeapYear also checks the year and throws outside 1 to 9999.
    const auto& table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[static_cast<std::size_t>(month)] - table[static_cast<std::size_t>(month - 1)];
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checking before the multiplication below keeps it from overflowing.
    if (seconds < kMin || seconds > kMax)
        OutOfRange("Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax)
        OutOfRange("Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// Whole units towards negative infinity, so that instants before 1970 keep their second.
std::int64_t DateTime::ToUnixTimeSeconds() const {
    // An Unspecified time counts as local here, because ToUniversalTime treats it so.
    const std::int64_t delta = ToUniversalTime().ticks_ - UnixEpochTicks;
    std::int64_t q = delta / TimeSpan::TicksPerSecond;
    // One tick before 1970 divides to 0 with remainder -1, and the correction makes it second -1.
    if (delta % TimeSpan::TicksPerSecond < 0) --q;
    return q;
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    const std::int64_t delta = ToUniversalTime().ticks_ - UnixEpochTicks;
    std::int64_t q = delta / TimeSpan::TicksPerMillisecond;
    if (delta % TimeSpan::TicksPerMillisecond < 0) --q;
    return q;
}

int DateTime::Year() const {
    return SplitDate(ticks_).year;
}
int DateTime::Month() const {
    return SplitDate(ticks_).month;
}
int DateTime::Day() const {
    return SplitDate(ticks_).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks_).dayOfYear;
}
System::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0, 1 January of year 1, was a Monday; adding 1 fits the numbering in which Sunday is 0.
    return static_cast<System::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(Unchecked{}, ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on each side instead of adding first, since the sum could
    // overflow. With ticks_ between 0 and MaxTicks neither bound can.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(Unchecked{}, ticks_ + ticks, kind_);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::Subtract(TimeSpan value) const {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (value.Ticks() == INT64_MIN)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return AddTicks(-value.Ticks());
}

namespace {
// Adds value x scale ticks, rounded to the nearest tick as the runtime does for the double forms.
std::int64_t ScaledTicks(double value, double scale) {
    const double ticks = std::round(value * scale);
    // Written as a negated test so that NaN, which fails every comparison, throws too. It must
    // come before the cast, which is undefined for a double that does not fit.
    if (!(ticks > -static_cast<double>(DateTime::MaxTicks) &&
          ticks < static_cast<double>(DateTime::MaxTicks)))
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return static_cast<std::int64_t>(ticks);
}
} // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(ScaledTicks(value, kTicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) OutOfRange("Months value must be between +/-120000.");
    const DateParts d = SplitDate(ticks_);
    // Counts months from January of the current year. One month back from January 2024 gives index
    // -1: the year part is (-1 - 11) / 12 = -1 and the month part 11 + 1, so December 2023.
    const int index = d.month - 1 + months;
    int year = d.year + (index >= 0 ? index / 12 : (index - 11) / 12);
    const int month = ((index % 12) + 12) % 12 + 1;
    if (year < 1 || year > 9999)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    // A day that the target month lacks becomes its last one: 31 January 2024 plus one month is 29
    // February. Going back a month then gives 29 January, so the two steps need not cancel out.
    const int day = std::min(d.day, DaysInMonth(year, month));
    return DateTime(Unchecked{}, *DateToTicks(year, month, day) + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // This bound keeps years * 12 from overflowing and matches the limit in AddMonths.
    if (years < -10000 || years > 10000)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // An Unspecified value is read as local wall-clock time.
    return DateTime(Unchecked{}, Clamp(ticks_ - LocalOffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Here an Unspecified value is read as UTC, the opposite of ToUniversalTime, so converting one
    // there and back can shift it.
    return DateTime(Unchecked{}, Clamp(ticks_ + LocalOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    return Render(*this, "MM/dd/yyyy HH:mm:ss");
}
std::string DateTime::ToString(std::string_view format) const {
    return Render(*this, format.empty() ? std::string_view("G") : format);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format,
                                             DateTimeStyles styles) {
    if (format.size() == 1) {
        bool toUniversal = false;
        const auto expanded = ExpandStandard(format[0], toUniversal);
        if (!expanded) return std::nullopt;
        // Keeps text that ends in Z as UTC; otherwise Resolve would turn it into local time.
        if (format[0] == 'o' || format[0] == 'O') styles = styles | DateTimeStyles::RoundtripKind;
        // The "R" text is UTC.
        if (toUniversal)
            styles = styles | DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;
        return ParsePattern(text, *expanded, styles);
    }
    return ParsePattern(text, format, styles);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeStyles styles) {
    // Tried in order, and the first pattern that uses up the whole text and gives a valid date
    // wins. Slashed dates put the month first: "3/4/2024" is 4 March.
    static constexpr std::string_view kPatterns[] = {
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'FFFFFFFK",
        "yyyy'-'MM'-'dd'T'HH':'mm':'ssK",
        "M/d/yyyy H:mm:ss",
        "M/d/yyyy h:mm:ss tt",
        "M/d/yyyy H:mm",
        "M/d/yyyy",
        "yyyy'-'MM'-'dd HH':'mm':'ss",
        "yyyy'-'MM'-'dd HH':'mm':'ss'.'FFFFFFF",
        "yyyy'-'MM'-'dd",
    };
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    for (std::string_view pattern : kPatterns) {
        if (auto result = ParsePattern(text, pattern, styles)) return result;
    }
    return std::nullopt;
}

} // namespace System
