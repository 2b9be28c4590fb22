/*
 * Drives the bundle downloader against a loopback HTTP server and checks what ends up in its cache
 * folder. A test sets the next answer on the bundle server, runs a download as a fiber stepped
 * frame by frame, then reads the cached bundle back as a plain string such as "v1". The server's
 * threads and the test share the answer and the recorded validators, so both are touched under one
 * mutex. The fixture swaps the global fiber clock before each test and puts it back afterwards, so
 * timeouts run on time the test controls.
 */
#include "services/assets/AssetBundleDownloader.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Digest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/net/LoopbackServer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace AssetBundleDownloaderTest {

namespace {

using namespace KorvaneModules::AssetDelivery;
using TestSupport::LoopbackServer;

// Packs the text as the one asset "LevelDatabase", the name CachedLevels looks up, and copies the
// bytes into a string because response bodies are strings.
std::string BundleBytes(const std::string& levels) {
    const auto bytes = Engine::AssetBundle::Write({{"LevelDatabase", levels}});
    return {bytes.begin(), bytes.end()};
}

// The tag is the hex SHA-256 of the body in double quotes, so a test can send a body with its own
// tag or, on purpose, with the tag of a different body.
std::string DigestETag(const std::string& body) {
    return "\"" + System::Digest::ToHex(System::Digest::Sha256(body)) + "\"";
}

// A bundle server whose next answer the test sets; it keeps the validator each request carried.
class BundleServer {
public:
    BundleServer() {
        // The route is registered before Start, so it exists when the first request arrives.
        server.On("GET", "/bundle",
                  [this](const LoopbackServer::Request& request, LoopbackServer::Response& out) {
                      std::lock_guard lock(mutex);
                      // A request without the header is recorded as an empty string, so the vector
                      // has one entry per request, in order of arrival.
                      validators.push_back(request.Header("if-none-match"));
                      out = answer;
                  });
        server.Start();
    }
    // The answer is not used up by a request: it is repeated until the next call replaces it.
    void Answer(LoopbackServer::Response response) {
        std::lock_guard lock(mutex);
        answer = std::move(response);
    }
    static LoopbackServer::Response Ok(std::string body, std::string etag) {
        LoopbackServer::Response response;
        response.body = std::move(body);
        // With an empty tag the header is left out altogether, so the response carries no
        // validator.
        if (!etag.empty()) response.headers.emplace_back("ETag", std::move(etag));
        return response;
    }
    std::vector<std::string> Validators() {
        std::lock_guard lock(mutex);
        return validators;
    }

    std::mutex mutex;
    LoopbackServer::Response answer;
    std::vector<std::string> validators;
    // Last, so that it goes first: its threads read the answer until it has stopped.
    LoopbackServer server;
};

class AssetBundleDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is global, so the whole of it is copied here for TearDown to restore.
        saved_ = Fibers::FiberEnvironment::Current();
        // Time stands still at 0 unless a test advances it, so the real time spent sleeping in
        // Download does not count towards the 30-second timeout.
        Fibers::FiberEnvironment::Current().realtimeSinceStartup = [this] { return realtime; };
        settings.MaxBundleBytes = 4096;
        settings.TimeoutSeconds = 30;
        downloader = AssetBundleDownloader::Create(folder / AssetBundleCacheFolder::FolderName, settings);
    }
    void TearDown() override {
        // The fixture gives up its downloader while the test clock is still installed; after that
        // the lambda pointing into this fixture is replaced.
        downloader.reset();
        Fibers::FiberEnvironment::Current() = saved_;
    }

    // Runs the download to its end, frame by frame, while the loopback server answers.
    bool Download(const std::string& url) {
        auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber;
        fiber.Start(downloader->DownloadAssetBundleIntoCache(url, std::nullopt, success));
        // The loop is bounded so that a stuck download fails the test instead of hanging it: 20000
        // frames of at least 200 microseconds allow four seconds or more.
        for (int frame = 0; frame < 20000 && !fiber.IsTerminated(); ++frame) {
            Fibers::FiberCtrl::ForceUpdate();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(fiber.IsTerminated());
        return success->value;
    }
    std::string CachedLevels(const std::string& url) {
        auto bundle = downloader->LoadAssetBundleFromCache(url, std::nullopt);
        auto text = bundle ? bundle->LoadTextAsset("LevelDatabase") : nullptr;
        return text ? text->text() : "<none>";
    }

    TestSupport::TempFolder folder;
    AssetBundleDownloaderSettings settings;
    std::shared_ptr<AssetBundleDownloader> downloader;
    float realtime = 0;

private:
    Fibers::FiberEnvironment saved_;
};

