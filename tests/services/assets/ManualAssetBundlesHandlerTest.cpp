#include "services/assets/ManualAssetBundlesHandler.h"

#include "services/cloud/api/IRequestFactory.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/net/FakeBackend.h"

#include <gtest/gtest.h>
#include <set>

namespace ManualAssetBundlesHandlerTest {

namespace {

using namespace KorvaneModules::AssetDelivery;
using CloudTests::FakeProvider;
using CloudTests::FiberFrames;
using CloudTests::MemoryString;
using CloudTests::Pipeline;
using TestSupport::FakeBackend;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;

// Remembers the URL it came from and holds no assets. The tests care which bundle was opened, not
// what is in it.
class StubBundle final : public IAssetBundle {
public:
    explicit StubBundle(std::string url) : url(std::move(url)) {}
    bool Contains(const std::string&) const override { return false; }
    std::shared_ptr<Engine::TextAsset> LoadTextAsset(const std::string&) override { return nullptr; }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string&) override { return nullptr; }
    void Unload(bool) override {}
    bool IsLoaded() const override { return true; }
    std::string url;
};

// The engine's bundle cache, by URL; downloads take two frames and may fail.
class ScriptedDownloader final : public IAssetBundleDownloader {
public:
    // URLs the engine would find on disk. A finished DownloadAssetBundleIntoCache adds to it, and
    // tests insert into it to pretend an earlier session did.
    std::set<std::string> cached;
    // A URL in here still has its download recorded, but the result is left as the caller made it.
    std::set<std::string> failing;
    std::vector<std::string> downloads; // "url id"
    bool IsAssetBundleCached(const std::string& url) override { return cached.count(url) != 0; }
    Fibers::Routine
    DownloadAssetBundle(std::string url, std::optional<std::string> id,
                        std::shared_ptr<Fibers::EnumeratorResult<AssetBundleDownloadResult>> result,
                        std::function<void(float)>, AssetBundleLoadStrategy,
                        AssetBundleDownloadPriority) override {
        // Recorded before the first yield, so attempts that later fail count too. A missing id is
        // written as "-".
        downloads.push_back(url + " " + id.value_or("-"));
        co_yield nullptr;
        // Hands the bundle over without adding its URL to the cached set; only
        // DownloadAssetBundleIntoCache does that.
        if (failing.count(url) == 0) result->value = {true, std::make_shared<StubBundle>(url), ""};
    }
    std::shared_ptr<IAssetBundle> LoadAssetBundle(const std::string& url,
                                                  const std::optional<std::string>&) override {
        return std::make_shared<StubBundle>(url);
    }
    std::shared_ptr<IAssetBundle> LoadAssetBundleFromCache(const std::string& url,
                                                           const std::optional<std::string>&) override {
        return cached.count(url) ? std::make_shared<StubBundle>(url) : nullptr;
    }
    Fibers::Routine
    DownloadAssetBundleIntoCache(std::string url, std::optional<std::string> id,
                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> success) override {
        // Goes into the same list as DownloadAssetBundle, so the order and number of entries cover
        // both ways of downloading.
        downloads.push_back(url + " " + id.value_or("-"));
        // The two yields keep this URL busy while the pool steps its other fibers, which lets a
        // second id with the same URL meet a download in progress.
        co_yield nullptr;
        co_yield nullptr;
        // Leaves before the URL is cached and before success is set, so a failure is seen as the
        // untouched false in the box.
        if (failing.count(url) != 0) co_return;
        cached.insert(url);
        success->value = true;
    }
};

// Holds routines back instead of running them, so a test can look at the state between the request
// for a download and its start.
class CollectingPool final : public IFiberPool {
public:
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
    void Run(Fibers::Routine routine, bool stepOneTime) override {
        // Callers are expected to leave the first step to the pool; asking for an immediate one
        // fails the test.
        EXPECT_FALSE(stepOneTime);
        fibers.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual));
        // Handing the routine over does not count as a frame; its steps are taken in RunAll.
        fibers.back()->Start(std::move(routine));
    }
    // Gives every unfinished fiber one step per round, so downloads interleave as they would over
    // frames. Twenty rounds are ample for downloads of two yields, and the bound ends the loop
    // even if a fiber never finishes. Ended fibers stay in the list and are skipped, so RunAll can
    // be called again after more work is queued.
    void RunAll() {
        for (int frame = 0; frame < 20; ++frame)
            for (auto& fiber : fibers)
                if (!fiber->IsTerminated()) fiber->Step();
    }
};

