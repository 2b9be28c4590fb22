/*
 * Pins down how two JSON tables are compared: which dotted paths are reported as changed or
 * removed, in what order, and which values count as equal. The tests use the walk in two ways:
 * EnumerateDifferences, whose callback can stop it, and CollectDiffPaths, which files the reports
 * into a change table and a remove table. AnyDifference must give the matching yes or no. Collect
 * and Keys reduce a comparison to lists of paths that a test can match at once. Small tests of an
 * integer comparer and of number ranges close the file.
 */
#include "core/json/HashtableDifference.h"

#include "base/collections/CollectionRange.h"
#include "base/collections/IntComparer.h"

#include <gtest/gtest.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace HashtableDifferenceTest {

using KorvaneModules::CollectionUtilities::CallbackResult;
using KorvaneModules::CollectionUtilities::HashtableDifference;
using KorvaneModules::CollectionUtilities::IntComparer;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

// change maps a path to its new value; remove maps a path to true, a mere marker and not the value
// that went away.
struct Diff {
    Hashtable change;
    Hashtable remove;
};

// root is put before the paths as it stands, so the caller supplies the dot: "private." gives
// "private.b.e".
Diff Collect(const Hashtable& current, const Hashtable& next, const std::string& root = "") {
    Diff diff;
    HashtableDifference::CollectDiffPaths(current, next, root, diff.change, diff.remove);
    return diff;
}

// Keys come in the table's own iteration order, so matching the result against a vector checks
// order as well as content.
std::vector<std::string> Keys(const Hashtable& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table)
        keys.push_back(key);
    return keys;
}

} // namespace

TEST(HashtableDifference, EqualTablesHaveNoDifference) {
    const Hashtable table{{"a", 1}, {"b", Hashtable{{"c", true}}}, {"l", ArrayList{1, "x"}}, {"n", nullptr}};
    EXPECT_FALSE(HashtableDifference::AnyDifference(table, table));
    const auto diff = Collect(table, table);
    EXPECT_TRUE(diff.change.empty());
    EXPECT_TRUE(diff.remove.empty());
}

TEST(HashtableDifference, NestedChangesReportDottedPathsAndNumbersCompareByText) {
    // a is 1 against 1.0, the same text, so it is not reported. Both sides hold a table at b, so
    // the walk goes into it: c is equal, d exists only here and e only in next.
    const Hashtable current{{"a", 1}, {"b", Hashtable{{"c", true}, {"d", 2}}}};
    const Hashtable next{{"a", 1.0}, {"b", Hashtable{{"c", true}, {"e", "x"}}}};

    const auto diff = Collect(current, next);
    EXPECT_EQ(Keys(diff.change), std::vector<std::string>{"b.e"});
    EXPECT_EQ(*diff.change.Find("b.e"), Value("x"));
    EXPECT_EQ(Keys(diff.remove), std::vector<std::string>{"b.d"});
    EXPECT_EQ(*diff.remove.Find("b.d"), Value(true));

    const auto rooted = Collect(current, next, "private.");
    EXPECT_EQ(Keys(rooted.change), std::vector<std::string>{"private.b.e"});
    EXPECT_EQ(Keys(rooted.remove), std::vector<std::string>{"private.b.d"});
}

struct ValueCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    Value current;
    Value next;
    bool differs;
};

class HashtableDifferenceValues : public ::testing::TestWithParam<ValueCase> {};

// Both tables hold the single key k, so a value that turns to null or changes its kind must come
// out as a change, never as a removal.
TEST_P(HashtableDifferenceValues, ReportsTheKeyOnlyWhenTheValuesDiffer) {
    const auto& c = GetParam();
    const Hashtable current{{"k", c.current}};
    const Hashtable next{{"k", c.next}};
    const auto diff = Collect(current, next);
    EXPECT_TRUE(diff.remove.empty());
    if (c.differs) {
        // An assertion, not an expectation: the next line dereferences the entry for k and needs
        // it to be there.
        ASSERT_EQ(Keys(diff.change), std::vector<std::string>{"k"});
        EXPECT_EQ(*diff.change.Find("k"), c.next); // the whole new value, lists and tables included
    } else {
        EXPECT_TRUE(diff.change.empty());
    }
    EXPECT_EQ(HashtableDifference::AnyDifference(current, next), c.differs);
}

