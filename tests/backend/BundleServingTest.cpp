// The development server's asset bundles: the list endpoint with its "already the latest" answer,
// the bundle files served with their ETag, and the game's downloader taking them from it.
#include "backend/bundles/BundleCatalogue.h"
#include "backend/http/BackendServer.h"
#include "backend/logging/BackendLog.h"
#include "backend/service/BackendService.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonText.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Digest.h"
#include "services/assets/AssetBundleDownloader.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace BundleServingTest {

namespace {

namespace fs = std::filesystem;
using Backend::BundleCatalogue;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// Packs the text as the single asset "LevelDatabase" and returns the file's bytes as a string. The
// tests call it again with the same text to get the expected body or digest, so equal text has to
// give equal bytes.
std::string Bundle(const std::string& levels) {
    const auto bytes = Engine::AssetBundle::Write({{"LevelDatabase", levels}});
    return {bytes.begin(), bytes.end()};
}

// Null when the key is absent. The callers dereference the result at once, so use it only for keys
// the entry must have.
const std::string* Text(const Hashtable& table, std::string_view key) {
    const Value* value = table.Find(key);
    return value ? value->AsString() : nullptr;
}

// The server on its own thread over a bundle folder.
class ServedBundles : public ::testing::Test {
protected:
    // Only writes the files; each test calls Start itself. The text file sits beside the two
    // bundles so that a request for it names a file that exists and must still be refused.
    void SetUp() override {
        bundles.Write("main.assetbundle", Bundle("main levels"));
        bundles.Write("bonus.assetbundle", Bundle("bonus levels"));
        bundles.Write("notes.txt", "not a bundle");
    }
    // Stop comes before join, since the thread ends only when Serve returns. Both checks let a
    // test that never reached Start, or failed inside it, tear down as well; a thread still
    // joinable at its destruction would end the whole process.
    void TearDown() override {
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }
    void Start() {
        Backend::BackendServer::Options options;
        options.dataDir = data.Path();
        options.sharedSecret = "secret";
        options.bundleDir = bundles.Path();
        server = std::make_unique<Backend::BackendServer>(options, log);
        // Binding happens here and not on the thread, so that Port() and BaseUrl() can be used as
        // soon as Start returns.
        server->Bind();
        serving = std::thread([this] { server->Serve(); });
    }

