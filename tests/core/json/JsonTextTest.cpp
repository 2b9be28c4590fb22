#include "core/json/JsonText.h"

#include "platform/system/Utf16.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace JsonTextTest {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

std::string Nest(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonTextRead, RefusesTextThatDoesNotParse) {
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "[1,2",
        "{\"a\":}",
        "{\"a\" 1}",
        "\"unterminated",
        "1 x",
        std::string("1\0[", 3), // garbage after a NUL byte
        "\"\xff\"",             // invalid UTF-8
        "\"\xc0\xaf\"",         // overlong encoding
        "\"\\ud800\"",          // lone surrogate escape
        "\"\\udd72\"",          // lone low surrogate escape (found by fuzz_json_reader)
        "{\"\\udc00\":1}",
        "\"a long plain run of ascii \xed\xa0\x80 then a surrogate half\"",
        "{\"a long plain key, then \xf4\x90\x80\x80\":1}", // past U+10FFFF
        "[\"ok\",\"abcdefghijklmnop\xc3\"]",               // cut short at the end of a long text
        "\"\\u00e9\x80\"",                                 // a stray continuation byte after an escape
        "\"\xc3\\u00a9\"",                                 // a lead byte completed only by an escape
        "\"\x1f\"",                                        // a raw control byte, early in the text
        "[\"0123456789abcdefghijklmnopqrstuvwxyz0123456789\x1a\"]", // and far into a long one
        "{\"a\\u00e9 long key past sixteen bytes\x1c\":1}",
        "0e309", // the exponent alone already passes the largest double
        "1e400", // beyond the double range
        "-1e400",
        "NaN",
        "[1,]",
        "01",
        Nest(JsonText::kMaxDepth + 1),
        std::string(200000, '['), // hostile nesting, far deeper than any stack
        std::string(100000, '{'),
    };
    for (const auto& text : cases)
        EXPECT_FALSE(JsonText::Read(text).has_value()) << text.substr(0, 40);
}

