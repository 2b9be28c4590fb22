/*
 * Downloads asset bundles over HTTP into a folder of files and opens them from there. A download
 * runs through Fetch, which hands the URL to the runner; the runner's request factory adds the
 * cached file's validator, and Take then judges the answer and stores the body only after its
 * checks. The cache folder object is shared by the factory and the downloader, so the validator
 * sent and the file kept come from the same place. Bundles given to callers are read back from the
 * cache folder, not taken from the response.
 */
#include "services/assets/AssetBundleDownloader.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/assets/EngineAssetBundle.h"
#include "foundation/web_requests/EngineRequests.h"
#include "foundation/web_requests/KorvaneRequest.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/system/Digest.h"
#include "platform/system/Exceptions.h"
#include "services/assets/LogCategory.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KorvaneModules::AssetDelivery {

namespace fs = std::filesystem;
using KorvaneLogging::Log;

namespace {

constexpr const char* BundleSuffix = ".bundle";
constexpr const char* ETagSuffix = ".etag";
// Bounds both sides: Store keeps no longer validator, and ETag reads no longer file.
constexpr std::size_t MaxETagBytes = 256;

// A descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    // Two copies would close the same descriptor twice. OpenFolder can still return an Fd by
    // value, because the returned temporary is built directly in the caller's variable.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// The folder itself, refused when it is a link or no folder.
Fd OpenFolder(const fs::path& folder) {
    // O_NOFOLLOW covers only the last part of the path; links in the parent folders are still
    // followed.
    return Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Gives the whole file or nothing. An empty regular file gives an empty vector, not null, so
// callers that need content check for it themselves.
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& folder, const std::string& name,
                                                  std::size_t maxBytes) {
    const Fd dir = OpenFolder(folder);
    if (!dir.ok()) return std::nullopt;
    // Opened relative to the folder's descriptor, so the name is looked up in the very folder that
    // was checked, even if its path is changed meanwhile.
    const Fd fd(::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    // The checks are made on the open descriptor, so they hold for the file that is then read. The
    // size is tested before the buffer is allocated, which keeps the allocation within maxBytes.
    if (!fd.ok() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero here means that the file became shorter after its size was taken; a partial
        // result is not returned.
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from the first unwritten
        // byte. For 10 bytes of which 4 are taken, the next call offers the remaining 6.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Temporary file, synced, renamed over the old one, then the folder synced: a crash leaves either
// the old file or the new one. A link standing at either name is replaced, never written through.
bool WriteAtomically(const fs::path& folder, const std::string& name, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    // The error is not looked at: an existing folder is no error, and if creation failed, opening
    // the folder fails next.
    fs::create_directories(folder, error);
    const Fd dir = OpenFolder(folder);
    if (!dir.ok()) return false;
    // A temporary file left by an interrupted run is removed first, since O_EXCL below would
    // otherwise fail on it. The name is fixed, so two writers of the same entry would get in each
    // other's way.
    const std::string temporary = name + ".tmp";
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    bool written = false;
    {
        const Fd fd(::openat(dir.get(), temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // The data is synced before the rename, so the new name can't come to stand for content
        // that has not reached the disk. The enclosing block closes the descriptor before the
        // rename.
        written = fd.ok() && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    }
    if (!written || ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) {
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return false;
    }
    ::fsync(dir.get());
    // The result of the folder's sync does not count: the rename has already put the new file in
    // place.
    return true;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A strong validator that names the body's SHA-256 ("<64 hex digits>", quoted) can be checked.
std::optional<std::string> DigestOf(const std::string& etag) {
    // 66 is 64 digits and two quotes. A weak validator starts with W, so it fails this test and
    // yields no digest, as does one with uppercase digits; the caller then skips the hash check
    // and does not refuse the download.
    if (etag.size() != 66 || etag.front() != '"' || etag.back() != '"') return std::nullopt;
    std::string hex = etag.substr(1, 64);
    for (const char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return hex;
}

// HTTP header names ignore case, so "etag" answers for "ETag". The cast to unsigned char is needed
// because tolower is undefined for negative char values.
std::optional<std::string> HeaderOf(const std::map<std::string, std::string>& headers,
                                    const std::string& name) {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return value;
    }
    return std::nullopt;
}

void LogRefused(const std::string& url, const std::string& reason) {
    Log::Error(Logging::LogCategory::Instance(), [&] {
        return "Asset bundle download refused, the cached file is kept: " + url + ": " + reason;
    });
}

} // namespace

// ---- cache folder -------------------------------------------------------------------------------

std::string AssetBundleCacheFolder::FileStem(const std::string& url) {
    // Keeps 40 hex digits, 160 bits of the hash, which gives a short name free of path separators
    // whatever the URL holds. Changing the length or the hash orphans the files already cached.
    return System::Digest::ToHex(System::Digest::Sha256(url)).substr(0, 40);
}

bool AssetBundleCacheFolder::Has(const std::string& url) const {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link to a regular file does not count as
    // cached. Only the kind of file is checked here; whether the content is a valid bundle shows
    // in Load.
    const auto status = fs::symlink_status(folder_ / (FileStem(url) + BundleSuffix), error);
    return !error && fs::is_regular_file(status) && !fs::is_symlink(fs::symlink_status(folder_, error));
}

std::optional<std::string> AssetBundleCacheFolder::ETag(const std::string& url) const {
    // A validator whose bundle is gone must not be used: the server could answer 304 and there
    // would be no file to load.
    if (!Has(url)) return std::nullopt;
    auto bytes = ReadFile(folder_, FileStem(url) + ETagSuffix, MaxETagBytes);
    if (!bytes || bytes->empty()) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<Engine::AssetBundle> AssetBundleCacheFolder::Load(const std::string& url) const {
    const std::string name = FileStem(url) + BundleSuffix;
    auto bytes = ReadFile(folder_, name, Engine::AssetBundle::MaxFileBytes);
    return bytes ? Engine::AssetBundle::LoadFromMemory(*bytes, name) : nullptr;
}

bool AssetBundleCacheFolder::Store(const std::string& url, std::span<const std::uint8_t> bytes,
                                   const std::string& etag) {
    const std::string stem = FileStem(url);
    // The validator goes after the bundle: a crash between the two leaves an old validator, which
    // only costs a download.
    if (!WriteAtomically(folder_, stem + BundleSuffix, bytes)) {
        Log::Error(Logging::LogCategory::Instance(),
                   [&] { return "Asset bundle could not be written into " + folder_.string() + ": " + url; });
        return false;
    }
    std::error_code error;
    // An overlong validator could not be read back, so it is treated like a missing one. The old
    // file is removed because it belongs to the previous bundle. With no validator, the next
    // request is unconditional, and the result is still true since the bundle itself was written.
    if (etag.empty() || etag.size() > MaxETagBytes) {
        fs::remove(folder_ / (stem + ETagSuffix), error);
        return true;
    }
    if (!WriteAtomically(folder_, stem + ETagSuffix, Bytes(etag)))
        fs::remove(folder_ / (stem + ETagSuffix), error);
    return true;
}

// ---- requests -----------------------------------------------------------------------------------

std::shared_ptr<KorvaneRequest::IWebRequest>
AssetBundleWebRequestFactory::CreateRequest(const std::string& url) {
    auto request = std::make_shared<Engine::WebRequest>(Engine::WebRequest::kGet, url);
    // The limits and the conditional header have to be set before Send starts the transfer.
    request->SetMaxResponseBytes(settings_.MaxBundleBytes);
    request->SetTimeout(settings_.TimeoutSeconds);
    if (auto etag = cache_->ETag(url)) request->SetRequestHeader("If-None-Match", *etag);
    request->Send();
    return std::make_shared<KorvaneRequest::Www>(std::move(request));
}

std::shared_ptr<KorvaneRequest::IWebRequest>
AssetBundleWebRequestFactory::CreateRequest(const std::string&, const Engine::WebForm&) {
    throw System::NotSupportedException("Asset bundles are only fetched");
}

std::shared_ptr<KorvaneRequest::IWebRequest> AssetBundleWebRequestFactory::CreateRequest(const std::string&,
                                                                                         const std::string&) {
    throw System::NotSupportedException("Asset bundles are only fetched");
}

std::shared_ptr<KorvaneRequest::IWebRequest>
AssetBundleWebRequestFactory::CreateRequest(const std::string&, const std::string&,
                                            const std::map<std::string, std::string>&) {
    throw System::NotSupportedException("Asset bundles are only fetched");
}

// ---- downloader ---------------------------------------------------------------------------------

std::shared_ptr<AssetBundleDownloader> AssetBundleDownloader::Create(fs::path folder,
                                                                     AssetBundleDownloaderSettings settings) {
    auto cache = std::make_shared<AssetBundleCacheFolder>(std::move(folder));
    KorvaneRequest::KorvaneRequestConfiguration configuration;
    // Both priorities get the same time limit, and the factory also sets it on each request.
    configuration.requestTimeout = settings.TimeoutSeconds;
    configuration.interactiveRequestTimeout = settings.TimeoutSeconds;
    configuration.maxRequests = 1;
    auto runner = std::make_shared<KorvaneRequest::KorvaneRequest>(
        std::make_shared<AssetBundleWebRequestFactory>(cache, settings), configuration);
    return std::make_shared<AssetBundleDownloader>(std::move(cache), std::move(runner));
}

AssetBundleDownloader::Outcome
AssetBundleDownloader::Take(AssetBundleCacheFolder& cache, const std::string& url,
                            const std::shared_ptr<KorvaneRequest::IWebRequest>& request) {
    // The runner called back without a request; Fetch deals separately with the case of no call at
    // all.
    if (!request) return {false, "no answer in time"};
    const auto* www = dynamic_cast<const KorvaneRequest::Www*>(request.get());
    // A request that is not a Www has no readable status; the 0 can't pass as 304 or 200, so the
    // answer is refused.
    const long status = www ? www->www->responseCode() : 0;
    const auto cachedETag = cache.ETag(url);
    // Handled before the general status check, which would refuse it as something other than 200.
    if (status == 304) {
        // Only an answer to our own validator says the cached file is current.
        if (cachedETag && cache.Load(url)) return {true, ""};
        return {false, "a 304 without a cached file to keep"};
    }
    if (const std::string error = request->Error(); !error.empty()) return {false, error};
    if (status != 200) return {false, "HTTP " + std::to_string(status)};
    // A missing header becomes an empty string, which Store takes as having no validator.
    const std::string etag = HeaderOf(request->ResponseHeaders(), "ETag").value_or("");
    // The cached file must also load. If it is damaged, the body just received goes on through the
    // checks and replaces it.
    if (cachedETag && !etag.empty() && etag == *cachedETag && cache.Load(url)) return {true, ""};
    const std::vector<std::uint8_t> bytes = request->Bytes();
    if (auto digest = DigestOf(etag);
        digest && System::Digest::ToHex(System::Digest::Sha256(bytes)) != *digest)
        return {false, "the body does not match its ETag"};
    // The bundle is opened only to test it, before Store can replace a working file with a broken
    // one.
    if (!Engine::AssetBundle::LoadFromMemory(bytes, AssetBundleCacheFolder::FileStem(url)))
        return {false, "the body is no valid bundle (" + std::to_string(bytes.size()) + " bytes)"};
    if (!cache.Store(url, bytes, etag)) return {false, "the cache folder could not be written"};
    return {true, ""};
}

// The parameters are held by value because the coroutine goes on after its caller's statement has
// ended. The cache and the runner therefore stay alive for as long as the routine does.
Fibers::Routine AssetBundleDownloader::Fetch(std::shared_ptr<AssetBundleCacheFolder> cache,
                                             std::shared_ptr<KorvaneRequest::IKorvaneRequest> runner,
                                             std::string url, AssetBundleDownloadPriority priority,
                                             std::shared_ptr<Fibers::EnumeratorResult<Outcome>> outcome) {
    // The callback shares ownership of both cells, so they exist whenever it is called. The flag
    // tells a null answer apart from a callback that never ran.
    auto answer = std::make_shared<std::shared_ptr<KorvaneRequest::IWebRequest>>();
    auto answered = std::make_shared<bool>(false);
    co_yield runner->Run(
        url,
        [answer, answered](std::shared_ptr<KorvaneRequest::IWebRequest> request) {
            *answer = std::move(request);
            *answered = true;
        },
        priority == AssetBundleDownloadPriority::Interactive ? KorvaneRequest::RequestPriority::Interactive
                                                             : KorvaneRequest::RequestPriority::Default);
    outcome->value = *answered ? Take(*cache, url, *answer) : Outcome{false, "the request did not run"};
    if (!outcome->value.success) LogRefused(url, outcome->value.error);
}

Fibers::Routine
AssetBundleDownloader::DownloadAssetBundleIntoCache(std::string url, std::optional<std::string> /*id*/,
                                                    std::shared_ptr<Fibers::EnumeratorResult<bool>> success) {
    auto outcome = std::make_shared<Fibers::EnumeratorResult<Outcome>>();
    // Asks the server even when the bundle is cached, unlike DownloadAssetBundle. An unchanged
    // bundle counts as success too.
    co_yield Fetch(cache_, runner_, url, AssetBundleDownloadPriority::Default, outcome);
    success->value = outcome->value.success;
}

Fibers::Routine AssetBundleDownloader::DownloadAssetBundle(
    std::string url, std::optional<std::string> /*id*/,
    std::shared_ptr<Fibers::EnumeratorResult<AssetBundleDownloadResult>> result,
    std::function<void(float)> onProgress, AssetBundleLoadStrategy /*loadStrategy*/,
    AssetBundleDownloadPriority priority) {
    if (onProgress) onProgress(0);
    std::string error;
    // A cached bundle is used without asking the server whether it is still current;
    // DownloadAssetBundleIntoCache is the way to refresh it.
    if (!cache_->Has(url)) {
        auto outcome = std::make_shared<Fibers::EnumeratorResult<Outcome>>();
        co_yield Fetch(cache_, runner_, url, priority, outcome);
        error = outcome->value.error;
    }
    auto bundle = cache_->Load(url);
    // Progress has just two steps, 0 and 1, and 1 is reported on failure as well: it marks the
    // end, not success.
    if (onProgress) onProgress(1);
    if (!bundle) {
        // The error text is empty when no fetch was needed or the fetch succeeded, so a general
        // message stands in.
        result->value = {false, nullptr, error.empty() ? "the cached bundle could not be loaded" : error};
        co_return;
    }
    result->value = {true, std::make_shared<EngineAssetBundle>(std::move(bundle)), ""};
}

std::shared_ptr<IAssetBundle> AssetBundleDownloader::LoadAssetBundle(const std::string& url,
                                                                     const std::optional<std::string>& id) {
    // Never downloads: a URL that is not in the cache gives null.
    return LoadAssetBundleFromCache(url, id);
}

std::shared_ptr<IAssetBundle>
AssetBundleDownloader::LoadAssetBundleFromCache(const std::string& url, const std::optional<std::string>&) {
    auto bundle = cache_->Load(url);
    return bundle ? std::make_shared<EngineAssetBundle>(std::move(bundle)) : nullptr;
}

// ---- composition --------------------------------------------------------------------------------

AssetBundleDownloaderSystemComposer::AssetBundleDownloaderSystemComposer()
    : assetBundleDownloader(AssetBundleDownloader::Create(
          fs::path(Engine::Application::persistentDataPath()) / AssetBundleCacheFolder::FolderName)) {}

// Registers the composer under its full type name, with its constructor and the field that holds
// the downloader. The field is filled by that constructor, so it is set as soon as an instance
// exists.
void RegisterAssetBundleDownloaderTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.manualassetbundles");
    assembly
        .Class<AssetBundleDownloaderSystemComposer>(
            "KorvaneModules.AssetDelivery.AssetBundleDownloaderSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("assetBundleDownloader", &AssetBundleDownloaderSystemComposer::assetBundleDownloader);
}

} // namespace KorvaneModules::AssetDelivery
