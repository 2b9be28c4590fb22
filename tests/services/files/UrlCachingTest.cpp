/*
 * Tests the URL cache from file naming through download, expiry and deletion to prerequisites and
 * textures. The Cache struct joins a scripted clock, prefs entry and web factory to the real
 * cacher factory and file system, so files are really written while time and network answers are
 * under the test's control. Downloads run as routines on a fiber, and their outcome is read from
 * the disk, the timestamp record and the recorded analytics events. Expiry happens while
 * UrlCachingSystemBuilder::Build runs, so a test has to move the clock before it builds the
 * system.
 */
#include "services/files/UrlCaching.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "foundation/runtime_tools/FileSystem.h"
#include "foundation/web_requests/IWebRequestFactory.h"
#include "platform/engine/render/Texture2D.h"
#include "services/files/ImageHeader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace UrlCachingTest {

namespace {

using namespace KorvaneModules::UrlCaching;

// Steps the routine on a fiber of its own until it ends (nested routines need a fiber).
void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    // The cap lets a routine that never ends fall through to the test's checks instead of hanging
    // the run.
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i)
        fiber.Step();
}
namespace fs = std::filesystem;

// Time stands still until a test assigns now, so ages and timestamps can be compared exactly.
class ScriptedClock final : public System::IClock {
public:
    System::DateTime now = System::DateTime(2026, 5, 1, 12, 0, 0, System::DateTimeKind::Utc);
    System::DateTime UtcNow() const override { return now; }
};

class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    std::string text;
    bool exists = false;
    int saves = 0;
    void Save(const std::string& data) override {
        text = data;
        exists = true;
        ++saves;
    }
    std::string Load() override { return text; }
    bool Exists() override { return exists; }
    // Clears only the flag and leaves text as it was, so Exists and not Load tells whether there
    // is an entry.
    void Delete() override { exists = false; }
};

class ScriptedRequest final : public KorvaneModules::KorvaneRequest::IWebRequest {
public:
    ScriptedRequest(std::string url, std::string body, std::string error)
        : url_(std::move(url)), body_(std::move(body)), error_(std::move(error)) {}
    std::string Error() const override { return error_; }
    std::string Text() const override { return body_; }
    std::string Url() const override { return url_; }
    bool IsDone() const override { return true; }
    std::vector<std::uint8_t> Bytes() const override { return {body_.begin(), body_.end()}; }
    std::map<std::string, std::string> ResponseHeaders() const override { return {}; }
    void Dispose() override {}
    // Suspends once before it ends, so the calling routine has to be resumed after a wait even
    // though IsDone is true from the start.
    Fibers::Routine WaitForCompletion() override { co_yield nullptr; }

private:
    std::string url_, body_, error_;
};

// Answers each URL with its scripted body or error, counting the requests.
class ScriptedWeb final : public KorvaneModules::KorvaneRequest::IWebRequestFactory {
public:
    std::map<std::string, std::string> bodies;
    std::map<std::string, std::string> errors;
    std::vector<std::string> asked;
    std::shared_ptr<KorvaneModules::KorvaneRequest::IWebRequest>
    CreateRequest(const std::string& url) override {
        asked.push_back(url);
        // A URL with neither a body nor an error scripted gets an empty answer without an error,
        // which is how the tests produce an empty download. Looking with count first keeps the
        // lookup from adding entries to the maps.
        return std::make_shared<ScriptedRequest>(url, bodies.count(url) ? bodies[url] : "",
                                                 errors.count(url) ? errors[url] : "");
    }
    std::shared_ptr<KorvaneModules::KorvaneRequest::IWebRequest>
    CreateRequest(const std::string& url, const Engine::WebForm&) override {
        // Like the other overloads, this drops the extra arguments and goes through the first one,
        // so asked gains exactly one entry per request.
        return CreateRequest(url);
    }
    std::shared_ptr<KorvaneModules::KorvaneRequest::IWebRequest> CreateRequest(const std::string& url,
                                                                               const std::string&) override {
        return CreateRequest(url);
    }
    std::shared_ptr<KorvaneModules::KorvaneRequest::IWebRequest>
    CreateRequest(const std::string& url, const std::string&,
                  const std::map<std::string, std::string>&) override {
        return CreateRequest(url);
    }
};

