/*
 * Follows an automatic bundle from its URL to a loaded object, with the downloader faked. The
 * repository hands out one access object per bundle, the access downloads into the cache and opens
 * from it, and handlers load assets through it while a shared limiter holds back their downloads.
 * The fake counts downloads and opens, which shows whether a result was reused or fetched again.
 * Fibers are stepped by hand, so a test can stop in the middle of a download or unload and look at
 * the busy flags.
 */
#include "services/assets/AutomaticAssetBundlesAccess.h"

#include "core/assets/DownloadLimiter.h"
#include "core/assets/EngineAssetBundle.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "services/assets/AssetDeliveryClientSystemComposer.h"
#include "services/assets/AssetLoader.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace AutomaticAssetBundlesAccessTest {

using namespace KorvaneModules::AssetDelivery;
using Fibers::Fiber;
using Fibers::FiberBucket;

const std::string ParkUrl = "https://content.test/brisevale/park.bundle";

// The download cache as a set of URLs. A download takes a few frames and then succeeds or fails
// as its URL's answer says; a failed one leaves the cache as it was.
class FakeDownloader final : public IAssetBundleDownloader {
public:
    // Tests also insert a URL directly, to stand for a bundle left by an earlier run.
    std::set<std::string> cached;
    // A URL with no entry fails, because the lookup with [] creates a false value for it.
    std::map<std::string, bool> answers;
    // Number of yields before the outcome is written; one or more is needed for a test to see a
    // download in progress.
    int framesPerDownload = 2;
    int downloads = 0;
    // Counts only reads that found a cached file, so a refused or avoided open leaves it
    // unchanged.
    int opens = 0;

    bool IsAssetBundleCached(const std::string& url) override { return cached.contains(url); }
    Fibers::Routine DownloadAssetBundle(std::string, std::optional<std::string>,
                                        std::shared_ptr<Fibers::EnumeratorResult<AssetBundleDownloadResult>>,
                                        std::function<void(float)>, AssetBundleLoadStrategy,
                                        AssetBundleDownloadPriority) override {
        // The code under test must not take this path, so reaching it fails the test.
        ADD_FAILURE() << "the automatic bundles download into the cache, then open from it";
        co_return;
    }
    std::shared_ptr<IAssetBundle> LoadAssetBundle(const std::string& url,
                                                  const std::optional<std::string>& id) override {
        return LoadAssetBundleFromCache(url, id);
    }
    std::shared_ptr<IAssetBundle> LoadAssetBundleFromCache(const std::string& url,
                                                           const std::optional<std::string>&) override {
        if (!cached.contains(url)) return nullptr;
        ++opens;
        // Each URL yields the same content, so "park" and "garden" both contain Bench.prefab. Its
        // value is the template name that the handler fixture registers.
        const auto bytes = Engine::AssetBundle::Write({{"Bench.prefab", "AutomaticBundlesTest/Bench"}});
        return std::make_shared<EngineAssetBundle>(Engine::AssetBundle::LoadFromMemory(bytes, "park.bundle"));
    }
    Fibers::Routine
    DownloadAssetBundleIntoCache(std::string url, std::optional<std::string>,
                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> success) override {
        // Counted at the start, so a download terminated halfway is included although it never
        // reaches the cache.
        ++downloads;
        for (int frame = 0; frame < framesPerDownload; ++frame)
            co_yield nullptr;
        success->value = answers[url];
        // A failure does not erase an existing entry, which the refresh test depends on.
        if (success->value) cached.insert(url);
    }
};

class AutomaticBundlesFixture : public ::testing::Test {
protected:
    AutomaticBundlesFixture() {
        AutomaticAssetBundleUrls urls;
        // "park" without tags is the only bundle this repository has a URL for; other ids take the
        // path for unknown bundles.
        urls.Add(AssetIdentifier("park"), ParkUrl);
        repository = std::make_shared<AutomaticAssetBundlesAccessRepository>(downloader, std::move(urls));
    }

    // For routines whose states in between do not matter; the others are stepped by the tests
    // themselves.
    static void Run(Fibers::Routine routine) {
        Fiber(std::move(routine), FiberBucket::Manual).StepUntilTerminated();
    }

    std::shared_ptr<FakeDownloader> downloader = std::make_shared<FakeDownloader>();
    std::shared_ptr<AutomaticAssetBundlesAccessRepository> repository;
};

