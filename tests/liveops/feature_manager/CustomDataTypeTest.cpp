/*
 * Checks how stored class names of feature state are mapped to record descriptors and back. A
 * table gives each feature type an instance class and a type class; it comes from
 * semicolon-separated text, from the shipped resource, or from a scan of handler classes. On top
 * of it, lookups repair names whose assembly part is out of date, and records write the current
 * name back when they are serialized. Several of these classes are process-wide singletons or
 * statics, so fixtures set them up and restore the resource root.
 */
#include "BuildPaths.h"
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonSerializer.h"
#include "liveops/feature_manager/CustomDataTypeLookup.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "platform/engine/storage/Resources.h"
#include "tests/core/codecs/CodecsFixture.h"
#include "tests/liveops/feature_manager/TestFeatureType.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace CustomDataTypeTest {

namespace {

using namespace KorvaneModules::FeatureManager;
using namespace FeatureStateTest;
using DataClasses::ActivatedFeatureInstanceData;
using KorvaneModules::JSON::TypeDescriptor;
using KorvaneModules::JSON::TypeOf;

// An assembly-qualified name is the full class name, a comma, the assembly name and then this
// suffix. Up to the first comma it is the key by which stale names are repaired.
const std::string kVersion = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kInstance = "FeatureStateTest.TestInstanceState, com.zarozudidado.testfeature" + kVersion;
const std::string kType = "FeatureStateTest.TestTypeState, com.zarozudidado.testfeature" + kVersion;

// Names resolve only as the test lists them.
StateClass Known(const std::string& name) {
    // Any other name gives an empty class, which is how the tests play a class that is no longer
    // in the build.
    if (name == kInstance) return {name, &TypeOf<TestInstanceState>()};
    if (name == kType) return {name, &TypeOf<TestTypeState>()};
    return {};
}

// Hands out a reference to a table the tests can still change, so rows added later are visible to
// a resolver that already holds the map.
struct FixedMap final : ICustomDataTypesMap {
    const CustomDataTypesTable& GetCustomDataTypes() override { return table; }
    CustomDataTypesTable table;
};

TEST(CsvCustomDataTypeSerializerTest, LinesRoundTripAndBlankLinesAreSkipped) {
    CsvCustomDataTypeSerializer csv(Known);
    CustomDataTypesTable table;
    // "b-type" goes in before "a-type" on purpose: the text and the table read back keep the order
    // of insertion and are not sorted.
    table.insert_or_assign("b-type", CustomDataTypes{Known(kInstance), Known(kType)});
    table.insert_or_assign("a-type", CustomDataTypes{Known(kInstance), {}});
    const std::string text = csv.Serialize(table);
    // A line is the feature type, the instance class and the type class. An empty class still
    // keeps its separator, so the second line ends in a semicolon.
    EXPECT_EQ(text, "b-type;" + kInstance + ";" + kType + "\na-type;" + kInstance + ";\n");

    for (const std::string& variant :
         {text, "\n\nb-type;" + kInstance + ";" + kType + "\n\n\na-type;" + kInstance + ";\n"}) {
        const CustomDataTypesTable read = csv.Deserialize(variant);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read.begin()->first, "b-type");
        EXPECT_EQ(read.find("b-type")->second.FeatureInstanceCustomData.Descriptor,
                  &TypeOf<TestInstanceState>());
        EXPECT_EQ(read.find("b-type")->second.FeatureTypeCustomData.Descriptor, &TypeOf<TestTypeState>());
        EXPECT_TRUE(read.find("a-type")->second.FeatureTypeCustomData.IsEmpty());
    }

    // A class gone from the build reads as empty; so do missing fields; a type twice is an error.
    const CustomDataTypesTable gone = csv.Deserialize("x;Gone.State, Gone;" + kType + "\ny\n");
    EXPECT_TRUE(gone.find("x")->second.FeatureInstanceCustomData.IsEmpty());
    EXPECT_FALSE(gone.find("x")->second.FeatureTypeCustomData.IsEmpty());
    EXPECT_TRUE(gone.find("y")->second.FeatureInstanceCustomData.IsEmpty());
    // Both rows are otherwise empty, so the repeated feature type alone is what throws.
    EXPECT_THROW(csv.Deserialize("x;;\nx;;\n"), System::ArgumentException);
}

