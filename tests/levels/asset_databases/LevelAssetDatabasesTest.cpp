/*
 * Exercises level databases read from asset bundles and from in-memory sources. Helpers build JSON
 * records and bundles in memory, and the fixture writes a small embedded bundle to a temp folder
 * and wires a LevelAssetDatabasesSystem to fakes for the sync, the download handler and the bundle
 * factory. A test either puts a bundle straight into the handler's map, where the loader finds it
 * on the next request, or calls Download, which also fires the ready callback and needs a sync
 * before the swap shows.
 */
#include "core/fibers/Fiber.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "platform/engine/assets/AssetBundle.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

namespace LevelAssetDatabasesTest {
using namespace KorvaneModules::LevelAssetDatabases;

// A database record with `count` main levels "<prefix>N" and a track "hard" replacing index 1.
std::string DatabaseJson(int revision, int count, const std::string& prefix) {
    std::string levels;
    for (int i = 0; i < count; ++i)
        levels += std::string(i ? "," : "") + R"({"assetId":")" + prefix + std::to_string(i) + R"("})";
    // The tracks overlap: "hard" lists index 1 twice and appears as a track twice, and a track
    // with an empty id replaces index 2. With prefix "e" and first match winning, (1, "hard")
    // gives "ehard1", (2, "hard") stays on the main level "e2" and (2, "") gives "eempty2".
    return R"({"revision":)" + std::to_string(revision) + R"(,"levels":{"levels":[)" + levels +
           R"(],"tracks":[{"trackId":"hard","indexedLevels":[{"assetId":")" + prefix +
           R"(hard1","trackId":"hard","index":1},)" +
           R"({"assetId":"ignored","index":1}]},{"trackId":"hard","indexedLevels":[{"assetId":"ignored","index":2}]},)" +
           R"({"trackId":"","indexedLevels":[{"assetId":")" + prefix + R"(empty2","index":2}]}]}})";
}

// Writes the record and its assets to bytes and loads them back as a bundle called name. Each main
// level gets its own hash, so with prefix "d" level 1 hashes to "dhash1". The record also refers
// to prefix + "empty2", for which no asset is written.
std::shared_ptr<Engine::AssetBundle> MakeBundle(const std::string& name, int revision, int count,
                                                const std::string& prefix) {
    std::vector<std::pair<std::string, std::string>> assets{
        {"LevelDatabase", DatabaseJson(revision, count, prefix)}};
    for (int i = 0; i < count; ++i)
        assets.emplace_back(prefix + std::to_string(i), LevelDatabaseJson::WriteLevelAsset(LevelAsset(
                                                            "", "{}", prefix + "hash" + std::to_string(i))));
    assets.emplace_back(prefix + "hard1", LevelDatabaseJson::WriteLevelAsset(LevelAsset("", "{}", "hard")));
    return Engine::AssetBundle::LoadFromMemory(Engine::AssetBundle::Write(assets), name);
}

