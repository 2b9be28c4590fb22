// The climb's bundle fetched ahead of the unlock: when the download is queued, what it asks for,
// and how it ends.

#include "liveops/level_climb/game/LevelClimbAssetLoader.h"

#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/Fiber.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AssetDownloads.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/FeatureAssets.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LevelClimbAssetLoaderTest {

using namespace Client::LevelClimbClient;
namespace AD = KorvaneModules::AssetDelivery;
namespace VAB = KorvaneModules::ViewAssetBundles;

// MoveTo is the only way a test raises a change. CurrentLevelIndex counts from zero and
// CurrentLevelNumber is one higher, so index 24 is level number 25; the distances in these tests
// are worked out on the index.
struct Progression final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 600; }
    // The index is stored before the callback runs, so a listener that asks for the level inside
    // the callback reads the new one. The slot is tested first because calling an empty
    // std::function throws.
    void MoveTo(std::int32_t levelIndex) {
        index = levelIndex;
        if (changed) changed();
    }
    // One slot, not a list of listeners: assigning it replaces whoever was there. A newcomer that
    // wants the earlier listener to go on hearing has to keep it and call it.
    std::function<void()> changed;
    std::int32_t index = 0;
};

struct Config final : KorvaneModules::LevelClimb::ILevelClimbClientConfigProvider {
    std::int32_t LevelRequired() override { return levelRequired; }
    std::int32_t levelRequired = 40;
};

struct Assets final : VAB::IFeatureAssets<ILevelClimbAssetModel> {
    bool AreAssetsAvailable() override { return available; }
    std::shared_ptr<ILevelClimbAssetModel> GetAssetModel() override { return nullptr; }
    bool available = false;
};

struct Ids final : VAB::IAssetIdentifierProvider {
    bool CanProvide() override { return true; }
    // The failure comes from Get while CanProvide still answers true, so the loader meets it as an
    // exception during the lookup. The "hd" tag is there so that the first test can show the
    // request leaves without it.
    AD::AssetIdentifier Get() override {
        if (missing) throw System::Exception("no asset identifiers for 'LevelClimb'");
        return AD::AssetIdentifier("LevelClimbDefault", {"hd"});
    }
    bool missing = false;
};

struct Bundles final : VAB::IAutomaticAssetBundleProvider {
    bool CanGetBundle(const AD::AssetIdentifier& identifier) override {
        // Noted before the answer is given, so a lookup that ends in a no is recorded as well.
        asked.push_back(identifier.Id());
        return canGet;
    }
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> Get(const AD::AssetIdentifier&) override {
        return nullptr;
    }
    bool canGet = false;
    std::vector<std::string> asked;
};

struct Downloads final : AD::IDownloadRequestFactory {
    struct Asked {
        std::string id;
        std::vector<std::string> tags;
        AD::BundleLoadStrategy strategy;
        AD::DownloadPriority priority;
    };
    struct Request final : AD::IDownloadRequest {
        // Holds a plain reference to the factory, which therefore has to outlive every request;
        // the fixture's shared pointer sees to that.
        explicit Request(Downloads& owner) : owner(owner) {}
        Fibers::Routine Download(std::shared_ptr<Fibers::EnumeratorResult<AD::DownloadResult>> result,
                                 std::function<void(float)>) override {
            // A download takes a frame or more.
            co_yield nullptr;
            auto bundle = std::make_shared<KorvaneModules::AssetModels::ViewAssetBundle>();
            // Kept as a weak pointer, so this double does not hold the bundle alive and the test
            // can tell when the last owner has dropped it.
            owner.lastBundle = bundle;
            // A failure still fills in the result, with a null bundle and "offline" as the error,
            // and throws nothing. Nothing is written until the routine is resumed after its first
            // yield.
            result->value = {owner.succeed, owner.succeed ? bundle : nullptr, owner.succeed ? "" : "offline"};
        }
        Downloads& owner;
    };
    std::shared_ptr<AD::IDownloadRequest> CreateRequest(const AD::AssetIdentifier& assetId,
                                                        AD::BundleLoadStrategy strategy,
                                                        AD::DownloadPriority priority) override {
        asked.push_back({assetId.Id(), assetId.Tags(), strategy, priority});
        return std::make_shared<Request>(*this);
    }
    bool succeed = true;
    std::vector<Asked> asked;
    std::weak_ptr<KorvaneModules::AssetModels::IViewAssetBundle> lastBundle;
};

