/*
 * Converts numbers to text under standard and custom format strings, and parses text back into
 * numbers. Formatting first turns the value into a Decimal, so rounding, scaling and layout work
 * on decimal digits and not on binary floating point. FormatDecimal then asks ParseStandard
 * whether the format is a letter with an optional precision; if not, Custom splits it into
 * sections and ApplySection lays out the digits. Parsing strips spaces and the sign itself, leaves
 * the digits to from_chars, and insists that the whole text is used. Unusable formats and text
 * come back as nullopt.
 */
#include "platform/system/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>
#include <vector>

namespace System::NumberText {
namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading or trailing zeros in
// digits; empty digits is zero.
struct Decimal {
    // Kept for zero as well, so -0.0 has this set with empty digits. Code that must not print "-0"
    // tests digits too.
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the start of digits: 123.45 is "12345" with scale
    // 3, 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    int scale = 0;
};

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Parses what to_chars(..., scientific) writes: [-]d[.ddd]e(+|-)xx.
Decimal FromScientific(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t e = text.find('e', i);
    for (std::size_t k = i; k < e; ++k) {
        if (text[k] != '.') d.digits.push_back(text[k]);
    }
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars accepts a leading minus but not a plus.
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // Leading zeros only occur for zero itself.
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return d;
    }
    d.digits.erase(0, first);
    d.scale = exponent + 1;
    StripTrailingZeros(d.digits);
    return d;
}

Decimal ShortestDecimal(double value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// A separate overload, because the shortest digits depend on the type: 0.1f gives "1" here, while
// the same value widened to double would need many more digits to round-trip.
Decimal ShortestDecimal(float value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// Every finite double has at most 767 significant decimal digits, so this is its exact value.
Decimal ExactDecimal(double value) {
    // A precision of 766 means 767 digits with the one before the point. Sign, point and a
    // three-digit exponent bring the longest text to 774 characters, within the buffer.
    char buffer[800];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 766);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// Sign and magnitude come separately so that the lowest 64-bit integer, whose magnitude does not
// fit in int64_t, can be represented.
Decimal IntegerDecimal(bool negative, std::uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    d.digits.assign(buffer, r.ptr);
    if (d.digits == "0") {
        d.digits.clear();
        return d;
    }
    // The scale has to be read before the zeros are stripped: "1200" gives 4, and then the digits
    // shrink to "12".
    d.scale = static_cast<int>(d.digits.size());
    StripTrailingZeros(d.digits);
    return d;
}

// Keeps `keep` significant digits, rounding the midpoint away from zero.
void RoundTo(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first dropped position lies beyond a leading zero here, so the value is below a tenth of
    // the last kept unit and rounds to zero: 0.0009 at two decimals has scale -3 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Trailing nines turn into zeros, which are not stored, and the carry goes to the digit
        // before them: 1.996 kept to three digits goes from "199" to "2". If nothing but nines was
        // kept, as in 99.6 to two digits, the result is "1" with scale raised from 2 to 3, which
        // is 100. With keep 0 the same path turns 0.006 into 0.01.
        while (!d.digits.empty() && d.digits.back() == '9')
            d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits = "1";
            d.scale += 1;
        } else {
            d.digits.back() = static_cast<char>(d.digits.back() + 1);
        }
    }
    StripTrailingZeros(d.digits);
}

char DigitAt(const Decimal& d, int position) {
    // Positions outside the stored digits read as zero on both sides. That restores stripped zeros
    // on the right and the zeros after the point in values such as 0.05, whose first decimal is at
    // position -1.
    if (position < 0 || position >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(position)];
}

// Returns an empty string for values below one; callers that want a "0" there add it themselves.
std::string IntegerPart(const Decimal& d) {
    std::string out;
    for (int i = 0; i < d.scale; ++i)
        out.push_back(DigitAt(d, i));
    return out;
}

std::string Group(const std::string& integerDigits) {
    if (integerDigits.empty()) return "0";
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three:
        // "1234567" gets one before index 1 and one before index 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integerDigits[i]);
    }
    return out;
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out.push_back(expChar);
    out.push_back(exponent < 0 ? '-' : '+');
    // Widened before negating, since the negative of the lowest int does not fit in an int.
    std::string digits = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Fixed notation with `precision` decimals; `grouped` adds thousands separators.
