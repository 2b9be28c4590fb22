/*
 * Checks the adapters between the asset delivery code and the code that consumes bundles. Level
 * bundle requests go through the composer to a fake download cache and come back wrapped, while
 * the sync composer turns listener notifications into handler calls. The streaming mode composer
 * is checked for handing its inputs on, and the file loader for reading bundles inside its folder
 * and refusing names that lead out of it. Routines are run by hand through RunToEnd, so no player
 * or frame loop is needed.
 */
#include "boot/assets/StreamingMode.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/assets/AssetDelivery.h"
#include "core/assets/AssetSyncEventListener.h"
#include "core/assets/DownloadLimiter.h"
#include "core/assets/EngineAssetBundle.h"
#include "core/assets/ManualAssetBundles.h"
#include "core/fibers/Fiber.h"
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"
#include "levels/asset_databases/LevelAssetDatabasesSync.h"
#include "platform/engine/assets/AssetBundle.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string_view>

namespace LevelDatabases = KorvaneModules::LevelAssetDatabases;

namespace AssetGlueTest {

using namespace KorvaneModules;
using namespace Client::BootStrapping;
using AssetDelivery::AssetBundleInfo;

// Writes a small bundle to bytes and loads it back from memory, so the tests get a real engine
// bundle with a chosen name and no file on disk.
std::shared_ptr<Engine::AssetBundle> EngineBundle(const std::string& name) {
    const auto bytes = Engine::AssetBundle::Write({{"levels.json", "{}"}});
    return Engine::AssetBundle::LoadFromMemory(bytes, name);
}

// The download cache as far as the adapter sees it: bundles by id, the async load taking a step.
class FakeManualBundles final : public AssetDelivery::IManualAssetBundlesHandler {
public:
    void RegisterForAutomaticDownload(const std::string& id,
                                      std::function<void(const std::string&)> ready) override {
        // The callback is kept rather than called, so a test decides when a download counts as
        // finished. A second registration for the same id replaces the first.
        callbacks[id] = std::move(ready);
    }
    std::optional<AssetBundleInfo> GetCachedAssetBundleInfo(const std::string& id) override {
        auto it = bundles.find(id);
        if (it == bundles.end()) return std::nullopt;
        return it->second->GetAssetBundleInfo();
    }
    std::shared_ptr<AssetDelivery::IManualAssetBundle> GetAssetBundle(const std::string& id) override {
        auto it = bundles.find(id);
        return it == bundles.end() ? nullptr : it->second;
    }
    Fibers::Routine GetAssetBundleAsync(
        std::string id,
        std::shared_ptr<Fibers::EnumeratorResult<AssetDelivery::ManualAssetBundleResult>> result) override {
        // The bundle is looked up when the call is made, not when the routine runs; a bundle added
        // between the two would be reported as missing.
        return Download(GetAssetBundle(id), std::move(result));
    }
    // Being static with by-value parameters, the coroutine holds its own shared pointers in its
    // frame and does not depend on the fake staying alive.
    static Fibers::Routine
    Download(std::shared_ptr<AssetDelivery::IManualAssetBundle> bundle,
             std::shared_ptr<Fibers::EnumeratorResult<AssetDelivery::ManualAssetBundleResult>> result) {
        // The yield leaves the result unfilled after the first step, so a caller that reads it
        // without waiting for the end is caught out.
        co_yield nullptr;
        // An unknown id still fills the result, with false and a null bundle.
        result->value = {bundle != nullptr, bundle};
    }
    void Add(const std::string& id, std::shared_ptr<AssetDelivery::IAssetBundle> bundle,
             std::string filename) {
        bundles[id] = std::make_shared<AssetDelivery::ManualAssetBundle>(
            std::move(bundle), AssetBundleInfo{"url", std::move(filename), "", ""});
    }

    std::map<std::string, std::shared_ptr<AssetDelivery::IManualAssetBundle>> bundles;
    std::map<std::string, std::function<void(const std::string&)>> callbacks;
};

// Steps a routine by hand and returns a count that starts at one and grows whenever Step reports
// more to do. A routine that is done at the first Step gives 1; the limit of 100 stops one that
// would not end.
int RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    int steps = 1;
    while (fiber.Step() && steps < 100)
        ++steps;
    return steps;
}