TEST(AssemblyQualifiedNameResolverTest, StaleAssembliesAreCorrectedByFullName) {
    // The map is shared with the resolver, because the test adds rows to it further down.
    auto map = std::make_shared<FixedMap>();
    map->table.insert_or_assign("t", CustomDataTypes{Known(kInstance), Known(kType)});
    AssemblyQualifiedNameResolver resolver(map);
    // The part before the first comma is matched against the table, and the assembly and version
    // that follow are replaced by the listed ones.
    EXPECT_EQ(
        resolver.GetCorrectQualifiedNameFor("FeatureStateTest.TestTypeState, OldAssembly, Version=1.2.0.0"),
        kType);
    EXPECT_EQ(resolver.GetCorrectQualifiedNameFor("FeatureStateTest.TestInstanceState"), kInstance);
    // A class that is not in the table comes back unchanged, so a caller cannot tell from the
    // result whether a repair took place.
    EXPECT_EQ(resolver.GetCorrectQualifiedNameFor("Nothing.Like.It, X"), "Nothing.Like.It, X");
    // The full name is taken as stored: a space before the comma is part of it.
    EXPECT_EQ(resolver.GetCorrectQualifiedNameFor("FeatureStateTest.TestTypeState , X"),
              "FeatureStateTest.TestTypeState , X");

    // Two feature types may share a state class. Several rows with the same assembly are no
    // ambiguity.
    map->table.insert_or_assign("same-assembly", CustomDataTypes{Known(kInstance), {}});
    EXPECT_EQ(resolver.GetCorrectQualifiedNameFor("FeatureStateTest.TestInstanceState, Y"), kInstance);
    // The same full name now stands in a second assembly, so there is no single correct name left.
    // The row is added after successful lookups, so an earlier answer must not hide the conflict.
    map->table.insert_or_assign(
        "moved", CustomDataTypes{{"FeatureStateTest.TestInstanceState, other.assembly" + kVersion,
                                  &TypeOf<TestInstanceState>()},
                                 {}});
    try {
        resolver.GetCorrectQualifiedNameFor("FeatureStateTest.TestInstanceState, Y");
        // Without this line the test would pass if nothing were thrown. A failure is recorded here
        // because the message is checked in the catch block, which EXPECT_THROW could not do.
        ADD_FAILURE() << "no ambiguity error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Type 'FeatureStateTest.TestInstanceState' found in multiple assemblies: "
                               "com.zarozudidado.testfeature, other.assembly");
    }
}

// Prepares the process-wide name list with one feature type. The member is constructed before the
// constructor's body runs, so it is in place when the names are learned.
class FeatureTypeLookupTest : public ::testing::Test {
protected:
    FeatureTypeLookupTest() {
        FeatureStateClasses::Instance().LearnNames("test-feature;" + kInstance + ";" + kType + "\n");
    }
    BakedTestType baked;
};

TEST_F(FeatureTypeLookupTest, StoredNamesResolveOnceAndStaleOnesAreRepaired) {
    EXPECT_EQ(FeatureTypeLookup::GetInstanceDataType(kInstance), &TypeOf<TestInstanceState>());
    EXPECT_EQ(FeatureTypeLookup::GetCustomDataType(kType), &TypeOf<TestTypeState>());
    // The assembly and version are both out of date, yet the full name leads to the listed class.
    EXPECT_EQ(
        FeatureTypeLookup::GetInstanceDataType("FeatureStateTest.TestInstanceState, Moved, Version=9.0.0.0"),
        &TypeOf<TestInstanceState>());
    // A class of the other kind, an empty name and an unknown name give none.
    EXPECT_EQ(FeatureTypeLookup::GetInstanceDataType(kType), nullptr);
    EXPECT_EQ(FeatureTypeLookup::GetInstanceDataType(""), nullptr);
    // The counter is compared with its earlier value because other tests add to it too.
    const std::size_t before = FeatureTypeLookup::RegistryLookups();
    EXPECT_EQ(FeatureTypeLookup::GetInstanceDataType("Gone.State, Gone"), nullptr);
    // The miss is remembered: two lookups of the same unknown name cost one search of the
    // registry, so the count rises by 1 and not by 2.
    EXPECT_EQ(FeatureTypeLookup::GetInstanceDataType("Gone.State, Gone"), nullptr);
    EXPECT_EQ(FeatureTypeLookup::RegistryLookups(), before + 1);
}

// A record without its feature type name finds its class by "cdt", repairs a stale name, and
// writes the class's exact name back.
TEST_F(FeatureTypeLookupTest, AStaleStoredNameRoundTripsAsTheCurrentName) {
    // The stored name has an old assembly, and nothing else in the record says which class the
    // payload is.
    const auto instance = JsonSerializer::Decode<ActivatedFeatureInstanceData>(
        R"({"ficd": {"n": 4, "sv": 2}, "cdt": "FeatureStateTest.TestInstanceState, Old, Version=1.0.0.0"})");
    const auto state = instance->GetCustomInstanceData<TestInstanceState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Count, 4);
    // Replaces the stale name read above with the exact current one. Until this call the record's
    // name string is not to be relied on.
    instance->PreSerialize();
    EXPECT_EQ(instance->CustomDataTypeAsString, kInstance);

    // This record is built from an object and not decoded, so its name has to come from the
    // object's class.
    DataClasses::FeatureTypeData typeData(std::make_shared<TestTypeState>(), kTestType);
    typeData.PreSerialize();
    EXPECT_EQ(typeData.CustomDataTypeAsString, kType);
    const auto repository = HandlerCustomDataTypesRepository::Get(kTestType);
    ASSERT_TRUE(repository.has_value());
    EXPECT_EQ(repository->FeatureInstanceCustomData.AssemblyQualifiedName, kInstance);
    // A feature type that is not listed gives no value, as opposed to an entry with empty classes.
    EXPECT_FALSE(HandlerCustomDataTypesRepository::Get("unlisted").has_value());
}

