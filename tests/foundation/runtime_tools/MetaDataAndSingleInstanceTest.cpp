/*
 * Covers three separate tools: a manager that loads metadata assets from a resource folder and
 * finds them by enum value, a base class that permits one instance at a time, and attribute lookup
 * on registered types. The manager tests write a small tree of files, point the resource root at
 * it and then build managers with different folder strings. The resource root and the single
 * instance are static state, so each fixture or test sets them before relying on them.
 */
#include "base/reflection/Type.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/ManagerWithMetaData.h"
#include "foundation/runtime_tools/SingleInstance.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace MetaDataAndSingleInstanceTest {

namespace Boosters {

// The last value has no file in the test tree, which makes it the key for failed lookups.
enum class BoosterKind { Rocket, Bomb, Missing };
// The texts equal the asset file names without their extension, such as Rocket for Rocket.json.
std::string ToString(BoosterKind kind) {
    switch (kind) {
    case BoosterKind::Rocket:
        return "Rocket";
    case BoosterKind::Bomb:
        return "Bomb";
    case BoosterKind::Missing:
        return "Missing";
    }
    return "";
}

// A metadata asset: a file whose text starting with "special" makes the derived kind.
class BoosterMeta {
public:
    // The virtual destructor also makes the class polymorphic, which a run-time check for the
    // derived kind requires.
    virtual ~BoosterMeta() = default;
    const std::string& name() const { return name_; }
    std::string text;
    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<BoosterMeta> FromResource(Engine::ResourceFile file);

protected:
    std::string name_;
};
class SpecialBoosterMeta : public BoosterMeta {};

std::shared_ptr<BoosterMeta> BoosterMeta::FromResource(Engine::ResourceFile file) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: "special rocket" gives the derived kind and "rocket" does not.
    std::shared_ptr<BoosterMeta> meta = file.data.rfind("special", 0) == 0
                                            ? std::make_shared<SpecialBoosterMeta>()
                                            : std::make_shared<BoosterMeta>();
    meta->name_ = file.name;
    meta->text = file.data;
    return meta;
}

class BoosterManager : public Korvane::ManagerWithMetaData<BoosterKind, BoosterMeta> {
public:
    explicit BoosterManager(std::string folder) : ManagerWithMetaData(std::move(folder)) {}
};

} // namespace Boosters

namespace {

using Boosters::BoosterKind;
using Boosters::BoosterManager;
using Boosters::BoosterMeta;
using Boosters::SpecialBoosterMeta;

struct MetaDataFixture : ::testing::Test {
    TestSupport::TempFolder temp;

    MetaDataFixture() {
        // The tree holds one key twice below Boosters, a Bomb in an unrelated folder, and another
        // below a nested Resources folder. Mixing any of these up would change a count or a text
        // in the tests.
        TestSupport::WriteFile(temp.Path() / "Boosters/Bomb.json", "bomb");
        TestSupport::WriteFile(temp.Path() / "Boosters/Rocket.json", "rocket");
        // Loaded after Boosters/Rocket.json (paths in byte order): this one is kept.
        TestSupport::WriteFile(temp.Path() / "Boosters/more/Rocket.json", "special rocket");
        TestSupport::WriteFile(temp.Path() / "Other/Bomb.json", "other bomb");
        TestSupport::WriteFile(temp.Path() / "Extra/Resources/Boosters/Bomb.json", "nested bomb");
        Engine::Resources::SetRoot(temp.Path());
    }

