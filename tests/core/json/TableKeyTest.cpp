#include "core/json/JsonText.h"
#include "core/json/Value.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace TableKeyTest {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::TableKey;
using KorvaneModules::JSON::Value;

namespace {

// Lengths around the 15 bytes a key keeps in itself, and bytes that are not letters (a 0 among
// them), so that a cut, a lost byte or a missing terminator shows.
std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 14u, 15u, 16u, 17u, 31u, 300u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>(i == length / 2 ? 0 : 'a' + static_cast<char>((i * 7 + length) % 26));
        texts.push_back(text);
    }
    return texts;
}

TEST(TableKey, KeepsItsBytesAcrossCopiesMovesAndAssignments) {
    const std::vector<std::string> texts = Texts();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        auto original = std::make_unique<TableKey>(text);
        EXPECT_EQ(original->size(), text.size());
        EXPECT_EQ(std::string_view(*original), text);
        EXPECT_EQ(original->c_str()[text.size()], '\0');

        TableKey copy(*original);
        original.reset(); // a copy owns its bytes
        EXPECT_EQ(copy, text);

        TableKey moved(std::move(copy));
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved key is left empty

        for (const std::string& other : texts) { // each size over each other, both ways
            TableKey target(other);
            target = moved;
            EXPECT_EQ(target, text);
            TableKey source(other);
            target = std::move(source);
            EXPECT_EQ(target, other);
            EXPECT_EQ(target.c_str()[other.size()], '\0');
        }
        const TableKey& self = moved;
        moved = self;
        EXPECT_EQ(moved, text);
    }
}

TEST(TableKey, ComparesOrdersAndHashesAsItsText) {
    const std::vector<std::string> texts = Texts();
    std::vector<TableKey> keys(texts.begin(), texts.end());
    keys.emplace_back("abc");
    keys.emplace_back("abd");
    keys.emplace_back("ab");
    std::vector<std::string> expected(keys.begin(), keys.end());
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i], expected[i]);
        EXPECT_EQ(std::hash<TableKey>{}(keys[i]), std::hash<std::string_view>{}(expected[i]));
        if (i > 0) {
            EXPECT_EQ(keys[i - 1] < keys[i], expected[i - 1] < expected[i]);
            EXPECT_EQ(keys[i - 1] == keys[i], expected[i - 1] == expected[i]);
        }
    }
    EXPECT_NE(TableKey("abc"), "abd");
    EXPECT_NE(TableKey(std::string("a\0b", 3)), TableKey("a"));
    std::ostringstream out;
    out << TableKey("sixteen-bytes-on") << '+' << TableKey("x");
    EXPECT_EQ(out.str(), "sixteen-bytes-on+x");
    EXPECT_EQ("p." + TableKey("key"), "p.key");
}

// Keys longer than a key keeps in itself live in the reading thread's cache, as the containers
// do: they must outlive their tree, end on another thread, and read and write as before.
TEST(TableKey, LongKeysOfAReadTreeRoundTripOutliveItAndEndOnAnotherThread) {
    std::string text = "[";
    for (int i = 0; i < 400; ++i) {
        if (i != 0) text += ',';
        const std::string n = std::to_string(i);
        text += "{\"a key longer than fifteen bytes " + n + "\":" + n +
                ",\"esc\\u00e9aped key of some length\":\"" + n + "\",\"k\":" + n +
                ",\"a key longer than fifteen bytes " + n + "\":\"last\"}";
    }
    text += "]";
    std::optional<Value> tree = JsonText::Read(text);
    ASSERT_TRUE(tree.has_value());
    const Hashtable& first = *(*tree->AsArray())[7].AsObject();
    ASSERT_EQ(first.size(), 3u); // the duplicate kept its first place and took the last value
    EXPECT_EQ(first.begin()->first, "a key longer than fifteen bytes 7");
    EXPECT_EQ(first.begin()->second, Value("last"));
    EXPECT_EQ(*first.Find("esc\xc3\xa9"
                          "aped key of some length"),
              Value("7"));

    const std::string written = JsonText::Write(*tree, false, 0);
    std::optional<Value> again = JsonText::Read(written);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *tree);
    EXPECT_EQ(JsonText::Write(*again, false, 0), written);

    Hashtable kept = *(*tree->AsArray())[399].AsObject();
    Value moved = std::move((*tree->AsArray())[398]);
    std::thread other([&] { tree.reset(); });
    other.join();
    EXPECT_EQ(kept.begin()->first, "a key longer than fifteen bytes 399");
    EXPECT_EQ(*moved.AsObject()->Find("a key longer than fifteen bytes 398"), Value("last"));
    kept.Set(std::string(40, 'z'), Value(1.0));
    EXPECT_EQ(*kept.Find(std::string(40, 'z')), Value(1.0));
    EXPECT_EQ(kept.size(), 4u);
}

} // namespace

} // namespace TableKeyTest