// The resource root is process-wide. It is saved before a test changes it and put back afterwards,
// also when an assertion ends the test early.
class BakedResourceTest : public CodecsTest::CodecsFixture {
protected:
    BakedResourceTest() : previous_(Engine::Resources::Root()) {}
    ~BakedResourceTest() override { Engine::Resources::SetRoot(previous_); }
    std::filesystem::path previous_;
};

// The shipped list names every state class the codecs bake, each as it is now: stored names of
// every feature type resolve and round-trip.
TEST_F(BakedResourceTest, TheShippedListMatchesTheBakedRecords) {
    // Points at the real resource folder, so this test fails when the shipped list and the
    // registered classes drift apart.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    const CustomDataTypesTable& baked = BakedCustomDataTypes::GetCustomDataTypes();
    const auto entries = FeatureCustomDataTypes::Instance().Entries();
    ASSERT_FALSE(entries.empty());
    // Together with the search for each entry below, equal sizes also rule out leftover rows for
    // feature types that are no longer registered.
    EXPECT_EQ(baked.size(), entries.size());
    for (const auto& entry : entries) {
        // Adds the feature type to failures inside the loop, which would otherwise not say which
        // entry they concern.
        SCOPED_TRACE(entry.featureTypeName);
        const auto found = baked.find(entry.featureTypeName);
        // The following lines dereference the iterator, so a missing row has to stop the test
        // here.
        ASSERT_NE(found, baked.end());
        EXPECT_EQ(found->second.FeatureInstanceCustomData.Descriptor, entry.instanceData);
        EXPECT_EQ(found->second.FeatureTypeCustomData.Descriptor, entry.typeData);
        // Checks the way from name to descriptor; the last check of the loop goes from descriptor
        // to name. Stored data needs both, the first to be read and the second to be written
        // again.
        EXPECT_EQ(FeatureTypeLookup::GetInstanceDataType(
                      found->second.FeatureInstanceCustomData.AssemblyQualifiedName),
                  entry.instanceData);
        // The descriptor is dereferenced, so an entry without an instance class would not get
        // through this loop.
        EXPECT_EQ(FeatureStateClasses::Instance().AssemblyQualifiedNameOf(*entry.instanceData),
                  found->second.FeatureInstanceCustomData.AssemblyQualifiedName);
    }
}

TEST_F(BakedResourceTest, AMissingOrEmptyListIsABuildError) {
    const TestSupport::TempFolder folder("baked-types");
    // The folder is still empty, which makes the list missing. The second half writes an empty
    // list into the same folder.
    Engine::Resources::SetRoot(folder.Path());
    try {
        BakedCustomDataTypes::GetCustomDataTypes();
        ADD_FAILURE() << "no error";
    } catch (const CustomDataTypesFileNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Custom data types file not found at path: "
                               "FeatureManager/FeatureManagerBakedCustomDataTypes");
    }
    // The path in the message above has no extension, while the file on disk ends in ".txt"; the
    // resource loader's paths leave it out. The second call has to look at the folder again, so
    // the first failure must not be remembered.
    folder.Write("FeatureManager/FeatureManagerBakedCustomDataTypes.txt", "");
    EXPECT_THROW(BakedCustomDataTypes::GetCustomDataTypes(), EmptyCustomDataTypesException);
}

// A handler class of the type registry, as the build lists it.
class ScannedHandler final
    : public IFeatureTypeHandlerOf<TestInstanceState, DataClasses::FeatureMetaData, TestTypeState> {
public:
    // A scan works on classes and not on handler objects, so the feature type name is offered as a
    // static field next to the virtual method.
    static const std::string FEATURE_TYPE;
    std::string FeatureType() const override { return FEATURE_TYPE; }
};
const std::string ScannedHandler::FEATURE_TYPE = "scanned-feature";

