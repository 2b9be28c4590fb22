#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/system/Exceptions.h"
#include "services/assets/ContentManifestFacade.h"
#include "services/assets/TagsDatabase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace ContentDatabasesTest {

using namespace KorvaneModules::ContentManifest;
using KorvaneModules::AssetModels::DataAsset;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::ViewAssetBundle;

class BoostersDatabase final : public DataAsset {};
class LevelsDatabase final : public DataAsset {};

// Gives a load an explicit file name in place of the one derived from the database type. Name()
// returns a reference into this object, so the object must outlive whatever still reads the name.
class NamedDatabase final : public IDatabaseName {
public:
    explicit NamedDatabase(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }

private:
    std::string name_;
};

// The bundle opens after one frame; opens are counted.
class TestSource final : public IDatabaseBundleSource {
public:
    Fibers::Routine
    OpenBundle(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IViewAssetBundle>>> result) override {
        // Counted before the yield, so an open that has merely started already shows in the count.
        ++opens;
        co_yield nullptr;
        result->value = bundle;
    }
    std::shared_ptr<IViewAssetBundle> OpenBundleSynchronous() override {
        // Shares the counter with the asynchronous way, so one number covers both interfaces.
        ++opens;
        return bundle;
    }

    // Setting this to null makes both ways of opening answer with no bundle.
    std::shared_ptr<ViewAssetBundle> bundle = std::make_shared<ViewAssetBundle>();
    int opens = 0;
};

class ContentManifestDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        // Bundle names carry neither folder nor extension: "BoostersDatabase.asset" finds
        // "BoostersDatabase", and "Levels/Seasonal.asset" finds "Seasonal".
        source->bundle->AddAsset("BoostersDatabase", boosters);
        // Stored under a name unlike its type, so a load of LevelsDatabase by type misses until a
        // test adds that name.
        source->bundle->AddAsset("Seasonal", levels);
    }
    void Run(Fibers::Routine routine) {
        Fibers::Fiber(std::move(routine), Fibers::FiberBucket::Manual).StepUntilTerminated();
    }
    // The pointer inside starts out null, so a load that finds nothing and one that never writes
    // look the same here; the log checks tell more.
    template <class T> std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> Box() {
        return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<T>>>();
    }

    std::shared_ptr<BoostersDatabase> boosters = std::make_shared<BoostersDatabase>();
    std::shared_ptr<LevelsDatabase> levels = std::make_shared<LevelsDatabase>();
    // Must stay above manifest: members are initialised in declaration order and the facade is
    // built from this pointer.
    std::shared_ptr<TestSource> source = std::make_shared<TestSource>();
    ContentManifestFacade manifest{source};
    IContentManifest& contentManifest = manifest;
    IContentManifestLegacy& legacy = manifest;
};

TEST_F(ContentManifestDatabases, DatabasesAreNamedAfterTheirTypeAndLoadedOnce) {
    auto first = Box<BoostersDatabase>();
    auto second = Box<BoostersDatabase>();
    Run(contentManifest.LoadDatabaseAsync<BoostersDatabase>(first));
    EXPECT_EQ(first->value, boosters);
    EXPECT_EQ(manifest.Databases().GetLoadedDatabase<BoostersDatabase>("BoostersDatabase.asset"), boosters);
    Fibers::Fiber cached(contentManifest.LoadDatabaseAsync<BoostersDatabase>(second),
                         Fibers::FiberBucket::Manual);
    // One step is enough only for a cached answer. Opening the bundle yields a frame, so a load
    // that opened it again would still be running here.
    cached.Step();
    EXPECT_TRUE(cached.IsTerminated()) << "a cached database answers in the same step";
    EXPECT_EQ(second->value, boosters);

    auto seasonal = Box<LevelsDatabase>();
    // The temporary name lives until the end of this statement, and Run finishes the routine
    // inside it, so the name is valid for the whole load.
    Run(contentManifest.LoadDatabaseAsync<LevelsDatabase>(NamedDatabase("Levels/Seasonal.asset"), seasonal));
    EXPECT_EQ(seasonal->value, levels);
    EXPECT_EQ(legacy.LoadDatabase<BoostersDatabase>(), boosters);
    // Four loads came before: two by type, one by explicit name and one through the legacy
    // interface. Just the first opened the bundle.
    EXPECT_EQ(source->opens, 1);
    // The name is loaded but holds a BoostersDatabase. Asking for it as another type throws
    // instead of answering null, which would read as not loaded.
    EXPECT_THROW(manifest.Databases().GetLoadedDatabase<LevelsDatabase>("BoostersDatabase.asset"),
                 System::InvalidCastException);
}