class NamedInfo : public ILevelAssetDatabaseAssetBundleInfo {
public:
    explicit NamedInfo(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    std::string name_;
};
// Wraps an engine bundle. AssetBundleInfo reads the name from the bundle on each call, so the
// pointer must not be null by then.
class ManualBundle : public ILevelAssetDatabaseManualAssetBundle {
public:
    explicit ManualBundle(std::shared_ptr<Engine::AssetBundle> b) : bundle(std::move(b)) {}
    std::shared_ptr<Engine::AssetBundle> EngineBundle() const override { return bundle; }
    std::shared_ptr<ILevelAssetDatabaseAssetBundleInfo> AssetBundleInfo() const override {
        return std::make_shared<NamedInfo>(bundle->name());
    }
    std::shared_ptr<Engine::AssetBundle> bundle;
};
// Counts the bundles it wraps. Downloads are wrapped by the tests and the handler directly, so the
// count shows how often the shipped copy was opened.
class Factory : public ILevelAssetDatabaseManualAssetBundleFactory {
public:
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundle>
    Create(std::shared_ptr<Engine::AssetBundle> b) override {
        ++created;
        return std::make_shared<ManualBundle>(std::move(b));
    }
    int created = 0;
};
// Plays the download side. A bundle is cached exactly when its id is a key of downloaded, and the
// ids are dashboard names such as "Main_New", not database ids such as "main".
class Handler : public ILevelAssetDatabaseManualAssetBundlesHandler {
public:
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> GetAssetBundle(const std::string& id) override {
        auto it = downloaded.find(id);
        return it == downloaded.end() ? nullptr : it->second;
    }
    bool HasCachedAssetBundleInfo(const std::string& id) override { return downloaded.contains(id); }
    // The arguments come by value because a coroutine's body can run after the caller's own
    // arguments are gone.
    Fibers::Routine GetAssetBundleAsync(
        std::string id,
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ILevelAssetDatabaseManualAssetBundleResult>>>
            result) override {
        // With asyncAnswers off the result is left as the caller made it, so the request ends
        // without an answer. With it on, the caller gets a Result that reports failure if the id
        // is not in the map.
        if (asyncAnswers) result->value = std::make_shared<Result>(GetAssetBundle(id));
        // The body awaits nothing, so this statement is what makes the function a coroutine.
        co_return;
    }
    struct Result : ILevelAssetDatabaseManualAssetBundleResult {
        explicit Result(std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> b) : bundle(std::move(b)) {}
        bool IsSuccess() const override { return bundle != nullptr; }
        std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> ManualAssetBundle() const override {
            return bundle;
        }
        std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> bundle;
    };
    bool asyncAnswers = false;
    void RegisterForAutomaticDownload(const std::string& id,
                                      std::function<void(const std::string&)> ready) override {
        // The list keeps order and duplicates, while onReady holds one callback per id. A second
        // system built on the same handler therefore replaces the callback of the first.
        registered.push_back(id);
        onReady[id] = std::move(ready);
    }
    // Stores the bundle before calling back, so a callback that asks for the id finds it. The at
    // call throws std::out_of_range for an id that was not registered, so a system must have been
    // built on this handler first.
    void Download(const std::string& id, std::shared_ptr<Engine::AssetBundle> bundle) {
        downloaded[id] = std::make_shared<ManualBundle>(std::move(bundle));
        onReady.at(id)(id);
    }
    std::map<std::string, std::shared_ptr<ILevelAssetDatabaseManualAssetBundle>> downloaded;
    std::map<std::string, std::function<void(const std::string&)>> onReady;
    std::vector<std::string> registered;
};
// Sync hands out a reference to the stored function, so the system can install its swap step there
// and a test can run it at a chosen moment with sync->sync(). Calling it while empty would throw
// std::bad_function_call.
class SyncFake : public ILevelAssetDatabasesSync {
public:
    std::function<void()>& Sync() override { return sync; }
    void ReceivedAssetBundle() override { ++received; }
    std::function<void()> sync;
    int received = 0;
};

class LevelAssetDatabasesTest : public ::testing::Test {
protected:
    // The record has revision 3 and lists e0 to e3, but only e1 has an asset. That leaves e0 as a
    // level that is listed yet cannot be loaded.
    void SetUp() override {
        const auto bytes = Engine::AssetBundle::Write(
            {{"LevelDatabase", DatabaseJson(3, 4, "e")},
             {"e1", LevelDatabaseJson::WriteLevelAsset(LevelAsset("", "{}", "embedded"))}});
        folder.Write("Levels/main.assetbundle",
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        system = std::make_unique<LevelAssetDatabasesSystem>(sync, handler, factory, folder.Path().string());
    }

    TestSupport::TempFolder folder{"leveldb"};
    std::shared_ptr<SyncFake> sync = std::make_shared<SyncFake>();
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
    std::shared_ptr<Factory> factory = std::make_shared<Factory>();
    // Declared last, so it is destroyed before the fakes and the folder it was built with.
    std::unique_ptr<LevelAssetDatabasesSystem> system;
};

TEST_F(LevelAssetDatabasesTest, DownloadedBundleIsPreferredToTheEmbeddedCopy) {
    EXPECT_EQ(handler->registered, (std::vector<std::string>{"Main_New"}));
    // HasBundle is true for a shipped file that has not been opened yet: nothing is in the cache
    // and the factory has made nothing.
    EXPECT_TRUE(system->databaseLoader->HasBundle("main"));
    EXPECT_FALSE(system->databaseLoader->HasBundleInCache("main"));
    EXPECT_EQ(factory->created, 0);

    // Set without the ready callback, so the loader can only find it by asking the handler during
    // GetBundle.
    handler->downloaded["Main_New"] = std::make_shared<ManualBundle>(MakeBundle("dl.assetbundle", 9, 6, "d"));
    auto first = system->databaseLoader->GetBundle("main");
    EXPECT_EQ(first->Revision(), 9);
    EXPECT_EQ(first->AssetBundleName(), "dl.assetbundle");
    // The second request returns the same object, so a loaded bundle is kept and not read again.
    EXPECT_EQ(system->databaseLoader->GetBundle("main"), first);
    EXPECT_EQ(factory->created, 0) << "a download that reads leaves the shipped copy unread";
}

// A download that reads takes the shipped copy's place whatever its revision (the shipped one has
// revision 3), so that a rollback reaches players; one without a level list leaves the shipped
// copy. By either road.
TEST_F(LevelAssetDatabasesTest, ADownloadThatReadsIsUsedWhateverItsRevisionAndOneWithoutLevelsIsNot) {
    auto noLevels = Engine::AssetBundle::LoadFromMemory(Engine::AssetBundle::Write({{"other", "x"}}), "bad");
    auto unreadable =
        Engine::AssetBundle::LoadFromMemory(Engine::AssetBundle::Write({{"LevelDatabase", "{"}}), "bad");
    // The last column is the revision GetBundle must report. The two damaged downloads expect 3,
    // the revision of the shipped copy that stands in for them.
    const std::tuple<const char*, std::shared_ptr<Engine::AssetBundle>, int> cases[] = {
        {"newer", MakeBundle("dl", 4, 6, "d"), 4},   {"the same revision", MakeBundle("dl", 3, 6, "d"), 3},
        {"older", MakeBundle("dl", 2, 6, "d"), 2},   {"no level list", noLevels, 3},
        {"an unreadable level list", unreadable, 3},
    };
    for (const auto& [name, bundle, revision] : cases) {
        for (const bool async : {false, true}) {
            SCOPED_TRACE(std::string(name) + (async ? " async" : ""));
            // Each case needs a new system, because a loader keeps the bundle it has loaded and
            // would answer the next case with it.
            auto fresh = std::make_unique<LevelAssetDatabasesSystem>(std::make_shared<SyncFake>(), handler,
                                                                     factory, folder.Path().string());
            handler->downloaded["Main_New"] = std::make_shared<ManualBundle>(bundle);
            handler->asyncAnswers = async;
            if (async) {
                Fibers::Fiber fiber;
                fiber.Start(fresh->databaseLoader->CacheBundleAsync("main"));
                // The step limit makes a routine that does not end fail the assertion below
                // instead of hanging the test.
                for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
                    fiber.Step();
                ASSERT_TRUE(fiber.IsTerminated());
            }
            // In the synchronous round this call does the loading. In the async round the fiber
            // has already run, and the call must agree with what it loaded.
            EXPECT_EQ(fresh->databaseLoader->GetBundle("main")->Revision(), revision);
            EXPECT_TRUE(fresh->databaseLoader->GetBundle("main")->IsValid());
        }
    }
}

TEST_F(LevelAssetDatabasesTest, EmbeddedCopyLoadsWithTracksResolvedFirstWins) {
    auto database = system->databaseGetter->Get("main");
    ASSERT_TRUE(database->IsLoaded());
    EXPECT_EQ(database->GetRevision(), 3);
    EXPECT_EQ(database->GetAssetBundleName(), "main.assetbundle");
    EXPECT_EQ(database->NumAvailable(), 4);
    EXPECT_EQ(system->databaseGetter->Get("main"), database);

    // Each row is index, track and expected asset. Where "hard" has two entries for index 1 the
    // first counts, and its second track, which lists index 2, is passed over, giving "e2". An
    // empty track id does match the record's empty track, giving "eempty2". A pair without an
    // entry, such as (3, "HARD"), falls back to the main level.
    const std::tuple<int, std::string, std::string> lookups[] = {
        {1, "", "e1"}, {1, "hard", "ehard1"}, {2, "hard", "e2"}, {2, "", "eempty2"}, {3, "HARD", "e3"}};
    // Database() belongs to the concrete class, hence the cast. The raw pointer does not own the
    // bundle; it stays usable here because nothing swaps the bundle during this test.
    auto* bundle = dynamic_cast<LevelAssetDatabaseFromBundles*>(database.get())->Database().get();
    for (const auto& [index, track, asset] : lookups)
        EXPECT_EQ(bundle->GetEntry(index, track)->LoadAssetPath(), asset) << index << track;
    // Four levels make 0 to 3 the valid indices, so 4 is the first one refused.
    EXPECT_THROW(bundle->GetEntry(4, ""), System::ArgumentOutOfRangeException);

    // Getting a proxy does not load the asset. The first LoadAsset does, and later calls return
    // the same object.
    auto proxy = database->Get(1, "");
    EXPECT_FALSE(proxy->IsLoaded());
    auto asset = proxy->LoadAsset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->ContentHash(), "embedded");
    EXPECT_EQ(proxy->LoadAsset(), asset);
    EXPECT_EQ(database->Get(0, "")->LoadAsset(), nullptr) << "asset missing from the bundle";
}

TEST_F(LevelAssetDatabasesTest, DownloadSwapsTheBundleAtTheNextSyncAndProxiesReload) {
    auto database = system->databaseGetter->Get("main");
    auto proxy = database->Get(1, "");
    // Holding the old bundle keeps the object alive past the swap, so it can be queried at the
    // end.
    auto oldBundle = dynamic_cast<LevelAssetDatabaseFromBundles*>(database.get())->Database();
    int processed = 0;
    system->databaseLoader->NewBundleProcessed() = [&] { ++processed; };

    auto downloaded = MakeBundle("dl.assetbundle", 10, 5, "d");
    handler->Download("Main_New", downloaded);
    // The only callback in the map is the one for "Main_New". Given a name no database uses it
    // announces nothing, which is why received is 1 and not 2.
    handler->onReady.begin()->second("Unknown_Dashboard"); // ignored
    EXPECT_EQ(sync->received, 1);
    EXPECT_EQ(database->GetRevision(), 3) << "nothing swaps before the sync";
    // The waiting bundle is taken over here: the revision goes from 3 to 10 and the count from 4
    // to 5, seen through the same database object.
    sync->sync();
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(database->GetRevision(), 10);
    EXPECT_EQ(database->NumAvailable(), 5);
    // This proxy was taken before the swap, yet it now delivers level 1 of the new bundle.
    auto asset = proxy->LoadAsset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->ContentHash(), "dhash1");
    // The entry is made by hand to name e1, an asset the old bundle did hold, so a null result
    // comes from the unloading and not from a wrong name.
    EXPECT_EQ(oldBundle->LoadAsset(std::make_shared<LevelEntryFromBundle>(1, "", "e1", nullptr)), nullptr)
        << "old bundle unloaded";
    sync->sync(); // nothing waiting
    EXPECT_EQ(processed, 1);
}