class LevelBundlesTest : public testing::Test {
protected:
    std::shared_ptr<FakeManualBundles> manual = std::make_shared<FakeManualBundles>();
    // Members are initialized in the order they are declared, so manual has to stay above the
    // composer that receives it.
    LevelAssetDatabaseAssetBundlesSystemComposer composer{manual};
};

TEST_F(LevelBundlesTest, DownloadedBundlesAreWrappedWithTheirFileName) {
    auto engine = EngineBundle("main_levels_v3.bundle");
    manual->Add("main_levels", std::make_shared<AssetDelivery::EngineAssetBundle>(engine),
                "main_levels_v3.bundle");
    manual->Add("memory", std::make_shared<AssetDelivery::MemoryAssetBundle>(), "memory.bundle");

    EXPECT_TRUE(composer.assetBundles->HasCachedAssetBundleInfo("main_levels"));
    EXPECT_FALSE(composer.assetBundles->HasCachedAssetBundleInfo("bonus_levels"));
    EXPECT_EQ(composer.assetBundles->GetAssetBundle("bonus_levels"), nullptr);
    auto wrapped = composer.assetBundles->GetAssetBundle("main_levels");
    ASSERT_TRUE(wrapped);
    // Compares pointers: the wrapper must hand out the very bundle that was cached, not another
    // one loaded from the same content.
    EXPECT_EQ(wrapped->EngineBundle(), engine);
    EXPECT_EQ(wrapped->AssetBundleInfo()->Name(), "main_levels_v3.bundle");
    // A bundle not in the engine's container reaches the databases without one.
    auto memory = composer.assetBundles->GetAssetBundle("memory");
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->EngineBundle(), nullptr);

    using Box =
        Fibers::EnumeratorResult<std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundleResult>>;
    auto found = std::make_shared<Box>(), missing = std::make_shared<Box>();
    RunToEnd(composer.assetBundles->GetAssetBundleAsync("main_levels", found));
    RunToEnd(composer.assetBundles->GetAssetBundleAsync("bonus_levels", missing));
    // A failed load also delivers a result object, so callers have to ask IsSuccess instead of
    // testing the result for null.
    ASSERT_TRUE(found->value && missing->value);
    EXPECT_TRUE(found->value->IsSuccess());
    EXPECT_EQ(found->value->ManualAssetBundle()->EngineBundle(), engine);
    EXPECT_FALSE(missing->value->IsSuccess());
    EXPECT_EQ(missing->value->ManualAssetBundle(), nullptr);
}

TEST_F(LevelBundlesTest, DownloadRegistrationsAndEmbeddedBundlesPassThrough) {
    std::vector<std::string> ready;
    composer.assetBundles->RegisterForAutomaticDownload("main_levels",
                                                        [&](const std::string& id) { ready.push_back(id); });
    ASSERT_TRUE(manual->callbacks.count("main_levels"));
    // Calling the stored callback plays the part of a finished download; the id must come out at
    // the consumer's end unchanged.
    manual->callbacks["main_levels"]("main_levels");
    EXPECT_EQ(ready, (std::vector<std::string>{"main_levels"}));

    auto engine = EngineBundle("embedded_main");
    auto embedded = composer.assetBundleFactory->Create(engine);
    EXPECT_EQ(embedded->EngineBundle(), engine);
    // No file name is passed for an embedded bundle, so the name comes from the engine bundle
    // itself.
    EXPECT_EQ(embedded->AssetBundleInfo()->Name(), "embedded_main");
}

TEST(LevelAssetDatabasesSyncTest, OneSyncPerSynchronizationThatFollowsReceivedBundles) {
    auto listener = std::make_shared<ViewAssetBundles::AssetSyncEventListener>();
    LevelAssetDatabasesSyncSystemComposer composer(listener);
    int syncs = 0;
    composer.sync->Sync() = [&syncs] { ++syncs; };
    listener->NotifyAssetsSynced(); // nothing received
    EXPECT_EQ(syncs, 0);
    // Two bundles before one synchronization lead to a single sync, and the second notification
    // finds nothing new: what is kept is whether a bundle came, not how many.
    composer.sync->ReceivedAssetBundle();
    composer.sync->ReceivedAssetBundle();
    listener->NotifyAssetsSynced();
    listener->NotifyAssetsSynced();
    EXPECT_EQ(syncs, 1);
    // A bundle arriving while the handlers run waits for the next synchronization.
    composer.sync->Sync() = [&] {
        ++syncs;
        // The handler reports a bundle during its own run. The first notification brings the count
        // to 2 and the second to 3. This needs the pending state to be cleared before the handlers
        // run; clearing it afterwards would lose this bundle and leave the count at 2.
        if (syncs == 2) composer.sync->ReceivedAssetBundle();
    };
    composer.sync->ReceivedAssetBundle();
    listener->NotifyAssetsSynced();
    listener->NotifyAssetsSynced();
    EXPECT_EQ(syncs, 3);
}

