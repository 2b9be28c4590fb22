/*
 * Builds, combines, prints and parses durations held as one signed 64-bit tick count. Values that
 * start as doubles pass through FromDoubleTicks, which does the range check before the cast;
 * integer arithmetic uses overflow-checking builtins instead. ToString and TryParse are
 * counterparts that both work on an unsigned magnitude and treat the sign separately, so the most
 * negative value survives a round trip. Failures throw, except in TryParse, which returns no
 * value.
 */
#include "platform/system/TimeSpan.h"

#include "platform/system/Exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace System {
namespace {

// The largest whole millisecond count whose tick count still fits, 922337203685477; the component
// constructor tests against it before multiplying.
constexpr std::int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;

// The cast drops any fraction toward zero, so callers that want rounding must round first. Both
// range tests have to precede it, because casting an out-of-range double to an integer is
// undefined. The lower bound itself is accepted: -2^63 is exactly INT64_MIN.
TimeSpan FromDoubleTicks(double ticks) {
    // 2^63 is the first double past the range; doubles below it convert exactly.
    if (std::isnan(ticks))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0)
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan Interval(double value, double scale) {
    if (std::isnan(value))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // An infinite value stays infinite after scaling and ends as an OverflowException. A finite
    // one is truncated: 1.5 with the scale for seconds gives 15000000 ticks.
    return FromDoubleTicks(value * scale);
}

// Left-pads with zeros to at least width digits and never cuts: 5 at width 2 gives "05", 123 gives
// "123". Callers pass non-negative values, since the zeros are written ahead of whatever to_chars
// produced.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    char buffer[24];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (auto n = r.ptr - buffer; n < width; ++n)
        out.push_back('0');
    out.append(buffer, r.ptr);
}

// Takes a run of decimal digits off the front of text and reports its length, which callers use to
// enforce field widths. On failure text and the outputs are left unchanged.
bool ReadNumber(std::string_view& text, std::int64_t& value, int& digits) {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    // Any 18-digit number fits in 64 signed bits, so from_chars cannot overflow and its result
    // needs no check. Leading zeros count toward the limit.
    if (n == 0 || n > 18) return false;
    std::from_chars(text.data(), text.data() + n, value);
    digits = static_cast<int>(n);
    text.remove_prefix(n);
    return true;
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Components may be out of their usual range or of mixed sign, as they are simply summed: 1 hour
// and -1 minute make 59 minutes. For 1:02:03 the sum is 3723 seconds, then 3723000 ms, then
// 37230000000 ticks.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every component fits in a 64-bit count of milliseconds before the range check.
    const std::int64_t ms =
        ((static_cast<std::int64_t>(days) * 3600 * 24 + static_cast<std::int64_t>(hours) * 3600 +
          static_cast<std::int64_t>(minutes) * 60 + seconds) *
         1000) +
        milliseconds;
    if (ms > kMaxMilliseconds || ms < -kMaxMilliseconds)
        throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
    ticks_ = ms * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result = 0;
    // The builtin returns true when the exact sum does not fit, so the throw comes before any
    // wrapped result is used.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result))
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would be signed overflow.
    // Duration guards against the same value.
    if (ticks_ == INT64_MIN)
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN)
        throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute "
                                "value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Multiply(double factor) const {
    // Rounds to the nearest tick, halves away from zero: 3 ticks times 0.5 is 1.5 and gives 2.
    // Going through double means tick counts beyond 2^53 can lose their lowest digits.
    return FromDoubleTicks(std::round(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::Divide(double divisor) const {
    // A zero divisor is caught by FromDoubleTicks: a non-zero span becomes infinite and throws
    // OverflowException, a zero span becomes NaN and throws ArgumentException.
    return FromDoubleTicks(std::round(static_cast<double>(ticks_) / divisor));
}

double TimeSpan::Divide(TimeSpan divisor) const {
    // A plain ratio, such as 1.5 for 90 minutes over 60. A zero divisor does not throw here but
    // yields an infinity or NaN.
    return static_cast<double>(ticks_) / static_cast<double>(divisor.ticks_);
}

std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude as unsigned so that MinValue prints too.
    const std::uint64_t magnitude =
        ticks_ < 0 ? ~static_cast<std::uint64_t>(ticks_) + 1 : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) out.push_back('-');
    const auto days = static_cast<std::int64_t>(magnitude / TicksPerDay);
    const auto rest = static_cast<std::int64_t>(magnitude % TicksPerDay);
    if (days != 0) {
        AppendPadded(out, days, 1);
        out.push_back('.');
    }
    // rest is less than a day, so the hours need no modulo, unlike the minutes and seconds below.
    AppendPadded(out, rest / TicksPerHour, 2);
    out.push_back(':');
    AppendPadded(out, rest / TicksPerMinute % 60, 2);
    out.push_back(':');
    AppendPadded(out, rest / TicksPerSecond % 60, 2);
    if (const std::int64_t fraction = rest % TicksPerSecond; fraction != 0) {
        out.push_back('.');
        // The fraction counts ticks, so it needs all seven digits to keep its place value: 5 ms is
        // 50000 ticks and prints as "0050000".
        AppendPadded(out, fraction, 7);
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    int digits = 0;
    // What the first number means depends on what follows it: nothing makes it days ("5"), a dot
    // makes it days before hours ("1.02:03"), and a colon makes it hours ("1:30").
    if (!ReadNumber(text, first, digits)) return std::nullopt;
    if (text.empty()) {
        days = first;
    } else {
        if (text.front() == '.') {
            days = first;
            text.remove_prefix(1);
            if (!ReadNumber(text, hours, digits)) return std::nullopt;
        } else {
            hours = first;
        }
        if (text.empty() || text.front() != ':') return std::nullopt;
        text.remove_prefix(1);
        if (!ReadNumber(text, minutes, digits) || digits != 2) return std::nullopt;
        if (!text.empty() && text.front() == ':') {
            text.remove_prefix(1);
            if (!ReadNumber(text, seconds, digits) || digits != 2) return std::nullopt;
            if (!text.empty() && text.front() == '.') {
                text.remove_prefix(1);
                if (!ReadNumber(text, fraction, digits) || digits > 7) return std::nullopt;
                // Scales a short fraction up to ticks: ".5" reads as 5 with one digit, and six
                // multiplications make it 5000000, half a second.
                for (; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
        // Leftover text fails here, as do fields past their clock range, so "24:00" is refused and
        // has to be written "1.00:00".
        if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    // 10675199 is the number of whole days that fit in the range. Checking it first keeps the
    // signed multiplication below from overflowing; the exact limit is tested afterwards on the
    // full magnitude.
    if (days > 10675199) return std::nullopt;
    // The magnitude as unsigned: MinValue's is one past the largest positive count of ticks.
    const auto magnitude = static_cast<std::uint64_t>(days * TicksPerDay) +
                           static_cast<std::uint64_t>(hours * TicksPerHour + minutes * TicksPerMinute +
                                                      seconds * TicksPerSecond + fraction);
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    // Unsigned subtraction wraps by definition, so a magnitude of 2^63 comes out as the bit
    // pattern of INT64_MIN without a signed negation.
    return TimeSpan(static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude));
}

} // namespace System