// The members are initialised in declaration order and depend on it: root needs folder, timestamps
// needs prefs and clock, and factory needs analytics, root, files, web and timestamps. Moving one
// above something it uses would hand over an object that is not yet built.
struct Cache {
    TestSupport::TempFolder folder{"urlcache"};
    // A subfolder, so that a test can place files outside the cache and still inside the temporary
    // folder.
    std::string root = (folder.Path() / "cache").string();
    std::shared_ptr<ScriptedClock> clock = std::make_shared<ScriptedClock>();
    std::shared_ptr<MemoryString> prefs = std::make_shared<MemoryString>();
    std::shared_ptr<LocalStoragePathTimestampRepository> timestamps =
        std::make_shared<LocalStoragePathTimestampRepository>(prefs, clock);
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<ScriptedWeb> web = std::make_shared<ScriptedWeb>();
    std::shared_ptr<KorvaneModules::RuntimeTools::FileSystem> files =
        std::make_shared<KorvaneModules::RuntimeTools::FileSystem>();
    std::shared_ptr<UrlCacherFactory> factory =
        std::make_shared<UrlCacherFactory>(analytics, std::nullopt, root, files, web, timestamps);

    // Runs one download to its end and returns the flag it reported. The result object is new for
    // each call, so an earlier success cannot hide a later failure.
    bool CacheNow(IUrlCacher& cacher, const std::string& url) {
        auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
        RunToEnd(cacher.Cache(url, success));
        return success->value;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events)
            names.push_back(e->EventName());
        return names;
    }
};

TEST(UrlCacheNames, Md5InUpperCaseHexWithTheLastSegmentsExtension) {
    struct Case {
        std::string url, suffix;
    };
    // The suffix starts at the last segment's dot and keeps the query, so photo.png?v=2 ends in
    // .png?v=2. The dot in v1.2 lies in an earlier segment and does not count, and a dot at the
    // very end adds nothing.
    for (const Case& c : std::vector<Case>{{"https://a.example/img/photo.png", ".png"},
                                           {"https://a.example/img/photo.png?v=2", ".png?v=2"},
                                           {"https://a.example/v1.2/photo", ""},
                                           {"https://a.example/img/photo.", ""}}) {
        const std::string name = CachedFileName(c.url);
        // An MD5 digest has 16 bytes and so 32 hex digits, and the suffix follows them.
        ASSERT_EQ(name.size(), 32 + c.suffix.size()) << c.url;
        EXPECT_EQ(name.substr(32), c.suffix);
        // The first character that is not an upper-case hex digit must be the suffix's dot at
        // index 32. Without a suffix there is no such character and the search gives npos.
        EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), c.suffix.empty() ? std::string::npos : 32U);
    }
    // The digest itself, against a known one.
    EXPECT_EQ(CachedFileName("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // A character outside ASCII counts as one "?".
    EXPECT_EQ(CachedFileName("\xC3\xA9"), CachedFileName("?"));
}

TEST(UrlCache, DownloadsOnceOverHttpsAndServesFromDisk) {
    Cache cache;
    cache.web->bodies["https://cdn.example/a.png"] = "image-bytes";
    auto offers = cache.factory->Create("offers");
    EXPECT_FALSE(offers->IsCached("https://cdn.example/a.png"));
    EXPECT_TRUE(cache.CacheNow(*offers, "https://cdn.example/a.png"));
    EXPECT_TRUE(offers->IsCached("https://cdn.example/a.png"));
    const std::string path = offers->GetCachePath("https://cdn.example/a.png");
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(cache.root) / "offers");
    EXPECT_EQ(TestSupport::ReadFile(path), "image-bytes");
    // Download and write are reported as separate stages, each with a start and an end, so the
    // order shows that the write begins only after the download is complete.
    EXPECT_EQ(cache.EventNames(), (std::vector<std::string>{"urlCachingStarted", "urlCachingCompleted",
                                                            "urlCachingWriteAllBytesStarted",
                                                            "urlCachingWriteAllBytesCompleted"}));
    ASSERT_EQ(cache.timestamps->GetTimestamps().size(), 1U);

    // A hit: no request, and the last use is not refreshed.
    cache.clock->now = cache.clock->now.AddDays(3);
    EXPECT_TRUE(cache.CacheNow(*offers, "https://cdn.example/a.png"));
    EXPECT_EQ(cache.web->asked.size(), 1U);
    // The clock now stands three days after the download, so going back three days gives the time
    // first recorded.
    EXPECT_EQ(*cache.timestamps->GetTimestamps().TryGetValue(path), cache.clock->now.AddDays(-3));

    // The same URL in another domain: its own file, its own record entry.
    auto support = cache.factory->Create("support");
    EXPECT_TRUE(cache.CacheNow(*support, "https://cdn.example/a.png"));
    // The file name comes from the URL alone, so both domains use the same one and only the folder
    // keeps the files apart.
    EXPECT_EQ(fs::path(support->GetCachePath("https://cdn.example/a.png")).filename(),
              fs::path(path).filename());
    EXPECT_EQ(cache.timestamps->GetTimestamps().size(), 2U);
    // Lists only the files of its own domain, although support now holds a file of the same name.
    EXPECT_EQ(offers->GetAllCached(), std::vector<std::string>{path});
}