// An empty implementation is enough, because the test just checks that the same pointer comes out
// of the composer.
class FakeDelivery final : public AssetDelivery::IAssetDelivery {};

TEST(StreamingModeTest, TheRunningGamePassesThroughAndBuildsUntaggedLocations) {
    auto delivery = std::make_shared<FakeDelivery>();
    StreamingMode::StreamingModeSystemComposer composer(nullptr, delivery);
    EXPECT_EQ(composer.assetDelivery, delivery);
    EXPECT_EQ(composer.prerequisites, nullptr);
    ASSERT_TRUE(composer.assetLocationFactory);
    // Runs with and without an editor path to show that the path changes neither the name, the id
    // nor the tags of the location.
    for (const std::string editorPath : {"", "Assets/Story/Chapter1.prefab"}) {
        // The cast is part of the check: it gives null if the factory builds another kind of
        // location.
        auto location = std::dynamic_pointer_cast<AssetDelivery::AutomaticAssetBundleLocation>(
            composer.assetLocationFactory->Create(editorPath, "Chapter1", "story_chapter_1"));
        ASSERT_TRUE(location);
        EXPECT_EQ(location->AssetName(), "Chapter1");
        EXPECT_EQ(location->BundleId(), "story_chapter_1");
        EXPECT_TRUE(location->BundleTags().empty());
    }
}

class FileAssetBundleLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        const auto bytes = Engine::AssetBundle::Write({{"manifest.json", "{}"}});
        const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        root.Write("StreamingAssets/Story/story.bundle", data);
        // This bundle is valid but lies one level above the folder given to the loader, so a
        // loader that followed a path to it would return a bundle.
        root.Write("outside.bundle", data);
    }

    std::shared_ptr<Engine::AssetBundle> Load(const std::string& filename, int* steps = nullptr) {
        StreamingMode::FileAssetBundleLoader loader((root / "StreamingAssets").string(), filename);
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::AssetBundle>>>();
        // The loader is a local object whose routine is run to its end here, before the loader
        // goes out of scope.
        const int taken = RunToEnd(loader.LoadBundle(result));
        if (steps) *steps = taken;
        return result->value;
    }
    TestSupport::TempFolder root{"glue"};
};

TEST_F(FileAssetBundleLoaderTest, LoadsInItsFirstStepAndAMissingFileGivesNone) {
    int steps = 0;
    auto bundle = Load("Story/story.bundle", &steps);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains("manifest.json"));
    EXPECT_EQ(steps, 1);
    // A missing file is reported as a null result in the same single step, without an exception.
    EXPECT_EQ(Load("Story/missing.bundle", &steps), nullptr);
    EXPECT_EQ(steps, 1);
}

TEST_F(FileAssetBundleLoaderTest, NamesThatLeaveTheFolderAreRefused) {
    const std::string outside = (root / "outside.bundle").string();
    // Covers climbing directly, climbing after a subfolder, a backslash separator, an absolute
    // path and an empty name. The second goes down one level and up two, so it ends just above
    // StreamingAssets.
    for (const std::string& name :
         {std::string("../outside.bundle"), std::string("Story/../../outside.bundle"),
          std::string("..\\outside.bundle"), outside, std::string("")}) {
        StreamingMode::FileAssetBundleLoader loader((root / "StreamingAssets").string(), name);
        // A refused name shows up as an empty path before a load is tried.
        EXPECT_EQ(loader.FilePath(), "") << name;
        EXPECT_EQ(Load(name), nullptr) << name;
    }
    // Going up and back down inside the folder is fine.
    EXPECT_TRUE(Load("Story/../Story/story.bundle"));
}

} // namespace AssetGlueTest
