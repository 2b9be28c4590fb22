/*
 * Tests how types are found in a registry of assemblies. A filter on the assembly name decides
 * which assemblies take part; queries then select types by base, attributes, abstractness and
 * visibility; finally the wrappers around type and method handles are compared with each other.
 * The fixture registers a small class hierarchy anew for each test that uses it, and the expected
 * lists rely on that registration order.
 */
#include "base/reflection/AssembliesScanner.h"

#include "base/reflection/Type.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace AssembliesScannerTest {

namespace {

using namespace KorvaneModules::ReflectionUtilities;

struct Marker {};
struct DerivedMarker : Marker {};
struct IThing {
    virtual ~IThing() = default;
};
struct Base : IThing {};
struct Concrete : Base {};
// Nothing in C++ makes this struct abstract or Helpers static; the scanner sees them so because of
// the Abstract and Static calls at registration.
struct AbstractOne : Base {};
struct Helpers {};
struct Inner {};
struct Hidden {};

TEST(AssemblyTypeDeterminer, FilterTable) {
    AssemblyTypeDeterminer d;
    struct Case {
        const char* name;
        AssemblyFilter filter;
        bool expected;
    };
    // Editor and tests are separate traits of a name: an assembly with both fails RuntimeTests but
    // passes Tests. Brisevale-Editor counts as an editor assembly too. A foreign or empty name
    // fails even under All.
    const Case cases[] = {
        {"com.zarozudidado.fibers, V", AssemblyFilter::Runtime, true},
        {"com.zarozudidado.fibers.editor, V", AssemblyFilter::Runtime, false},
        {"com.zarozudidado.fibers.editor, V", AssemblyFilter::Editor, true},
        {"com.zarozudidado.fibers.editor, V", AssemblyFilter::Production, true},
        {"com.zarozudidado.fibers.editor, V", AssemblyFilter::All, true},
        {"com.zarozudidado.fibers.tests, V", AssemblyFilter::RuntimeTests, true},
        {"com.zarozudidado.fibers.editor.tests, V", AssemblyFilter::RuntimeTests, false},
        {"com.zarozudidado.fibers.editor.tests, V", AssemblyFilter::Tests, true},
        {"Brisevale, V", AssemblyFilter::RuntimeTests, false},
        {"Brisevale, V", AssemblyFilter::Runtime, true},
        {"Brisevale-Editor, V", AssemblyFilter::Runtime, false},
        {"Brisevale-Editor, V", AssemblyFilter::Editor, true},
        {"Vendor.Lib, V", AssemblyFilter::All, false},
        {"", AssemblyFilter::All, false},
    };
    for (const Case& c : cases) {
        AssemblyQueryObject q;
        q.AssemblyFilter = c.filter;
        EXPECT_EQ(d.MatchesMultiFilter(c.name, q), c.expected) << c.name << " " << static_cast<int>(c.filter);
    }
    AssemblyQueryObject q;
    // This flag is what admits foreign names: Vendor.Lib was refused under All in the table above.
    q.IncludeNonKorvaneAssemblies = true;
    EXPECT_TRUE(d.MatchesMultiFilter("Vendor.Lib, V", q));
    try {
        // Four parts follow the prefix here, against at most three in the table. Such a name is an
        // error that quotes the full assembly string, not a plain mismatch.
        d.MatchesMultiFilter("com.zarozudidado.a.b.c.d, V", q);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Wrong number of components for assembly com.zarozudidado.a.b.c.d, V");
    }
    // A filter value that the matcher does not recognise throws instead of returning false.
    q.AssemblyFilter = static_cast<AssemblyFilter>(7);
    EXPECT_THROW(d.MatchesMultiFilter("com.zarozudidado.fibers, V", q), System::ArgumentOutOfRangeException);
}

struct ScannerFixture : ::testing::Test {
    TypeRegistry registry;
    // Has to be declared after registry, whose address it takes. The types are registered later,
    // in the constructor body, and the queries still find them.
    std::shared_ptr<IAssembliesScanner> scanner = RuntimeAssembliesScannerFactory::Create(&registry);

