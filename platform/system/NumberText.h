#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Invariant-culture number text. Nothing here reads the C locale: digits come from std::to_chars
// and are laid out by hand, so the output is the same on every machine.
namespace System::NumberText {

// Shortest text that reads back as the same value, in the round-trip form ("R"): plain digits
// while the integer part has no more digits than the larger of 15 (7 for float) and the digits
// that text needs, scientific beyond that or below 1E-04 ("1E+15", "12345678901234568",
// "1.2345678901234568E+17", "1E-05").
// NaN is "NaN", infinities "Infinity" and "-Infinity"; negative zero is "-0".
std::string ToString(double value);
std::string ToString(float value);
std::string ToString(std::int64_t value);
std::string ToString(std::uint64_t value);

// Formats with a standard (N2, F0, D4, X, E, G, P, R) or custom ("0.##", "000", "#,##0") numeric
// format. Returns nothing for a format the value's kind does not support (D or X on a float, an
// unknown standard letter, an absurd precision), so the caller can keep its text unchanged.
// Midpoints round away from zero on the value's exact decimal expansion.
std::optional<std::string> Format(double value, std::string_view format);
std::optional<std::string> Format(float value, std::string_view format);
// bitWidth is the integer's own size (8, 16, 32, 64): X on a negative number prints its two's
// complement in that width, as a 32-bit -1 prints "FFFFFFFF".
std::optional<std::string> Format(std::int64_t value, std::string_view format, int bitWidth = 64);
std::optional<std::string> Format(std::uint64_t value, std::string_view format, int bitWidth = 64);

// Integer parsing in the invariant culture: optional surrounding white space and one leading sign,
// decimal digits only. Fails (no value) on anything else, including overflow.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint32_t> ParseUInt32(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

// Floating-point parsing in the invariant culture: surrounding white space, a leading sign, a
// decimal point and an exponent are allowed; thousands separators and hex are not. "NaN",
// "Infinity" and "-Infinity" read back. Values beyond the type's range read as an infinity, and
// values below its smallest denormal as zero, as the runtime the game was written for does.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

} // namespace System::NumberText