TEST_F(ContentManifestDatabases, AMissingDatabaseIsCachedAsNothingAndLogged) {
    TestSupport::LogCapture log;
    auto missing = Box<LevelsDatabase>();
    Run(contentManifest.LoadDatabaseAsync<LevelsDatabase>(missing));
    EXPECT_EQ(missing->value, nullptr);
    EXPECT_TRUE(log.Logged("AssetDelivery: The content manifest has no database LevelsDatabase.asset"));
    // The asset exists from now on, yet the facade keeps answering from the miss it cached.
    source->bundle->AddAsset("LevelsDatabase", levels);
    Run(contentManifest.LoadDatabaseAsync<LevelsDatabase>(missing));
    EXPECT_EQ(missing->value, nullptr) << "the first outcome stays";
    // A load that does not cache sees what the bundle holds now, and leaves no trace.
    auto direct = Box<LevelsDatabase>();
    // A separate loader with its own cache, so the miss remembered by the facade plays no part.
    // Its bundle has to be loaded before CachedBundle() is passed on.
    DatabaseLoader loader(source);
    Run(loader.LoadAssetBundle());
    Run(loader.LoadDatabaseFromBundleAsync<LevelsDatabase>(loader.CachedBundle(), "LevelsDatabase.asset",
                                                           false, direct));
    EXPECT_EQ(direct->value, levels);
    // Null here shows that the uncached load put its asset in the box without recording it under
    // the name.
    EXPECT_EQ(loader.GetLoadedDatabase<LevelsDatabase>("LevelsDatabase.asset"), nullptr);
}

TEST_F(ContentManifestDatabases, ANoBundleSourceLogsAndGivesNothing) {
    source->bundle = nullptr;
    TestSupport::LogCapture log;
    auto box = Box<BoostersDatabase>();
    Run(contentManifest.LoadDatabaseAsync<BoostersDatabase>(box));
    EXPECT_EQ(box->value, nullptr);
    // Goes through the synchronous way under a name not asked for before, so it cannot be answered
    // by the outcome cached above.
    EXPECT_EQ(legacy.LoadDatabase<BoostersDatabase>(NamedDatabase("Other.asset")), nullptr);
    EXPECT_TRUE(log.Logged("AssetDelivery: The content manifest's bundle could not be opened"));
}

TEST_F(ContentManifestDatabases, PreloadingTakesRegistrationsOnlyDuringBoot) {
    contentManifest.RegisterDatabaseForPreloading<BoostersDatabase>();
    contentManifest.RegisterDatabaseForPreloading<BoostersDatabase>(); // a repeat is harmless
    EXPECT_EQ(contentManifest.GetPreloadedDatabase<BoostersDatabase>(), nullptr) << "not preloaded yet";
    try {
        // Not registered is an error, while registered but not yet loaded is just null, as checked
        // above.
        contentManifest.GetPreloadedDatabase<LevelsDatabase>();
        // Without this line a call that throws nothing would let the test pass unnoticed.
        ADD_FAILURE() << "an unregistered database was answered";
    } catch (const System::ArgumentException& error) {
        EXPECT_EQ(error.Message(),
                  "Cannot use GetPreloadedDatabase for databases that were not registered for preloading");
    }
    Fibers::Fiber preload(manifest.Databases().PreloadDatabases(), Fibers::FiberBucket::Manual);
    // A single step starts the preload and stops while the bundle is opening, which is already too
    // late to register.
    preload.Step();
    try {
        contentManifest.RegisterDatabaseForPreloading<LevelsDatabase>();
        ADD_FAILURE() << "a registration after the preload started was taken";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_EQ(
            error.Message(),
            "Databases must be registered for preloading during boot before the content manifest is loaded");
    }
    preload.StepUntilTerminated();
    EXPECT_EQ(contentManifest.GetPreloadedDatabase<BoostersDatabase>(), boosters);
}

// Comparing addresses shows that repeated calls give the same object and not an equal copy. The
// name leaves out the namespace the type is declared in.
TEST(TypeAssetNameTest, OneNameObjectPerTypeWithTheShortName) {
    const auto& first = TypeAssetName::GetAssetName<BoostersDatabase>();
    EXPECT_EQ(&first, &TypeAssetName::GetAssetName<BoostersDatabase>());
    EXPECT_EQ(first.Name(), "BoostersDatabase.asset");
    EXPECT_EQ(TypeAssetName::GetAssetName<LevelsDatabase>().Name(), "LevelsDatabase.asset");
}