// A refusal says where the reader stopped and why, for the log line of whoever refuses the file.
TEST(JsonTextRead, ARefusalNamesItsPlaceAndReason) {
    const struct {
        std::string text;
        std::size_t offset, line, column;
        const char* reason;
    } cases[] = {
        {"", 0, 1, 1, "the text is empty"},
        {"   ", 3, 1, 4, "the text ends early"},
        {"[1,2", 4, 1, 5, "the text ends early"},
        {"\"unterminated", 13, 1, 14, "the text ends early"},
        {"{\"a\":}", 5, 1, 6, "expected a value"},
        {"[1,]", 3, 1, 4, "expected a value"},
        {"{\"a\" 1}", 5, 1, 6, "expected ':' after a key"},
        {"{\"a\":1 \"b\":2}", 7, 1, 8, "expected ',' or '}' in an object"},
        {"[1 2]", 3, 1, 4, "expected ',' or ']' in an array"},
        {"{,}", 1, 1, 2, "expected a key in double quotes"},
        {"1 x", 2, 1, 3, "more text after the value"},
        {"01", 1, 1, 2, "more text after the value"},
        {"tru", 0, 1, 1, "true misspelt"},
        {"[-x]", 2, 1, 3, "a '-' not followed by digits"},
        {"1e400", 0, 1, 1, "beyond the range of a double"},
        {"1.5e", 0, 1, 1, "a number of invalid form"},
        {"\"\xff\"", 1, 1, 2, "not valid UTF-8"},
        {"\"\x1f\"", 1, 1, 2, "a control character in a text"},
        {"[\"ab\\x\"]", 4, 1, 5, "an unknown escape"},
        {"\"\\u12g4\"", 1, 1, 2, "without four hex digits"},
        {"\"\\ud800\"", 1, 1, 2, "a high surrogate without its low one"},
        {"\"\\udd72\"", 1, 1, 2, "a lone low surrogate"},
        {Nest(JsonText::kMaxDepth + 1), 512, 1, 513, "nested deeper than 512 levels"},
        {"\xEF\xBB\xBF{,}", 4, 1, 5, "expected a key"}, // offsets count the byte order mark
        {"{\n\"a\":\n x}", 8, 3, 2, "expected a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        JsonText::ReadError error;
        EXPECT_FALSE(JsonText::Read(c.text, error).has_value());
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        EXPECT_EQ(error.ToString().find("line " + std::to_string(c.line) + ", column " +
                                        std::to_string(c.column) + " (byte " + std::to_string(c.offset) +
                                        "): "),
                  0u)
            << error.ToString();
    }
    // A read that succeeds leaves the error as it was; the plain read is unchanged.
    JsonText::ReadError untouched;
    untouched.reason = "before";
    EXPECT_TRUE(JsonText::Read("{\"a\":[1]}", untouched).has_value());
    EXPECT_EQ(untouched.reason, "before");
    EXPECT_FALSE(JsonText::Read("{").has_value());
}

TEST(JsonTextRead, NestingUpToTheLimitReads) {
    auto v = JsonText::Read(Nest(JsonText::kMaxDepth));
    ASSERT_TRUE(v.has_value());
    EXPECT_NE(v->AsArray(), nullptr);
}

TEST(JsonTextRead, NumbersAreDoublesUnlessADoubleCannotHoldTheInteger) {
    struct Case {
        const char* text;
        Value expected;
    } cases[] = {
        {"5", Value(5.0)},
        {"-0", Value(-0.0)},
        {"2.5", Value(2.5)},
        {"1e3", Value(1000.0)},
        {"9007199254740992", Value(9007199254740992.0)},
        {"9007199254740993", Value(std::int64_t{9007199254740993})},
        {"-9223372036854775808", Value(-9223372036854775807.0 - 1.0)},
        {"9223372036854775807", Value(std::int64_t{9223372036854775807})},
        {"18446744073709551616", Value(18446744073709551616.0)}, // too big for either: the double
        {"1e-400", Value(0.0)},                                  // below the smallest double
        {"0.0e309", Value(0.0)}, // a fraction digit widens the exponent limit by one
        {"123456789012345678", Value(std::int64_t{123456789012345678})},
        {"-123456789012345678", Value(std::int64_t{-123456789012345678})},
        {"100000000000000000", Value(100000000000000000.0)},
        {"0.1", Value(0.1)},
        {"-0.0", Value(-0.0)},
        {"4.35", Value(4.35)},
        {"123.456e-2", Value(1.23456)},
        {"1e22", Value(1e22)},
        {"1e23", Value(1e23)},
        {"9007199254740993.0", Value(9007199254740992.0)},
        {"0.30000000000000004", Value(0.30000000000000004)},
        {"0.000000000000000001e5", Value(1e-13)}, // nineteen digits and an exponent
        {"123456789012345678.5", Value(123456789012345678.5)},
        {"9007199254740993e0", Value(9007199254740992.0)},
        {"-1.5E+2", Value(-150.0)},
        {"1e-22", Value(1e-22)},
        {"2.2250738585072014e-308", Value(2.2250738585072014e-308)},
        {"1.7976931348623157e308", Value(1.7976931348623157e308)},
        {"0."
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "001",
         Value(0.0)},
    };
    for (const auto& c : cases) {
        auto v = JsonText::Read(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.expected) << c.text;
    }
}

TEST(JsonTextRead, NumbersOfEveryShapeReadAsTheNearestDouble) {
    // Literals of every size of integer part, fraction and exponent, next to one another in a list
    // (short ways and long ones alike): each is the double nearest to it, or the 64-bit integer a
    // double cannot hold exactly.
    std::mt19937 random(70);
    const auto digitsOf = [&](int n, bool leading) {
        std::string digits;
        for (int i = 0; i < n; ++i)
            digits +=
                static_cast<char>('0' + (i == 0 && leading && n > 1 ? 1 + random() % 9 : random() % 10));
        return digits;
    };
    std::string text = "[";
    std::vector<Value> expected;
    for (int i = 0; i < 20000; ++i) {
        std::string literal = random() % 2 ? "-" : "";
        literal += digitsOf(1 + static_cast<int>(random() % 21), true);
        if (random() % 3 != 0) {
            if (random() % 4 != 0) literal += "." + digitsOf(1 + static_cast<int>(random() % 21), false);
            if (random() % 2 != 0) {
                literal += random() % 2 ? "e" : "E";
                literal += random() % 3 == 0 ? "-" : random() % 2 ? "+" : "";
                literal += std::to_string(random() % 40);
            }
        }
        double d = 0;
        std::from_chars(literal.data(), literal.data() + literal.size(), d);
        std::int64_t l = 0;
        const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), l);
        const bool integer = literal.find_first_of(".eE") == std::string::npos;
        const bool isLong =
            integer && ec == std::errc() && end == literal.data() + literal.size() &&
            !(d >= -9223372036854775808.0 && d < 9223372036854775808.0 && static_cast<std::int64_t>(d) == l);
        expected.push_back(isLong ? Value(l) : Value(d));
        text += literal + (i % 5 == 0 ? ",\n " : ",");
    }
    text += "0]";
    expected.emplace_back(0.0);
    auto v = JsonText::Read(text);
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->AsArray()->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ((*v->AsArray())[i], expected[i]) << i << ": " << JsonText::Write(expected[i]);
}

TEST(JsonTextRead, BuildsOrderedTablesAndLists) {
    auto v = JsonText::Read(R"({"b":[1,true,null,"x\u00e9\ud83d\ude00"],"a":{"k":"v"},"b2":false})");
    ASSERT_TRUE(v.has_value());
    const Hashtable& h = *v->AsObject();
    std::vector<std::string> keys;
    for (const auto& [k, _] : h)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "b2"}));
    const ArrayList& b = *h.Find("b")->AsArray();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[1], Value(true));
    EXPECT_TRUE(b[2].IsNull());
    EXPECT_EQ(*b[3].AsString(), "x\xc3\xa9\xf0\x9f\x98\x80");
    // Raw multi-byte text next to escapes and past the plain runs the reader copies in blocks.
    auto mixed = JsonText::Read("[\"0123456789abcdef\xc3\xa9\\n\xf0\x9f\x98\x80 tail\\u0000end\"]");
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(*(*mixed->AsArray())[0].AsString(),
              std::string("0123456789abcdef\xc3\xa9\n\xf0\x9f\x98\x80 tail\0end", 32));
    EXPECT_EQ(*h.Find("a")->AsObject()->Find("k"), Value("v"));
}

