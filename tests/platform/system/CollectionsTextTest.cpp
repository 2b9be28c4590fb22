/*
 * Pins down the contracts of an insertion-ordered map, UTF-8 and UTF-16 conversion, and GUID text
 * handling. The tests share no fixture, so each stands alone. The map tests compare key order
 * after every kind of change, the text tests compare converted strings with counted code units,
 * and the GUID tests send values through formatting and parsing and back.
 */
#include "platform/system/Exceptions.h"
#include "platform/system/Guid.h"
#include "platform/system/OrderedMap.h"
#include "platform/system/Utf16.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace CollectionsTextTest {

namespace {

using System::OrderedMap;

// Lists the keys in the map's own iteration order, so comparing the result with a vector checks
// order as well as content.
template <class Map> std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderThroughUpdatesAndErasure) {
    OrderedMap<std::string, int> map;
    map["zeta"] = 1;
    map["alpha"] = 2;
    map.insert_or_assign("mid", 3);
    map["zeta"] = 10; // updating keeps the place
    // The key exists, so nothing is inserted and the value stays 2 instead of becoming 99.
    EXPECT_FALSE(map.try_emplace("alpha", 99).second);
    EXPECT_EQ(map.at("alpha"), 2);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid"}));

    EXPECT_EQ(map.erase("alpha"), 1u);
    EXPECT_EQ(map.erase("alpha"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid"}));
    map["alpha"] = 4; // back at the end
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid", "alpha"}));

    // Erasing returns the next iterator, so the loop must not also advance after an erase. Of the
    // values 10, 3 and 4, only the odd one survives.
    for (auto it = map.begin(); it != map.end();)
        it = it->second % 2 == 0 ? map.erase(it) : std::next(it);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"mid"}));
    EXPECT_TRUE(map.contains("mid"));
    EXPECT_FALSE(map.contains("zeta"));
    EXPECT_EQ(map.find("zeta"), map.end());
}

TEST(OrderedMap, CopiesAreIndependentAndDictionaryErrors) {
    OrderedMap<std::string, int> a{{"b", 1}, {"a", 2}};
    OrderedMap<std::string, int> b = a;
    b["c"] = 3;
    b.erase("b");
    // Assignment replaces all of a's old content: "b" is gone, "c" has arrived. The later write of
    // 20 through b must not show up in a.
    a = b;
    b["a"] = 20;
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(a.at("a"), 2); // a's index points at a's own nodes
    EXPECT_EQ(*a.TryGetValue("c"), 3);
    EXPECT_EQ(a.TryGetValue("b"), nullptr);
    EXPECT_THROW(a.at("missing"), System::KeyNotFoundException);
    // Add refuses an existing key by throwing, where insert_or_assign would overwrite it.
    EXPECT_THROW(a.Add("a", 5), System::ArgumentException);
    a.Add("d", 4);
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"a", "c", "d"}));
    const OrderedMap<std::string, int> moved = std::move(a);
    EXPECT_EQ(moved.at("d"), 4);
}

TEST(Utf16, RoundTripsAndCountsCodeUnits) {
    // Covers sequences of one to four bytes; the last text is U+FFFF, the highest value that fits
    // a single code unit.
    const std::string texts[] = {
        "", "plain", "caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\x89 party", "\xEF\xBF\xBF"};
    for (const auto& text : texts) {
        const std::u16string units = System::Utf16::FromUtf8(text);
        EXPECT_EQ(System::Utf16::ToUtf8(units), text);
        EXPECT_EQ(System::Utf16::CodeUnitCount(text), units.size());
    }
    EXPECT_EQ(System::Utf16::FromUtf8("\xF0\x9F\x8E\x89"), u"\xD83C\xDF89"); // a surrogate pair
    // One unit for "a" plus two for the surrogate pair.
    EXPECT_EQ(System::Utf16::CodeUnitCount("a\xF0\x9F\x8E\x89"), 3u);
    EXPECT_EQ(System::Utf16::FromUtf8("\xF4\x8F\xBF\xBF"), u"\xDBFF\xDFFF"); // U+10FFFF
}