TEST_F(AutomaticBundlesFixture, ADownloadedBundleOpensFromTheCacheAndUnloadsInAFrame) {
    downloader->answers[ParkUrl] = true;
    auto access = repository->Get(AssetIdentifier("park"));
    EXPECT_EQ(access, repository->Get(AssetIdentifier("park"))) << "one access per bundle";
    EXPECT_FALSE(access->IsAssetBundleDownloaded());

    Fiber download(access->Download(DownloadPriority::Default), FiberBucket::Manual);
    // One step brings the fiber into the fake's two-frame download, so the bundle is busy and not
    // yet cached.
    download.Step();
    EXPECT_TRUE(access->IsDownloading());
    EXPECT_FALSE(access->IsAssetBundleDownloaded());
    download.StepUntilTerminated();
    EXPECT_FALSE(access->IsDownloading());
    EXPECT_TRUE(access->IsAssetBundleDownloaded());
    EXPECT_FALSE(access->IsAssetBundleLoadedIntoMemory()) << "downloading does not open it";

    auto bundle = access->LoadFromCache();
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->Contains("Bench.prefab"));
    EXPECT_EQ(access->Get(), bundle);
    EXPECT_EQ(access->LoadFromCache(), bundle) << "an open bundle is not read again";
    EXPECT_EQ(downloader->opens, 1);

    Fiber unload(access->Unload(true), FiberBucket::Manual);
    // The unload spans a frame: after this step it is flagged as running, yet the bundle can still
    // be fetched.
    unload.Step();
    EXPECT_TRUE(access->IsUnloading());
    EXPECT_EQ(access->Get(), bundle) << "still open until the unload's frame ends";
    unload.StepUntilTerminated();
    EXPECT_FALSE(access->IsUnloading());
    EXPECT_FALSE(access->IsAssetBundleLoadedIntoMemory());
    // The test's own pointer keeps the object alive, but the bundle behind it is closed.
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(access->IsAssetBundleDownloaded()) << "unloading keeps the cached file";
    // Opening after an unload reads the cache again, which takes the open count from 1 to 2.
    EXPECT_NE(access->LoadFromCache(), nullptr);
    EXPECT_EQ(downloader->opens, 2);
}

TEST_F(AutomaticBundlesFixture, ABundleCachedByAnEarlierRunOpensWithoutADownload) {
    downloader->cached.insert(ParkUrl);
    // Tags name another bundle: its own file name, so the plain bundle's URL is not its.
    EXPECT_FALSE(repository->Get(AssetIdentifier("park", {"hd"}))->IsAssetBundleDownloaded());
    auto access = repository->Get(AssetIdentifier("park"));
    EXPECT_TRUE(access->IsAssetBundleDownloaded());
    EXPECT_NE(access->LoadFromCache(), nullptr);
    EXPECT_EQ(downloader->downloads, 0);
}

TEST_F(AutomaticBundlesFixture, BusyOrMissingBundlesAreRefusedWithALoggedError) {
    TestSupport::LogCapture logs;
    // No URL is known: nothing is downloaded, nothing raised, and it says why.
    auto unknown = repository->Get(AssetIdentifier("Offers", {"winter"}));
    Run(unknown->Download(DownloadPriority::Interactive));
    EXPECT_EQ(downloader->downloads, 0);
    EXPECT_FALSE(unknown->IsAssetBundleDownloaded());
    EXPECT_TRUE(logs.Contains("Offers_winter.bundle cannot be located: no URL is known for it"));
    EXPECT_EQ(unknown->LoadFromCache(), nullptr);
    EXPECT_TRUE(logs.Contains("Offers_winter.bundle cannot be opened: it is not downloaded"));

    // A refused download leaves nothing in the cache.
    auto park = repository->Get(AssetIdentifier("park"));
    downloader->answers[ParkUrl] = false;
    Run(park->Download(DownloadPriority::Default));
    EXPECT_FALSE(park->IsAssetBundleDownloaded());
    EXPECT_TRUE(logs.Contains("park.bundle could not be downloaded from " + ParkUrl));

    // Once cached, a failed refresh keeps the copy and only warns.
    downloader->cached.insert(ParkUrl);
    // The failed download above logged an error; it is cleared so that the check for no errors
    // sees only the refresh.
    logs.Clear();
    Run(park->Download(DownloadPriority::Default));
    EXPECT_TRUE(park->IsAssetBundleDownloaded());
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{});
    EXPECT_TRUE(logs.Contains("could not be refreshed from " + ParkUrl + "; the cached copy stays"));

    // No opening while a download of it runs.
    Fiber download(park->Download(DownloadPriority::Default), FiberBucket::Manual);
    // The URL is cached at this point, so the refusal to open comes from the running download and
    // not from a missing file.
    download.Step();
    ASSERT_TRUE(park->IsDownloading());
    EXPECT_EQ(park->LoadFromCache(), nullptr);
    EXPECT_TRUE(logs.Contains("park.bundle cannot be opened while it is downloading"));
    // The answer is still false, so this refresh fails as well, yet the cached copy can be opened
    // once the bundle is no longer busy.
    download.StepUntilTerminated();
    EXPECT_NE(park->LoadFromCache(), nullptr);
}