// Implements the plain interface directly and so states no state classes. Its methods are the
// least that makes the class concrete.
class PlainHandler final : public IFeatureTypeHandler {
public:
    static const std::string FEATURE_TYPE;
    void FeatureRemovedFromDashboard(const ActivatedFeatureInstanceData&) override {}
    std::string FeatureType() const override { return FEATURE_TYPE; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    std::shared_ptr<KorvaneModules::JSON::Hashtable> UpgradeMetaData(const KorvaneModules::JSON::Hashtable&,
                                                                     std::int32_t, std::int32_t) override {
        return nullptr;
    }
};
const std::string PlainHandler::FEATURE_TYPE = "plain-feature";

TEST(AssemblyScannerCustomDataTypesTest, HandlerClassesGiveTheirStateClasses) {
    namespace R = KorvaneModules::ReflectionUtilities;
    using Generic = IFeatureTypeHandlerOf<TestInstanceState, DataClasses::FeatureMetaData, TestTypeState>;
    // A registry of its own keeps the scan to the classes listed here, which is what allows the
    // exact table size further down.
    R::TypeRegistry registry;
    auto manager = registry.Assembly("com.zarozudidado.featuremanager");
    manager.Interface<IFeatureTypeHandler>("KorvaneModules.FeatureManager.IFeatureTypeHandler");
    // The open three-argument interface. The closed form registered next is tied to it with its
    // actual arguments, and from those the scan learns a handler's state classes.
    const R::TypeInfo* definition =
        manager.GenericDefinition("KorvaneModules.FeatureManager.IFeatureTypeHandler`3", 3, true);
    manager.Interface<Generic>("KorvaneModules.FeatureManager.IFeatureTypeHandler`3")
        .GenericOf<TestInstanceState, DataClasses::FeatureMetaData, TestTypeState>(definition)
        .Implements<IFeatureTypeHandler>();
    manager.Class<DataClasses::FeatureInstanceCustomData>(
        "KorvaneModules.FeatureManager.DataClasses.FeatureInstanceCustomData");
    manager.Class<DataClasses::FeatureTypeCustomData>(
        "KorvaneModules.FeatureManager.DataClasses.FeatureTypeCustomData");
    manager.Class<DataClasses::FeatureMetaData>("KorvaneModules.FeatureManager.DataClasses.FeatureMetaData");
    auto game = registry.Assembly("com.zarozudidado.testfeature");
    // The base classes have to be registered too: they tell which argument of the handler is the
    // instance state and which the type state.
    game.Class<TestInstanceState>("FeatureStateTest.TestInstanceState")
        .Base<DataClasses::FeatureInstanceCustomData>();
    game.Class<TestTypeState>("FeatureStateTest.TestTypeState").Base<DataClasses::FeatureTypeCustomData>();
    // The static field is registered by address, and its value becomes the key of the row in the
    // table.
    game.Class<ScannedHandler>("FeatureStateTest.ScannedHandler")
        .Implements<Generic>()
        .StaticField("FEATURE_TYPE", &ScannedHandler::FEATURE_TYPE, {.Literal = true});

    // Record descriptors register on first use, as the codec registration does at start-up; alone,
    // this test would otherwise scan before any other test made them.
    (void)TypeOf<TestInstanceState>();
    (void)TypeOf<TestTypeState>();
    AssemblyScannerCustomDataTypes scanned(R::RuntimeAssembliesScannerFactory::Create(&registry), &registry);
    const CustomDataTypesTable& table = scanned.GetCustomDataTypes();
    // One handler class has been registered so far, so one row is expected. PlainHandler is added
    // after this scan.
    ASSERT_EQ(table.size(), 1u);
    const CustomDataTypes& types = table.find("scanned-feature")->second;
    // The assembly was registered by its plain name, so the version suffix in kInstance was added
    // when the full name was formed.
    EXPECT_EQ(types.FeatureInstanceCustomData.AssemblyQualifiedName, kInstance);
    EXPECT_EQ(types.FeatureTypeCustomData.AssemblyQualifiedName, kType);
    EXPECT_EQ(types.FeatureInstanceCustomData.Descriptor, &TypeOf<TestInstanceState>());

    // A handler without the three-argument interface names no state class.
    game.Class<PlainHandler>("FeatureStateTest.PlainHandler").Implements<IFeatureTypeHandler>();
    // Calls the static step for a single handler directly, so the error can be seen without a
    // scan. The message names the handler and the base class for which it has no argument.
    try {
        AssemblyScannerCustomDataTypes::GetTypeOfFeatureHandlerGeneric(
            *registry.TypeOf<PlainHandler>(), registry.TypeOf<DataClasses::FeatureTypeCustomData>());
        ADD_FAILURE() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "FeatureHandler FeatureStateTest.PlainHandler does not implement type "
                               "KorvaneModules.FeatureManager.DataClasses.FeatureTypeCustomData");
    }
}

} // namespace

} // namespace CustomDataTypeTest