// Records who registered and with which priority, and never starts a pass by itself. SyncList
// drives the registered object directly, so each request happens at a known point in the test.
class RecordingSynchronizer final : public Sync::ICloudSynchronizer {
public:
    std::vector<std::pair<std::shared_ptr<Sync::ICloudSynchronizable>, std::int32_t>> registered;
    void RegisterCloudSynchronizable(std::shared_ptr<Sync::ICloudSynchronizable> s,
                                     std::int32_t priority) override {
        registered.emplace_back(std::move(s), priority);
    }
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>>, bool) override { co_return; }
    Fibers::Routine SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<Sync::WaitForAllResult>>,
                                          bool, float, std::vector<std::type_index>,
                                          std::function<void()>) override {
        co_return;
    }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
};

constexpr const char* ListPath = "/game/v1/asset-bundles/get";

// The bundles text is the inside of the JSON map, without its outer braces. Version 4 with one
// pair for "other" gives {"version": 4, "assetBundles": {"other": {...}}}.
std::string ListAnswer(int version, const std::string& bundles) {
    return "{\"version\": " + std::to_string(version) + ", \"assetBundles\": {" + bundles + "}}";
}

// The manual bundles composed over the loopback back end, scripted downloads and stores.
class ManualBundles : public ::testing::Test {
protected:
    // The back end and the client's provider get the same device part, because the list is
    // requested in Device mode and both sides need to agree on it.
    ManualBundles() {
        backend.SetSecretPart(FakeBackend::Device, "devicePart");
        pipeline.providers->Register(std::make_shared<FakeProvider>(
            KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::Device, "devicePart"));
    }
    // Starts the back end inside the fixture's initialiser list, where the pipeline already needs
    // its base URL. It is static and touches just its argument, as the rest of the fixture is not
    // built yet.
    static FakeBackend& Started(FakeBackend& b) {
        b.Start();
        return b;
    }
    // Builds the system over the fixture's own stores, downloader and pool. A second call replaces
    // the system but keeps the saved state, and the version code passed in decides whether that
    // state is still accepted.
    void Compose(const std::string& appVersion = "120") {
        system = ManualAssetBundlesSystemBuilder::Build(synchronizer, factory, nullptr, downloader,
                                                        signedState, rememberedState, appVersion, pool);
    }
    // The last registration belongs to the most recent Compose; earlier ones stay in the list.
    Sync::ICloudSynchronizable& Synchronizable() { return *synchronizer->registered.back().first; }
    // One pass of the list's synchronizable, with its delivery.
    void SyncList() {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
        // The fiber is stepped until it ends, because the answer comes over a real loopback
        // connection and may take any number of frames.
        Fibers::Fiber& fiber = frames.Launch(Synchronizable().Synchronize(result));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
        // OnNewData is called with data only. A pass that leaves the result empty delivers
        // nothing.
        if (result->value) Synchronizable().OnNewData(result->value);
    }
    // Reaches members of the concrete handler, such as the set of busy URLs. A system built with
    // another handler type would throw std::bad_cast here.
    ManualAssetBundlesHandler& Handler() {
        return dynamic_cast<ManualAssetBundlesHandler&>(*system->manualAssetBundlesHandler);
    }

    // The order of these members matters: the pipeline needs the started back end's URL, and the
    // factory needs the pipeline's interceptor.
    FakeBackend backend{Pipeline::SharedSecret};
    Pipeline pipeline{
        Started(backend).BaseUrl(),
        std::make_shared<
            KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper::CloudWebRequestFactory>()};
    std::shared_ptr<Api::RequestFactory> factory =
        std::make_shared<Api::RequestFactory>(pipeline.interceptor);
    FiberFrames frames;
    std::shared_ptr<RecordingSynchronizer> synchronizer = std::make_shared<RecordingSynchronizer>();
    std::shared_ptr<ScriptedDownloader> downloader = std::make_shared<ScriptedDownloader>();
    // The two stores outlive each composed system, which is what lets a test compose again and
    // find earlier state.
    std::shared_ptr<MemoryString> signedState = std::make_shared<MemoryString>();
    std::shared_ptr<MemoryString> rememberedState = std::make_shared<MemoryString>();
    std::shared_ptr<CollectingPool> pool = std::make_shared<CollectingPool>();
    // Null until Compose has run.
    std::shared_ptr<ManualAssetBundlesSystem> system;
};