TEST_F(LevelAssetDatabasesTest, DatabaseWithoutAnySourceIsNotLoaded) {
    // Registering the same id twice adds it once, as both lists below show.
    system->databaseInfoRegistry->Register(std::make_shared<AutomationTestsLevelDatabaseInfo>());
    system->databaseInfoRegistry->Register(std::make_shared<AutomationTestsLevelDatabaseInfo>());
    EXPECT_EQ(system->availableLevelAssetDatabaseInfo->AvailableDatabaseIds(),
              (std::vector<std::string>{"main", "automation_tests"}));
    EXPECT_EQ(handler->registered, (std::vector<std::string>{"Main_New", "Automation_Tests"}));
    // A registered id without a bundle yields an unloaded database with neutral answers, whereas
    // an id that was not registered throws.
    auto database = system->databaseGetter->Get("automation_tests");
    EXPECT_FALSE(database->IsLoaded());
    EXPECT_EQ(database->GetRevision(), 0);
    EXPECT_EQ(database->GetAssetBundleName(), "");
    EXPECT_EQ(database->Get(0, "")->LoadAsset(), nullptr);
    EXPECT_FALSE(system->databaseLoader->HasBundle("automation_tests"));
    EXPECT_THROW(system->databaseGetter->Get("nope"), System::KeyNotFoundException);
    // The dashboard name is matched with its case: "Main_New" is registered, "main_new" is not
    // found.
    EXPECT_EQ(system->availableLevelAssetDatabaseInfo->GetDatabaseInfoFromDashboardName("main_new"), nullptr);
}