// Holds the queued routines; the test runs them as the content loader would.
struct Runner final : KorvaneModules::SystemContentLoader::IBackgroundTaskRunner {
    struct Task {
        std::string id;
        bool liveProfiled;
        std::unique_ptr<Fibers::Fiber> fiber;
    };
    // The fiber goes into the Manual bucket and is stepped by RunAll, which lets a test change the
    // doubles between the queueing and the run.
    void AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) override {
        auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        fiber->Start(std::move(enumerator));
        tasks.push_back({std::move(id), sendToLiveProfiler, std::move(fiber)});
    }
    // Each task gets at most 20 steps, so a routine that never ends shows up as a failed
    // expectation and not as a hang. Finished tasks stay in the list and are skipped on a later
    // call, so the size of tasks counts everything queued so far.
    void RunAll() {
        for (auto& task : tasks)
            for (int step = 0; step < 20 && !task.fiber->IsTerminated(); ++step)
                task.fiber->Step();
    }
    std::vector<Task> tasks;
};

// The loader is declared last and so destroyed first, while the doubles it was given are still
// there. It is optional so that a test can prepare the doubles before Build and drop the loader
// early.
struct Fixture {
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<Ids> ids = std::make_shared<Ids>();
    std::shared_ptr<Bundles> bundles = std::make_shared<Bundles>();
    std::shared_ptr<Downloads> downloads = std::make_shared<Downloads>();
    std::shared_ptr<Runner> runner = std::make_shared<Runner>();
    std::optional<LevelClimbAssetLoader> loader;
    void Build() { loader.emplace(downloads, assets, ids, bundles, runner, progression, config); }
};

TEST(LevelClimbAssetLoaderTest, TheDownloadIsQueuedFifteenLevelsAheadOfTheUnlockAndOnlyOnceAtATime) {
    Fixture f;
    f.Build();
    f.progression->MoveTo(24);
    EXPECT_TRUE(f.runner->tasks.empty()) << "level index 24 is 16 levels ahead of an unlock at 40";
    EXPECT_FALSE(f.loader->DownloadInProgress());

    // 40 - 25 = 15, the first index inside the window; at 24 the distance was 16 and nothing
    // happened.
    f.progression->MoveTo(25);
    ASSERT_EQ(f.runner->tasks.size(), 1u);
    EXPECT_EQ(f.runner->tasks[0].id, "LevelClimbDefault");
    EXPECT_TRUE(f.runner->tasks[0].liveProfiled);
    EXPECT_TRUE(f.loader->DownloadInProgress());
    // Index 26 is inside the window too, so it is the unfinished first task that holds back a
    // second one, not the level.
    f.progression->MoveTo(26);
    EXPECT_EQ(f.runner->tasks.size(), 1u) << "a second change while the first download runs";

    f.runner->RunAll();
    // Asked by id alone, to be opened at once, at the ordinary priority.
    ASSERT_EQ(f.downloads->asked.size(), 1u);
    EXPECT_EQ(f.downloads->asked[0].id, "LevelClimbDefault");
    EXPECT_TRUE(f.downloads->asked[0].tags.empty());
    EXPECT_EQ(f.downloads->asked[0].strategy, AD::BundleLoadStrategy::Synchronous);
    EXPECT_EQ(f.downloads->asked[0].priority, AD::DownloadPriority::Default);
    EXPECT_FALSE(f.loader->DownloadInProgress());
    // The finished fiber is still in the runner's list at this point, so the bundle has to be gone
    // although its task is not.
    EXPECT_TRUE(f.downloads->lastBundle.expired()) << "the downloaded bundle is let go at once";
}