std::string Fixed(Decimal d, int precision, bool grouped) {
    // Rounding comes first because a carry can lengthen the integer part: 999.999 at two decimals
    // becomes 1000.00. For 1234.567 the scale is 4, so six digits are kept and the result is
    // 1234.57.
    RoundTo(d, d.scale + precision);
    std::string integer = IntegerPart(d);
    // Tested after rounding, so -0.001 at two decimals prints "0.00" without a sign.
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out += grouped ? Group(integer) : (integer.empty() ? std::string("0") : integer);
    if (precision > 0) {
        out.push_back('.');
        for (int j = 0; j < precision; ++j)
            out.push_back(DigitAt(d, d.scale + j));
    }
    return out;
}

// General notation: as many digits as there are, switching to scientific when the exponent is
// past maxDigits or below -5.
std::string General(const Decimal& d, int maxDigits, char expChar, bool signedZero) {
    std::string out = d.negative && (signedZero || !d.digits.empty()) ? "-" : "";
    if (d.digits.empty()) return out + "0";
    int digPos = d.scale;
    // The exponent is scale - 1. 0.0001 has scale -3 and stays in plain notation; 0.00001 has
    // scale -4 and becomes 1E-05.
    const bool scientific = digPos > maxDigits || digPos < -3;
    // Puts a single digit before the point; the true exponent is still taken from d.scale at the
    // end.
    if (scientific) digPos = 1;
    std::size_t next = 0;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            // Supplies the stripped zeros of whole numbers, so "12" with scale 4 prints as 1200.
            out.push_back(next < d.digits.size() ? d.digits[next] : '0');
            ++next;
        }
    } else {
        out.push_back('0');
    }
    if (next < d.digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos)
            out.push_back('0');
        for (; next < d.digits.size(); ++next)
            out.push_back(d.digits[next]);
    }
    if (scientific) AppendExponent(out, d.scale - 1, expChar, 2);
    return out;
}

std::string Scientific(Decimal d, int precision, char expChar) {
    // One digit stands before the point, hence the extra one: 12345 with precision 2 keeps "123"
    // and prints 1.23E+004.
    RoundTo(d, precision + 1);
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out.push_back(DigitAt(d, 0));
    if (precision > 0) {
        out.push_back('.');
        for (int j = 1; j <= precision; ++j)
            out.push_back(DigitAt(d, j));
    }
    // Zero has no meaningful scale, so its exponent is set to 0 and not to -1.
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, expChar, 3);
    return out;
}

// ---- custom formats ("0.##", "#,##0", "000", "0%", sections with ';') -----------------------

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// One piece of a custom section: a digit placeholder, the decimal point, or literal text.
struct Token {
    enum Kind { Zero, Hash, Point, Literal } kind;
    // Filled for Literal tokens and empty for the other kinds.
    std::string text;
};

// A parsed custom section: the tokens in output order, plus the totals ApplySection needs before
// it can emit the first one, such as how far to shift the point and where to round.
struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    // Number of commas that divide by 1000, where `percent` counts signs that multiply by 100.
    // Both are applied as shifts of the decimal scale.
    int scaleByThousands = 0;
    int percent = 0;
    int integerPlaceholders = 0;
    // Counts from the first '0' to the point, including any '#' after it, so "#0#" gives 2 and
    // prints 5 as "05".
    int minInteger = 0;
    int maxFraction = 0;
    // Position of the last '0' after the point: "0.0#0#" gives 3, with maxFraction 4.
    int minFraction = 0;
};