TEST_F(AutomaticBundlesFixture, ASecondDownloadWaitsForTheFirstAndATerminatedOneLetsGo) {
    downloader->answers[ParkUrl] = true;
    auto access = repository->Get(AssetIdentifier("park"));
    Fiber first(access->Download(DownloadPriority::Default), FiberBucket::Manual);
    Fiber second(access->Download(DownloadPriority::Default), FiberBucket::Manual);
    first.Step();
    // Finds the first download running and waits for it instead of starting its own.
    second.Step();
    EXPECT_FALSE(second.IsTerminated());
    // Both fibers are stepped in turn, because the second can only finish after the first has
    // moved on.
    while (!first.IsTerminated() || !second.IsTerminated()) {
        first.Step();
        second.Step();
    }
    // The second caller ends on the first one's result, so the fake was asked only once.
    EXPECT_EQ(downloader->downloads, 1);
    EXPECT_TRUE(access->IsAssetBundleDownloaded());

    // Long enough that a single step surely stops in the middle. The bundle is already cached, but
    // Download still starts a refresh.
    downloader->framesPerDownload = 10;
    {
        Fiber stopped(access->Download(DownloadPriority::Default), FiberBucket::Manual);
        stopped.Step();
        EXPECT_TRUE(access->IsDownloading());
        // Ends the routine before it reaches its own finish, so the busy flag has to be cleared by
        // the termination.
        stopped.Terminate();
    }
    EXPECT_FALSE(access->IsDownloading()) << "a terminated download does not leave the bundle busy";
}

class AutomaticBundleHandlerFixture : public AutomaticBundlesFixture {
protected:
    void SetUp() override {
        // The name has to equal the value stored under Bench.prefab by the fake, or the loaded
        // bundle could not build its object.
        Engine::ObjectTemplates::Register("AutomaticBundlesTest/Bench", [](Engine::GameObject& root) {
            root.AddComponent<Engine::SpriteRenderer>();
        });
    }

    std::shared_ptr<IAssetLocation> Bench(const std::string& bundle = "park") const {
        return std::make_shared<AutomaticAssetBundleLocation>("Bench.prefab", bundle,
                                                              std::vector<std::string>{});
    }
    // The pointers are taken by value, so the coroutine owns them while it is suspended; callers
    // can pass a temporary such as factory.Create().
    static Fibers::Routine
    Load(std::shared_ptr<IAssetLocationHandler> handler, std::shared_ptr<IAssetLocation> at,
         std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::GameObject>>> box) {
        // Yields the handler's routine, so the fiber runs the whole load as a nested step of this
        // one.
        co_yield handler->LoadAsset<Engine::GameObject>(std::move(at), std::move(box));
    }
    using Box = Fibers::EnumeratorResult<std::shared_ptr<Engine::GameObject>>;

    // With a single slot, a second download has to wait as long as the first one runs.
    std::shared_ptr<DownloadLimiter> limiter = std::make_shared<DownloadLimiter>(1);
    AutomaticAssetBundleHandlerFactory factory{repository, limiter};
};

