/*
 * Exercises the reflection library from two sides, each with its own fixture that registers small
 * local classes in a fresh registry. The first side reads, writes and invokes members through the
 * Type wrapper, passing arguments and results as boxed ObjectRef values. The second side puts a
 * fake type cache behind the assemblies scanner and checks which of the cache's answers survive
 * the query's rules, and in what order. Expected types and methods are compared by pointer, so
 * they have to come from the same registry as the scanner or wrapper under test.
 */
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/Type.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace MembersAndTypeCacheTest {

namespace {

using namespace KorvaneModules::ReflectionUtilities;

struct Tag {};
struct Counter {
    virtual ~Counter() = default;
    int Count = 0;
    const int Limit = 10;
    // Static, so it outlives the fixture: a test that writes it has to put it back to 0.
    static inline int Instances = 0;
    int Speed() const { return speed; }
    void SetSpeed(int value) { speed = value; }
    int Doubled() const { return speed * 2; }
    int Add(int amount) { return Count += amount; }
    void Reset() { Count = 0; }
    static int Twice(int value) { return value * 2; }
    void Fail() { throw System::FormatException("bad input"); }
    int speed = 0;
};
struct FastCounter : Counter {};
struct Unrelated {};

struct MemberFixture : ::testing::Test {
    TypeRegistry registry;
    // Starts on nullptr because Counter is not registered until the constructor body runs; the
    // body's last line replaces it.
    Type counter{nullptr};

    MemberFixture() {
        auto a = registry.Assembly("Brisevale");
        a.AttributeType<Tag>("Game.Tag");
        // Limit is const and Doubled is given no setter, which supplies the two write-refusal
        // cases. Count gets the same attribute twice on purpose, to show that repeats are kept.
        a.Class<Counter>("Game.Counter")
            .Constructor<>()
            .Field("Count", &Counter::Count, {.Attributes = {Attr(Tag{}), Attr(Tag{})}})
            .Field("Limit", &Counter::Limit)
            .StaticField("Instances", &Counter::Instances)
            .Property("Speed", &Counter::Speed, &Counter::SetSpeed)
            .Property("Doubled", &Counter::Doubled)
            .Method("Add", &Counter::Add, {.Parameters = {"amount"}})
            .Method("Reset", &Counter::Reset)
            .StaticMethod("Twice", &Counter::Twice, {.Parameters = {"value"}})
            .Method("Fail", &Counter::Fail);
        a.Class<FastCounter>("Game.FastCounter").Base<Counter>().Constructor<>();
        // Registered with no base, so an object of it is a valid reference of the wrong type for
        // Counter's members.
        a.Class<Unrelated>("Game.Unrelated").Constructor<>();
        counter = Type(registry.TypeOf<Counter>());
    }

    ObjectRef Int(int v) { return registry.Box(v); }
    // The box must hold an int, because the result of As<int>() is dereferenced without a check.
    static int AsInt(const ObjectRef& o) { return *o.As<int>(); }
};

TEST_F(MemberFixture, FieldsAndPropertiesReadAndWriteThroughTheWrappers) {
    // The typed pointer is kept beside the wrapped reference, so a write made through reflection
    // can be checked on the object itself.
    auto object = std::make_shared<FastCounter>();
    const ObjectRef ref = registry.Wrap(object);
    // Members of a base class work on an object of a derived class.
    counter.GetField("Count")->SetValue(ref, Int(5));
    EXPECT_EQ(object->Count, 5);
    EXPECT_EQ(AsInt(counter.GetField("Count")->GetValue(ref)), 5);
    // Setting Speed to 3 makes Doubled return 3 * 2 = 6, so both properties work on the one
    // object.
    counter.GetProperty("Speed")->SetValue(ref, Int(3));
    EXPECT_EQ(AsInt(counter.GetProperty("Doubled")->GetValue(ref)), 6);
    // Static members ignore the object.
    counter.GetField("Instances")->SetValue(ObjectRef(), Int(4));
    EXPECT_EQ(Counter::Instances, 4);
    EXPECT_EQ(AsInt(counter.GetField("Instances")->GetValue(ref)), 4);
    // Undoes the write above, since no fixture teardown would reset a static.
    Counter::Instances = 0;
    // A read-only field is typed by its declared type, so it can still be offered as a product.
    EXPECT_EQ(registry.TypeOf<Counter>()->GetFields(BindingFlags::Instance | BindingFlags::Public).size(),
              2u);
    // Covers Count (int) and Limit (const int): both must report plain int. Instances is static,
    // so the Instance flag leaves it out and the count above is 2.
    for (const FieldInfo* field :
         registry.TypeOf<Counter>()->GetFields(BindingFlags::Instance | BindingFlags::Public))
        EXPECT_EQ(field->FieldType(), registry.TypeOf<int>()) << field->Name();
    // Two attributes of one type list that type twice.
    EXPECT_EQ(counter.GetField("Count")->AttributeTypes().size(), 2u);
}

TEST_F(MemberFixture, MethodsInvokeWithResultsOrNothing) {
    auto object = std::make_shared<Counter>();
    const ObjectRef ref = registry.Wrap(object);
    // Count starts at 0, so adding 2 returns 2 and adding 3 then returns 5; the state carries over
    // between the two calls.
    EXPECT_EQ(AsInt(counter.GetMethod("Add")->Invoke(ref, {Int(2)})), 2);
    EXPECT_EQ(AsInt(counter.GetMethod("Add")->Invoke(ref, {Int(3)})), 5);
    // A void method has no value to box, so Invoke gives back a null reference.
    EXPECT_TRUE(counter.GetMethod("Reset")->Invoke(ref, {}).IsNull());
    EXPECT_EQ(object->Count, 0);
    // A static method needs no object: an empty reference is passed and 21 comes back as 42.
    EXPECT_EQ(AsInt(counter.GetMethod("Twice")->Invoke(ObjectRef(), {Int(21)})), 42);
    EXPECT_EQ(counter.GetMethod("Add")->Type()->TypeHandle(), registry.TypeOf<Counter>());
}

TEST_F(MemberFixture, MisuseAndErrorsOfTheCalledMemberReachTheCaller) {
    const ObjectRef ref = registry.Wrap(std::make_shared<Counter>());
    const ObjectRef other = registry.Wrap(std::make_shared<Unrelated>());
    // One row per misuse that must end in an ArgumentException. The name goes into the trace, so a
    // failing row can be told from the others.
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"wrong argument count", [&] { counter.GetMethod("Add")->Invoke(ref, {}); }},
        {"read-only property", [&] { counter.GetProperty("Doubled")->SetValue(ref, Int(1)); }},
        {"const field", [&] { counter.GetField("Limit")->SetValue(ref, Int(1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(), System::ArgumentException);
    }
    // A wrong object and a missing object are told apart: Unrelated gives an invalid cast, an
    // empty reference gives a null reference error.
    EXPECT_THROW(counter.GetField("Count")->GetValue(other), System::InvalidCastException);
    EXPECT_THROW(counter.GetField("Count")->GetValue(ObjectRef()), System::NullReferenceException);
    // The invoked method's own error passes unchanged, not wrapped.
    try {
        // Written as try and catch because the message is checked too. FAIL is reached only if
        // Invoke returns normally.
        counter.GetMethod("Fail")->Invoke(ref, {});
        FAIL();
    } catch (const System::FormatException& e) {
        EXPECT_STREQ(e.what(), "bad input");
    }
}

// ---- The type-cache road of the scanner ----------------------------------------------------------

struct Marker {};
struct IShape {
    virtual ~IShape() = default;
};
// The two methods differ on both binding axes once registered: Draw is public and static, Hidden
// is an instance method marked non-public, although plain C++ sees both as public.
struct Shape : IShape {
    static void Draw() {}
    void Hidden() {}
};
struct Circle : Shape {};
// Abstract only through its registration; the C++ struct itself could be created.
struct AbstractShape : Shape {};
struct VendorShape : Shape {};
struct UnmarkedShape : IShape {};

// Answers from fixed lists and counts how often it is asked.
struct FakeTypeCache : ITypeCache {
    std::vector<const TypeInfo*> withAttribute, derivedFromInterface, derivedFromClass;
    std::vector<const MethodInfo*> methods;
    // Tells an interface question from a base class question, since both arrive through
    // GetTypesDerivedFrom. The fixture must set it; until then a real type gets the
    // derivedFromClass list.
    const TypeInfo* interfaceType = nullptr;
    // Mutable because the overrides that count are const.
    mutable int calls = 0;
    std::vector<const TypeInfo*> GetTypesWithAttribute(const TypeInfo*) const override {
        // The comma operator counts the call first and then yields the list. The attribute asked
        // for is ignored, so the test decides what counts as a match.
        return ++calls, withAttribute;
    }
    std::vector<const MethodInfo*> GetMethodsWithAttribute(const TypeInfo*) const override {
        return ++calls, methods;
    }
    std::vector<const TypeInfo*> GetTypesDerivedFrom(const TypeInfo* type) const override {
        ++calls;
        // With the fixture's setup, IShape gets derivedFromInterface and Shape gets
        // derivedFromClass.
        return type == interfaceType ? derivedFromInterface : derivedFromClass;
    }
};

struct TypeCacheFixture : ::testing::Test {
    TypeRegistry registry;
    // Held here as well as by the scanner, so a test can fill the lists after the scanner is
    // built. It and the registry stand before the scanner because the scanner's initializer uses
    // both.
    std::shared_ptr<FakeTypeCache> cache = std::make_shared<FakeTypeCache>();
    AssembliesScanner scanner{cache, std::make_shared<AssemblyTypeDeterminer>(),
                              std::make_shared<AssembliesRetriever>(&registry)};

    TypeCacheFixture() {
        auto game = registry.Assembly("Brisevale");
        game.AttributeType<Marker>("Game.Marker");
        game.Interface<IShape>("Game.IShape");
        game.Class<Shape>("Game.Shape")
            .Implements<IShape>()
            .Attribute(Marker{})
            .StaticMethod("Draw", &Shape::Draw, {.Attributes = {Attr(Marker{})}})
            .Method("Hidden", &Shape::Hidden, {.Attributes = {Attr(Marker{})}, .NonPublic = true});
        game.Class<Circle>("Game.Circle").Base<Shape>();
        game.Class<AbstractShape>("Game.AbstractShape").Base<Shape>().Abstract();
        game.Class<UnmarkedShape>("Game.UnmarkedShape").Implements<IShape>();
        // Placed in a second assembly so that the assembly filter has something to reject.
        registry.Assembly("Vendor.Shapes").Class<VendorShape>("Vendor.VendorShape").Base<Shape>();
        cache->interfaceType = registry.TypeOf<IShape>();
    }

    template <class T> const TypeInfo* Of() { return registry.TypeOf<T>(); }

    // Keeps the order of the enumeration, so comparing the names also checks the order.
    static std::vector<std::string> Names(const Enumerable<std::shared_ptr<IType>>& types) {
        std::vector<std::string> names;
        for (const auto& t : types)
            names.push_back(t->TypeHandle()->FullName());
        return names;
    }
};

TEST_F(TypeCacheFixture, GathersAttributeThenInterfaceThenBaseBatchesFilteredAndWithoutRepeats) {
    // Circle stands in all three lists but may come out once.
    cache->withAttribute = {Of<Circle>(), Of<VendorShape>(), Of<AbstractShape>(), Of<Shape>()};
    cache->derivedFromInterface = {Of<UnmarkedShape>(), Of<Circle>(), Of<Shape>()};
    cache->derivedFromClass = {Of<Circle>(), Of<VendorShape>()};
    TypeQueryObject query;
    query.HasAttributes = {Of<Marker>()};
    query.ImplementsInterfaces = {Of<IShape>()};
    query.InheritsFrom = Of<Shape>();
    // The vendor assembly is outside the filter, the abstract class is dropped, the unmarked shape
    // fails the attribute rule and Shape is not a strict subclass of itself.
    EXPECT_EQ(Names(scanner.GetTypes(query)), (std::vector<std::string>{"Game.Circle"}));

    // With the interface as the sole rule, the cache's order is kept. UnmarkedShape now passes,
    // and so does Shape, because no base class is named that it would have to derive from.
    TypeQueryObject byInterface;
    byInterface.ImplementsInterfaces = {Of<IShape>()};
    EXPECT_EQ(Names(scanner.GetTypes(byInterface)),
              (std::vector<std::string>{"Game.UnmarkedShape", "Game.Circle", "Game.Shape"}));
}

TEST_F(TypeCacheFixture, QueriesNamingNothingScanTheAssembliesInstead) {
    // Filled although it must not be used: had the cache been asked, the call count below would
    // not be 0.
    cache->withAttribute = {Of<Circle>()};
    const auto all = Names(scanner.GetTypes(TypeQueryObject()));
    // The scan lists types in registration order and includes the attribute class Marker, while
    // the interface, the abstract class and the vendor's class are missing.
    EXPECT_EQ(all,
              (std::vector<std::string>{"Game.Marker", "Game.Shape", "Game.Circle", "Game.UnmarkedShape"}));
    EXPECT_EQ(cache->calls, 0);
}

TEST_F(TypeCacheFixture, MethodsComeFromTheCacheOnlyForListedAttributes) {
    const TypeInfo* shape = Of<Shape>();
    const MethodInfo* draw = shape->GetMethod("Draw", AllMembers);
    // Hidden is registered as non-public, so the lookup has to ask for more than public members.
    const MethodInfo* hidden = shape->GetMethod("Hidden", AllMembers);
    // Draw is listed twice to show that a repeat is dropped and the first position is kept.
    cache->methods = {draw, hidden, draw};
    // Without an attribute the result is empty even though the cache holds methods; unlike the
    // type query, nothing is scanned instead.
    EXPECT_TRUE(scanner.GetMethods(QueryObject()).ToVector().empty());
    QueryObject query;
    query.HasAttributes = {Of<Marker>()};
    auto methods = scanner.GetMethods(query).ToVector();
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods[0]->MethodInfo(), draw);
    EXPECT_EQ(methods[1]->MethodInfo(), hidden);
    // These flags fit Draw alone; the non-public instance flags further down fit Hidden alone.
    query.BindingFlags = BindingFlags::Public | BindingFlags::Static;
    methods = scanner.GetMethods(query).ToVector();
    ASSERT_EQ(methods.size(), 1u);
    EXPECT_EQ(methods[0]->MethodInfo(), draw);
    query.BindingFlags = BindingFlags::NonPublic | BindingFlags::Instance;
    methods = scanner.GetMethods(query).ToVector();
    ASSERT_EQ(methods.size(), 1u);
    EXPECT_EQ(methods[0]->MethodInfo(), hidden);
}

} // namespace

} // namespace MembersAndTypeCacheTest