Section ParseSection(std::string_view text) {
    Section s;
    bool seenPoint = false;
    bool seenIntegerDigit = false;
    int pendingCommas = 0; // commas after the last integer placeholder: scaling if nothing follows
    int integerIndex = 0;
    int firstZeroIndex = -1;
    int fractionIndex = 0;
    // Joins neighbouring literal characters into one token.
    auto literal = [&](std::string t) {
        if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
            s.tokens.back().text += t;
        else
            s.tokens.push_back({Token::Literal, std::move(t)});
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '0' || c == '#')) {
            if (!seenPoint) {
                // The meaning of a comma depends on what follows. Another integer placeholder
                // makes it a grouping mark, as in "#,##0"; the point or the end of the section
                // makes it a scaling mark, so "0,," prints 1234567890 as 1235. That is why commas
                // are counted first and settled later.
                if (pendingCommas > 0 && seenIntegerDigit) s.grouping = true;
                pendingCommas = 0;
                seenIntegerDigit = true;
                if (c == '0' && firstZeroIndex < 0) firstZeroIndex = integerIndex;
                ++integerIndex;
            } else {
                ++fractionIndex;
                if (c == '0') s.minFraction = fractionIndex;
            }
            s.tokens.push_back({c == '0' ? Token::Zero : Token::Hash, {}});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            s.scaleByThousands += pendingCommas;
            pendingCommas = 0;
            s.tokens.push_back({Token::Point, {}});
        } else if (c == ',') {
            // Commas before the first integer placeholder or after the point have no effect and
            // are not printed.
            if (!seenPoint && seenIntegerDigit) ++pendingCommas;
        } else if (c == '%') {
            ++s.percent;
            literal("%");
        } else if (c == '\\') {
            if (i + 1 < text.size()) literal(std::string(1, text[++i]));
        } else if (c == '\'' || c == '"') {
            const std::size_t end = text.find(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            literal(std::string(text.substr(i + 1, stop - i - 1)));
            i = stop;
        } else {
            literal(std::string(1, c));
        }
    }
    if (!seenPoint) s.scaleByThousands += pendingCommas;
    s.integerPlaceholders = integerIndex;
    s.minInteger = firstZeroIndex < 0 ? 0 : integerIndex - firstZeroIndex;
    s.maxFraction = fractionIndex;
    return s;
}

std::string ApplySection(const Section& s, Decimal d, bool withSign) {
    // Moving the scale multiplies without touching digits: 0.256 under "0%" goes from scale 0 to
    // 2, rounds to "26" and prints 26%. Zero is left alone because a scale of 2 would make
    // IntegerPart return "00".
    if (!d.digits.empty()) d.scale += 2 * s.percent - 3 * s.scaleByThousands;
    RoundTo(d, d.scale + s.maxFraction);
    std::string integer = IntegerPart(d);
    if (static_cast<int>(integer.size()) < s.minInteger)
        integer.insert(0, static_cast<std::size_t>(s.minInteger) - integer.size(), '0');
    std::string fraction;
    for (int j = 0; j < s.maxFraction; ++j)
        fraction.push_back(DigitAt(d, d.scale + j));
    // Trims optional zeros down to the required count: 1.5 under "0.0##" starts as "500" and ends
    // as "5". Under "0.##" a whole number ends with no fraction, and the point is then left out as
    // well.
    while (static_cast<int>(fraction.size()) > s.minFraction && fraction.back() == '0')
        fraction.pop_back();

    // The sign precedes the whole section, including leading literals, and is dropped when
    // rounding has reached zero.
    std::string out = withSign && d.negative && !d.digits.empty() ? "-" : "";
    const int n = s.integerPlaceholders;
    const int length = static_cast<int>(integer.size());
    int placeholder = 0;
    int fractionPlaceholder = 0;
    bool inFraction = false;
    auto emitDigit = [&](int index) {
        out.push_back(integer[static_cast<std::size_t>(index)]);
        // The separator follows a digit and depends on how many digits remain to its right, so it
        // comes out correctly even with literals between placeholders.
        const int fromRight = length - 1 - index;
        if (s.grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    };
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Point:
            inFraction = true;
            if (!fraction.empty()) out.push_back('.');
            break;
        case Token::Zero:
        case Token::Hash:
            if (inFraction) {
                if (fractionPlaceholder < static_cast<int>(fraction.size()))
                    out.push_back(fraction[static_cast<std::size_t>(fractionPlaceholder)]);
                ++fractionPlaceholder;
            } else {
                // Digits beyond the placeholders all go where the first one stands.
                const int index = length - (n - placeholder);
                // Placeholders are matched to digits from the right. 1234567 under "00-00" has
                // length 7 and n 4, so the first placeholder emits indexes 0 to 3 and the result
                // is 12345-67. With fewer digits than placeholders the index is negative and
                // nothing is emitted.
                if (placeholder == 0) {
                    for (int k = 0; k <= index; ++k)
                        emitDigit(k);
                } else if (index >= 0) {
                    emitDigit(index);
                }
                ++placeholder;
            }
            break;
        }
    }
    return out;
}