TEST(UrlCache, RefusesPlainHttpAndReportsFailedDownloads) {
    Cache cache;
    auto cacher = cache.factory->Create("offers");
    TestSupport::LogCapture logs;
    EXPECT_FALSE(cache.CacheNow(*cacher, "http://cdn.example/a.png"));
    // The scheme is checked before a request is made, so a refused URL costs no traffic and leaves
    // a single error event.
    EXPECT_TRUE(cache.web->asked.empty());
    ASSERT_EQ(cache.analytics->events.size(), 1U);
    // The cast gives null for an event of another type, and the assertion after it stops the test
    // before the pointer is used.
    auto* error = dynamic_cast<const UrlCachingErrorEvent*>(cache.analytics->events[0].get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorName, "IsValidUrl error");
    EXPECT_EQ(error->ErrorMessage, "URL not using HTTPS!");
    EXPECT_TRUE(logs.Contains("URL not using HTTPS!"));

    cache.web->errors["https://cdn.example/b.png"] = "404";
    EXPECT_FALSE(cache.CacheNow(*cacher, "https://cdn.example/b.png"));
    EXPECT_TRUE(logs.Contains("WWW Request error: 404"));
    // Nothing is scripted for this URL, so the request ends without an error but with no bytes.
    // That counts as a failure too, with a message of its own.
    EXPECT_FALSE(cache.CacheNow(*cacher, "https://cdn.example/empty.png"));
    EXPECT_TRUE(logs.Contains("File is null. Url= https://cdn.example/empty.png"));
    auto* empty = dynamic_cast<const UrlCachingErrorEvent*>(cache.analytics->events.back().get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->ErrorMessage, "File is null");
    EXPECT_FALSE(cacher->IsCached("https://cdn.example/b.png"));
}

