/*
 * Checks how CompareUtils::AreObjectsEqual treats lists, both on their own and as a field inside
 * an object. The fixture describes the element and owner structs to a reflection registry first,
 * and each comparison then goes through references made by that same registry, with Box for lists
 * and Wrap for shared objects. The lists hold shared pointers built separately, so an expected
 * match has to come from contents and not from shared addresses.
 */
#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/CompareUtils.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace CompareUtilsListsTest {

namespace {

using KorvaneModules::ReflectionUtilities::ObjectRef;
using KorvaneModules::ReflectionUtilities::TypeRegistry;

struct Member {
    std::string name;
    std::int32_t level = 0;
};
using Members = std::vector<std::shared_ptr<Member>>;

struct Team {
    Members members;
};

class CompareUtilsListsTest : public ::testing::Test {
protected:
    CompareUtilsListsTest() {
        auto assembly = registry.Assembly("com.zarozudidado.compare-list-tests");
        assembly.Class<Member>("Tests.Member").Field("name", &Member::name).Field("level", &Member::level);
        assembly.Class<Team>("Tests.Team").Field("members", &Team::members);
    }
    static Members Make(std::vector<std::pair<std::string, int>> values) {
        Members list;
        // Every pair becomes a newly allocated element, so two calls with the same values give
        // equal contents at different addresses.
        for (auto& [name, level] : values)
            list.push_back(std::make_shared<Member>(Member{name, level}));
        return list;
    }
    bool Equal(const Members& a, const Members& b) {
        return CompareUtils::AreObjectsEqual(registry.Box(a), registry.Box(b));
    }
    TypeRegistry registry;
};

TEST_F(CompareUtilsListsTest, ListsCompareElementByElement) {
    const Members base = Make({{"Ann", 1}, {"Bo", 2}});
    struct Case {
        const char* what;
        Members other;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same elements, texts differing in case", Make({{"ANN", 1}, {"bo", 2}}), true},
        {"one element differs", Make({{"Ann", 1}, {"Bo", 3}}), false},
        {"same elements in another order", Make({{"Bo", 2}, {"Ann", 1}}), false},
        {"longer with an equal beginning", Make({{"Ann", 1}, {"Bo", 2}, {"Cy", 3}}), false},
        {"shorter", Make({{"Ann", 1}}), false},
        {"empty", Members{}, false},
    };
    // Each case runs in both directions. A comparison that walked the first list alone would
    // accept the longer list with an equal beginning when called one way round, and the swapped
    // call exposes that.
    for (const Case& c : cases) {
        EXPECT_EQ(Equal(base, c.other), c.equal) << c.what;
        EXPECT_EQ(Equal(c.other, base), c.equal) << c.what << " (swapped)";
    }
    // Two empty lists are equal, while the table above shows an empty list differing from a filled
    // one.
    EXPECT_TRUE(Equal(Members{}, Members{}));
}

TEST_F(CompareUtilsListsTest, ListFieldsOfObjectsAreComparedDeeply) {
    auto a = std::make_shared<Team>(Team{Make({{"Ann", 1}, {"Bo", 2}})});
    auto b = std::make_shared<Team>(Team{Make({{"ann", 1}, {"BO", 2}})});
    // Differs from the first team in a single nested level, 5 instead of 2, so the result depends
    // on looking inside the list's elements.
    auto c = std::make_shared<Team>(Team{Make({{"Ann", 1}, {"Bo", 5}})});
    EXPECT_TRUE(CompareUtils::AreObjectsEqual(registry.Wrap(a), registry.Wrap(b)));
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(registry.Wrap(a), registry.Wrap(c)));
}

TEST_F(CompareUtilsListsTest, ANullElementIsNeverEqual) {
    Members withNull = Make({{"Ann", 1}});
    withNull.push_back(nullptr);
    // The list is compared with itself, so even identical contents do not count as equal once one
    // element is null.
    EXPECT_FALSE(Equal(withNull, withNull));
}

} // namespace

} // namespace CompareUtilsListsTest