std::string Custom(const Decimal& exact, std::string_view format, int significantDigits) {
    Decimal d = exact;
    // Hides binary noise before custom layout. The double nearest 0.15 is slightly below it;
    // rounded to 15 digits it is 0.15 again, so "0.0" prints 0.2, whereas F1 works on the exact
    // value and prints 0.1.
    if (significantDigits > 0) RoundTo(d, significantDigits);
    const auto sections = SplitSections(format);
    if (sections.size() == 1) return ApplySection(ParseSection(sections[0]), d, true);
    const Section first = ParseSection(sections[0]);
    if (d.negative && !d.digits.empty()) {
        // An empty second section borrows the layout of the first and keeps the minus sign. A
        // section of its own prints no sign, so "0;(0)" shows -5 as (5).
        const Section negative = sections[1].empty() ? first : ParseSection(sections[1]);
        // A negative section that rounds the value to zero falls back to the zero form.
        Decimal probe = d;
        // Repeats the shift and rounding of ApplySection on a copy, to learn whether any digit
        // would survive. Keep the two in step. With "0;(0);zero", -0.4 rounds to nothing and
        // prints "zero"; with just two sections it prints (0).
        probe.scale += 2 * negative.percent - 3 * negative.scaleByThousands;
        RoundTo(probe, probe.scale + negative.maxFraction);
        if (!probe.digits.empty() || sections.size() < 3)
            return ApplySection(negative, d, sections[1].empty());
        d.digits.clear();
    }
    Decimal probe = d;
    probe.scale += 2 * first.percent - 3 * first.scaleByThousands;
    RoundTo(probe, probe.scale + first.maxFraction);
    if (probe.digits.empty() && sections.size() >= 3 && !sections[2].empty())
        return ApplySection(ParseSection(sections[2]), d, false);
    return ApplySection(first, d, true);
}

// ---- standard formats -------------------------------------------------------------------------

enum class Kind { Double, Float, Integer };

struct Standard {
    char letter = 0;
    int precision = -1; // -1: none given
};

// Bounds the length of the output a format can request; FormatDecimal refuses anything larger.
constexpr int kMaxPrecision = 1000;

// A standard format is one letter and at most a few digits; anything else is custom.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{'G', -1};
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    // With at most nine digits after the letter, the precision stays below 1000000000 and fits an
    // int without an overflow check.
    if (format.size() > 10) return std::nullopt;
    Standard s{c, -1};
    if (format.size() > 1) {
        int p = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return std::nullopt;
            p = p * 10 + (format[i] - '0');
        }
        s.precision = p;
    }
    return s;
}

std::string Hex(std::uint64_t bits, int precision, bool upper) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string out(buffer, r.ptr);
    if (upper)
        std::transform(out.begin(), out.end(), out.begin(), [](char ch) {
            return ch >= 'a' && ch <= 'f' ? static_cast<char>(ch - 'a' + 'A') : ch;
        });
    // A precision of -1 adds no padding; 255 with precision 4 gives 00FF.
    if (precision > static_cast<int>(out.size()))
        out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// exact: the value's exact decimal form; shortest: its round-trip form (same as exact for
