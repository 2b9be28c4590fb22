/*
 * Checks the lookup of types by full name against one registry, using a table that mixes names
 * that must be found with near misses that must give null.
 */
#include "base/reflection/TypeRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FindByFullNameTest {

namespace {

using namespace KorvaneModules::ReflectionUtilities;

struct Foo {};
struct Bare {};
struct Outer {};
struct Inner {};
struct Deeper {};
struct OnlyReferenced {};
struct Holder : OnlyReferenced {};

// A name is found only when every part of it matches: the namespace, the dot, the nesting signs,
// the generic arguments.
TEST(FindByFullName, FindsEachTypeByItsWholeNameAndNothingByAPartOrANeighbour) {
    TypeRegistry registry;
    auto game = registry.Assembly("Brisevale");
    game.Class<Foo>("Ns.Foo");
    game.Class<Bare>("Bare");
    game.Class<Outer>("Ns.Outer");
    // Only the short name is given here; the chain of outer types supplies the rest, so Deeper is
    // found as Ns.Outer+Inner+Deeper.
    game.Class<Inner>("Inner").NestedIn<Outer>();
    game.Class<Deeper>("Deeper").NestedIn<Inner>();
    game.Class<Holder>("Ns.Holder").Base<OnlyReferenced>();
    // No list type is registered by hand. TypeOf supplies one for the vector, and its full name
    // carries the element type, Ns.Foo, in square brackets.
    const TypeInfo* list = registry.TypeOf<std::vector<std::shared_ptr<Foo>>>();
    ASSERT_NE(list, nullptr);

    struct Case {
        std::string name;
        const TypeInfo* expected;
    };
    // Near misses fail for different reasons: Ns.Bare adds a namespace that Bare lacks, and
    // Ns.Outer+Deeper skips the level of Inner.
    const std::vector<Case> cases = {
        {"Ns.Foo", registry.TypeOf<Foo>()},
        {"Bare", registry.TypeOf<Bare>()},
        {"Ns.Outer+Inner", registry.TypeOf<Inner>()},
        {"Ns.Outer+Inner+Deeper", registry.TypeOf<Deeper>()},
        {"System.Object", registry.ObjectType()},
        {"System.Collections.Generic.List`1[Ns.Foo]", list},
        {"System.Collections.Generic.List`1", registry.ListDefinition()},
        {"System.Collections.Generic.List`1[Ns.Bare]", nullptr},
        {"Foo", nullptr},
        {"s.Foo", nullptr},
        {"xNs.Foo", nullptr},
        {"Ns.Fo", nullptr},
        {"Ns.Foo.", nullptr},
        {"Ns+Foo", nullptr},
        {".Bare", nullptr},
        {"Ns.Bare", nullptr},
        {"Inner", nullptr},
        {"Ns.Inner", nullptr},
        {"Outer+Inner", nullptr},
        {"Ns.Outer.Inner", nullptr},
        {"Ns.Outer+Inner+", nullptr},
        {"Ns.Outer+Deeper", nullptr},
        {"Ns.Outer+Inner.Deeper", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registry.FindByFullName(c.name), c.expected) << '"' << c.name << '"';
    // Naming this type as the base of Holder is not a registration: it has a TypeInfo and a full
    // name, but the lookup does not return it.
    const TypeInfo* referenced = registry.TypeOf<OnlyReferenced>();
    EXPECT_EQ(registry.FindByFullName(referenced->FullName()), nullptr) << "a type never registered";
}

} // namespace

} // namespace FindByFullNameTest