TEST_F(ManualBundles, FetchesTheListAndDownloadsRegisteredBundlesOncePerUrl) {
    Compose();
    ASSERT_EQ(synchronizer->registered.size(), 1U);
    EXPECT_EQ(synchronizer->registered[0].second, 5);
    EXPECT_EQ(Synchronizable().GetAuthenticationMode(),
              KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::Device);

    std::vector<std::string> ready;
    // Only registered ids are downloaded automatically. "fonts" is in the list below without a
    // registration, and no download of it appears.
    Handler().RegisterForAutomaticDownload("levels", [&](const std::string& id) { ready.push_back(id); });
    Handler().RegisterForAutomaticDownload("levels-copy",
                                           [&](const std::string& id) { ready.push_back(id); });
    backend.Script(ListPath,
                   ListAnswer(7, R"("levels": {"URL": "https://cdn.example/l.bundle", "Filename": "l",
        "UpdatedAt": "2026-01-01", "ExternalId": "ext-7"}, "levels-copy": {"URL": "https://cdn.example/l.bundle"},
        "fonts": {"URL": "https://cdn.example/f.bundle"})"));
    TestSupport::LogCapture logs;
    SyncList();
    EXPECT_TRUE(logs.Logged("ManualAssetBundles: [AvailableAssetBundleHandler.OnNewData] "
                            "PersistedAvailableAssetBundlesVersion=0, "
                            "latestVersion=7, latestAvailableAssetBundles.count=3"));
    EXPECT_EQ(system->availableAssetBundleHandler->AvailableAssetBundles().size(), 3U);
    // Two ids share a URL: one download, the other step finds it busy.
    EXPECT_EQ(Handler().DownloadingUrls().size(), 0U);
    // The step for "levels" claims the URL and yields; the step for "levels-copy" then finds it
    // busy and gives up without a callback.
    pool->RunAll();
    // The bundle's own id goes with the download here, although the list also carries an external
    // id for it.
    EXPECT_EQ(downloader->downloads, std::vector<std::string>{"https://cdn.example/l.bundle levels"});
    EXPECT_EQ(ready, std::vector<std::string>{"levels"});
    EXPECT_TRUE(Handler().DownloadingUrls().empty());
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(system->rememberedAssetBundles->GetAssetBundleInfo("levels"));
    EXPECT_EQ(system->rememberedAssetBundles->GetAssetBundleInfo("levels")->ExternalId, "ext-7");

    // The next check finds the second id's version cached but not remembered: ready without a download.
    system->manualAssetBundleDownloads->CheckForDownloads();
    pool->RunAll();
    // Still one download: the URL was cached by the first id, so the second needs nothing but to
    // be remembered.
    EXPECT_EQ(downloader->downloads.size(), 1U);
    EXPECT_EQ(ready, (std::vector<std::string>{"levels", "levels-copy"}));
    // Both remembered at the listed URL: no callback any more.
    system->manualAssetBundleDownloads->CheckForDownloads();
    pool->RunAll();
    EXPECT_EQ(ready.size(), 2U);

    // The request carried the stored version; the next one carries the new.
    backend.Script(ListPath, "{\"version\": 7}", 1);
    SyncList();
    const auto requests = backend.Requests();
    // The body is searched as text, so the request must write the version without a space after
    // the colon.
    EXPECT_NE(requests.back().body.find("\"version\":7"), std::string::npos) << requests.back().body;
    EXPECT_TRUE(logs.Logged("Available asset bundle list already up to date. Version: 7"));
    EXPECT_EQ(system->availableAssetBundleHandler->AvailableAssetBundles().size(), 3U);

    // A newer answer without a bundle map keeps the list and its version: the next request asks
    // from version 7 again.
    backend.Script(ListPath, "{\"version\": 8}");
    SyncList();
    EXPECT_EQ(system->availableAssetBundleHandler->AvailableAssetBundles().size(), 3U);
    // This further pass is what shows the version kept after the answer with 8. Its request would
    // ask from 8 had that number been stored.
    SyncList();
    EXPECT_NE(backend.Requests().back().body.find("\"version\":7"), std::string::npos)
        << backend.Requests().back().body;
}