// Scalars are equal when their texts are: 5 and "5" match, true matches "True", but 1 and 1.5 do
// not. The same holds inside lists, so [1,[2,{z:1}]] equals [1.0,["2",{z:"1"}]]. A list that
// differs anywhere is reported whole under k, with no path to the element, and so is a table that
// replaces a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, HashtableDifferenceValues,
    ::testing::Values(
        ValueCase{"IntAndDouble", 5, 5.0, false}, ValueCase{"IntAndText", 5, "5", false},
        ValueCase{"LongAndFloat", std::int64_t{7}, 7.0f, false},
        ValueCase{"BoolAndItsText", true, "True", false}, ValueCase{"TextCaseMatters", "abc", "ABC", true},
        ValueCase{"FractionMatters", 1, 1.5, true}, ValueCase{"NullAndNull", nullptr, nullptr, false},
        ValueCase{"NullAndValue", nullptr, 0, true}, ValueCase{"ValueAndNull", "", nullptr, true},
        ValueCase{"TableToNumber", Hashtable{{"x", 1}}, 3, true},
        ValueCase{"NumberToTable", 3, Hashtable{{"x", 1}}, true},
        ValueCase{"NestedListChange", ArrayList{1, ArrayList{2, 3}}, ArrayList{1, ArrayList{2, 4}}, true},
        ValueCase{"EqualNestedLists", ArrayList{1, ArrayList{2, Hashtable{{"z", 1}}}},
                  ArrayList{1.0, ArrayList{"2", Hashtable{{"z", "1"}}}}, false},
        ValueCase{"ListLength", ArrayList{1}, ArrayList{1, 1}, true},
        ValueCase{"EmptyLists", ArrayList{}, ArrayList{}, false},
        ValueCase{"ScalarToList", 1, ArrayList{1}, true}, ValueCase{"ListToScalar", ArrayList{1}, 1, true},
        ValueCase{"TableInListKeyCount", ArrayList{Hashtable{{"a", 1}}},
                  ArrayList{Hashtable{{"a", 1}, {"b", 2}}}, true},
        ValueCase{"TableAgainstListInList", ArrayList{Hashtable{}}, ArrayList{ArrayList{}}, true}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(HashtableDifference, AnyDifferenceStopsAtTheFirstReport) {
    // Three reports are possible here, a, b and the removal of gone; Break on the first must leave
    // just a and make the call return false.
    const Hashtable current{{"a", 1}, {"b", 2}, {"gone", 3}};
    const Hashtable next{{"a", 9}, {"b", 9}};
    std::vector<std::string> visited;
    const bool completed = HashtableDifference::EnumerateDifferences(
        current, next, "", [&](const std::string& path, bool, const Value&) {
            visited.push_back(path);
            return CallbackResult::Break;
        });
    EXPECT_FALSE(completed);
    EXPECT_EQ(visited, std::vector<std::string>{"a"});

    // A stop inside a nested table ends the outer walk too.
    const Hashtable nestedCurrent{{"t", Hashtable{{"x", 1}}}, {"after", 1}};
    // after differs as well, so a walk that went on past the nested stop would add a second path.
    const Hashtable nestedNext{{"t", Hashtable{{"x", 2}}}, {"after", 2}};
    visited.clear();
    EXPECT_FALSE(HashtableDifference::EnumerateDifferences(nestedCurrent, nestedNext, "",
                                                           [&](const std::string& path, bool, const Value&) {
                                                               visited.push_back(path);
                                                               return CallbackResult::Break;
                                                           }));
    EXPECT_EQ(visited, std::vector<std::string>{"t.x"});
}

TEST(HashtableDifference, WalkOrderIsNewKeysThenRemovalsAndResultsAccumulate) {
    const Hashtable current{{"z", 1}, {"old1", 1}, {"y", 1}, {"old2", 1}};
    // The order differs from current's on purpose of the check: changes follow next (y, added, z),
    // then removals follow current (old1, old2).
    const Hashtable next{{"y", 2}, {"added", 1}, {"z", 2}};
    std::vector<std::string> visited;
    EXPECT_TRUE(HashtableDifference::EnumerateDifferences(
        current, next, "", [&](const std::string& path, bool deleted, const Value&) {
            visited.push_back((deleted ? "-" : "+") + path);
            return CallbackResult::Continue;
        }));
    EXPECT_EQ(visited, (std::vector<std::string>{"+y", "+added", "+z", "-old1", "-old2"}));

    // The output tables are added to, not cleared. y is already there, so its 0 becomes 2 in its
    // old place, while added and z go to the end.
    Hashtable change{{"kept", 1}, {"y", 0}};
    Hashtable remove;
    HashtableDifference::CollectDiffPaths(current, next, "", change, remove);
    EXPECT_EQ(Keys(change), (std::vector<std::string>{"kept", "y", "added", "z"}));
    EXPECT_EQ(*change.Find("y"), Value(2));
    EXPECT_EQ(Keys(remove), (std::vector<std::string>{"old1", "old2"}));
}

TEST(IntComparer, WorksAsTheHashAndEqualityOfAMap) {
    const auto& comparer = IntComparer::Instance();
    EXPECT_EQ(&comparer, &IntComparer::Instance());
    EXPECT_TRUE(comparer.Equals(-3, -3));
    EXPECT_FALSE(comparer.Equals(3, -3));
    EXPECT_EQ(comparer.GetHashCode(-7), -7);

    // One comparer object serves as both hash and equality; the leading 0 is only the initial
    // bucket count.
    std::unordered_map<std::int32_t, std::string, IntComparer, IntComparer> map(0, comparer, comparer);
    map[-1] = "a";
    map[42] = "b";
    EXPECT_EQ(map.at(-1), "a");
    EXPECT_EQ(map.at(42), "b");
}

TEST(CollectionRange, CountsUpFromStart) {
    using KorvaneModules::CollectionUtilities::CollectionRange;
    // The second argument is a count, not an end: 4 numbers from 3 are 3 to 6.
    EXPECT_EQ(CollectionRange::Range(3, 4), (std::vector<std::int32_t>{3, 4, 5, 6}));
    EXPECT_TRUE(CollectionRange::Range(7, 0).empty());
    EXPECT_EQ(CollectionRange::Range(-2, 3), (std::vector<std::int32_t>{-2, -1, 0}));
    EXPECT_THROW(CollectionRange::Range(0, -1), System::OverflowException);
    // The upper bound is exclusive, so 10 itself must not be drawn.
    const auto n = CollectionRange::DefaultRandom().Range(0, 10);
    EXPECT_TRUE(n >= 0 && n < 10);
}

} // namespace HashtableDifferenceTest