// integers). typePrecision: 15 for double, 7 for float, 0 for integers.
std::optional<std::string> FormatDecimal(const Decimal& exact, const Decimal& shortest, Kind kind,
                                         std::string_view format, std::uint64_t integerBits, int bitWidth) {
    const int typePrecision = kind == Kind::Double ? 15 : kind == Kind::Float ? 7 : 0;
    const auto standard = ParseStandard(format);
    if (!standard) return Custom(exact, format, typePrecision);
    int p = standard->precision;
    if (p > kMaxPrecision) return std::nullopt;
    // ParseStandard accepts ASCII letters alone, for which clearing bit 0x20 gives the upper case.
    // The original case still selects the exponent letter and the hex digits.
    const char upper = static_cast<char>(standard->letter & ~0x20);
    const char expChar = standard->letter == upper ? 'E' : 'e';
    switch (upper) {
    case 'R':
        return General(shortest, std::max(static_cast<int>(shortest.digits.size()), typePrecision), 'E',
                       kind != Kind::Integer);
    case 'G': {
        if (p <= 0) {
            // Integers get no upper limit, so plain G does not switch them to scientific notation.
            // For a double the limit is at least 15 digits: 1e14 prints in full and 1e15 prints as
            // 1E+15.
            const int maxDigits = kind == Kind::Integer
                                      ? std::numeric_limits<int>::max()
                                      : std::max(static_cast<int>(shortest.digits.size()), typePrecision);
            return General(shortest, maxDigits, expChar, kind != Kind::Integer);
        }
        Decimal d = exact;
        // Rounds before General chooses the notation, since a carry may raise the scale: 1234.5
        // under G2 becomes "12" with scale 4, which exceeds 2 and prints as 1.2E+03.
        RoundTo(d, p);
        return General(d, p, expChar, false);
    }
    case 'F':
        return Fixed(exact, p < 0 ? 2 : p, false);
    case 'N':
        return Fixed(exact, p < 0 ? 2 : p, true);
    case 'P': {
        Decimal d = exact;
        // Multiplies by 100, so 0.1234 prints as 12.34 %. Zero is skipped to keep its integer part
        // from becoming "00".
        if (!d.digits.empty()) d.scale += 2;
        return Fixed(d, p < 0 ? 2 : p, true) + " %";
    }
    case 'E':
        return Scientific(exact, p < 0 ? 6 : p, expChar);
    case 'D': {
        if (kind != Kind::Integer) return std::nullopt;
        std::string digits = IntegerPart(exact);
        if (digits.empty()) digits = "0";
        // The precision is a minimum number of digits and does not count the sign: -5 under D3
        // gives -005.
        if (p > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<std::size_t>(p) - digits.size(), '0');
        return (exact.negative && !exact.digits.empty() ? "-" : "") + digits;
    }
    case 'X': {
        if (kind != Kind::Integer) return std::nullopt;
        std::uint64_t bits = integerBits;
        // A negative value arrives sign-extended to 64 bits; masking to its own width makes an
        // 8-bit -1 print as FF and not as sixteen digits. Width 64 is excluded because shifting by
        // 64 is undefined.
        if (bitWidth > 0 && bitWidth < 64) bits &= (std::uint64_t{1} << bitWidth) - 1;
        return Hex(bits, p, standard->letter == 'X');
    }
    default:
        return std::nullopt;
    }
}

template <class Float> std::optional<std::string> FormatFloating(Float value, std::string_view format) {
    // Infinity and NaN have no decimal digits, so they are handled before any conversion. D and X
    // are refused as they are for finite values; other formats have no influence on the text.
    if (!std::isfinite(value)) {
        const auto standard = ParseStandard(format);
        if (standard && (standard->letter == 'D' || standard->letter == 'd' || standard->letter == 'X' ||
                         standard->letter == 'x'))
            return std::nullopt;
        return NonFinite(static_cast<double>(value));
    }
    const Kind kind = std::is_same_v<Float, float> ? Kind::Float : Kind::Double;
    // Widening a float to double is exact, so ExactDecimal still sees the same value, while
    // ShortestDecimal gets the original type.
    return FormatDecimal(ExactDecimal(static_cast<double>(value)), ShortestDecimal(value), kind, format, 0,
                         0);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <class Int> std::optional<Int> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    // Parsing as unsigned makes from_chars reject a second sign, so "+-5" fails. The end pointer
    // check refuses trailing text such as "12abc".
    auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_signed_v<Int>) {
        const auto max = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
        if (negative) {
            if (magnitude > max + 1) return std::nullopt;
            // The lowest value needs its own return: for 32 bits the magnitude 2147483648 does not
            // fit in Int and could not be converted first and negated after.
            if (magnitude == max + 1) return std::numeric_limits<Int>::min();
            return static_cast<Int>(-static_cast<Int>(magnitude));
        }
        if (magnitude > max) return std::nullopt;
        return static_cast<Int>(magnitude);
    } else {
        // "-0" is accepted for unsigned types.
        if (negative && magnitude != 0) return std::nullopt;
        if (magnitude > std::numeric_limits<Int>::max()) return std::nullopt;
        return static_cast<Int>(magnitude);
    }
}

