/*
 * Checks that a boxed vector hands out its elements in order, each with its own runtime type.
 */
#include "base/reflection/TypeRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ListElementsTest {

namespace {

using namespace KorvaneModules::ReflectionUtilities;

// The virtual destructor makes Shape polymorphic, so the actual type of an object can be told
// through a pointer to Shape.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};

TEST(ListElementsTest, ListsHandOutTheirElementsInOrderAsTheirOwnTypes) {
    TypeRegistry registry;
    auto assembly = registry.Assembly("Tests.ListElements");
    assembly.Class<Shape>("Tests.Shape");
    assembly.Class<Circle>("Tests.Circle").Base<Shape>();

    auto first = std::make_shared<Circle>();
    auto second = std::make_shared<Shape>();
    const std::vector<std::shared_ptr<Shape>> shapes{first, second, nullptr};
    const ObjectRef list = registry.Box(shapes);
    const TypeInfo* type = list.GetType();
    ASSERT_TRUE(type->IsSequence());

    const std::vector<ObjectRef> elements = type->ListElements(list);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].Get(), static_cast<void*>(first.get()));
    // The vector holds pointers to Shape, yet the element reports Circle, the type of the object
    // itself.
    EXPECT_EQ(elements[0].GetType(), registry.TypeOf<Circle>());
    EXPECT_EQ(elements[1].GetType(), registry.TypeOf<Shape>());
    // A null element keeps its place as a null reference instead of being dropped, hence the size
    // of 3.
    EXPECT_TRUE(elements[2].IsNull());

    // A null list and a type that is not a sequence both give an empty result, not an exception.
    EXPECT_TRUE(type->ListElements(ObjectRef()).empty());
    EXPECT_TRUE(registry.TypeOf<Shape>()->ListElements(registry.Wrap(second)).empty());
}

} // namespace

} // namespace ListElementsTest