TEST(UrlCache, AFailedWriteNeverCountsAsCached) {
    Cache cache;
    cache.web->bodies["https://cdn.example/a.png"] = "bytes";
    auto cacher = cache.factory->Create("offers");
    // A folder where the file must go: the move into place fails.
    const std::string path = cacher->GetCachePath("https://cdn.example/a.png");
    // The folder inside makes the target non-empty, so it could not be cleared away by a plain
    // remove either.
    fs::create_directories(fs::path(path) / "blocker");
    EXPECT_FALSE(cache.CacheNow(*cacher, "https://cdn.example/a.png"));
    auto* error = dynamic_cast<const UrlCachingErrorEvent*>(cache.analytics->events.back().get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorName, "WriteAllBytes error");
    EXPECT_EQ(error->ErrorMessage, "Failed to write file to disk");
    EXPECT_TRUE(error->Exception.has_value());
    // The failed move must not leave its temporary file next to the target.
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST(UrlCache, RefusesDomainsAndPathsOutsideItsFolder) {
    Cache cache;
    // A domain has to be a single folder directly below the root, so empty names, parent steps and
    // both kinds of slash are refused. The last case shows that two dots are refused even in the
    // middle of a name.
    for (const std::string domain : {"", "..", "a/b", "..\\x", "x..y"})
        EXPECT_THROW(cache.factory->Create(domain), System::ArgumentException) << domain;
    // This path begins with the root's text but names a sibling folder, cachex next to cache.
    // Comparing prefixes alone would take it for a path inside.
    EXPECT_THROW(cache.factory->Create(cache.root + "x"), System::ArgumentException);

    const auto outside = cache.folder.Write("keep.txt", "mine");
    auto cacher = cache.factory->Create("offers");
    cacher->Delete(outside.string());
    // Begins with the offers folder as text, yet its two parent steps lead to keep.txt beside the
    // cache. Only a check on the resolved path can tell.
    cacher->Delete((fs::path(cache.root) / "offers" / ".." / ".." / "keep.txt").string());
    EXPECT_TRUE(fs::exists(outside));

    // A tampered record naming a file outside the cache is dropped without touching the file.
    cache.timestamps->AddOrUpdateTimestamp(outside.string());
    // Well past the fifteen days, so the entry is due for expiry when the system is built on the
    // next line.
    cache.clock->now = cache.clock->now.AddDays(30);
    auto system = UrlCachingSystemBuilder::Build(cache.factory, nullptr, nullptr, cache.clock);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(cache.timestamps->GetTimestamps().empty());
}

TEST(UrlCache, ExpiresFilesStrictlyOlderThanFifteenDays) {
    Cache cache;
    cache.web->bodies["https://cdn.example/old.png"] = "old";
    cache.web->bodies["https://cdn.example/edge.png"] = "edge";
    auto cacher = cache.factory->Create("offers");
    const auto start = cache.clock->now;
    ASSERT_TRUE(cache.CacheNow(*cacher, "https://cdn.example/old.png"));
    // A path asked for but never downloaded: only its record entry goes.
    const std::string ghost = cacher->GetCachePath("https://cdn.example/never.png");
    cache.clock->now = start.AddSeconds(1);
    ASSERT_TRUE(cache.CacheNow(*cacher, "https://cdn.example/edge.png"));

    // At this moment old.png is fifteen days and one second old and goes. The file edge.png was
    // stored one second later, is exactly fifteen days old and stays, because the limit itself
    // does not count as expired.
    cache.clock->now = start.AddDays(15).AddSeconds(1);
    auto system = UrlCachingSystemBuilder::Build(cache.factory, nullptr, nullptr, cache.clock);
    EXPECT_FALSE(cacher->IsCached("https://cdn.example/old.png"));
    EXPECT_TRUE(cacher->IsCached("https://cdn.example/edge.png"));
    EXPECT_EQ(cache.timestamps->GetTimestamps().size(), 1U);
    EXPECT_EQ(cache.timestamps->GetTimestamps().TryGetValue(ghost), nullptr);

    // The record lives in the prefs entry and reads back.
    LocalStoragePathTimestampRepository reread(cache.prefs, cache.clock);
    EXPECT_EQ(reread.GetTimestamps().size(), 1U);

    // Clears the timestamp record along with the files, unlike DeleteCache on a single cacher,
    // which leaves the record's entries in place.
    system->urlCachingService->DeleteAllCachedFiles();
    EXPECT_FALSE(cacher->IsCached("https://cdn.example/edge.png"));
    EXPECT_TRUE(cache.timestamps->GetTimestamps().empty());
}

TEST(UrlCache, DeletesOneFileOrTheWholeDomain) {
    Cache cache;
    cache.web->bodies["https://cdn.example/a.png"] = "a";
    cache.web->bodies["https://cdn.example/b.png"] = "b";
    auto cacher = cache.factory->Create("offers");
    ASSERT_TRUE(cache.CacheNow(*cacher, "https://cdn.example/a.png"));
    ASSERT_TRUE(cache.CacheNow(*cacher, "https://cdn.example/b.png"));
    cacher->Delete(cacher->GetCachePath("https://cdn.example/a.png"));
    EXPECT_FALSE(cacher->IsCached("https://cdn.example/a.png"));
    // Deleting a single file takes its record entry along, so of the two entries only the one for
    // b.png is left.
    EXPECT_EQ(cache.timestamps->GetTimestamps().size(), 1U);
    cacher->DeleteCache();
    EXPECT_TRUE(cacher->GetAllCached().empty());
    // The record keeps its entries until they expire.
    EXPECT_EQ(cache.timestamps->GetTimestamps().size(), 1U);
}

TEST(UrlCache, FactoryWithoutDomainReportsAClientError) {
    Cache cache;
    // Leaving out the domain gives null and an analytics event, whereas an unacceptable domain
    // name throws. Callers of this overload therefore have to check the result.
    EXPECT_EQ(cache.factory->Create(), nullptr);
    ASSERT_EQ(cache.analytics->events.size(), 1U);
    auto* error = dynamic_cast<const KorvaneAnalytics::ClientErrorEvent*>(cache.analytics->events[0].get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorName, "UrlCacherFactoryNoDomain");
}

// Catches the resolver that the cache system registers while it is built, so that the test can
// call it directly. The other methods give fixed, empty answers.
class RecordingPrerequisites final : public KorvaneModules::Prerequisites::IPrerequisites {
public:
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolver> resolver;
    // std::type_index has no default constructor, so void serves as the value before anything is
    // registered.
    std::type_index type = typeid(void);
    bool ArePrerequisitesResolved(const KorvaneModules::Prerequisites::PrerequisiteList&) override {
        return false;
    }
    float GetProgressForPrerequisites(const KorvaneModules::Prerequisites::PrerequisiteList&) override {
        return 0;
    }
    KorvaneModules::Prerequisites::PrerequisiteList
    GetUnresolvedPrerequisites(const KorvaneModules::Prerequisites::PrerequisiteList&) override {
        return {};
    }
    Fibers::Routine ResolvePrerequisites(KorvaneModules::Prerequisites::PrerequisiteList,
                                         KorvaneModules::Prerequisites::DownloadPriority) override {
        co_return;
    }
    Fibers::Routine ResolveAllProviders() override { co_return; }
    void RegisterProvider(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisitesProvider>) override {}
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolver> r,
                          std::type_index t) override {
        resolver = std::move(r);
        type = t;
    }
    // Records nothing, so a system that registered through this overload would leave resolver null
    // and fail the test's assertion.
    void RegisterResolver(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisiteResolverWithPriority>,
                          std::type_index) override {}
};