TEST_F(LevelAssetDatabasesTest, BlockedSynchronousLoadingAndMissingEmbeddedFileFail) {
    system->databaseLoader->BlockSynchronousLoading();
    EXPECT_THROW(system->databaseLoader->GetBundle("main"), System::InvalidOperationException);
    system->databaseLoader->UnblockSynchronousLoading();
    // The system already exists at this point, so the error below shows that the file is opened on
    // request and not at construction.
    std::filesystem::remove(folder / "Levels" / "main.assetbundle");
    // A plain try block is used because the message is checked too. Only its start is compared,
    // since the path that follows depends on the temp folder.
    try {
        system->databaseLoader->GetBundle("main");
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Cannot load embedded bundle 'main.assetbundle' at "))
            << e.what();
    }
}

TEST_F(LevelAssetDatabasesTest, CacheBundleAsyncLoadsTheEmbeddedCopyInAFiber) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // The handler gives no async answer here, so the routine falls back to the shipped file and
    // opens it once through the factory.
    fiber.Start(system->databaseLoader->CacheBundleAsync("main"));
    for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
        fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(system->databaseLoader->HasBundleInCache("main"));
    EXPECT_EQ(factory->created, 1);
}

TEST(LevelDatabaseJson, HostileDatabaseRecordsAreRefused) {
    // In order: empty text, an array in place of the object, a revision that is text, a number in
    // place of a level, and a fractional index. Each must give an empty result without throwing.
    for (const char* bad : {"", "[]", R"({"revision":"x"})", R"({"levels":{"levels":[1]}})",
                            R"({"levels":{"tracks":[{"indexedLevels":[{"index":1.5}]}]}})"})
        EXPECT_FALSE(LevelDatabaseJson::ReadReferencesDatabase(bad)) << bad;
    EXPECT_EQ(LevelDatabaseJson::ReadLevelAsset(R"({"tags":7})", "x"), nullptr);
}

} // namespace LevelAssetDatabasesTest

