/*
 * Checks the collection and list helpers against exact results: shuffling, lookups, swapping,
 * filtering, merging, set difference and moving items. Helpers that need randomness take the
 * generator as an argument, so ScriptedRandom can fix the draws and record the requested ranges.
 * That lets a test assert both the final order and how the generator was used.
 */
#include "base/collections/CollectionExtensions.h"

#include "base/collections/ListExtensions.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace CollectionExtensionsTest {

namespace {

// Hands out scripted draws and records the ranges asked for.
struct ScriptedRandom {
    std::vector<int> draws;
    std::vector<std::pair<int, int>> asked;
    // Draws are used up from the front; once none are left the lower bound comes back, so an
    // unscripted instance is still deterministic. The result is not checked against the range, so
    // scripts must hold values that fit.
    int Range(int min, int max) {
        asked.emplace_back(min, max);
        const int v = draws.empty() ? min : draws.front();
        if (!draws.empty()) draws.erase(draws.begin());
        return v;
    }
};

using Strings = std::vector<std::string>;

TEST(CollectionExtensionsTest, ShuffleDrawsCountMinusOneTimes) {
    ScriptedRandom random{{2, 2}, {}};
    Strings list{"a", "b", "c"};
    CollectionExtensions::Shuffle(list, random);
    // The upper bound is exclusive and the lower one follows the current index. Drawing 2 at index
    // 0 turns a,b,c into c,b,a; drawing 2 at index 1 then gives c,a,b.
    EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
    EXPECT_EQ(list, (Strings{"c", "a", "b"}));
    // With fewer than two elements there is nothing to exchange, so the generator must not be
    // touched.
    for (Strings small : {Strings{}, Strings{"a"}}) {
        ScriptedRandom none;
        CollectionExtensions::Shuffle(small, none);
        CollectionExtensions::ShuffleNoSameIndices(small, none);
        EXPECT_TRUE(none.asked.empty());
    }
    ScriptedRandom pair;
    Strings two{"a", "b"};
    CollectionExtensions::ShuffleNoSameIndices(two, pair);
    EXPECT_EQ(two, (Strings{"b", "a"}));
    // The range starts at 1, not 0, so the first element cannot draw its own place; for two
    // elements the single possible draw swaps them.
    EXPECT_EQ(pair.asked, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(CollectionExtensionsTest, FirstLastAndDictionaries) {
    // Caught by hand because the message text is part of the check, not just the exception type.
    // First, below, reports an empty collection with a different type.
    try {
        CollectionExtensions::Last(Strings{});
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Trying to call Last on an empty collection.");
    }
    EXPECT_THROW(CollectionExtensions::First(Strings{}), System::ArgumentOutOfRangeException);
    EXPECT_EQ(CollectionExtensions::Last(Strings{"a", "b"}), "b");

    std::map<std::string, int> counts{{"two", 2}, {"max", 2147483647}};
    // A missing key counts from 0, so it becomes 4; 2 - 5 gives -3; the largest int plus 1 wraps
    // round to the smallest.
    CollectionExtensions::IncreaseSafely(counts, std::string("new"), 4);
    CollectionExtensions::IncreaseSafely(counts, std::string("two"), -5);
    CollectionExtensions::IncreaseSafely(counts, std::string("max"), 1);
    EXPECT_EQ(counts["new"], 4);
    EXPECT_EQ(counts["two"], -3);
    EXPECT_EQ(counts["max"], -2147483647 - 1);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(counts, std::string("missing")), 0);
}

TEST(CollectionExtensionsTest, SwapFilterMap) {
    Strings list{"a", "b", "c"};
    // If one of the two elements is absent, the list stays as it is.
    CollectionExtensions::Swap(list, std::string("a"), std::string("zz"));
    EXPECT_EQ(list, (Strings{"a", "b", "c"}));
    CollectionExtensions::Swap(list, std::string("a"), std::string("c"));
    EXPECT_EQ(list, (Strings{"c", "b", "a"}));
    std::vector<int> ints{5, 6, 7};
    CollectionExtensions::Swap(ints, 0, 2); // indices, not elements
    EXPECT_EQ(ints, (std::vector<int>{7, 6, 5}));
    EXPECT_EQ(CollectionExtensions::Filter(ints, [](int v) { return v != 6; }), (std::vector<int>{7, 5}));
    EXPECT_EQ(CollectionExtensions::Map(ints, [](int v) { return std::to_string(v); }),
              (Strings{"7", "6", "5"}));
}

TEST(CollectionExtensionsTest, AddNewAndPruneOld) {
    struct Item {
        std::string id;
        int version;
        // Equality covers the version while sameId looks at the id alone, so the expected lists
        // show which copy was kept: B stays at version 1 although the new list offers version 2.
        bool operator==(const Item&) const = default;
    };
    auto sameId = [](const Item& a, const Item& b) { return a.id == b.id; };
    std::vector<Item> current{{"A", 1}, {"B", 1}};
    CollectionExtensions::AddNewAndPruneOld(current, {{"B", 2}, {"C", 1}}, sameId);
    EXPECT_EQ(current, (std::vector<Item>{{"B", 1}, {"C", 1}}));
    // A new element matching one appended in the same call is not appended again.
    std::vector<Item> fresh;
    CollectionExtensions::AddNewAndPruneOld(fresh, {{"X", 1}, {"X", 2}}, sameId);
    EXPECT_EQ(fresh, (std::vector<Item>{{"X", 1}}));
}

TEST(CollectionExtensionsTest, ItemsNotInIsLazyAndCountWalksIt) {
    std::vector<int> superset{1, 2, 3};
    std::vector<int> subset{2};
    int compared = 0;
    auto eq = [&](int a, int b) {
        ++compared;
        return a == b;
    };
    auto seq = CollectionExtensions::GetItemsNotIn(superset, subset, eq);
    EXPECT_EQ(compared, 0);
    std::vector<int> out(seq.begin(), seq.end());
    EXPECT_EQ(out, (std::vector<int>{1, 3}));
    // Three superset items against one subset item make three comparisons. This is read before
    // Count, which has to walk the lazy sequence again.
    EXPECT_EQ(compared, 3);
    EXPECT_EQ(CollectionExtensions::Count(seq), 2);
    std::vector<int> none;
    auto all = CollectionExtensions::GetItemsNotIn(superset, none, eq);
    EXPECT_EQ(std::vector<int>(all.begin(), all.end()), superset);
}

TEST(ListExtensionsTest, MoveUpMoveDownAndGetRandom) {
    struct Case {
        std::string op;
        std::string item;
        Strings expected;
    };
    // Moving the first item up, the last one down, or an item that is not in the list changes
    // nothing.
    const std::vector<Case> cases = {
        {"up", "b", {"b", "a", "c"}},   {"up", "a", {"a", "b", "c"}},   {"up", "zz", {"a", "b", "c"}},
        {"down", "b", {"a", "c", "b"}}, {"down", "c", {"a", "b", "c"}}, {"down", "zz", {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        Strings list{"a", "b", "c"};
        if (c.op == "up")
            ListExtensions::MoveUp(list, c.item);
        else
            ListExtensions::MoveDown(list, c.item);
        EXPECT_EQ(list, c.expected) << c.op << " " << c.item;
    }
    ScriptedRandom random{{1}, {}};
    EXPECT_EQ(ListExtensions::GetRandom(Strings{"a", "b"}, random), "b");
    EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{0, 2}}));
    // An empty list yields a default-constructed element instead of throwing.
    EXPECT_EQ(ListExtensions::GetRandom(Strings{}, random), "");
}

} // namespace

} // namespace CollectionExtensionsTest