TEST(UrlCache, ResolvesUrlPrerequisitesInItsOwnDomain) {
    Cache cache;
    cache.web->bodies["https://cdn.example/banner.png"] = "banner";
    auto prerequisites = std::make_shared<RecordingPrerequisites>();
    auto system = UrlCachingSystemBuilder::Build(cache.factory, prerequisites, nullptr, cache.clock);
    ASSERT_TRUE(prerequisites->resolver);
    EXPECT_EQ(prerequisites->type, std::type_index(typeid(UrlCacherPrerequisite)));
    auto banner = std::make_shared<UrlCacherPrerequisite>("https://cdn.example/banner.png");
    EXPECT_FALSE(prerequisites->resolver->IsResolved(banner));
    std::vector<float> progress;
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    RunToEnd(prerequisites->resolver->Resolve(
        banner, [&](float p) { progress.push_back(p); }, result));
    EXPECT_TRUE(result->value);
    // Only the start and the end are reported, with no steps between them.
    EXPECT_EQ(progress, (std::vector<float>{0.0F, 1.0F}));
    EXPECT_TRUE(prerequisites->resolver->IsResolved(banner));
    // The resolver stores its files in a domain named prerequisites, apart from those that other
    // callers create.
    EXPECT_TRUE(fs::exists(fs::path(cache.root) / "prerequisites" /
                           CachedFileName("https://cdn.example/banner.png")));

    progress.clear();
    // The result object is reused and still holds true from the first run, so progress alone shows
    // the outcome here: an empty URL ends before the first report.
    RunToEnd(prerequisites->resolver->Resolve(
        std::make_shared<UrlCacherPrerequisite>(""), [&](float p) { progress.push_back(p); }, result));
    EXPECT_TRUE(progress.empty());
}