#include "levels/asset_databases/LevelAssetDatabaseSources.h"

namespace LevelAssetDatabasesSourcesTest {
using namespace KorvaneModules::LevelAssetDatabases;

struct NamedMeta : LevelMetaData {
    std::string name;
};
struct GameDatabaseMeta : LevelAssetDatabaseMetaData {};
// Copies the asset's name into the metadata so a test can see which asset was used. A null asset
// gives an empty name.
class Extractor : public ILevelMetaDataExtractor {
public:
    std::shared_ptr<LevelMetaData> ExtractClientData(const std::shared_ptr<LevelAsset>& asset) override {
        auto meta = std::make_shared<NamedMeta>();
        meta->name = asset ? asset->Name() : "";
        return meta;
    }
    std::shared_ptr<LevelAssetDatabaseMetaData> CreateDatabaseMetaDataInstance() override {
        return std::make_shared<GameDatabaseMeta>();
    }
};

TEST(LevelAssetDatabaseWithSources, TracksReplaceOnlyTheirIndicesAndEmptyTrackIdsSelectNone) {
    auto database = std::make_shared<MainLevelAssetDatabaseWithSources>();
    // The stored id has no effect: Id() answers "main" for this class.
    database->id = "stored";
    for (int i = 0; i < 3; ++i)
        database->mainLevels.push_back(std::make_shared<LevelAsset>("m" + std::to_string(i), "{}"));
    auto hard = std::make_shared<LevelAssetDatabaseTrack>();
    hard->id = "hard";
    hard->levelsAtIndices = {{1, std::make_shared<LevelAsset>("h1", "{}")},
                             {1, std::make_shared<LevelAsset>("ignored", "{}")}};
    // This track has no id and comes first in the list. Asking for (0, "") must still give "m0",
    // unlike the bundle database, where an empty track id can match.
    auto empty = std::make_shared<LevelAssetDatabaseTrack>();
    empty->levelsAtIndices = {{0, std::make_shared<LevelAsset>("e0", "{}")}};
    database->tracks = {empty, hard};
    EXPECT_EQ(database->Id(), "main");
    EXPECT_TRUE(database->IncludeInBuild());
    EXPECT_EQ(database->GetAsset(1, "hard")->Name(), "h1");
    EXPECT_EQ(database->GetAsset(2, "hard")->Name(), "m2");
    EXPECT_EQ(database->GetAsset(0, "")->Name(), "m0");
    EXPECT_THROW(database->GetAsset(3, ""), System::ArgumentOutOfRangeException);

    auto extractor = std::make_shared<Extractor>();
    auto editor = std::make_shared<EditorLevelDatabaseFromSources>(database, extractor);
    EXPECT_NE(editor->GetMetaData<GameDatabaseMeta>(), nullptr);
    auto proxy = editor->Get(1, "hard");
    EXPECT_EQ(proxy->TrackId(), "hard");
    EXPECT_EQ(proxy->GetCustomMetaData<NamedMeta>()->name, "h1");
    EXPECT_EQ(proxy->LoadAsset()->Name(), "h1");
    EXPECT_EQ(editor->Get(2, "hard")->TrackId(), "") << "no entry at 2: the main level, no track";

    // Reordering with a list that names one of the three levels must not shrink the database.
    database->ReorderMainLevels({database->mainLevels[0]});
    EXPECT_EQ(database->NumAvailable(), 3);
}

} // namespace LevelAssetDatabasesSourcesTest
