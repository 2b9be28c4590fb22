/*
 * Pins down the text that composite formatting and NumberText produce, and what number parsing
 * accepts. Format fills numbered items from its arguments and hands any format after the colon to
 * the value, which for numbers leads to the NumberText rules tested further down. The two sides
 * report trouble differently: Format leaves an unusable item in the text as written, while the
 * NumberText calls return an optional that is empty on failure. The round-trip test joins writing
 * and reading by parsing what was just printed.
 */
#include "platform/system/Format.h"

#include "platform/system/NumberText.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace FormatTest {

namespace {

using System::Format;
namespace NumberText = System::NumberText;

// Offers only a plain ToString, the least a type of its own needs to appear in "{0}".
struct Score {
    int points;
    std::string ToString() const { return "Score(" + std::to_string(points) + ")"; }
};

// Its two overloads give different text, which reveals whether Format passed the item's format on
// or fell back to the default.
struct Stamp {
    std::string ToString() const { return "default"; }
    std::string ToString(std::string_view format) const { return "fmt:" + std::string(format); }
};

TEST(Format, CompositeItems) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // A positive width pads on the left and a negative one on the right, and text that is too long
    // is not cut. Width counts characters, not bytes: "é" takes two bytes in UTF-8 but still gets
    // two spaces in a width of 3. In "{{{0}}}" the outer pairs turn into single braces around the
    // 5. A null C string prints as nothing.
    const Case cases[] = {
        {Format("{0}/{1}", 3, 10), "3/10"},
        {Format("{1} before {0}", "a", "b"), "b before a"},
        {Format("{0}{0}", 7), "77"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0,2}]", 12345), "[12345]"},
        {Format("[{0,6:F1}]", 2.25), "[   2.3]"},
        {Format("[{0,3}]", "é"), "[  é]"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("{{0}}", 5), "{0}"},
        {Format("{0} is {1}", true, false), "True is False"},
        {Format("{0}{1}", 'x', std::string("yz")), "xyz"},
        {Format("{0}", static_cast<const char*>(nullptr)), ""},
        {Format("{0}", Score{3}), "Score(3)"},
        {Format("{0} {0:yyyy}", Stamp{}), "default fmt:yyyy"},
        {Format("{ 0 }", 1), "1"},
        {Format("{0}{1}{2:000}", "RI", "_", 7), "RI_007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(Format, UnusableItemsStayAsWritten) {
    // An item that names a missing argument stays in the text while its neighbours are still
    // filled.
    EXPECT_EQ(Format("{0} and {1}", 1), "1 and {1}");
    EXPECT_EQ(Format("{2}"), "{2}");
    EXPECT_EQ(Format("{x} {} {-1}", 1), "{x} {} {-1}");
    EXPECT_EQ(Format("open { and close }", 1), "open { and close }");
    EXPECT_EQ(Format("trailing {0", 1), "trailing {0");
    // D and X apply to whole numbers only, so a double makes the item unusable.
    EXPECT_EQ(Format("{0:D2} {0:X}", 1.5), "{0:D2} {0:X}");
    EXPECT_EQ(Format("{0:Q}", 1), "{0:Q}");
    EXPECT_EQ(Format("{0,abc}", 1), "{0,abc}");
    // The index is too large for 32 bits and must not wrap round to some valid argument.
    EXPECT_EQ(Format("{99999999999}", 1), "{99999999999}");
    EXPECT_EQ(Format("{0:F99999}", 1.0), "{0:F99999}");
}

TEST(NumberText, StandardFormats) {
    struct Case {
        std::optional<std::string> actual;
        const char* expected;
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. D counts digits without the
    // sign, so -5 with D3 is -005. P multiplies by 100 first, so 0.125 with P0 is 12.5 and prints
    // as 13 %. For X the last argument is the width in bits, which cuts -1 down to FF at 8. A
    // value that rounds to zero loses its minus. E writes at least three exponent digits, G two.
    const Case cases[] = {
        {NumberText::Format(std::int64_t{1234567}, "N0"), "1,234,567"},
        {NumberText::Format(std::int64_t{-1234567}, "N0"), "-1,234,567"},
        {NumberText::Format(std::int64_t{999}, "N0"), "999"},
        {NumberText::Format(1234.5, "N2"), "1,234.50"},
        {NumberText::Format(0.5, "N0"), "1"},
        {NumberText::Format(std::int64_t{5}, "D2"), "05"},
        {NumberText::Format(std::int64_t{-5}, "D3"), "-005"},
        {NumberText::Format(std::int64_t{123}, "D2"), "123"},
        {NumberText::Format(std::numeric_limits<std::int64_t>::min(), "D"), "-9223372036854775808"},
        {NumberText::Format(3.14159, "F2"), "3.14"},
        {NumberText::Format(2.5, "F0"), "3"},
        {NumberText::Format(-2.5, "F0"), "-3"},
        {NumberText::Format(0.125, "F2"), "0.13"},
        // 2.675 is really 2.67499999..., so it rounds down.
        {NumberText::Format(2.675, "F2"), "2.67"},
        {NumberText::Format(-0.001, "F2"), "0.00"},
        {NumberText::Format(9.999, "F2"), "10.00"},
        {NumberText::Format(1e20, "F0"), "100000000000000000000"},
        {NumberText::Format(std::int64_t{7}, "F"), "7.00"},
        {NumberText::Format(std::int64_t{255}, "X"), "FF"},
        {NumberText::Format(std::int64_t{255}, "x4"), "00ff"},
        {NumberText::Format(std::int64_t{-1}, "X", 32), "FFFFFFFF"},
        {NumberText::Format(std::int64_t{-1}, "X", 8), "FF"},
        {NumberText::Format(0.125, "P"), "12.50 %"},
        {NumberText::Format(0.125, "P0"), "13 %"},
        {NumberText::Format(-0.5, "P1"), "-50.0 %"},
        {NumberText::Format(1234.5678, "E"), "1.234568E+003"},
        {NumberText::Format(0.0, "e2"), "0.00e+000"},
        {NumberText::Format(0.00012345, "E1"), "1.2E-004"},
        {NumberText::Format(12345.0, "G3"), "1.23E+04"},
        {NumberText::Format(0.5, "G"), "0.5"},
        {NumberText::Format(std::int64_t{12345}, "G"), "12345"},
        {NumberText::Format(std::uint64_t{18446744073709551615u}, "N0"), "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases) {
        // ASSERT ends the test here, since the next line reads the optional and may do so only
        // when it holds a value.
        ASSERT_TRUE(c.actual.has_value()) << c.expected;
        EXPECT_EQ(*c.actual, c.expected);
    }
}

TEST(NumberText, CustomFormats) {
    struct Case {
        std::optional<std::string> actual;
        const char* expected;
    };
    // 0 forces a digit, while # shows one only if it matters, so 0.5 with "#.##" starts at the
    // point. Each comma at the end divides by 1,000: 1,500,000 with "0,," is 1.5 and rounds to 2.
    // Semicolons separate the forms for positive, negative and zero; the negative form supplies
    // its own sign, hence (3) and not (-3).
    const Case cases[] = {
        {NumberText::Format(std::int64_t{7}, "000"), "007"},
        {NumberText::Format(std::int64_t{1234}, "000"), "1234"},
        {NumberText::Format(2.5, "0.##"), "2.5"},
        {NumberText::Format(2.0, "0.##"), "2"},
        {NumberText::Format(2.345, "0.##"), "2.35"},
        {NumberText::Format(0.5, "#.##"), ".5"},
        {NumberText::Format(0.0, "#"), ""},
        {NumberText::Format(1.5, "0.00"), "1.50"},
        {NumberText::Format(1234567.891, "#,##0.0"), "1,234,567.9"},
        {NumberText::Format(std::int64_t{5551234567}, "(###) ###-####"), "(555) 123-4567"},
        {NumberText::Format(0.256, "0%"), "26%"},
        {NumberText::Format(std::int64_t{1500000}, "0,,"), "2"},
        {NumberText::Format(-3.0, "0.0"), "-3.0"},
        {NumberText::Format(-3.0, "0;(0)"), "(3)"},
        {NumberText::Format(0.0, "0;(0);'zero'"), "zero"},
        {NumberText::Format(std::int64_t{42}, "'#'0 \\#"), "#42 #"},
        {NumberText::Format(std::int64_t{42}, "abc"), "abc"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.actual.has_value()) << c.expected;
        EXPECT_EQ(*c.actual, c.expected);
    }
}

TEST(NumberText, RoundTripText) {
    struct Case {
        double value;
        const char* expected;
    };
    // The text is the shortest that reads back to the same double. Above 2^53 not every integer
    // exists, and 12345678901234567 is stored as ...568. Small values turn to exponents between
    // 0.0001 and 0.00001.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {100000000000000.0, "100000000000000"},
        {1e15, "1E+15"},
        {1e21, "1E+21"},
        {12345678901234567.0, "12345678901234568"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-10, "-1.5E-10"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ToString(c.value), c.expected);
        // NaN is unequal even to itself, so the comparison below would fail for it.
        if (std::isfinite(c.value)) {
            const auto back = NumberText::ParseDouble(NumberText::ToString(c.value));
            ASSERT_TRUE(back.has_value()) << c.expected;
            EXPECT_EQ(*back, c.value);
        }
    }
    // A float needs its own shortest form: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(NumberText::ToString(0.1f), "0.1");
    EXPECT_EQ(NumberText::ToString(16777216.0f), "16777216");
    EXPECT_EQ(NumberText::ToString(1e8f), "1E+08");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
}

TEST(NumberText, IntegerParsingReportsFailure) {
    EXPECT_EQ(NumberText::ParseInt32(" 42 "), 42);
    EXPECT_EQ(NumberText::ParseInt32("+7"), 7);
    EXPECT_EQ(NumberText::ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(NumberText::ParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    // Minus zero is still zero and fits an unsigned type; -1 below does not.
    EXPECT_EQ(NumberText::ParseUInt32("-0"), 0u);
    // Both 32-bit limits are passed by exactly one here, and the twenty nines overflow even 64
    // bits, so the overflow check has to work while digits are being read.
    for (const char* bad : {"", " ", "2147483648", "-2147483649", "12a", "1.0", "--1", "+", "1 2", "0x10",
                            "99999999999999999999"}) {
        EXPECT_FALSE(NumberText::ParseInt32(bad).has_value()) << bad;
    }
    EXPECT_FALSE(NumberText::ParseUInt32("-1").has_value());
    EXPECT_FALSE(NumberText::ParseInt64("9223372036854775808").has_value());
}

TEST(NumberText, DoubleParsing) {
    EXPECT_EQ(NumberText::ParseDouble("  -1.5e3 "), -1500.0);
    EXPECT_EQ(NumberText::ParseDouble(".5"), 0.5);
    EXPECT_EQ(NumberText::ParseDouble("+2."), 2.0);
    // Unlike integers, a double out of range is no failure: too large becomes infinity with its
    // sign, too small becomes zero.
    EXPECT_EQ(NumberText::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::ParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(NumberText::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*NumberText::ParseDouble("NaN")));
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
    // Infinity and NaN are accepted only in their full written form, so "inf" and "nan" fail, as
    // do hexadecimal, thousands separators and an exponent without digits before or after it.
    for (const char* bad : {"", "1,000", "inf", "nan", "0x1p3", "1e", "abc", "1.2.3", "- 1", "e5"}) {
        EXPECT_FALSE(NumberText::ParseDouble(bad).has_value()) << bad;
    }
}

} // namespace

} // namespace FormatTest