TEST(Utf16, LoneSurrogatesAndBadUtf8BecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    // The explicit u16string makes the plus signs join text; a bare literal plus a char16_t would
    // be pointer arithmetic. The "b" after the lone high surrogate must survive.
    EXPECT_EQ(System::Utf16::ToUtf8(std::u16string(u"a") + char16_t(0xD83C) + u"b"), "a" + fffd + "b");
    EXPECT_EQ(System::Utf16::ToUtf8(std::u16string(1, char16_t(0xDF89))), fffd);
    EXPECT_EQ(System::Utf16::ToUtf8(std::u16string{char16_t(0xDF89), char16_t(0xD83C)}),
              fffd + fffd); // reversed pair
    EXPECT_EQ(System::Utf16::ToUtf8(std::u16string(1, char16_t(0xD800))), fffd);

    struct Case {
        std::string bytes;
        std::u16string units;
    };
    // A cut-off but so far valid prefix, such as E2 82, becomes one replacement character. Bytes
    // that can't begin a valid sequence are replaced one by one, so E0 80 AF gives three.
    const Case cases[] = {
        {"\x80", u"\xFFFD"},                               // stray continuation byte
        {"a\xC3", u"a\xFFFD"},                             // truncated sequence
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                     // overlong '/'
        {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},           // overlong, three bytes
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}, // past U+10FFFF
        {"\xE2\x82x", u"\xFFFDx"},                         // maximal subpart, then the next character
        {"\xFF", u"\xFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(System::Utf16::FromUtf8(c.bytes), c.units);
        // The count must agree with the real conversion for malformed bytes too.
        EXPECT_EQ(System::Utf16::CodeUnitCount(c.bytes), c.units.size());
    }
}

TEST(Utf16, SubstringCountsCodeUnits) {
    // The literal is split because "c" and "d" are hex digits and would otherwise be read as part
    // of the \x89 escape. In code units, a and b are 0 and 1, the pair is 2 and 3, and c and d are
    // 4 and 5.
    const std::string text = "ab\xF0\x9F\x8E\x89"
                             "cd";
    EXPECT_EQ(System::Utf16::Substring(text, 1, 3), "b\xF0\x9F\x8E\x89");
    EXPECT_EQ(System::Utf16::Substring(text, 0, 3), "ab\xEF\xBF\xBD"); // half a pair
    // A length past the end is cut to what remains, and a start past the end gives an empty
    // string.
    EXPECT_EQ(System::Utf16::Substring(text, 4, 100), "cd");
    EXPECT_EQ(System::Utf16::Substring(text, 50, 2), "");
}

TEST(Guid, TextFormsAndParsing) {
    const auto guid = System::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    // Output is lower case whatever the case of the input.
    EXPECT_EQ(guid.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(guid.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(guid.ToString("B"), "{0f8fad5b-d9cb-469f-a165-70867728950e}");
    EXPECT_EQ(guid.ToString("p"), "(0f8fad5b-d9cb-469f-a165-70867728950e)");
    // Parsing also accepts bare digits, braces, and parentheses with spaces around them.
    for (const char* form : {"0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
                             " (0f8fad5b-d9cb-469f-a165-70867728950e) "}) {
        EXPECT_EQ(System::Guid::TryParse(form), guid) << form;
    }
    // In order: empty, one digit short, a non-hex digit, a misplaced hyphen, mismatched brackets,
    // and two digits too many.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950g",
                            "0f8fad5bd-9cb-469f-a165-70867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e)",
                            "0f8fad5bd9cb469fa16570867728950e00"}) {
        EXPECT_FALSE(System::Guid::TryParse(bad).has_value()) << bad;
    }
    EXPECT_THROW(System::Guid::Parse("nope"), System::FormatException);
    EXPECT_THROW((void)guid.ToString("X1"), System::FormatException);
    EXPECT_EQ(System::Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_LT(System::Guid::Empty, guid);
    // These differ only in the last digit, so the ordering must take the final byte into account.
    EXPECT_LT(System::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"),
              System::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950f"));
}

TEST(Guid, NewGuidsAreVersion4AndDistinct) {
    std::set<System::Guid> seen;
    for (int i = 0; i < 200; ++i) {
        const auto guid = System::Guid::NewGuid();
        EXPECT_EQ(guid.Version(), 4);
        // The top two bits of byte 8 must be binary 10, the variant marker, which leaves values
        // 0x80 to 0xBF.
        EXPECT_EQ(guid.Bytes()[8] & 0xC0, 0x80);
        // Eight digits, a hyphen, four digits and another hyphen come first, so the version digit
        // is at index 14.
        EXPECT_EQ(guid.ToString()[14], '4');
        EXPECT_EQ(System::Guid::Parse(guid.ToString()), guid);
        seen.insert(guid);
    }
    // The set drops repeats, so a single duplicate would make the size fall below 200.
    EXPECT_EQ(seen.size(), 200u);
}

} // namespace

} // namespace CollectionsTextTest