TEST(LevelClimbAssetLoaderTest, AFailedDownloadEndsQuietlyAndIsTriedAgainAtTheNextChange) {
    Fixture f;
    f.downloads->succeed = false;
    f.Build();
    TestSupport::LogCapture logs;
    f.progression->MoveTo(30);
    f.runner->RunAll();
    // The progress mark has to be cleared on failure as well as on success, or the change to 31
    // below would be taken for one during a running download.
    EXPECT_FALSE(f.loader->DownloadInProgress());
    EXPECT_EQ(logs.Count(TestSupport::LogCapture::Level::Error), 0);

    f.downloads->succeed = true;
    f.progression->MoveTo(31);
    // Two tasks because the finished one is still listed. The RunAll that follows steps only the
    // second, which brings the requests to two, one for each attempt.
    ASSERT_EQ(f.runner->tasks.size(), 2u);
    f.runner->RunAll();
    EXPECT_EQ(f.downloads->asked.size(), 2u);
    EXPECT_FALSE(f.loader->DownloadInProgress());
}

TEST(LevelClimbAssetLoaderTest, NothingIsFetchedWhenTheAssetsAreThereOrTheBundleCanBeHadAlready) {
    {
        Fixture f;
        f.assets->available = true;
        f.Build();
        // Index 100 is 60 past the unlock and still inside the window, as the next block shows by
        // queueing at the same index. The empty list here is therefore due to the available assets
        // alone.
        f.progression->MoveTo(100);
        EXPECT_TRUE(f.runner->tasks.empty());
        EXPECT_FALSE(f.loader->DownloadInProgress());
    }
    {
        // The automatic provider holds the bundle: the queued routine ends without a request.
        Fixture f;
        f.bundles->canGet = true;
        f.Build();
        f.progression->MoveTo(100);
        ASSERT_EQ(f.runner->tasks.size(), 1u);
        f.runner->RunAll();
        EXPECT_EQ(f.bundles->asked, std::vector<std::string>{"LevelClimbDefault"});
        EXPECT_TRUE(f.downloads->asked.empty());
        EXPECT_FALSE(f.loader->DownloadInProgress());
    }
    {
        // The assets came in between the queueing and the routine's turn.
        Fixture f;
        f.Build();
        f.progression->MoveTo(100);
        // Set after the change was heard, so the check made at queueing time cannot catch it; the
        // routine has to look again when it runs.
        f.assets->available = true;
        f.runner->RunAll();
        EXPECT_TRUE(f.downloads->asked.empty());
        EXPECT_FALSE(f.loader->DownloadInProgress());
    }
}

TEST(LevelClimbAssetLoaderTest, TheProgressionsEarlierListenerStillHearsAndAGoneLoaderIsNotCalled) {
    Fixture f;
    int earlier = 0;
    // Installed before Build, so the loader finds the slot taken when it is constructed.
    f.progression->changed = [&earlier] { ++earlier; };
    f.Build();
    f.progression->MoveTo(30);
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(f.runner->tasks.size(), 1u);
    // Emptied while the loader still exists, so the queued routine goes before it does, and the
    // last expectation counts only what the move to 31 might add.
    f.runner->tasks.clear();
    f.loader.reset();
    // The progression outlives the loader, so its slot must no longer lead into the destroyed
    // object, yet must still reach the earlier listener, whose count goes from 1 to 2.
    f.progression->MoveTo(31);
    EXPECT_EQ(earlier, 2);
    EXPECT_TRUE(f.runner->tasks.empty());
}

TEST(LevelClimbAssetLoaderTest, AMapWithoutTheClimbsBundleIsLoggedAndNothingIsQueued) {
    Fixture f;
    f.ids->missing = true;
    f.Build();
    TestSupport::LogCapture logs;
    // Index 30 is inside the window, so the empty list comes from the failed lookup. The exception
    // must not escape through the progression's callback, or this call itself would throw.
    f.progression->MoveTo(30);
    EXPECT_TRUE(f.runner->tasks.empty());
    EXPECT_FALSE(f.loader->DownloadInProgress());
    EXPECT_TRUE(logs.Logged("No bundle to fetch ahead of the climb"));
}

} // namespace LevelClimbAssetLoaderTest