TEST(JsonTextRead, DuplicateKeyKeepsItsFirstPlaceAndLastValue) {
    auto v = JsonText::Read(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(JsonText::Write(*v), R"({"a":3,"b":2})");
    // Tables large enough for the index take the same path, and stay searchable afterwards.
    std::string text = "{", expected = "{";
    for (int i = 0; i < 40; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        expected += "\"k" + std::to_string(i) + "\":" +
                    std::to_string(i == 3    ? 100
                                   : i == 39 ? 101
                                             : i) +
                    ",";
    }
    text += R"("k3":100,"k39":101})";
    expected.back() = '}';
    auto large = JsonText::Read(text);
    ASSERT_TRUE(large.has_value());
    EXPECT_EQ(JsonText::Write(*large), expected);
    EXPECT_EQ(large->AsObject()->size(), 40u);
    EXPECT_EQ(*large->AsObject()->Find("k39"), Value(101.0));
    EXPECT_EQ(*large->AsObject()->Find("k0"), Value(0.0));
}

TEST(JsonTextRead, SmallTablesFindDuplicatesAmongKeysThatLookAlike) {
    // Small tables compare keys only when their length and end bytes agree; these agree.
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {R"({"axb":1,"ayb":2})", R"({"axb":1,"ayb":2})"},
        {R"({"axb":1,"ayb":2,"axb":3})", R"({"axb":3,"ayb":2})"},
        {R"({"":1,"a":2,"":3})", R"({"":3,"a":2})"},
        {R"({"a\u0062":1,"ab":2})", R"({"ab":2})"},             // equal once decoded
        {R"({"a\u0062":1,"c":2,"ab":3})", R"({"ab":3,"c":2})"}, // marked by its decoded bytes
        // Two keys are compared directly: by length, then first byte, then the rest.
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {R"({"":1,"":2})", R"({"":2})"},
        {R"({"ab":1,"ba":2})", R"({"ab":1,"ba":2})"},
        {R"({"abc":1,"abd":2})", R"({"abc":1,"abd":2})"},
        {R"({"abc":1,"abc":2})", R"({"abc":2})"},
        // A repeat is told from a key that only looks like it, among more keys.
        {R"({"axb":1,"ayb":2,"c":3,"ayb":4})", R"({"axb":1,"ayb":4,"c":3})"},
    };
    for (const auto& c : cases) {
        auto v = JsonText::Read(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(JsonText::Write(*v), c.written) << c.text;
    }
    // Fifteen keys take the small tables' check, sixteen the index's; a duplicate at either size.
    for (int n : {15, 16}) {
        std::string text = "{";
        for (int i = 0; i < n; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k0\":99}";
        auto v = JsonText::Read(text);
        ASSERT_TRUE(v.has_value()) << n;
        const Hashtable& h = *v->AsObject();
        EXPECT_EQ(h.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(h.begin()->first, "k0");
        EXPECT_EQ(*h.Find("k0"), Value(99.0));
        EXPECT_EQ(*h.Find("k" + std::to_string(n - 1)), Value(static_cast<double>(n - 1)));
    }
}

TEST(JsonTextRead, ReusedBuffersKeepNothingFromTheReadBefore) {
    // A long text leaves its bytes in the working buffer; a shorter one cut off where they would
    // complete it must still be refused, and a shorter whole one read as itself.
    const std::string longText = R"(["abcdefghijklmnopqrstuvwxyz", {"key": [1, 2, 3]}])";
    for (int mainThread : {-1, JsonText::CurrentThreadId()}) {
        JsonText::SetMainThreadId(mainThread);
        ASSERT_TRUE(JsonText::Read(longText).has_value());
        EXPECT_FALSE(JsonText::Read(R"(["abcdefghijklmnopqrstuvwxyz)").has_value());
        EXPECT_FALSE(JsonText::Read(R"(["abc)").has_value());
        EXPECT_EQ(*JsonText::Read(R"(["ab"])"), Value(ArrayList{Value("ab")}));
        EXPECT_EQ(JsonText::Write(*JsonText::Read(longText)),
                  R"(["abcdefghijklmnopqrstuvwxyz",{"key":[1,2,3]}])");
    }
    JsonText::SetMainThreadId(-1);
}

TEST(JsonTextRead, ThreadsReadAtTheSameTimeWithBuffersOfTheirOwn) {
    // Each thread reads texts of its own, of different sizes, many times over.
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            std::string text = "[";
            for (int i = 0; i < 50 * (t + 1); ++i)
                text += (i ? ",{\"t\":" : "{\"t\":") + std::to_string(t) + ",\"i\":\"item " +
                        std::to_string(i) + "\"}";
            text += "]";
            for (int round = 0; round < 40; ++round) {
                auto v = JsonText::Read(text);
                if (!v || JsonText::Write(*v) != text) ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(JsonTextRead, TextIsReadOnlyUpToItsLengthAndTruncatedUtf8IsRefused) {
    // The reader works on its own copy of the text: the bytes past the view never count, and a
    // multi-byte sequence cut off at the end is refused, not read beyond.
    const std::string backing = "[1,\"ab\"]]";
    auto v = JsonText::Read(std::string_view(backing).substr(0, backing.size() - 1));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, Value(ArrayList{Value(1.0), Value("ab")}));
    for (const char* cut : {"\"\xf0", "\"\xf0\x9f", "\"\xf0\x9f\x98", "\"\xe2\x82", "[\"\xc3"})
        EXPECT_FALSE(JsonText::Read(cut).has_value()) << cut;
}

// The text from a heap block of exactly its size: a sanitized build catches any read past it.
struct ExactText {
    explicit ExactText(const std::string& text)
        : bytes(std::make_unique<char[]>(text.size())), view(bytes.get(), text.size()) {
        std::memcpy(bytes.get(), text.data(), text.size());
    }
    std::unique_ptr<char[]> bytes;
    std::string_view view;
};

// Texts of some kilobytes and more are read where they lie, shorter ones from a copy of their own;
// 64 KiB is far past the line. Not more: a refusal counts its line and column byte by byte, and
// the tests below read over two thousand large texts.
constexpr std::size_t kLargeText = std::size_t{1} << 16;

// After `spaces` of whitespace and a text of `filler` bytes, so that the end of the text falls at
// every distance from the tail, and the reader's sixteen-byte steps at every place in it.
std::string AfterFiller(std::size_t spaces, std::size_t filler, const std::string& tail) {
    return "[" + std::string(spaces, ' ') + "\"" + std::string(filler, 'x') + "\"," + tail;
}

// Where the end falls: every filler and a few trailing lengths in a short text; in a large one,
// every trailing length around the last stretch that is read from a copy.
struct Placing {
    std::size_t spaces, filler, trailing;
};
std::vector<Placing> Placings(bool endsTheText) {
    std::vector<Placing> placings;
    for (std::size_t filler = 0; filler < 90; ++filler)
        for (std::size_t trailing : {0, 1, 17, 70})
            if (trailing == 0 || !endsTheText) placings.push_back({0, filler, trailing});
    for (std::size_t filler : {0, 3, 8, 13})
        for (std::size_t trailing : {0, 1, 2, 5, 17, 40, 70, 100, 120, 127, 128, 129, 140, 160, 200})
            if (trailing == 0 || !endsTheText) placings.push_back({kLargeText, filler, trailing});
    return placings;
}

TEST(JsonTextRead, EveryTokenReadsTheSameWhereverTheTextEnds) {
    const std::string escaped = "\"caf\\u00e9, \\ud83d\\ude00, \\\"q\\\"\\n\\t\\/ and on past one step\"";
    const std::string utf8 = "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 past sixteen bytes of it\"";
    const std::string plain = "\"a plain text of some thirty-odd bytes\"";
    const struct {
        std::string token;
        std::string written; // the token's value as the writer gives it
    } cases[] = {
        {plain, plain},
        {escaped, "\"caf\xc3\xa9, \xf0\x9f\x98\x80, \\\"q\\\"\\n\\t/ and on past one step\""},
        {utf8, utf8},
        {"12.5e3", "12500"},
        {"-0.0625", "-0.0625"},
        {"9007199254740993", "9007199254740993"},
        {"123456789012345678901234567890", "1.2345678901234568e+29"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {R"({"a\u0062":1,"c":{"":[2]},"ab":3})", R"({"ab":3,"c":{"":[2]}})"},
        {R"(["\u00e9",["x\ny"],{"k\u00e9y":"v\u00e4lue","n\u0061me":1,"name":2}])",
         "[\"\xc3\xa9\",[\"x\\ny\"],{\"k\xc3\xa9y\":\"v\xc3\xa4lue\",\"name\":2}]"},
        {"[1,\n" + std::string(40, ' ') + "2]", "[1,2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        for (const Placing& at : Placings(false)) {
            SCOPED_TRACE(std::to_string(at.spaces) + " " + std::to_string(at.filler) + " " +
                         std::to_string(at.trailing));
            const ExactText text(
                AfterFiller(at.spaces, at.filler, c.token + "]" + std::string(at.trailing, ' ')));
            auto v = JsonText::Read(text.view);
            ASSERT_TRUE(v.has_value());
            ASSERT_EQ(v->AsArray()->size(), 2u);
            EXPECT_EQ(v->AsArray()->front(), Value(std::string(at.filler, 'x')));
            EXPECT_EQ(JsonText::Write(v->AsArray()->back()), c.written);
        }
    }
}

TEST(JsonTextRead, RefusalsKeepTheirPlaceAndReasonWhereverTheTextEnds) {
    // Each refused alone after "[" and after fillers of every length, with spaces after it where
    // the refusal is not the text's end: the place moves by the filler, the reason stays.
    const std::string cases[] = {
        "\"ab\\x\"]",
        "\"\\u12g4\"]",
        "\"\\ud800 and more\"]",
        "\"\\udd72\"]",
        "\"bad \xff byte\"]",
        "\"\xc0\xaf\"]",
        "\"a long plain run, then \xed\xa0\x80\"]",
        "\"a control \x1f\"]",
        "\"unterminated",
        "\"cut short \xc3",
        "\"cut after an escape \\u00",
        "tru]",
        "nul",
        "[-x]",
        "1.5e]",
        "1e400]",
        "01]",
        "[1 2]",
        "{\"a\" 1}]",
        "{,}]",
        "{\"a\":1 \"b\":2}]",
        "{\"a\":[1,2",
        "{\"a\":[true",
        "1] x",
        "\"a\"]" + std::string(40, ' ') + "x",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        JsonText::ReadError alone;
        ASSERT_FALSE(JsonText::Read("[" + c, alone).has_value());
        for (const Placing& at : Placings(alone.offset == c.size() + 1)) {
            SCOPED_TRACE(std::to_string(at.spaces) + " " + std::to_string(at.filler) + " " +
                         std::to_string(at.trailing));
            const ExactText text(AfterFiller(at.spaces, at.filler, c + std::string(at.trailing, ' ')));
            JsonText::ReadError error;
            ASSERT_FALSE(JsonText::Read(text.view, error).has_value());
            EXPECT_EQ(error.offset, alone.offset + at.spaces + at.filler + 3);
            EXPECT_EQ(error.reason, alone.reason);
        }
    }
}

TEST(JsonTextRead, DecodedTextsKeepTheirBytesThroughALargeDocument) {
    // Many decoded texts waiting in one list at once, one far longer than the rest, and tables
    // whose keys are decoded, one of them a repeat of a plain key once decoded; large enough to be
    // read in place.
    std::string text = "[";
    std::string expectedLong;
    for (int i = 0; i < 150000; ++i) {
        text += "a\\u00e9";
        expectedLong += "a\xc3\xa9";
    }
    text += "\"";
    text.insert(1, "\"");
    text += ",";
    for (int i = 0; i < 3000; ++i)
        text += "\"t\\u00e9xt " + std::to_string(i) + "\",{\"n\\u0061me\":" + std::to_string(i) +
                ",\"name\":\"r\\u00e9cord\",\"k" + std::to_string(i % 7) + "\\n\":[\"\\t\"]},";
    text += "\"end\"]";
    ASSERT_GT(text.size(), kLargeText);
    const ExactText exact(text);
    auto v = JsonText::Read(exact.view);
    ASSERT_TRUE(v.has_value());
    const ArrayList& list = *v->AsArray();
    ASSERT_EQ(list.size(), 2u + 2 * 3000);
    EXPECT_EQ(list.front(), Value(expectedLong));
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(list[1 + 2 * i], Value("t\xc3\xa9xt " + std::to_string(i))) << i;
        ASSERT_EQ(JsonText::Write(list[2 + 2 * i]), "{\"name\":\"r\xc3\xa9"
                                                    "cord\",\"k" +
                                                        std::to_string(i % 7) + "\\n\":[\"\\t\"]}")
            << i;
    }
    EXPECT_EQ(list.back(), Value("end"));
}

TEST(JsonTextRead, SkipsOnlyAWholeByteOrderMarkAtTheStart) {
    EXPECT_EQ(*JsonText::Read("\xef\xbb\xbf[true]"), Value(ArrayList{Value(true)}));
    EXPECT_FALSE(JsonText::Read("\xef\xbb\xbf").has_value());
    for (const char* broken : {"\xef\xbb{}", "\xef{}", "\xbb{}", "\xbf{}", "\xbb\xbf{}", "\xef\xbf\xbb{}",
                               "\xef\xbb\xbf\xef\xbb\xbf{}", " \xef\xbb\xbf{}"})
        EXPECT_FALSE(JsonText::Read(broken).has_value()) << broken;
}

TEST(JsonTextRead, SpaceRunsOfAnyLengthAtAnyDepthReadAsTheCompactText) {
    // A nested text whose runs of space change length from one line to the next at each place and
    // depth (deeper than the places the reader keeps apart), copied (under 4 KiB) and in place, read
    // as its compact form; a stray byte where the runs before were longer is refused at its place.
    std::string compact = "0";
    for (int depth = 0; depth < 40; ++depth)
        compact = depth % 2 ? R"({"a":[)" + compact + R"(,{"b":1,"cc":[2,"t"]}],"d":null})"
                            : "[" + compact + ",3,[],{}]";
    std::minstd_rand rng(7);
    const auto respaced = [&rng](const std::string& text, std::size_t longest) {
        std::string out;
        for (char c : text) {
            out += c;
            if (std::strchr(",:[]{}", c) == nullptr || rng() % 3 == 0) continue;
            for (std::size_t i = 1 + rng() % longest; i > 0; --i)
                out += " \n\t\r"[rng() % 4];
        }
        return out;
    };
    const std::string expected = JsonText::Write(*JsonText::Read(compact));
    for (int round = 0; round < 20; ++round) {
        const std::string copied = respaced(compact, 5);
        ASSERT_LT(copied.size(), 4096u);
        for (const std::string& text : {copied, respaced(compact, 40), std::string(5000, ' ') + copied}) {
            auto v = JsonText::Read(text);
            ASSERT_TRUE(v.has_value()) << round;
            EXPECT_EQ(JsonText::Write(*v), expected) << round;
        }
    }
    for (const std::string& lead : {std::string(), std::string(5000, '\n')}) {
        ASSERT_TRUE(JsonText::Read(lead + "[\n      1,\n      2,\n      3]").has_value());
        JsonText::ReadError error;
        EXPECT_FALSE(JsonText::Read(lead + "[\n      1,\n   x  2]", error).has_value());
        EXPECT_EQ(error.offset, lead.size() + 14);
    }
}

TEST(JsonTextRead, MixedNestingKeepsEveryMemberWithItsContainer) {
    // Texts, containers and scalars interleaved at several depths, with a duplicate key.
    const char* text =
        R"([["a",{"k":["b",{"x":"y"}],"k2":"c"}],"d",{"e":[],"f":{"g":[null,"h"]},"e":"i"},[[["j"]]],-0])";
    const char* expected =
        R"([["a",{"k":["b",{"x":"y"}],"k2":"c"}],"d",{"e":"i","f":{"g":[null,"h"]}},[[["j"]]],-0])";
    for (int mainThread : {-1, JsonText::CurrentThreadId()}) {
        JsonText::SetMainThreadId(mainThread);
        EXPECT_FALSE(JsonText::Read(R"([["a",{"k":["b")").has_value()); // a failure leaves nothing behind
        auto v = JsonText::Read(text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(JsonText::Write(*v), expected);
    }
    JsonText::SetMainThreadId(-1);
}

TEST(JsonTextRead, ManyWaitingContainersKeepTheirMembersAndARefusalAfterThemFreesThem) {
    // More sibling tables and lists waiting at once than the reader first has room for, each with
    // a container of its own, read copied (under 4 KiB) and in place; then the same text refused
    // once all of them have closed, which must end them (the sanitized build checks for leaks).
    std::string compact = R"({"all":[)";
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        if (i != 0) compact += ',';
        compact += i % 2 ? R"({"n":[)" + n + "]}" : R"([{"k":)" + n + "}]";
    }
    compact += "]}";
    ASSERT_LT(compact.size(), 4096u);
    for (const std::string& lead : {std::string(), std::string(5000, ' ')}) {
        auto v = JsonText::Read(lead + compact);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(JsonText::Write(*v), compact);
        const ArrayList& all = *v->AsObject()->Find("all")->AsArray();
        ASSERT_EQ(all.size(), 300u);
        EXPECT_EQ(*all[299].AsObject()->Find("n"), Value(ArrayList{Value(299.0)}));
        const std::string refused = lead + compact.substr(0, compact.size() - 2) + ",x]}";
        JsonText::ReadError error;
        EXPECT_FALSE(JsonText::Read(refused, error).has_value());
        EXPECT_EQ(error.offset, refused.size() - 3);
    }
}

TEST(JsonTextWrite, NumberForms) {
    struct Case {
        Value value;
        const char* text;
    } cases[] = {
        {Value(5), "5"},
        {Value(std::uint32_t{4000000000u}), "4000000000"},
        {Value(std::int64_t{9007199254740993}), "9007199254740993"},
        {Value(5.0), "5"},
        {Value(2.5), "2.5"},
        {Value(0.1f), "0.10000000149011612"}, // every non-64-bit number goes through a double
        {Value(1e20), "1e+20"},
        {Value(std::nan("")), "0"},
        {Value(-INFINITY), "0"},
        {Value(), "null"},
        {Value(true), "true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonText::Write(c.value), c.text);
}

// Whole doubles take a short way past std::to_chars; the text must be the one it gives, on both
// sides of where the shortest form turns from plain digits to an exponent and of 2^53.
TEST(JsonTextWrite, WholeDoublesPrintAsStdToCharsPrintsThem) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  10.0,
                                  100.0,
                                  1000.0,
                                  10000.0,
                                  100000.0,
                                  1e6,
                                  -1e6,
                                  123000.0,
                                  1230000.0,
                                  12300000.0,
                                  120000000.0,
                                  1e15,
                                  1e16,
                                  1e17,
                                  1e21,
                                  4503599627370496.0,
                                  4503599627370497.0,
                                  9007199254740991.0,
                                  9007199254740992.0,
                                  -9007199254740992.0,
                                  9007199254740994.0,
                                  1e300,
                                  0.5,
                                  -2.5,
                                  4503599627370495.5};
    for (double tens = 1; tens < 1e17; tens *= 10)
        for (double digits : {1.0, 7.0, 12.0, 99.0, 101.0, 12345.0, 999999.0})
            for (double sign : {1.0, -1.0})
                values.push_back(sign * digits * tens);
    for (double d : values) {
        char expected[64];
        const auto end = std::to_chars(expected, expected + sizeof expected, d).ptr;
        EXPECT_EQ(JsonText::Write(Value(d)), std::string(expected, end)) << d;
    }
}

// Texts are copied in blocks between the bytes that need escaping: escapes and multi-byte
// sequences at every place of a block, and across the step at which long texts are reserved.
TEST(JsonTextWrite, EscapesAtEveryPlaceOfALongTextRoundTrip) {
    for (const char* special : {"\"", "\\", "\n", "\x1f", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"}) {
        for (std::size_t length : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                                   std::size_t{33}, std::size_t{4095}, std::size_t{4097}}) {
            for (std::size_t at = 0; at < length; at += at < 40 ? 1 : 997) {
                std::string text(length, 'a');
                text.insert(at, special);
                const std::string written = JsonText::Write(Value(text));
                const std::optional<Value> back = JsonText::Read(written);
                ASSERT_TRUE(back.has_value()) << special << " " << length << " " << at;
                EXPECT_EQ(*back, Value(text)) << special << " " << length << " " << at;
                EXPECT_EQ(written.size(), text.size() + 2 +
                                              (std::string_view(special) == "\x1f"     ? 5
                                               : std::string_view(special).size() == 1 ? 1
                                                                                       : 0));
            }
        }
    }
    // A stray byte past a long plain run still becomes one U+FFFD.
    const std::string text = std::string(4100, 'b') + "\xff" + std::string(20, 'c');
    EXPECT_EQ(JsonText::Write(Value(text)),
              "\"" + std::string(4100, 'b') + "\\ufffd" + std::string(20, 'c') + "\"");
}

// Integers of every kind go through the writer's own digit loop: the text must be std::to_chars's
// at every count of digits and at both ends of each width.
TEST(JsonTextWrite, IntegersPrintAsStdToCharsPrintsThem) {
    std::vector<std::int64_t> longs = {0, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t tens = 1;; tens *= 10) {
        for (std::int64_t offset : {-1, 0, 1})
            for (std::int64_t sign : {1, -1})
                longs.push_back(sign * (tens + offset));
        if (tens == 1000000000000000000) break;
    }
    auto expect = [](const Value& value, auto i) {
        char expected[32];
        const auto end = std::to_chars(expected, expected + sizeof expected, i).ptr;
        EXPECT_EQ(JsonText::Write(value), std::string(expected, end)) << i;
    };
    for (std::int64_t l : longs) {
        expect(Value(l), l);
        if (l >= std::numeric_limits<std::int32_t>::min() && l <= std::numeric_limits<std::int32_t>::max())
            expect(Value(static_cast<std::int32_t>(l)), static_cast<std::int32_t>(l));
        if (l >= 0 && l <= std::numeric_limits<std::uint32_t>::max())
            expect(Value(static_cast<std::uint32_t>(l)), static_cast<std::uint32_t>(l));
    }
    expect(Value(std::numeric_limits<std::uint32_t>::max()), std::numeric_limits<std::uint32_t>::max());
}

// Texts and keys are checked sixteen bytes at a time, loading past their end into the room their
// string owns. What lies there (plain bytes, quotes, control and stray bytes of a longer text the
// string held before) must not reach the output.
TEST(JsonTextWrite, BytesPastATextsEndNeverReachTheOutput) {
    for (char filler : {'b', '"', '\x01', '\xff'}) {
        for (std::size_t held : {std::size_t{15}, std::size_t{40}, std::size_t{5000}}) {
            for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{15},
                                       std::size_t{16}, std::size_t{17}, std::size_t{31}}) {
                if (length > held) continue;
                auto shortened = [&] {
                    std::string s(held, filler);
                    std::fill_n(s.begin(), length, 'a');
                    s.resize(length); // keeps its capacity, and the filler past the end
                    return s;
                };
                const std::string plain(length, 'a');
                EXPECT_EQ(JsonText::Write(Value(shortened())), "\"" + plain + "\"") << held << " " << length;
                Hashtable table;
                table.Set(shortened(), Value(1));
                EXPECT_EQ(JsonText::Write(Value(std::move(table))), "{\"" + plain + "\":1}")
                    << held << " " << length;
            }
        }
    }
}

// A large write hands its working buffer over as its text. The writes after it, large or small,
// and one that outgrows what the last one reserved, are each whole and exact.
TEST(JsonTextWrite, LargeWritesOneAfterAnotherAreEachExact) {
    auto numbers = [](std::int32_t count) {
        ArrayList list;
        std::string text = "[";
        for (std::int32_t i = 0; i < count; ++i) {
            list.emplace_back(i);
            text += (i ? "," : "") + std::to_string(i);
        }
        return std::pair{Value(std::move(list)), text + "]"};
    };
    // One long plain text, written by a thread whose working buffer is still small: its runs are
    // copied in blocks, and none of them runs past the room reserved for its chunk.
    std::thread([] {
        const std::string plain(100000, 'p');
        EXPECT_EQ(JsonText::Write(Value(plain)), "\"" + plain + "\"");
    }).join();
    const auto [large, largeText] = numbers(300000); // about 2 MB
    const auto [larger, largerText] = numbers(600000);
    EXPECT_EQ(JsonText::Write(large), largeText);
    EXPECT_EQ(JsonText::Write(large), largeText);
    EXPECT_EQ(JsonText::Write(Value(1)), "1");
    EXPECT_EQ(JsonText::Write(large), largeText);
    EXPECT_EQ(JsonText::Write(larger), largerText);
    EXPECT_EQ(JsonText::Write(Value("x")), "\"x\"");
}

TEST(JsonTextWrite, TextEscapesAndInvalidBytes) {
    EXPECT_EQ(JsonText::Write(Value("a\"b\\c\n\t\x01/\xc3\xa9")), "\"a\\\"b\\\\c\\n\\t\\u0001/\xc3\xa9\"");
    // A stray byte cannot reach the text as it is; it becomes U+FFFD and the text reads back.
    std::string written = JsonText::Write(Value("x\xff"
                                                "y"));
    EXPECT_EQ(written, "\"x\\ufffdy\"");
    EXPECT_EQ(*JsonText::Read(written), Value("x\xef\xbf\xbdy"));
}

TEST(JsonTextWrite, OneReplacementPerInvalidSequenceAsUtf16Counts) {
    // In the expected texts '?' stands for the escape \ufffd.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\xe2\x82", "?"},                // a three-byte sequence cut short
        {"\xf0\x9f\x98", "?"},            // a four-byte one
        {"\xf0\x9f\x98x\xe2\x82", "?x?"}, // two cut sequences around a valid byte
        {"\xc3\xc3\xa9", "?\xc3\xa9"},    // a lead byte, then a whole sequence
        {"\xc0\xaf", "??"},               // overlong: neither byte can begin a valid sequence
        {"\xed\xa0\x80", "???"},          // a UTF-8-encoded surrogate half
        {"\xf4\x90\x80\x80", "????"},     // past U+10FFFF
        {"\x80\xbf", "??"},               // stray continuation bytes
        {"\xe0\xa0", "?"},                // a cut sequence that began validly after E0
    };
    for (const auto& c : cases) {
        std::string expected = "\"";
        for (const char* e = c.expected; *e != '\0'; ++e)
            expected += *e == '?' ? std::string("\\ufffd") : std::string(1, *e);
        expected += "\"";
        const std::string written = JsonText::Write(Value(c.text));
        EXPECT_EQ(written, expected) << c.text;
        // Read back, the text holds what Utf16 makes of the original.
        const auto back = JsonText::Read(written);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(System::Utf16::FromUtf8(*back->AsString()), System::Utf16::FromUtf8(c.text)) << c.text;
    }
}

TEST(JsonTextWrite, RoundTripsThroughReadAndPrettyPrints) {
    const char* text = R"({"a":[1,2.5,"s",{"b":null}],"c":{},"d":[]})";
    auto v = JsonText::Read(text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(JsonText::Write(*v), text);
    EXPECT_EQ(JsonText::Write(*JsonText::Read(R"({"a":[1],"c":{}})"), true, 2),
              "{\n  \"a\": [\n    1\n  ],\n  \"c\": {}\n}");
}

TEST(Hashtable, KeepsOrderAndFindsKeysBeyondTheIndexThreshold) {
    Hashtable h;
    for (int i = 0; i < 40; ++i)
        h.Set("k" + std::to_string(39 - i), Value(i));
    h.Set("k20", Value("replaced"));
    EXPECT_TRUE(h.Remove("k39"));
    EXPECT_FALSE(h.Remove("missing"));
    ASSERT_EQ(h.size(), 39u);
    EXPECT_EQ(h.begin()->first, "k38");
    EXPECT_EQ(*h.Find("k20"), Value("replaced"));
    for (int i = 0; i < 39; ++i)
        EXPECT_NE(h.Find("k" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(h.Find("k39"), nullptr);
    int position = 0;
    for (const auto& [k, v] : h) {
        if (k == "k20") EXPECT_EQ(position, 18); // inserted 20th, one entry before it removed
        ++position;
    }
}

TEST(JsonTextBuffers, SharedBuffersServeOnlyTheMainThread) {
    JsonText::SetMainThreadId(-1);
    auto before = JsonText::SharedBufferUses();
    JsonText::Write(Value(1));
    JsonText::Read("1");
    EXPECT_EQ(JsonText::SharedBufferUses(), before);

    JsonText::SetMainThreadId(JsonText::CurrentThreadId());
    JsonText::Write(Value(1));
    EXPECT_EQ(*JsonText::Read("[2]"), Value(ArrayList{Value(2.0)}));
    EXPECT_EQ(JsonText::SharedBufferUses(), before + 2);

    std::thread other([] { EXPECT_EQ(JsonText::Write(Value("x")), "\"x\""); });
    other.join();
    EXPECT_EQ(JsonText::SharedBufferUses(), before + 2);
    JsonText::SetMainThreadId(-1);
}

} // namespace

} // namespace JsonTextTest
