/*
 * Checks which assemblies, types and members a scanner finds in a registry. The fixture fills its
 * own registry with a game assembly, runtime packages, and editor, test and vendor assemblies that
 * should or should not be picked up. Iterations give lazy sequences that read the registry when
 * enumerated, while attribute and inheritance queries search a fixed runtime selection. Results
 * are compared as lists of names, so their order matters as much as their content.
 */
#include "foundation/runtime_tools/AssemblyScanner.h"

#include "foundation/runtime_tools/AssemblyUtilities.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace AssemblyScannerTest {

namespace {

using namespace KorvaneModules::RuntimeTools;

// Serves as the attribute the member queries look for; it needs no data of its own.
struct Marker {};
struct IThing {
    virtual ~IThing() = default;
};
struct Thing : IThing {
    int Count = 0;
    int Level() const { return 1; }
};
// Declares nothing itself, so whatever a query reports for it beyond the type is inherited from
// Thing.
struct SubThing : Thing {};
// Nothing in C++ makes this abstract; only the Abstract() call at registration does, and the
// queries go by that.
struct AbstractThing : IThing {};
struct PackageThing : IThing {
    int Speed = 0;
};
struct EditorThing : IThing {
    int Size = 0;
};
struct VendorThing : IThing {};

// Assemblies in the order the process would list them; the editor companion comes before the
// game's own assembly so that a prefix test would pick the wrong one.
struct RuntimeScannerFixture : ::testing::Test {
    TypeRegistry registry;
    // Holds the address of the registry above, so the registry has to be declared first and
    // outlive the scanner.
    AssemblyScanner scanner{&registry};
    const AssemblyInfo* game = nullptr;
    const AssemblyInfo* fibers = nullptr;

    // Registration order is part of the fixture, because the expected lists follow it. The same
    // marker sits on a field in a package, in the game and in an editor assembly, so a query that
    // searched too widely would show the editor's "Size".
    RuntimeScannerFixture() {
        auto package = registry.Assembly("com.zarozudidado.fibers");
        fibers = package.Info();
        package.Class<PackageThing>("KorvaneModules.Fibers.PackageThing")
            .Implements<IThing>()
            .Field("Speed", &PackageThing::Speed,
                   {.Attributes = {KorvaneModules::ReflectionUtilities::Attr(Marker{})}});
        registry.Assembly("Brisevale-Editor");
        auto own = registry.Assembly("Brisevale");
        own.AttributeType<Marker>("Game.Marker");
        own.Interface<IThing>("Game.IThing");
        own.Class<Thing>("Game.Thing")
            .Implements<IThing>()
            .Field("Count", &Thing::Count,
                   {.Attributes = {KorvaneModules::ReflectionUtilities::Attr(Marker{})}})
            .Property("Level", &Thing::Level,
                      {.Attributes = {KorvaneModules::ReflectionUtilities::Attr(Marker{})}});
        own.Class<SubThing>("Game.SubThing").Base<Thing>();
        own.Class<AbstractThing>("Game.AbstractThing").Implements<IThing>().Abstract();
        game = own.Info();
        registry.Assembly("com.zarozudidado.fibers.editor")
            .Class<EditorThing>("KorvaneModules.Fibers.EditorThing")
            .Implements<IThing>()
            .Field("Size", &EditorThing::Size,
                   {.Attributes = {KorvaneModules::ReflectionUtilities::Attr(Marker{})}});
        registry.Assembly("com.zarozudidado.fibers.tests");
        registry.Assembly("Vendor.com.zarozudidado.extras")
            .Class<VendorThing>("Vendor.VendorThing")
            .Implements<IThing>();
        registry.Assembly("Vendor.Lib");
    }

