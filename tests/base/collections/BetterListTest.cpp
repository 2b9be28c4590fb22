/*
 * Pins down how BetterList grows, trims and frees its buffer, and what its stack, removal and
 * insertion calls do at their edges. The tests read the public buffer and size directly, because
 * the live elements are the first size slots while the buffer may hold more. Of fills a list
 * through AddRange and Items copies one out by iterating, so checks made with Items see live
 * elements and not leftover slots.
 */
#include "base/collections/BetterList.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace BetterListTest {

using KorvaneModules::CollectionUtilities::BetterList;

namespace {

std::vector<std::string> Items(const BetterList<std::string>& list) {
    std::vector<std::string> out;
    for (const auto& s : list)
        out.push_back(s);
    return out;
}

BetterList<std::string> Of(std::initializer_list<std::string> items) {
    BetterList<std::string> list;
    list.AddRange(items);
    return list;
}

TEST(BetterListTest, GrowsBy32ThenDoublesAndClearKeepsCapacity) {
    BetterList<int> list;
    EXPECT_TRUE(list.buffer.empty());
    list.Add(0);
    EXPECT_EQ(list.Capacity(), 32);
    // With the 0 added above, this makes 33 elements, one past the first 32 slots, so the capacity
    // doubles to 64.
    for (int i = 1; i < 33; ++i)
        list.Push(i);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.size, 33);
    EXPECT_EQ(list[32], 32);
    // The same address after Clear and Add shows that the old allocation is reused; Release drops
    // it, so growth restarts at 32.
    const int* storage = list.buffer.data();
    list.Clear();
    list.Add(7);
    EXPECT_EQ(list.buffer.data(), storage);
    EXPECT_EQ(list.Capacity(), 64);
    list.Release();
    EXPECT_TRUE(list.buffer.empty());
    list.Add(1);
    EXPECT_EQ(list.Capacity(), 32);
}

TEST(BetterListTest, StackOperationsAndMoveOnlyElements) {
    BetterList<std::unique_ptr<int>> list;
    list.Push(std::make_unique<int>(1));
    list.Push(std::make_unique<int>(2));
    EXPECT_EQ(*list.Peek(), 2);
    auto top = list.Pop();
    EXPECT_EQ(*top, 2);
    EXPECT_EQ(list.size, 1);
    // The popped slot no longer owns anything.
    EXPECT_EQ(list.buffer[1], nullptr);
    EXPECT_EQ(*list.Pop(), 1);
    // Here the buffer exists but holds no live element, which gives a different exception from the
    // list below that never had a buffer.
    EXPECT_THROW(list.Pop(), System::IndexOutOfRangeException);
    BetterList<int> fresh;
    EXPECT_THROW(fresh.Peek(), System::NullReferenceException);
}

TEST(BetterListTest, ToArrayHandsOutTheTrimmedBuffer) {
    auto list = Of({"a", "b", "c"});
    const auto& array = list.ToArray();
    EXPECT_EQ(array.size(), 3u);
    // The result is the list's own buffer, trimmed from 32 slots to 3, not a copy.
    EXPECT_EQ(&array, &list.buffer);
    EXPECT_EQ(list.Capacity(), 3);
    BetterList<std::string> empty;
    empty.Add("x");
    empty.Clear();
    EXPECT_TRUE(empty.ToArray().empty());
    EXPECT_TRUE(empty.buffer.empty());
}

TEST(BetterListTest, RemoveAtRemoveAndContains) {
    auto list = Of({"a", "b", "c"});
    // Index 3 is one past the last element; out-of-range removals are ignored rather than thrown.
    list.RemoveAt(3);
    list.RemoveAt(-1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c"}));
    list.RemoveAt(0);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "c"}));
    list.Remove("c");
    list.Remove("zz");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(list.Contains("b"));
    list.Clear();
    EXPECT_EQ(list.buffer[0], "b"); // the old slot still holds it
    EXPECT_FALSE(list.Contains("b"));
    BetterList<std::string> none;
    none.RemoveAt(0);
    none.Remove("a");
    EXPECT_FALSE(none.Contains("a"));
    // The comparer replaces ==, so "A" is found when asked for "a".
    EXPECT_TRUE(Of({"A"}).Contains("a", [](const std::string& x, const std::string& y) {
        return std::tolower(x[0]) == std::tolower(y[0]);
    }));
}

TEST(BetterListTest, InsertRange) {
    struct Case {
        int index;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {1, {"a", "x", "y", "b"}},
        {0, {"x", "y", "a", "b"}},
        {2, {"a", "b", "x", "y"}},
    };
    for (const auto& c : cases) {
        auto list = Of({"a", "b"});
        list.InsertRange(std::vector<std::string>{"x", "y"}, c.index);
        EXPECT_EQ(Items(list), c.expected) << c.index;
    }
    // Inserting at index 2, the size, appends as in the table; index 3 throws and leaves the
    // contents as they were.
    auto list = Of({"a", "b"});
    EXPECT_THROW(list.InsertRange({"x"}, 3), System::ArgumentOutOfRangeException);
    EXPECT_THROW(list.InsertRange({"x"}, -1), System::ArgumentOutOfRangeException);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b"}));
}

TEST(BetterListTest, EnumerationRereadsSize) {
    auto list = Of({"a", "b"});
    std::vector<std::string> seen;
    for (const auto& s : list) {
        seen.push_back(s);
        if (seen.size() == 1) list.size = 1; // shrinking mid-walk ends the walk
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Items(BetterList<std::string>()).empty());
}

} // namespace

} // namespace BetterListTest