TEST_F(ManualBundles, LoadsCachedBundlesAndForgetsUnlistedOnes) {
    Compose();
    int forgotten = 0;
    // Counts every callback for this id, whether it reports a bundle that is ready or one that was
    // dropped from the list.
    Handler().RegisterForAutomaticDownload("atlas", [&](const std::string&) { ++forgotten; });
    backend.Script(ListPath, ListAnswer(3, R"("atlas": {"URL": "https://cdn.example/a2.bundle"})"));
    SyncList();
    // Not cached yet: nothing to load.
    auto result = std::make_shared<Fibers::EnumeratorResult<ManualAssetBundleResult>>();
    // The pool has not been run, so the download of a2 that the list asked for has not begun.
    Fibers::Fiber& none = frames.Launch(Handler().GetAssetBundleAsync("atlas", result));
    ASSERT_TRUE(frames.Until([&] { return none.IsTerminated(); }));
    EXPECT_FALSE(result->value.IsSuccess);
    EXPECT_EQ(Handler().GetAssetBundle("atlas"), nullptr);

    // An older remembered version that is still cached serves while the new one downloads.
    system->rememberedAssetBundles->StoreAssetBundleInfo("atlas",
                                                         {"https://cdn.example/a1.bundle", "", "", ""});
    // Being remembered is not enough; the old URL must also still be in the engine's cache to be
    // offered.
    downloader->cached.insert("https://cdn.example/a1.bundle");
    ASSERT_TRUE(Handler().GetCachedAssetBundleInfo("atlas"));
    // The list names a2, but a1 is the version that can be opened now, so a1 is the answer.
    EXPECT_EQ(Handler().GetCachedAssetBundleInfo("atlas")->Url, "https://cdn.example/a1.bundle");
    Fibers::Fiber& old = frames.Launch(Handler().GetAssetBundleAsync("atlas", result));
    ASSERT_TRUE(frames.Until([&] { return old.IsTerminated(); }));
    ASSERT_TRUE(result->value.IsSuccess);
    EXPECT_EQ(result->value.ManualAssetBundle->GetAssetBundleInfo().Url, "https://cdn.example/a1.bundle");
    // Opening the cached version also passes through the downloader, with the old URL and the
    // bundle's id.
    EXPECT_EQ(downloader->downloads.back(), "https://cdn.example/a1.bundle atlas");
    EXPECT_EQ(Handler().GetCachedAssetBundleInfo("unknown"), std::nullopt);

    // The id leaves the list: forgotten, and its owner told.
    pool->RunAll();
    // The answer replaces the list, so leaving "atlas" out of it is what removes the id.
    backend.Script(ListPath, ListAnswer(4, R"("other": {"URL": "https://cdn.example/o.bundle"})"));
    SyncList();
    EXPECT_FALSE(system->rememberedAssetBundles->GetAssetBundleInfo("atlas"));
    // One call came when the pool finished downloading a2, the other when the new list no longer
    // named the id.
    EXPECT_EQ(forgotten, 2);
}

TEST_F(ManualBundles, AFailedDownloadReleasesItsUrlAndRemembersNothing) {
    Compose();
    int ready = 0;
    Handler().RegisterForAutomaticDownload("sounds", [&](const std::string&) { ++ready; });
    downloader->failing.insert("https://cdn.example/s.bundle");
    backend.Script(ListPath, ListAnswer(2, R"("sounds": {"URL": "https://cdn.example/s.bundle"})"));
    // Queues the first attempt; nothing is downloaded until the pool runs.
    SyncList();
    pool->RunAll();
    EXPECT_EQ(ready, 0);
    // A URL left in the busy set would make the next check skip it, and the retry below could
    // never start.
    EXPECT_TRUE(Handler().DownloadingUrls().empty());
    EXPECT_FALSE(system->rememberedAssetBundles->GetAssetBundleInfo("sounds"));
    downloader->failing.clear();
    // The registration survives the failure, so a plain check is enough to try again.
    system->manualAssetBundleDownloads->CheckForDownloads();
    pool->RunAll();
    EXPECT_EQ(ready, 1);
    // Both attempts are recorded, the failed one included, since the entry is made before the
    // outcome is known.
    EXPECT_EQ(downloader->downloads.size(), 2U);
}

TEST_F(ManualBundles, AnAppUpdateEmptiesTheListAndTheRememberedBundles) {
    Compose("120");
    backend.Script(ListPath, ListAnswer(9, R"("levels": {"URL": "https://cdn.example/l.bundle"})"));
    SyncList();
    // Stored by hand, because no id is registered here and so no download would remember it.
    system->rememberedAssetBundles->StoreAssetBundleInfo("levels",
                                                         {"https://cdn.example/l.bundle", "", "", ""});
    // The same app again keeps both.
    Compose("120");
    // The new system has made no request yet, so the list it shows was read from the store.
    EXPECT_EQ(system->availableAssetBundleHandler->AvailableAssetBundles().size(), 1U);
    EXPECT_TRUE(system->rememberedAssetBundles->GetAssetBundleInfo("levels"));
    // A new version code forgets them, and asks for the list from version 0.
    Compose("121");
    EXPECT_TRUE(system->availableAssetBundleHandler->AvailableAssetBundles().empty());
    EXPECT_FALSE(system->rememberedAssetBundles->GetAssetBundleInfo("levels"));
    backend.Script(ListPath, ListAnswer(10, ""));
    SyncList();
    // Version 0 asks for the whole list again. Keeping 9 with an emptied list could earn an "up to
    // date" answer and leave the app without bundles.
    EXPECT_NE(backend.Requests().back().body.find("\"version\":0"), std::string::npos)
        << backend.Requests().back().body;
    // A failed request changes nothing.
    backend.FailPath(ListPath, FakeBackend::Fault{FakeBackend::Fault::Kind::ServerError});
    SyncList();
    EXPECT_TRUE(system->availableAssetBundleHandler->AvailableAssetBundles().empty());
}

TEST_F(ManualBundles, DownloadsWithoutAnIdCarryTheListedExternalId) {
    Compose();
    backend.Script(ListPath,
                   ListAnswer(1, R"("levels": {"URL": "https://cdn.example/l.bundle", "ExternalId": "ext-1"},
        "plain": {"URL": "https://cdn.example/p.bundle", "ExternalId": ""})"));
    SyncList();
    // A second cache over the same store sees the list the composed system saved, so the decorator
    // needs no link to that system.
    auto state = std::make_shared<PersistableStateCache>(signedState);
    AssetBundleDownloaderDecorator decorator(downloader, state);
    // An id given by the caller wins. A missing or empty one falls back to the external id listed
    // for the URL, and a URL that has no usable listed id, or is not listed at all, gives none.
    EXPECT_EQ(decorator.IdFor("https://cdn.example/l.bundle", std::nullopt), "ext-1");
    EXPECT_EQ(decorator.IdFor("https://cdn.example/l.bundle", std::string()), "ext-1");
    EXPECT_EQ(decorator.IdFor("https://cdn.example/l.bundle", std::string("mine")), "mine");
    EXPECT_EQ(decorator.IdFor("https://cdn.example/p.bundle", std::nullopt), std::nullopt);
    EXPECT_EQ(decorator.IdFor("https://cdn.example/x.bundle", std::nullopt), std::nullopt);
    auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber& fiber = frames.Launch(
        decorator.DownloadAssetBundleIntoCache("https://cdn.example/l.bundle", std::nullopt, success));
    ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }));
    // The wrapped downloader receives the id already filled in; without the decorator the entry
    // would end in "-".
    EXPECT_EQ(downloader->downloads.back(), "https://cdn.example/l.bundle ext-1");
}

} // namespace

} // namespace ManualAssetBundlesHandlerTest
