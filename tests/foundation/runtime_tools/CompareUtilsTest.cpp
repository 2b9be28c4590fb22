/*
 * Pins down the basic rules of CompareUtils::AreObjectsEqual for boxed values, texts, empty
 * references and registered objects. The fixture's registry knows the fields of one struct and
 * makes the references that are compared. Equality asks for the same type, ignores letter case in
 * texts, and treats an empty reference as unequal to everything it is tried against.
 */
#include "foundation/runtime_tools/CompareUtils.h"

#include "base/reflection/TypeRegistry.h"

#include <gtest/gtest.h>

namespace CompareUtilsTest {

using KorvaneModules::ReflectionUtilities::ObjectRef;
using KorvaneModules::ReflectionUtilities::TypeRegistry;

namespace {

struct Profile {
    std::string name;
    std::int32_t level = 0;
};

class CompareUtilsTest : public ::testing::Test {
protected:
    CompareUtilsTest() {
        registry.Assembly("com.zarozudidado.compare-tests")
            .Class<Profile>("Tests.Profile")
            .Field("name", &Profile::name)
            .Field("level", &Profile::level);
    }
    TypeRegistry registry;
};

} // namespace

TEST_F(CompareUtilsTest, PrimitivesTextsAndNulls) {
    EXPECT_TRUE(CompareUtils::AreObjectsEqual(registry.Box(std::int32_t{1}), registry.Box(std::int32_t{1})));
    // Both hold 1, but the types differ in width. No numeric conversion takes place, so the result
    // is false.
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(registry.Box(std::int32_t{1}), registry.Box(std::int64_t{1})));
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(registry.Box(2.5), registry.Box(2.25)));
    EXPECT_TRUE(CompareUtils::AreObjectsEqual(registry.Box(std::string("Hello")),
                                              registry.Box(std::string("hELLO"))));
    EXPECT_FALSE(
        CompareUtils::AreObjectsEqual(registry.Box(std::string("Hello")), registry.Box(std::string("Hell"))));
    // Two empty references are not equal either, so a caller cannot use this comparison to find
    // out that both sides are null.
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(ObjectRef(), ObjectRef()));
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(registry.Box(true), ObjectRef()));
}

TEST_F(CompareUtilsTest, ObjectsCompareMemberByMember) {
    auto a = std::make_shared<Profile>(Profile{"Ann", 3});
    // The name differs in letter case alone, so the text rule for boxed strings also holds for
    // fields.
    auto b = std::make_shared<Profile>(Profile{"ANN", 3});
    auto c = std::make_shared<Profile>(Profile{"Ann", 4});
    EXPECT_TRUE(CompareUtils::AreObjectsEqual(registry.Wrap(a), registry.Wrap(b)));
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(registry.Wrap(a), registry.Wrap(c)));
    // The boxed number equals the object's level of 3, yet an object and a plain value do not
    // match.
    EXPECT_FALSE(CompareUtils::AreObjectsEqual(registry.Wrap(a), registry.Box(std::int32_t{3})));
}

} // namespace CompareUtilsTest