    // Members are destroyed in reverse order, so the thread and the server go before the log and
    // the folders they work with.
    TestSupport::TempFolder bundles, data;
    Backend::BackendLog log{nullptr, Backend::BackendLog::Level::Error};
    std::unique_ptr<Backend::BackendServer> server;
    std::thread serving;
};

TEST(BundleCatalogue, ListsEachBundleUnderItsDownloadNameAndChangesVersionWithItsContent) {
    TestSupport::TempFolder folder;
    Backend::BackendLog log{nullptr, Backend::BackendLog::Level::Error};
    folder.Write("main.assetbundle", Bundle("one"));
    folder.Write("challenge.assetbundle", Bundle("two"));
    const auto first = BundleCatalogue::Load(folder.Path(), log);
    ASSERT_EQ(first.Bundles().size(), 2u);
    const Hashtable list = first.List("http://127.0.0.1:9");
    ASSERT_NE(list.Find("Main_New"), nullptr);
    ASSERT_NE(list.Find("Challenge_New"), nullptr);
    // A reference into `list`, which has to outlive it.
    const Hashtable& main = *list.Find("Main_New")->AsObject();
    EXPECT_EQ(*Text(main, "Filename"), "main.assetbundle");
    EXPECT_EQ(*Text(main, "ExternalId"), "Main_New");
    // The URL carries the first 16 of the digest's 64 hex digits, so an edited bundle gets a new
    // address while its file name stays the same.
    const std::string digest = System::Digest::ToHex(System::Digest::Sha256(Bundle("one")));
    EXPECT_EQ(*Text(main, "URL"), "http://127.0.0.1:9/bundles/" + digest.substr(0, 16) + "/main.assetbundle");
    EXPECT_GT(first.Version(), 0);

    // Loading unchanged files again gives the same version: it follows from the content, not from
    // the number of loads.
    EXPECT_EQ(BundleCatalogue::Load(folder.Path(), log).Version(), first.Version());
    folder.Write("main.assetbundle", Bundle("one, edited"));
    EXPECT_NE(BundleCatalogue::Load(folder.Path(), log).Version(), first.Version());

    // A link is not served, whatever it points at; a missing folder lists nothing.
    fs::create_symlink(folder / "main.assetbundle", folder / "linked.assetbundle");
    EXPECT_EQ(BundleCatalogue::Load(folder.Path(), log).Bundles().size(), 2u);
    EXPECT_TRUE(BundleCatalogue::Load(folder / "missing", log).Bundles().empty());
}

TEST(BundleCatalogue, TheListEndpointAnswersAlreadyTheLatestForTheCurrentVersion) {
    Backend::BackendService service(Backend::BackendService::Options{.sharedSecret = "s"});
    const std::string path = "/game/v1/asset-bundles/get";
    Hashtable body;
    // The version a game without any list sends; a loaded catalogue's version is above 0, so the
    // two can't be mistaken for each other.
    body.Set("version", std::int32_t{0});
    // Without bundles the game keeps what it ships.
    EXPECT_EQ(service.Dispatch(path, body, "").returnCode, 1);

    Hashtable bundles;
    Hashtable entry;
    entry.Set("URL", "http://127.0.0.1:9/bundles/x/main.assetbundle");
    bundles.Set("Main_New", entry);
    service.SetAssetBundles(77, bundles);
    const auto answer = service.Dispatch(path, body, "");
    EXPECT_EQ(answer.returnCode, 0);
    EXPECT_EQ(JsonText::Write(Value(answer.result)),
              "{\"version\":77,\"assetBundles\":{\"Main_New\":{\"URL\":\"http://127.0.0.1:9/bundles/x/"
              "main.assetbundle\"}}}");
    // Replaces the 0 sent before. Now that it equals the service's 77, the answer is code 1 and
    // leaves the list out.
    body.Set("version", std::int32_t{77});
    const auto latest = service.Dispatch(path, body, "");
    EXPECT_EQ(latest.returnCode, 1);
    EXPECT_EQ(latest.result.Find("assetBundles"), nullptr);
}

TEST_F(ServedBundles, ABundleComesWithItsETagAnd304WhenTheClientHasIt) {
    Start();
    // Loaded from the folder the server reads, so its paths and ETags are the ones the server must
    // answer with.
    const auto catalogue = BundleCatalogue::Load(bundles.Path(), log);
    // The bundles come in file name order: "bonus" is at 0 and "main" at 1.
    const auto& main = catalogue.Bundles()[1];
    ASSERT_EQ(main.filename, "main.assetbundle");
    httplib::Client client("127.0.0.1", server->Port());
    auto got = client.Get(BundleCatalogue::PathOf(main));
    // The result is empty when no response came at all, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, Bundle("main levels"));
    EXPECT_EQ(got->get_header_value("ETag"), main.etag);

    auto again = client.Get(BundleCatalogue::PathOf(main), {{"If-None-Match", main.etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    auto stale = client.Get(BundleCatalogue::PathOf(main), {{"If-None-Match", "\"old\""}});
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 200);

    // In turn: a real file name under a digest that isn't its own, a path climbing out of the
    // bundles, and a file in the folder that is no bundle.
    for (const char* path :
         {"/bundles/0000000000000000/main.assetbundle", "/bundles/../state.json", "/bundles/notes.txt"}) {
        auto missing = client.Get(path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
    }
}

TEST_F(ServedBundles, TheGamesDownloaderTakesABundleFromTheServerAndThen304sOnIt) {
    Start();
    const auto catalogue = BundleCatalogue::Load(bundles.Path(), log);
    const std::string url = server->BaseUrl() + BundleCatalogue::PathOf(catalogue.Bundles()[0]);
    TestSupport::TempFolder player;
    auto downloader = KorvaneModules::AssetDelivery::AssetBundleDownloader::Create(player / "AssetBundles");
    // Runs one download to its end. The result is shared with the routine, which fills it in while
    // the loop below drives the frames.
    auto download = [&] {
        auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber;
        fiber.Start(downloader->DownloadAssetBundleIntoCache(url, std::nullopt, success));
        // At most 20000 frames with 200 microseconds of sleep each, at least four seconds in all:
        // the sleep gives the server's thread real time to answer, and the limit keeps a stuck
        // download from hanging the test.
        for (int frame = 0; frame < 20000 && !fiber.IsTerminated(); ++frame) {
            Fibers::FiberCtrl::ForceUpdate();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return success->value;
    };
    ASSERT_TRUE(download());
    auto bundle = downloader->LoadAssetBundleFromCache(url, std::nullopt);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadTextAsset("LevelDatabase")->text(), "bonus levels");
    // The ETag kept with the cached file is what a later request for the same URL can be made
    // conditional on.
    EXPECT_EQ(downloader->Cache()->ETag(url), catalogue.Bundles()[0].etag);
    // A bundle that is already in the cache must count as a success too.
    EXPECT_TRUE(download());
    // Released while its cache folder still exists. `download` holds it by reference, so it must
    // not be called after this.
    downloader.reset();
}

} // namespace

} // namespace BundleServingTest