    // Keeps the order in which the manager lists its entries, so tests can check that order as
    // well as the contents.
    static std::vector<std::string> Texts(const Korvane::Enumerable<std::shared_ptr<BoosterMeta>>& all) {
        std::vector<std::string> texts;
        for (const auto& meta : all)
            texts.push_back(meta->text);
        return texts;
    }
};

TEST_F(MetaDataFixture, LoadsTheFolderAfterTheFirstResourcesPart) {
    BoosterManager boosters("Assets/Game/Resources/Boosters");
    // Three files lie below Boosters, one of them in a subfolder, but two share the key Rocket, so
    // two entries remain.
    EXPECT_EQ(boosters.MetaDataCount(), 2);
    EXPECT_EQ(boosters.GetMetaData(BoosterKind::Rocket)->text, "special rocket");
    EXPECT_EQ(boosters.GetMetaData(BoosterKind::Bomb)->text, "bomb");
    // A replaced entry keeps its place in the cache's order.
    EXPECT_EQ(Texts(boosters.GetAllMetaData()), (std::vector<std::string>{"bomb", "special rocket"}));

    // The path contains Resources twice. Cutting after the first leaves Extra/Resources/Boosters
    // with its single Bomb; cutting after the second would leave Boosters with two entries.
    BoosterManager nested("Assets/Resources/Extra/Resources/Boosters");
    EXPECT_EQ(nested.MetaDataCount(), 1);
    EXPECT_EQ(nested.GetMetaData(BoosterKind::Bomb)->text, "nested bomb");
}

TEST_F(MetaDataFixture, TypedLookupsSkipValuesOfAnotherType) {
    BoosterManager boosters("Assets/Game/Resources/Boosters");
    TestSupport::LogCapture log;
    EXPECT_NE(boosters.GetMetaData<SpecialBoosterMeta>(BoosterKind::Rocket), nullptr);
    // The Bomb entry exists but is of the base kind, so the typed lookup gives null. That is a
    // normal answer, so nothing is logged.
    EXPECT_EQ(boosters.GetMetaData<SpecialBoosterMeta>(BoosterKind::Bomb), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    std::vector<std::string> special;
    for (const auto& meta : boosters.GetAllMetaDataOf<SpecialBoosterMeta>())
        special.push_back(meta->text);
    EXPECT_EQ(special, (std::vector<std::string>{"special rocket"}));
}

TEST_F(MetaDataFixture, MissingAssetIsLoggedOnceAndAnsweredWithNull) {
    BoosterManager boosters("Assets/Game/Resources/Boosters");
    TestSupport::LogCapture log;
    EXPECT_EQ(boosters.GetMetaData(BoosterKind::Missing), nullptr);
    EXPECT_EQ(boosters.GetMetaData<SpecialBoosterMeta>(BoosterKind::Missing), nullptr);
    // Both the plain and the typed lookup of an absent key log, one line for each call.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, KorvaneModules::KorvaneLogging::Level::Error);
    EXPECT_EQ(log.Lines()[0].category, "RuntimeTools");
    EXPECT_EQ(log.Lines()[0].message,
              "No meta data asset found for 'Missing' in folder 'Assets/Game/Resources/Boosters'");
}

TEST_F(MetaDataFixture, FolderOutsideTheResourcesLoadsNothingAndSaysSo) {
    // Capturing starts before the manager is built, so a message logged during construction is
    // seen too.
    TestSupport::LogCapture log;
    BoosterManager boosters("Assets/Game/Boosters");
    EXPECT_EQ(boosters.MetaDataCount(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, KorvaneModules::KorvaneLogging::Level::Error);
}

// The using lines make the base's instance pointer and reset function public here, so the test can
// look at the pointer and clear the guard.
struct Guarded : KorvaneModules::SingleInstance<Guarded> {
    using SingleInstance::instance;
    using SingleInstance::ResetInstance;
};

TEST(SingleInstance, RefusesASecondInstanceUntilReset) {
    // The guard is static and could still be closed from earlier use in the same process, so it is
    // cleared first.
    Guarded::ResetInstance();
    {
        Guarded first;
        EXPECT_EQ(Guarded::instance, &first);
        try {
            Guarded second;
            FAIL();
        } catch (const System::Exception& e) {
            // Only the beginning is compared, because the text after it names the type, and its
            // spelling may depend on the compiler.
            EXPECT_EQ(std::string(e.what()).rfind("SingleInstance already initialized: type=", 0), 0u)
                << e.what();
        }
        // The refused construction must not have replaced or cleared the pointer to the first
        // object.
        EXPECT_EQ(Guarded::instance, &first);
    }
    // The dead object is not handed out, and the guard stays closed.
    EXPECT_EQ(Guarded::instance, nullptr);
    // Destroying the first object is not enough to build another; that takes an explicit reset,
    // after which the next construction succeeds.
    EXPECT_THROW(Guarded(), System::Exception);
    Guarded::ResetInstance();
    Guarded again;
    EXPECT_EQ(Guarded::instance, &again);
    Guarded::ResetInstance();
}

using namespace KorvaneModules::ReflectionUtilities;

struct Provider {
    std::string Name;
    // Equality goes by Name, which is what sets the two accepted attributes apart from the
    // repeated pair that is refused.
    bool operator==(const Provider& other) const { return Name == other.Name; }
};
struct DerivedProvider : Provider {};
struct Configured {};
struct ConfiguredTwice {};
struct Plain {};

TEST(TypeGetAttributes, ExactTypeOnlyInOrderAndDuplicatesRefused) {
    TypeRegistry registry;
    auto a = registry.Assembly("Brisevale");
    a.AttributeType<Provider>("Game.Provider");
    a.AttributeType<DerivedProvider>("Game.DerivedProvider").Base<Provider>();
    // The derived attribute is placed between the two plain ones, so the lookup has to skip it and
    // still keep the order of the others. Its double braces fill the base part of the aggregate.
    a.Class<Configured>("Game.Configured")
        .Attribute(Provider{"first"})
        .Attribute(DerivedProvider{{"derived"}})
        .Attribute(Provider{"second"});
    a.Class<ConfiguredTwice>("Game.ConfiguredTwice").Attribute(Provider{"same"}).Attribute(Provider{"same"});
    a.Class<Plain>("Game.Plain");

    // The lookup wants the exact attribute type. The derived attribute is left out although it was
    // registered with Provider as its base.
    const auto found = Type(registry.TypeOf<Configured>()).GetAttributes<Provider>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first.Name, "first");
    EXPECT_EQ(found[1].first.Name, "second");
    // The second half of each pair is the type that carries the attribute.
    EXPECT_EQ(found[0].second, registry.TypeOf<Configured>());
    EXPECT_TRUE(Type(registry.TypeOf<Plain>()).GetAttributes<Provider>().empty());
    // Two equal attributes on one type raise an error instead of being merged or returned twice,
    // whereas a type without attributes simply gives an empty list.
    EXPECT_THROW(Type(registry.TypeOf<ConfiguredTwice>()).GetAttributes<Provider>(),
                 System::ArgumentException);
}

} // namespace

} // namespace MetaDataAndSingleInstanceTest