// Decimal exponent of the first significant digit of a plain number text, to tell an overflow
// from an underflow when from_chars reports the value out of range.
long long LeadingExponent(std::string_view text) {
    std::size_t i = 0;
    long long position = 0;
    bool seenPoint = false;
    bool found = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') found = true;
            if (!found && seenPoint) --position;
            if (found && !seenPoint) ++position;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string_view e = text.substr(i + 1);
        if (!e.empty() && e[0] == '+') e.remove_prefix(1);
        auto r = std::from_chars(e.data(), e.data() + e.size(), exponent);
        if (r.ec == std::errc::result_out_of_range) exponent = e[0] == '-' ? -100000 : 100000;
    }
    return position + exponent;
}

template <class Float> std::optional<Float> ParseFloating(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    const Float sign = negative ? Float(-1) : Float(1);
    if (text == "Infinity" || text == "∞") return sign * std::numeric_limits<Float>::infinity();
    if (text == "NaN") return std::numeric_limits<Float>::quiet_NaN();
    // from_chars would also take "inf", "nan" and hex forms; only plain decimal text is a number.
    const char c0 = text[0];
    // The sign is already gone, so this also refuses a second one.
    if (!((c0 >= '0' && c0 <= '9') || c0 == '.')) return std::nullopt;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::nullopt;
    }
    Float value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Checked before the range error, so "1e400x" is rejected and not read as infinity. It also
    // catches text that the character filter lets through, such as "1.2.3".
    if (r.ptr != text.data() + text.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // "1e400" becomes infinity and "1e-400" becomes zero, each with the sign of the text.
        return LeadingExponent(text) > 0 ? sign * std::numeric_limits<Float>::infinity() : sign * Float(0);
    }
    if (r.ec != std::errc{}) return std::nullopt;
    return sign * value;
}

} // namespace

std::string ToString(double value) {
    // Dereferencing is sound because "R" yields a value for any double: General handles the finite
    // ones and NonFinite the rest.
    return *Format(value, "R");
}
std::string ToString(float value) {
    return *Format(value, "R");
}
std::string ToString(std::int64_t value) {
    return std::to_string(value);
}
std::string ToString(std::uint64_t value) {
    return std::to_string(value);
}

std::optional<std::string> Format(double value, std::string_view format) {
    return FormatFloating(value, format);
}
std::optional<std::string> Format(float value, std::string_view format) {
    return FormatFloating(value, format);
}

std::optional<std::string> Format(std::int64_t value, std::string_view format, int bitWidth) {
    const bool negative = value < 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Negates in unsigned arithmetic, which is defined for the lowest value too: its bits give a
    // magnitude of 9223372036854775808.
    const std::uint64_t magnitude = negative ? ~bits + 1 : bits;
    const Decimal d = IntegerDecimal(negative, magnitude);
    // An integer's exact and shortest forms are the same, so one Decimal serves for both. The raw
    // bits go along for X, which prints the two's complement form and not the magnitude.
    return FormatDecimal(d, d, Kind::Integer, format, bits, bitWidth);
}

std::optional<std::string> Format(std::uint64_t value, std::string_view format, int bitWidth) {
    const Decimal d = IntegerDecimal(false, value);
    return FormatDecimal(d, d, Kind::Integer, format, value, bitWidth);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<std::uint32_t> ParseUInt32(std::string_view text) {
    return ParseInteger<std::uint32_t>(text);
}
std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
    return ParseInteger<std::uint64_t>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

} // namespace System::NumberText