// ---- tags -----------------------------------------------------------------------------------------

using namespace KorvaneModules::AssetTags;

class BoosterTag final : public DataAsset {
public:
    std::string id;
};
class ThemeTag final : public DataAsset {};

class TagsDatabases : public ::testing::Test {
protected:
    // Readers are registered through static functions, so once for the suite is enough. They must
    // be in place before any test reads a tag file.
    static void SetUpTestSuite() {
        TagsDatabaseAsset::RegisterReader();
        ViewAssetBundle::RegisterDataAssetReader("BoosterTag", [](const std::string& json) {
            auto tag = std::make_shared<BoosterTag>();
            const auto doc = KorvaneModules::JSON::JsonText::Read(json);
            const auto* id = doc->AsObject()->Find("id");
            // An entry whose id is absent or not a string still becomes a tag, with its id left
            // empty.
            if (id != nullptr && id->AsString() != nullptr) tag->id = *id->AsString();
            return std::shared_ptr<DataAsset>(tag);
        });
        ViewAssetBundle::RegisterDataAssetReader(
            "ThemeTag", [](const std::string&) { return std::make_shared<ThemeTag>(); });
    }

    TestSupport::ResourceRoot resources{"tags"};
    std::shared_ptr<ResourcesTagsDatabaseLoader> loader =
        std::make_shared<ResourcesTagsDatabaseLoader>("AssetTags", "TagsDatabase");
    TagsDatabase tags{loader};
};

// The first asset sets the type of a category. Boosters starts with a BoosterTag, so of its four
// entries the ThemeTag and the unknown type are dropped and logged, and Hammer and Shuffle stay in
// file order.
TEST_F(TagsDatabases, CategoriesAnswerByTheTypeOfTheirAssets) {
    resources.Write("AssetTags/TagsDatabase.json", R"({"type": "TagsDatabase", "categories": [
        {"name": "Boosters", "assets": [{"type": "BoosterTag", "id": "Hammer"}, {"type": "ThemeTag"},
                                        {"type": "BoosterTag", "id": "Shuffle"}, {"type": "Unknown"}]},
        {"name": "Themes", "assets": [{"type": "ThemeTag"}]}]})");
    TestSupport::LogCapture log;
    const auto boosterTags = tags.GetTagCategoryAssetsOfType<BoosterTag>();
    ASSERT_EQ(boosterTags.size(), 2u);
    EXPECT_EQ(boosterTags[0]->id, "Hammer");
    EXPECT_EQ(boosterTags[1]->id, "Shuffle");
    EXPECT_EQ(tags.GetTagCategoryNameOfType<BoosterTag>(), "Boosters");
    EXPECT_EQ(tags.GetTagCategoryNameOfType<ThemeTag>(), "Themes");
    // A type that no category holds gives an empty list, not an error.
    EXPECT_TRUE(tags.GetTagCategoryAssetsOfType<LevelsDatabase>().empty());
    EXPECT_TRUE(log.Logged(
        "AssetDelivery: Tag category 'Boosters' leaves out an asset of another type than its first"));
    EXPECT_TRUE(log.Logged("AssetDelivery: Tag category 'Boosters' leaves out an asset no reader knows"));

    resources.Write("AssetTags/TagsDatabase.json", R"({"type": "TagsDatabase", "categories": []})");
    EXPECT_EQ(tags.GetTagCategoryNameOfType<ThemeTag>(), "Themes") << "read once until marked";
    tags.MarkForReload();
    // The reloaded file has no categories, and a type without one answers with an empty name.
    EXPECT_EQ(tags.GetTagCategoryNameOfType<ThemeTag>(), "");
}

TEST_F(TagsDatabases, AMissingOrForeignResourceIsTheLoadError) {
    const std::string message =
        "Unable to load a TagsDatabaseAsset asset from type at resource path: AssetTags/TagsDatabase";
    for (const char* contents : {"", R"({"type": "ThemeTag"})"}) {
        // Empty contents write no file, so that pass asks for a resource that does not exist. The
        // other pass writes a readable asset of the wrong type, and both must end in the same
        // message.
        if (*contents != '\0') resources.Write("AssetTags/TagsDatabase.json", contents);
        try {
            tags.GetTagCategoryAssetsOfType<BoosterTag>();
            ADD_FAILURE() << "loaded from '" << contents << "'";
        } catch (const System::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
}

} // namespace ContentDatabasesTest