TEST(UrlCache, TexturesFromTheCacheAndTheSizeCap) {
    Cache cache;
    auto cacher = cache.factory->Create("offers");
    Engine::Texture2D image(3, 2);
    cache.web->bodies["https://cdn.example/a.png"] = image.EncodeToPNG();
    // Nothing is cached yet, and a texture one pixel wide comes back instead of null. The real
    // image is 3 wide, so the width tells the two apart.
    EXPECT_EQ(cacher->LoadTextureFromCache("https://cdn.example/a.png")->width(), 1);
    ASSERT_TRUE(cache.CacheNow(*cacher, "https://cdn.example/a.png"));
    auto texture = cacher->LoadTextureFromCache("https://cdn.example/a.png");
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);

    // A header claiming a huge image is refused before decoding.
    std::string huge = image.EncodeToPNG();
    // Bytes 16 to 23 of a PNG hold the width and then the height, each as four bytes with the
    // highest first. A zero followed by three bytes of 7F makes both 8,355,711, a large size that
    // is still positive as a signed 32-bit number.
    for (int i = 16; i < 24; ++i)
        huge[static_cast<std::size_t>(i)] = i == 16 || i == 20 ? '\x00' : '\x7F';
    const auto size = KorvaneModules::Files::ReadImageSize(huge);
    ASSERT_TRUE(size);
    // The product is about 7 * 10^13, far beyond 32 bits, so one factor is widened before
    // multiplying.
    EXPECT_GT(static_cast<std::int64_t>(size->width) * size->height, UrlCacher::MaxTextureTexels);
    // Written straight to the cache path, without a download, so that only the loading side is
    // tested.
    TestSupport::WriteFile(cacher->GetCachePath("https://cdn.example/huge.png"), huge);
    TestSupport::LogCapture logs;
    EXPECT_EQ(cacher->LoadTextureFromCache("https://cdn.example/huge.png")->width(), 1);
    EXPECT_EQ(logs.Count(KorvaneModules::KorvaneLogging::Level::Error), 1);
}

TEST(ImageHeaders, ReadsPngAndJpegSizes) {
    // The sides differ, so a reader that swapped width and height would be noticed.
    Engine::Texture2D image(5, 7);
    const auto png = KorvaneModules::Files::ReadImageSize(image.EncodeToPNG());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 5);
    EXPECT_EQ(png->height, 7);
    // SOI, an APP0 segment of 4 bytes, then SOF0 with height 300 and width 640.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\x2C\x02\x80", 17);
    const auto size = KorvaneModules::Files::ReadImageSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 300);
    EXPECT_FALSE(KorvaneModules::Files::ReadImageSize("GIF89a"));
    // This JPEG ends after the first of the two length bytes, so the reader has to report no size
    // instead of reading past the end.
    EXPECT_FALSE(KorvaneModules::Files::ReadImageSize(std::string("\xFF\xD8\xFF\xE0\x00", 5)));
}

} // namespace

} // namespace UrlCachingTest