    ScannerFixture() {
        auto game = registry.Assembly("Brisevale");
        game.AttributeType<Marker>("Game.Marker");
        game.AttributeType<DerivedMarker>("Game.DerivedMarker").Base<Marker>();
        game.Interface<IThing>("Game.IThing");
        game.Class<Base>("Game.Base").Implements<IThing>().Attribute(Marker{});
        game.Class<Concrete>("Game.Concrete").Base<Base>();
        game.Class<AbstractOne>("Game.AbstractOne").Base<Base>().Abstract().Attribute(DerivedMarker{});
        game.Class<Helpers>("Game.Helpers").Static();
        // A nested type is registered under its short name and gets its full name from the
        // enclosing type: Game.Concrete+Inner.
        game.Class<Inner>("Inner").NestedIn<Concrete>();
        game.Class<Hidden>("Hidden").NestedIn<Concrete>().NonPublic();
        registry.Assembly("Vendor.Lib").Class<std::pair<int, int>>("Vendor.Pair");
    }

    std::vector<std::string> Names(const Enumerable<std::shared_ptr<IType>>& types) {
        std::vector<std::string> names;
        for (const auto& t : types)
            names.push_back(t->TypeHandle()->FullName());
        return names;
    }
};

TEST_F(ScannerFixture, TypeQueries) {
    TypeQueryObject all;
    // A default query leaves out the interface Game.IThing and the abstract Game.AbstractOne, but
    // keeps static, nested and non-public classes.
    EXPECT_EQ(Names(scanner->GetTypes(all)),
              (std::vector<std::string>{"Game.Marker", "Game.DerivedMarker", "Game.Base", "Game.Concrete",
                                        "Game.Helpers", "Game.Concrete+Inner", "Game.Concrete+Hidden"}));
    all.IncludeNonKorvaneAssemblies = true;
    const auto withOthers = Names(scanner->GetTypes(all));
    EXPECT_NE(std::find(withOthers.begin(), withOthers.end(), "Vendor.Pair"), withOthers.end());
    // System.String was not registered by the fixture, so the registry brings types of its own;
    // this is why membership is checked here and not the whole list.
    EXPECT_NE(std::find(withOthers.begin(), withOthers.end(), "System.String"), withOthers.end());
    TypeQueryObject derived;
    // The base itself is not part of the result: Game.Base is absent from both lists below.
    derived.InheritsFrom = registry.TypeOf<Base>();
    EXPECT_EQ(Names(scanner->GetTypes(derived)), (std::vector<std::string>{"Game.Concrete"}));
    // Adds abstract types to the result without restricting it to them.
    derived.CanBeAbstract = true;
    EXPECT_EQ(Names(scanner->GetTypes(derived)),
              (std::vector<std::string>{"Game.Concrete", "Game.AbstractOne"}));
    TypeQueryObject marked;
    marked.CanBeAbstract = true;
    // Game.AbstractOne carries only DerivedMarker itself and, like Game.Concrete, inherits Marker
    // from Game.Base.
    marked.HasAttributes = {registry.TypeOf<Marker>()};
    // Inherited attributes count; a derived attribute type does not.
    EXPECT_EQ(Names(scanner->GetTypes(marked)),
              (std::vector<std::string>{"Game.Base", "Game.Concrete", "Game.AbstractOne"}));
    TypeQueryObject publicOnly;
    // Compared with the default result, these flags drop the static Game.Helpers and the
    // non-public Game.Concrete+Hidden.
    publicOnly.BindingFlags = BindingFlags::Public | BindingFlags::Instance;
    EXPECT_EQ(Names(scanner->GetTypes(publicOnly)),
              (std::vector<std::string>{"Game.Marker", "Game.DerivedMarker", "Game.Base", "Game.Concrete",
                                        "Game.Concrete+Inner"}));
    TypeQueryObject nonPublic;
    nonPublic.BindingFlags = BindingFlags::NonPublic | BindingFlags::Instance;
    EXPECT_TRUE(Names(scanner->GetTypes(nonPublic)).empty());
}

TEST_F(ScannerFixture, WrappersCompareByHandle) {
    // Two wrappers made separately around one handle must be equal and hash alike. A null handle
    // is allowed and hashes to 0.
    Type a(registry.TypeOf<Concrete>()), b(registry.TypeOf<Concrete>()), none(nullptr);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(none.GetHashCode(), 0u);
    // The root type has no parent, and a missing method gives null; neither case throws.
    EXPECT_EQ(Type(registry.ObjectType()).Parent(), nullptr);
    EXPECT_EQ(a.GetMethod("Missing"), nullptr);
    Method m(nullptr);
    // Comparing a type wrapper with a method wrapper is an invalid cast, not an unequal result.
    EXPECT_THROW(a.Equals(m), System::InvalidCastException);
}

} // namespace

} // namespace AssembliesScannerTest