TEST_F(AssetBundleDownloaderTest, AWholeBundleIsCachedWithItsValidatorAndAskedForWithItNextTime) {
    BundleServer server;
    const std::string url = server.server.Url("/bundle");
    const std::string body = BundleBytes("v1");
    server.Answer(BundleServer::Ok(body, DigestETag(body)));
    EXPECT_FALSE(downloader->IsAssetBundleCached(url));
    ASSERT_TRUE(Download(url));
    EXPECT_TRUE(downloader->IsAssetBundleCached(url));
    EXPECT_EQ(CachedLevels(url), "v1");

    const std::string newer = BundleBytes("v2");
    server.Answer(BundleServer::Ok(newer, DigestETag(newer)));
    ASSERT_TRUE(Download(url));
    EXPECT_EQ(CachedLevels(url), "v2");
    // The first request had nothing cached and so no validator; the second carried the tag stored
    // with "v1", and the different tag in the answer brought in "v2".
    EXPECT_EQ(server.Validators(), (std::vector<std::string>{"", DigestETag(body)}));
    // Only the bundle and its validator are left in the folder: no temporary file.
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder / AssetBundleCacheFolder::FolderName)) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 2);
}

// Every bad answer is refused and the bundle cached before stays; the answers that say the cached
// bundle is current succeed without touching it.
TEST_F(AssetBundleDownloaderTest, ABadAnswerIsRefusedAndTheCachedBundleKept) {
    const std::string old = BundleBytes("old");
    const std::string fresh = BundleBytes("fresh");
    std::string flipped = fresh;
    // Changes a single bit and keeps the length, so a size check alone could not tell this body
    // from the good one.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    // The tail of 4096 'y' bytes is already as long as the bound, so with a bundle in front the
    // body exceeds it whatever size the bundle is written in.
    const std::string oversize = BundleBytes(std::string(settings.MaxBundleBytes * 4, 'x')) +
                                 std::string(settings.MaxBundleBytes, 'y');

    struct Case {
        const char* name;
        std::function<LoopbackServer::Response()> answer;
        bool success;
    };
    // The answers are lambdas over the bodies above and are built only when their case runs. In
    // the last case the body is garbage but its tag equals the cached one, so the download
    // succeeds and the old bundle stays.
    const std::vector<Case> cases = {
        {"truncated",
         [&] {
             // Only half of the bundle is in the body while the full size is announced, so the
             // transfer ends early; the next case sends a short body with nothing wrong in the
             // transfer itself.
             auto response = BundleServer::Ok(fresh.substr(0, fresh.size() / 2), "");
             response.dropAfterAnnouncing = static_cast<long>(fresh.size());
             return response;
         },
         false},
        {"cut short but whole on the wire",
         [&] { return BundleServer::Ok(fresh.substr(0, fresh.size() - 3), ""); }, false},
        {"a flipped byte", [&] { return BundleServer::Ok(flipped, ""); }, false},
        {"a flipped byte under its digest", [&] { return BundleServer::Ok(flipped, DigestETag(fresh)); },
         false},
        {"over the size bound", [&] { return BundleServer::Ok(oversize, ""); }, false},
        {"not a bundle", [&] { return BundleServer::Ok("<html>maintenance</html>", ""); }, false},
        {"server error",
         [&] {
             // Body and tag are both good, so the status is the only reason to refuse this answer.
             auto response = BundleServer::Ok(fresh, DigestETag(fresh));
             response.status = 500;
             response.reason = "Internal Server Error";
             return response;
         },
         false},
        {"a 304 to a validator it was not asked",
         [&] {
             LoopbackServer::Response response;
             response.status = 304;
             response.reason = "Not Modified";
             return response;
         },
         true}, // there is a cached file and we sent its validator, so the 304 stands
        {"the same validator again", [&] { return BundleServer::Ok("garbage", DigestETag(old)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, downloader and server, so no cached file or validator
        // carries over from the case before.
        TestSupport::TempFolder caseFolder;
        downloader = AssetBundleDownloader::Create(caseFolder / "AssetBundles", settings);
        BundleServer server;
        const std::string url = server.server.Url("/bundle");
        server.Answer(BundleServer::Ok(old, DigestETag(old)));
        // Puts a good bundle in the cache first; without it the checks on keeping the old one
        // would mean nothing, hence the assert.
        ASSERT_TRUE(Download(url));
        server.Answer(c.answer());
        // Capturing starts after the first download, so only messages from the second one are
        // examined.
        TestSupport::LogCapture log;
        EXPECT_EQ(Download(url), c.success);
        EXPECT_EQ(CachedLevels(url), "old");
        EXPECT_TRUE(downloader->IsAssetBundleCached(url));
        EXPECT_EQ(log.Contains("Asset bundle download refused, the cached file is kept"), !c.success);
    }
}

TEST_F(AssetBundleDownloaderTest, A304WithoutACachedFileAndAServerThatIsDownAreRefused) {
    {
        // Unlike the 304 in the cases above, this one has no cached file behind it, so there is
        // nothing it could confirm.
        BundleServer server;
        LoopbackServer::Response notModified;
        notModified.status = 304;
        notModified.reason = "Not Modified";
        server.Answer(notModified);
        TestSupport::LogCapture log;
        EXPECT_FALSE(Download(server.server.Url("/bundle")));
        EXPECT_FALSE(downloader->IsAssetBundleCached(server.server.Url("/bundle")));
    }
    std::string downUrl;
    {
        // Started only to obtain a URL with a real port; the server is gone at the end of the
        // block, before the URL is used.
        LoopbackServer gone;
        gone.Start();
        downUrl = gone.Url("/bundle");
    }
    TestSupport::LogCapture log;
    EXPECT_FALSE(Download(downUrl));
    EXPECT_FALSE(downloader->IsAssetBundleCached(downUrl));
}

TEST_F(AssetBundleDownloaderTest, AnAnswerThatNeverComesIsGivenUpAtTheTimeout) {
    BundleServer server;
    auto held = BundleServer::Ok(BundleBytes("late"), "");
    // The server holds the answer back until Release is called.
    held.hold = true;
    server.Answer(held);
    const std::string url = server.server.Url("/bundle");
    auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Starts as true, so the false expected at the end has to be written by the download itself.
    success->value = true;
    TestSupport::LogCapture log;
    Fibers::Fiber fiber;
    fiber.Start(downloader->DownloadAssetBundleIntoCache(url, std::nullopt, success));
    for (int frame = 0; frame < 100 && !fiber.IsTerminated(); ++frame) {
        // Each frame moves the clock by one second, so the 30-second limit is passed after about
        // 30 of the 100 frames, without any real waiting.
        realtime += 1.0f;
        Fibers::FiberCtrl::ForceUpdate();
    }
    // Lets the held answer go before the server is destroyed. The fiber is not stepped after this,
    // so the late body cannot change the result.
    server.server.Release();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(success->value);
    EXPECT_FALSE(downloader->IsAssetBundleCached(url));
}

TEST_F(AssetBundleDownloaderTest, ACachedFileThatIsALinkOrDamagedIsNotLoaded) {
    // Serves only as the key of the cache entry; this test downloads nothing.
    const std::string url = "http://127.0.0.1:1/bundle";
    const auto cacheFolder = folder / AssetBundleCacheFolder::FolderName;
    // A second view of the folder the fixture's downloader uses, so damage done here is also seen
    // through the downloader at the end.
    AssetBundleCacheFolder cache(cacheFolder);
    const std::string body = BundleBytes("real");
    ASSERT_TRUE(cache.Store(url, System::Digest::AsBytes(body), "\"e\""));
    EXPECT_EQ(cache.ETag(url), "\"e\"");
    ASSERT_NE(cache.Load(url), nullptr);

    // A link put where the bundle was is neither read nor written through.
    const auto file = cacheFolder / (AssetBundleCacheFolder::FileStem(url) + ".bundle");
    // The link's target is a valid bundle, so following the link would load it; the null result
    // has to come from refusing the link.
    const auto elsewhere = folder.Write("elsewhere.bundle", body);
    std::filesystem::remove(file);
    std::filesystem::create_symlink(elsewhere, file);
    EXPECT_FALSE(cache.Has(url));
    EXPECT_EQ(cache.Load(url), nullptr);
    ASSERT_TRUE(cache.Store(url, System::Digest::AsBytes(BundleBytes("new")), ""));
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(TestSupport::ReadFile(elsewhere), body);

    // Cuts one byte off by writing the file directly, without going through Store.
    TestSupport::WriteFile(file, body.substr(0, body.size() - 1));
    TestSupport::LogCapture log;
    EXPECT_EQ(cache.Load(url), nullptr);
    EXPECT_EQ(downloader->LoadAssetBundleFromCache(url, std::nullopt), nullptr);
}

} // namespace

} // namespace AssetBundleDownloaderTest