    // Turns assemblies, types or members into comparable text. Whatever has a FullName is listed
    // by it; fields and properties have none and become declaring type plus name, such as
    // "Game.Thing.Count". An inherited member therefore appears under its base class, even when it
    // was found through a derived one.
    template <class S> static std::vector<std::string> Names(const S& sequence) {
        std::vector<std::string> names;
        for (const auto* item : sequence) {
            if constexpr (requires { item->FullName(); })
                names.push_back(item->FullName());
            else
                names.push_back(item->DeclaringType()->FullName() + "." + item->Name());
        }
        return names;
    }
};

TEST_F(RuntimeScannerFixture, EngineAssembliesAreTheGameThenTheRuntimePackages) {
    EXPECT_EQ(scanner.GetRuntimeAssembly(), game);
    // Everything from the first comma of the full name on. It is taken from the game assembly and
    // reused for the others, so the test does not fix the text itself.
    const std::string version = game->FullName().substr(game->FullName().find(','));
    // ".editor" and ".tests" packages are left out; the prefix counts anywhere in the name.
    EXPECT_EQ(Names(scanner.IterateEngineAssemblies()),
              (std::vector<std::string>{"Brisevale" + version, "com.zarozudidado.fibers" + version,
                                        "Vendor.com.zarozudidado.extras" + version}));
    // The game's types come first although a package was registered before it. "Brisevale-Editor"
    // does not count as the game: its name must match in full.
    EXPECT_EQ(Names(scanner.IterateRuntimeTypes()),
              (std::vector<std::string>{"Game.Marker", "Game.IThing", "Game.Thing", "Game.SubThing",
                                        "Game.AbstractThing", "KorvaneModules.Fibers.PackageThing",
                                        "Vendor.VendorThing"}));
    EXPECT_EQ(Names(scanner.IterateAllEngineAssemblyTypes()), Names(scanner.IterateRuntimeTypes()));
}

TEST_F(RuntimeScannerFixture, SequencesListTheAssembliesWhenEnumerated) {
    TypeRegistry empty;
    AssemblyScanner late(&empty);
    EXPECT_EQ(late.GetRuntimeAssembly(), nullptr);
    // Both sequences are taken while the registry is still empty, then enumerated again after an
    // assembly is added. They see the new one, so they hold no snapshot.
    const auto assemblies = late.IterateEngineAssemblies();
    const auto types = late.IterateRuntimeTypes();
    EXPECT_TRUE(Names(assemblies).empty());
    empty.Assembly("com.zarozudidado.late").Class<Thing>("Late.Thing");
    // Without the game's own assembly, the packages alone.
    EXPECT_EQ(Names(types), (std::vector<std::string>{"Late.Thing"}));
    EXPECT_EQ(Names(assemblies).size(), 1u);
}

TEST_F(RuntimeScannerFixture, TypesInGivenAssembliesFollowTheArrayOrder) {
    // The array puts the package before the game, and so does the result, unlike in the runtime
    // iteration.
    EXPECT_EQ(Names(scanner.IterateTypesInAssemblies({fibers, game})),
              (std::vector<std::string>{"KorvaneModules.Fibers.PackageThing", "Game.Marker", "Game.IThing",
                                        "Game.Thing", "Game.SubThing", "Game.AbstractThing"}));
    EXPECT_TRUE(Names(scanner.IterateTypesInAssemblies({})).empty());
    // The error of a bad entry reaches whoever enumerates, not the caller of the operation.
    const auto broken = scanner.IterateTypesInAssemblies({game, nullptr});
    EXPECT_THROW(broken.ToVector(), System::NullReferenceException);
}

TEST_F(RuntimeScannerFixture, QueriesSearchTheRuntimeFilterWhateverAssembliesArePassed) {
    // The arrays cover an empty list, a valid one, a null entry and an unrelated assembly. Each
    // must give the same results, so the null entry does no harm here, although it breaks
    // IterateTypesInAssemblies. Results follow registration order, with the package ahead of the
    // game.
    const std::vector<std::vector<const AssemblyInfo*>> arrays = {
        {}, {game}, {nullptr}, {registry.Assemblies().back()}};
    for (const auto& array : arrays) {
        SCOPED_TRACE(array.size());
        // Interfaces give their concrete implementers; the vendor and editor assemblies are outside
        // the Runtime filter, and abstract classes are left out.
        EXPECT_EQ(
            Names(scanner.GetTypesDerivedFrom(registry.TypeOf<IThing>(), array)),
            (std::vector<std::string>{"KorvaneModules.Fibers.PackageThing", "Game.Thing", "Game.SubThing"}));
        // A class gives its strict subclasses, never itself.
        EXPECT_EQ(Names(scanner.GetTypesDerivedFrom<Thing>(array)),
                  (std::vector<std::string>{"Game.SubThing"}));
        // An inherited public field is reported again for the derived type, as the reflection
        // facility lists it.
        EXPECT_EQ(Names(scanner.GetFieldsWithAttribute<Marker>(array)),
                  (std::vector<std::string>{"KorvaneModules.Fibers.PackageThing.Speed", "Game.Thing.Count",
                                            "Game.Thing.Count"}));
        // The property belongs to Thing and is met again through SubThing. Both entries print the
        // declaring type, which makes the two strings equal.
        EXPECT_EQ(Names(scanner.GetPropertiesWithAttribute(registry.TypeOf<Marker>(), array)),
                  (std::vector<std::string>{"Game.Thing.Level", "Game.Thing.Level"}));
    }
    // A null type fails in the call itself, even with no assemblies passed, and not later on
    // enumeration.
    EXPECT_THROW(scanner.GetTypesDerivedFrom(nullptr, {}), System::NullReferenceException);
}

TEST(AssemblyUtilities, PlayAssemblyIsTheDefaultRegistrysGameAssembly) {
    // Works on the process-wide default registry and not on a fixture's, so this registration
    // remains after the test.
    TypeRegistry::Default().Assembly("Brisevale");
    const AssemblyInfo* play = AssemblyUtilities::GetPlayAssembly();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->SimpleName(), "Brisevale");
    // Both calls must return the same scanner object and not a new one each time.
    EXPECT_EQ(&AssemblyUtilities::Scanner(), &AssemblyUtilities::Scanner());
}

} // namespace

} // namespace AssemblyScannerTest
