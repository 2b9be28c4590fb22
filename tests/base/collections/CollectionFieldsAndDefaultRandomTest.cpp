/*
 * Checks the helpers that collect static fields through the type registry, and the random helpers
 * when no generator is passed. Small key types are registered with and without the Literal flag,
 * and the tests then see which fields come back, in what order, and what happens when a value has
 * the wrong type. The default generator is not scripted, so those tests check properties that must
 * hold for whatever it draws.
 */
#include "base/collections/CollectionExtensions.h"
#include "base/collections/ListExtensions.h"
#include "base/reflection/TypeRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace CollectionFieldsAndDefaultRandomTest {

namespace {

using namespace KorvaneModules::ReflectionUtilities;
using Strings = std::vector<std::string>;

struct BaseKeys {
    static const std::string Inherited;
};
const std::string BaseKeys::Inherited = "base";

struct Keys : BaseKeys {
    static const std::string First;
    static const std::string Blank;
    static const std::string ReadOnly;
    static std::string Mutable;
};
const std::string Keys::First = "first";
// Default-constructed and therefore empty: it counts as a constant but is dropped when non-empty
// values are asked for.
const std::string Keys::Blank;
const std::string Keys::ReadOnly = "readonly";
std::string Keys::Mutable = "mutable";

// Mixes a string and an int constant, so whichever single value type is requested, one field does
// not fit.
struct MixedKeys {
    static const std::string Text;
    static const int Number;
};
const std::string MixedKeys::Text = "text";
const int MixedKeys::Number = 7;

// Holds static fields of its own type next to an int, to show that collecting Shade values passes
// over NotAShade.
struct Shade {
    int value = 0;
    static const Shade Light;
    static const Shade Dark;
    static const Shade Literal;
    static const int NotAShade;
};
const Shade Shade::Light{1};
const Shade Shade::Dark{2};
const Shade Shade::Literal{3};
const int Shade::NotAShade = 4;

class CollectionFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Literal flag is what makes a field a constant here. A const field registered without
        // it is init-only, and Mutable, which is not const, is neither. The fixture's own registry
        // keeps these types apart from the default one.
        auto assembly = registry.Assembly("Tests.Collections");
        assembly.Class<BaseKeys>("Tests.BaseKeys")
            .StaticField("Inherited", &BaseKeys::Inherited, {.Literal = true});
        assembly.Class<Keys>("Tests.Keys")
            .Base<BaseKeys>()
            .StaticField("First", &Keys::First, {.Literal = true})
            .StaticField("Blank", &Keys::Blank, {.Literal = true})
            .StaticField("ReadOnly", &Keys::ReadOnly)
            .StaticField("Mutable", &Keys::Mutable);
        assembly.Class<MixedKeys>("Tests.MixedKeys")
            .StaticField("Text", &MixedKeys::Text, {.Literal = true})
            .StaticField("Number", &MixedKeys::Number, {.Literal = true});
    }
    TypeRegistry registry;
};

TEST_F(CollectionFieldsTest, ConstantsAreOwnThenInheritedAndExcludeReadOnlyAndMutable) {
    // The stale entries must be gone afterwards: the call replaces the contents of both lists
    // rather than appending.
    Strings names{"stale"};
    Strings values{"stale"};
    CollectionExtensions::GetConstNamesAndValues(registry.TypeOf<Keys>(), names, values);
    // Own constants come first in registration order, then those of the base type; Blank is kept
    // here with its empty value.
    EXPECT_EQ(names, (Strings{"First", "Blank", "Inherited"}));
    EXPECT_EQ(values, (Strings{"first", "", "base"}));

    const FieldInfo* readOnly =
        registry.TypeOf<Keys>()->GetField("ReadOnly", BindingFlags::Public | BindingFlags::Static);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->IsInitOnly());
    EXPECT_FALSE(readOnly->IsLiteral());
    const FieldInfo* first =
        registry.TypeOf<Keys>()->GetField("First", BindingFlags::Public | BindingFlags::Static);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLiteral());
    EXPECT_FALSE(first->IsInitOnly());
}

TEST_F(CollectionFieldsTest, NonEmptyConstStringValuesDropEmptyTexts) {
    EXPECT_EQ(CollectionExtensions::GetNonEmptyConstStringValues(registry.TypeOf<Keys>()),
              (Strings{"first", "base"}));
}

TEST_F(CollectionFieldsTest, AConstantOfAnotherTypeIsAnInvalidCast) {
    // Text converts to a string, but Number is an int, and the call throws instead of skipping it.
    // Asking for ints below fails on Text in the same way.
    EXPECT_THROW(CollectionExtensions::GetNonEmptyConstStringValues(registry.TypeOf<MixedKeys>()),
                 System::InvalidCastException);
    Strings names;
    std::vector<int> numbers;
    EXPECT_THROW(CollectionExtensions::GetConstNamesAndValues(registry.TypeOf<MixedKeys>(), names, numbers),
                 System::InvalidCastException);
}

TEST(CollectionFieldsDefaultRegistryTest, StaticReadonlyValuesAreTheFieldsOfTheTypeItself) {
    // The calls below receive no registry, so Shade has to be registered in the default one for
    // them to find it.
    TypeRegistry::Default()
        .Assembly("Tests.Collections")
        .Struct<Shade>("Tests.Shade")
        .StaticField("Light", &Shade::Light)
        .StaticField("Literal", &Shade::Literal, {.Literal = true})
        .StaticField("Dark", &Shade::Dark)
        .StaticField("NotAShade", &Shade::NotAShade);
    Strings names;
    std::vector<Shade> values;
    CollectionExtensions::GetStaticReadonlyNamesAndValues(names, values);
    // Literal is left out because it is flagged as a constant, and NotAShade because its type
    // differs; the other two keep registration order.
    EXPECT_EQ(names, (Strings{"Light", "Dark"}));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].value, 1);
    EXPECT_EQ(values[1].value, 2);

    Strings constNames;
    std::vector<Shade> constValues;
    // The template arguments are needed because this overload gets no type object that says whose
    // fields to read.
    CollectionExtensions::GetConstNamesAndValues<Shade, Shade>(constNames, constValues);
    EXPECT_EQ(constNames, (Strings{"Literal"}));
}

TEST(CollectionDefaultRandomTest, SourcelessShufflesAndPickUseTheEngineGenerator) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    // Repeated because one lucky draw could hide a fault, such as an element staying in its place.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> shuffled = original;
        CollectionExtensions::Shuffle(shuffled);
        // Sorting must give the original back, which proves that no element was lost or
        // duplicated.
        std::vector<int> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, original);

        std::vector<int> moved = original;
        CollectionExtensions::ShuffleNoSameIndices(moved);
        // The eight values are distinct, so comparing values is the same as comparing positions.
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_NE(moved[i], original[i]) << "index " << i;

        const int picked = ListExtensions::GetRandom(original);
        EXPECT_NE(std::find(original.begin(), original.end(), picked), original.end());
    }
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::string>{}), "");
    // Two calls must return the same object, so that one generator state carries on between uses.
    EXPECT_EQ(&CollectionExtensions::DefaultRandom(), &CollectionExtensions::DefaultRandom());
}

} // namespace

} // namespace CollectionFieldsAndDefaultRandomTest