TEST_F(AutomaticBundleHandlerFixture, HandlersDownloadUnderTheLimiterThenLoadFromTheBundle) {
    downloader->answers[ParkUrl] = true;
    downloader->answers["https://content.test/brisevale/garden.bundle"] = true;
    auto handler = factory.Create();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->CanHandle(*Bench()));
    EXPECT_NE(factory.Create(), handler) << "each delivery service gets its own handler";

    auto park = std::make_shared<Box>();
    Fiber first(Load(handler, Bench(), park), FiberBucket::Manual);
    first.Step();
    EXPECT_EQ(limiter->ActiveDownloads(), 1);
    // The limit is one: a second bundle's download waits for the first's slot.
    AutomaticAssetBundleUrls urls;
    urls.Add(AssetIdentifier("park"), ParkUrl);
    urls.Add(AssetIdentifier("garden"), "https://content.test/brisevale/garden.bundle");
    // The fixture's repository has no URL for "garden", so a second one is built. It shares the
    // downloader and the limiter, which leaves the limiter as the link between the two loads.
    auto twoBundles = std::make_shared<AutomaticAssetBundlesAccessRepository>(downloader, std::move(urls));
    auto otherHandler = AutomaticAssetBundleHandlerFactory(twoBundles, limiter).Create();
    auto garden = std::make_shared<Box>();
    Fiber second(Load(otherHandler, Bench("garden"), garden), FiberBucket::Manual);
    // Two steps are taken to show that the waiting load stays put: the download count remains 1.
    second.Step();
    second.Step();
    EXPECT_EQ(downloader->downloads, 1);
    first.StepUntilTerminated();
    // The slot is free once the load has ended, which is what lets the second fiber go on.
    EXPECT_EQ(limiter->ActiveDownloads(), 0);
    ASSERT_NE(park->value, nullptr);
    EXPECT_NE(park->value->GetComponent<Engine::SpriteRenderer>(), nullptr);
    second.StepUntilTerminated();
    EXPECT_EQ(downloader->downloads, 2);
    EXPECT_NE(garden->value, nullptr);
    // The bundle stays open after the load that opened it has finished.
    EXPECT_TRUE(repository->Get(AssetIdentifier("park"))->IsAssetBundleLoadedIntoMemory());

    // Cached now: a fresh handler opens it without downloading again.
    auto again = std::make_shared<Box>();
    // The download count stays at 2 below, so the cached bundle was used and no new download
    // began.
    Run(Load(factory.Create(), Bench(), again));
    EXPECT_NE(again->value, nullptr);
    EXPECT_EQ(downloader->downloads, 2);
}

TEST_F(AutomaticBundleHandlerFixture, ABundleThatCannotBeHadLoadsNothingAndFreesTheLimiter) {
    TestSupport::LogCapture logs;
    auto handler = factory.Create();
    auto unknown = std::make_shared<Box>();
    // No URL is known for "Teams", so the box stays empty and the reason is logged.
    Run(Load(handler, Bench("Teams"), unknown));
    EXPECT_EQ(unknown->value, nullptr);
    EXPECT_TRUE(logs.Contains("Teams.bundle cannot be located"));

    downloader->answers[ParkUrl] = false;
    auto refused = std::make_shared<Box>();
    Run(Load(handler, Bench(), refused));
    EXPECT_EQ(refused->value, nullptr);
    // A refused download has to return its slot too; with a limit of one, a lost slot would block
    // later downloads.
    EXPECT_EQ(limiter->ActiveDownloads(), 0);

    downloader->framesPerDownload = 10;
    {
        Fiber stopped(Load(handler, Bench(), std::make_shared<Box>()), FiberBucket::Manual);
        stopped.Step();
        EXPECT_EQ(limiter->ActiveDownloads(), 1);
        // Stopped while holding the only slot and with the bundle marked as downloading; both must
        // be let go although the routine never reaches its end.
        stopped.Terminate();
    }
    EXPECT_EQ(limiter->ActiveDownloads(), 0) << "a terminated load gives its download slot back";
    EXPECT_FALSE(repository->Get(AssetIdentifier("park"))->IsDownloading());
}

TEST(AssetDeliveryClientTest, AddsOneAutomaticBundleHandlerLimitedToThreeDownloads) {
    // Only its identity matters here: the test checks that the factory holds this same object.
    class Repository final : public IAutomaticAssetBundlesAccessRepository {
    public:
        std::shared_ptr<IAutomaticAssetBundleAccess> Get(const IAssetIdentifier&) override { return nullptr; }
    };
    auto repository = std::make_shared<Repository>();
    Client::AssetDelivery::AssetDeliveryClientSystemComposer composer(repository);
    ASSERT_TRUE(composer.assetDeliveryParameters);
    const auto& factories = composer.assetDeliveryParameters->AdditionalHandlerFactories();
    ASSERT_EQ(factories.size(), 1u);
    // The cast confirms the concrete type of the factory and gives access to its repository and
    // limiter.
    auto automatic = std::dynamic_pointer_cast<AutomaticAssetBundleHandlerFactory>(factories[0]);
    ASSERT_TRUE(automatic);
    EXPECT_EQ(automatic->Repository(), repository);
    auto& limiter = *automatic->Limiter();
    // Takes the slots one by one; each must be available before it is taken, and after the third
    // none is left.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.CanStartNewDownload());
        limiter.StartDownload();
    }
    EXPECT_FALSE(limiter.CanStartNewDownload());
    limiter.FinishDownload();
    EXPECT_TRUE(limiter.CanStartNewDownload());
    // One slot is free at this point (two of three in use), so the refusal comes from the block
    // alone.
    limiter.SetBlocked(true);
    EXPECT_FALSE(limiter.CanStartNewDownload());
}

} // namespace AutomaticAssetBundlesAccessTest
