/*
 * Downloads files over HTTPS into one folder per domain below the temporary cache path and finds
 * them again by a name derived from the URL. UrlCacher looks on disk first, downloads on a miss,
 * and stamps the path in a timestamp repository. That repository is kept as JSON in local storage,
 * and CacheControl walks it to delete files whose last stamp is too old. UrlCachingSystemBuilder
 * takes the cleaner's timestamps, file system and cache root from the same UrlCacherFactory that
 * makes the cachers, so both sides agree on what is cached, and it runs the expiry once while
 * building.
 */
#include "services/files/UrlCaching.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/StackTrace.h"
#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "foundation/runtime_tools/FileSystem.h"
#include "foundation/web_requests/EngineRequests.h"
#include "foundation/web_requests/IWebRequestFactory.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/system/Digest.h"
#include "platform/system/Exceptions.h"
#include "services/files/ImageHeader.h"
#include "services/files/UrlCachingLogCategory.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace KorvaneModules::UrlCaching {

namespace {

using KorvaneLogging::Log;
namespace fs = std::filesystem;

std::string Join(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

bool IsHttps(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// The stand-by result of LoadTextureFromCache, so its callers get a texture object even when there
// is no image to show.
std::shared_ptr<Engine::Texture2D> EmptyTexture() {
    return std::make_shared<Engine::Texture2D>(1, 1);
}

} // namespace

void DescribeJson(JSON::RecordBuilder<FileTimestamps>& r) {
    r.Name("KorvaneModules.UrlCaching.FileTimestamps").Field("timestamps", &FileTimestamps::Timestamps);
}

// ---- record -------------------------------------------------------------------------------------

LocalStoragePathTimestampRepository::LocalStoragePathTimestampRepository(
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage, std::shared_ptr<const System::IClock> clock)
    : storage_(std::move(storage)), clock_(std::move(clock)) {
    // No stored text, or an empty one, is the normal first start and leaves the record empty
    // without an error.
    if (!storage_->Exists()) return;
    const std::string text = storage_->Load();
    if (text.empty()) return;
    // A record that cannot be decoded must not stop the construction: it is logged, the map stays
    // empty, and the next Save overwrites the old text.
    try {
        if (auto record = JsonSerializer::Decode<FileTimestamps>(text)) record_ = *record;
    } catch (const std::exception& e) {
        const std::string what = e.what();
        Log::Error(UrlCachingLogCategory::Instance(), [what] {
            return "The record of cached files could not be read, starting afresh: " + what;
        });
    }
}

// Writes the whole map on each change, so the cost grows with the number of recorded files; batch
// changes where possible.
void LocalStoragePathTimestampRepository::Save() {
    storage_->Save(JsonSerializer::Encode(record_));
}

// Replaces an earlier stamp of the same path, so the value is the time of last use, not of the
// download.
void LocalStoragePathTimestampRepository::AddOrUpdateTimestamp(const std::string& path) {
    record_.Timestamps[path] = clock_->UtcNow();
    Save();
}

void LocalStoragePathTimestampRepository::Remove(const std::string& path) {
    record_.Timestamps.erase(path);
    Save();
}

// Saves once for the whole list instead of once per path. Paths that are not recorded are passed
// over by erase.
void LocalStoragePathTimestampRepository::Remove(const std::vector<std::string>& paths) {
    for (const auto& path : paths)
        record_.Timestamps.erase(path);
    Save();
}

namespace {
// Returns a reference so that Get and Set work on the same pointer. The static is created on first
// use, which avoids any dependence on the order of static initialisation.
std::shared_ptr<IPathTimestampRepository>& SharedRepository() {
    static std::shared_ptr<IPathTimestampRepository> repository;
    return repository;
}
} // namespace

// Builds the default repository on the first call and hands the same one to later callers. Sharing
// matters because each repository keeps its own map in memory and saves it whole: two over the
// same key would overwrite each other's stamps.
std::shared_ptr<IPathTimestampRepository> PathTimestampRepositoryFactory::Get() {
    auto& repository = SharedRepository();
    if (!repository)
        repository = std::make_shared<LocalStoragePathTimestampRepository>(
            std::make_shared<KorvanePrefs::PlayerPrefsUnsignedString>("UrlCaching", "FileAccessTimestamps"),
            std::make_shared<System::SystemClock>());
    return repository;
}

// Affects only later calls of Get; objects that already hold the former repository keep it.
// Setting null makes the next Get build the default again.
void PathTimestampRepositoryFactory::Set(std::shared_ptr<IPathTimestampRepository> repository) {
    SharedRepository() = std::move(repository);
}

// ---- analytics ----------------------------------------------------------------------------------

std::vector<KorvaneAnalytics::EventParameter> EventBase::Parameters() const {
    return {{"Url", JSON::Value(Url), true}, {"Domain", JSON::Value(Domain), true}};
}

// Starts from the base list, so Url and Domain come first and the event's own parameters follow.
std::vector<KorvaneAnalytics::EventParameter> UrlCachingCompletedEvent::Parameters() const {
    auto parameters = EventBase::Parameters();
    parameters.push_back({"CachedFileSize", JSON::Value(CachedFileSize), true});
    return parameters;
}

std::vector<KorvaneAnalytics::EventParameter> UrlCachingErrorEvent::Parameters() const {
    auto parameters = EventBase::Parameters();
    parameters.push_back({"errorName", JSON::Value(ErrorName), true});
    parameters.push_back({"errorMessage", JSON::Value(ErrorMessage), true});
    // The parameter is left out altogether when no exception was involved, as with a refused URL
    // or a failed request.
    if (Exception) parameters.push_back({"exception", JSON::Value(*Exception), false});
    return parameters;
}

void AnalyticsReporter::ReportUrlCachingStarted(const std::string& url) {
    analytics_->LogEvent(std::make_shared<UrlCachingStartedEvent>(url, domain_));
}
void AnalyticsReporter::ReportUrlCachingCompleted(const std::string& url, std::int64_t cachedFileSize) {
    analytics_->LogEvent(std::make_shared<UrlCachingCompletedEvent>(url, domain_, cachedFileSize));
}
void AnalyticsReporter::ReportUrlCachingWriteAllBytesStarted(const std::string& url) {
    analytics_->LogEvent(std::make_shared<UrlCachingWriteAllBytesStartedEvent>(url, domain_));
}
void AnalyticsReporter::ReportUrlCachingWriteAllBytesCompleted(const std::string& url) {
    analytics_->LogEvent(std::make_shared<UrlCachingWriteAllBytesCompletedEvent>(url, domain_));
}
void AnalyticsReporter::ReportUrlCachingError(const std::string& url, const std::string& errorName,
                                              const std::string& errorMessage,
                                              const std::exception* exception) {
    // The text is copied because the exception may not outlive the call: Write passes the address
    // of the one it has just caught, which ends with its catch block.
    std::optional<std::string> text;
    if (exception != nullptr) text = std::string(exception->what());
    analytics_->LogEvent(
        std::make_shared<UrlCachingErrorEvent>(url, domain_, errorName, errorMessage, std::move(text)));
}

// ---- paths --------------------------------------------------------------------------------------

std::string CachedFileName(const std::string& url) {
    // Builds the name from the MD5 of the URL in upper-case hex plus the URL's extension. The
    // result must stay the same for the same URL: after a change here, files stored under the
    // former names would no longer be found.
    std::string ascii = url;
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) > 0x7F) c = '?';
    // Every byte of a multi-byte character became "?": one "?" per character.
    std::string collapsed;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        // Bytes 0x80 to 0xBF continue a UTF-8 character and are dropped, while its first byte
        // stays as "?": "é" is 0xC3 0xA9 and gives a single "?". The test i > 0 keeps such a byte
        // when it opens the string.
        if (byte >= 0x80 && byte < 0xC0 && i > 0) continue;
        collapsed += ascii[i];
    }
    std::string name = System::Digest::ToHex(System::Digest::Md5(collapsed));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::size_t slash = url.rfind('/');
    const std::size_t dot = url.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < url.size())
        name += url.substr(dot);
    return name;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    // Normalising resolves ".." by text alone, without touching the disk: "/c/a/../b" becomes
    // "/c/b" and so does not count as inside "/c/a".
    const fs::path file = fs::path(path).lexically_normal();
    const fs::path root = fs::path(folder).lexically_normal();
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue; // the trailing separator of "a/b/"
        // Whole components are compared, not characters, so "/c/ab/x" is not inside "/c/a"
        // although the strings share a prefix.
        if (f == file.end() || *f != *r) return false;
    }
    // Something must be left after the folder's components: the folder itself is not inside
    // itself, so it cannot be deleted as if it were a file.
    return f != file.end() && !f->empty();
}

// ---- cacher -------------------------------------------------------------------------------------

UrlCacher::UrlCacher(std::string temporaryCachePath, const std::string& domain,
                     std::shared_ptr<IAnalyticsReporter> reporter,
                     std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                     std::shared_ptr<KorvaneRequest::IWebRequestFactory> webRequestFactory,
                     std::shared_ptr<IPathTimestampRepository> timestamps)
    : reporter_(std::move(reporter)), fileSystem_(std::move(fileSystem)),
      webRequestFactory_(std::move(webRequestFactory)), timestamps_(std::move(timestamps)) {
    // Catches a caller that passes a full path where only the folder's name belongs. The empty
    // test is needed because find locates an empty string in any domain, which would make each one
    // fail.
    if (!temporaryCachePath.empty() && domain.find(temporaryCachePath) != std::string::npos)
        throw System::ArgumentException("The temporary cache path must not be put in the domain: " + domain);
    // One folder of the cache: nothing may reach beside or above it.
    if (domain.empty() || domain == "." || domain == ".." || domain.find('/') != std::string::npos ||
        domain.find('\\') != std::string::npos || domain.find("..") != std::string::npos)
        throw System::ArgumentException("The domain must be one plain folder name: " + domain);
    // Only the path is set here; the folder itself is created by PathOf when it is first needed.
    folder_ = Join(temporaryCachePath, domain);
}

// Creates the folder on demand, so a download still works after DeleteCache has removed it. Use
// this where a file may be written; IsCached builds the path itself and so leaves the disk
// unchanged.
std::string UrlCacher::PathOf(const std::string& url) {
    if (!fileSystem_->DirectoryExists(folder_)) fileSystem_->CreateDirectory(folder_);
    return Join(folder_, CachedFileName(url));
}

// Asking for the path counts as a use and renews the stamp, whether or not the file exists yet. A
// stamp without a file does no harm to CacheControl, which checks for the file before deleting it.
std::string UrlCacher::GetCachePath(const std::string& url) {
    std::string path = PathOf(url);
    timestamps_->AddOrUpdateTimestamp(path);
    return path;
}

// A plain question: it neither creates the folder nor renews the stamp.
bool UrlCacher::IsCached(const std::string& url) {
    return fileSystem_->FileExists(Join(folder_, CachedFileName(url)));
}

// The arguments are taken by value because the coroutine outlives the call; references could
// dangle after the first suspension. Pass a success that starts as false: several failure exits of
// Download leave it untouched.
Fibers::Routine UrlCacher::Cache(std::string url, std::shared_ptr<Fibers::EnumeratorResult<bool>> success) {
    const std::string path = PathOf(url);
    // A file already on disk ends the routine at once with true: no request, no analytics event
    // and no new stamp.
    if (fileSystem_->FileExists(path)) {
        success->value = true;
        co_return;
    }
    co_yield Download(url, path, success);
    // Stamped only after a successful write, so a failed download leaves no entry in the record.
    if (success->value) timestamps_->AddOrUpdateTimestamp(path);
}

// Runs the request and reports each stage. Failures do not throw to the caller but are logged or
// reported, with success left alone or set to false. A URL that is not HTTPS is turned away before
// the started event, so its error event has no start to match.
Fibers::Routine UrlCacher::Download(std::string url, std::string path,
                                    std::shared_ptr<Fibers::EnumeratorResult<bool>> success) {
    if (!IsHttps(url)) {
        reporter_->ReportUrlCachingError(url, "IsValidUrl error", "URL not using HTTPS!", nullptr);
        Log::Error(UrlCachingLogCategory::Instance(), [] { return std::string("URL not using HTTPS!"); });
        co_return;
    }
    reporter_->ReportUrlCachingStarted(url);
    auto request = webRequestFactory_->CreateRequest(url);
    co_yield request->WaitForCompletion();
    // The error text is copied into a string of its own, since it is still needed for the log and
    // the event while the request is disposed of.
    const std::string error = request->Error();
    if (!error.empty()) {
        Log::Error(UrlCachingLogCategory::Instance(), [error] { return "WWW Request error: " + error; });
        reporter_->ReportUrlCachingError(url, "WWW Request error", error, nullptr);
        request->Dispose();
        co_return;
    }
    // The bytes are copied out before Dispose, because Write needs them after the request is gone.
    const std::vector<std::uint8_t> bytes = request->Bytes();
    request->Dispose();
    if (bytes.empty()) {
        Log::Error(UrlCachingLogCategory::Instance(), [url] { return "File is null. Url= " + url; });
        reporter_->ReportUrlCachingError(url, "WWW Request error", "File is null", nullptr);
        co_return;
    }
    // Marks the end of the transfer, not of the caching: the file is not on disk yet, and a write
    // error may still follow. The size reported is the number of bytes received.
    reporter_->ReportUrlCachingCompleted(url, static_cast<std::int64_t>(bytes.size()));
    Write(url, path, bytes, *success);
}

// Puts the bytes on disk and sets success either way. Both a failed write and a failed rename end
// in the one catch block, which removes the partial file, reports the error and sets false.
void UrlCacher::Write(const std::string& url, const std::string& path, const std::vector<std::uint8_t>& bytes,
                      Fibers::EnumeratorResult<bool>& success) {
    reporter_->ReportUrlCachingWriteAllBytesStarted(url);
    // Written aside and then renamed: a file at the path is always whole.
    const std::string partial = path + ".part";
    try {
        fileSystem_->WriteAllBytes(partial, bytes);
        // The error_code form of rename does not throw; the failure is raised as an IOException
        // below so that it takes the same way out as a failed write. The rename bypasses
        // fileSystem_, so the IFileSystem in use must write to the real disk.
        std::error_code renamed;
        fs::rename(partial, path, renamed);
        if (renamed)
            throw System::IOException("Could not move the download into place: " + renamed.message());
        reporter_->ReportUrlCachingWriteAllBytesCompleted(url);
        success.value = true;
    } catch (const std::exception& e) {
        fileSystem_->DeleteFileNoThrow(partial);
        reporter_->ReportUrlCachingError(url, "WriteAllBytes error", "Failed to write file to disk", &e);
        success.value = false;
    }
}

// The path comes from the caller, so it is checked against this cacher's own folder before
// anything is touched; a file of another domain is refused as well.
void UrlCacher::Delete(const std::string& path) {
    if (!IsInsideFolder(path, folder_)) {
        Log::Error(UrlCachingLogCategory::Instance(),
                   [path] { return "Refused to delete a file outside the cache folder: " + path; });
        return;
    }
    if (!fileSystem_->FileExists(path)) return;
    timestamps_->Remove(path);
    fileSystem_->DeleteFileNoThrow(path);
}

// Removes this domain's folder only; other domains keep theirs. A missing folder is not an error.
void UrlCacher::DeleteCache() {
    if (fileSystem_->DirectoryExists(folder_)) fileSystem_->DeleteDirectory(folder_, true);
}

// The full paths of the files in this domain's folder, or an empty list if the folder does not
// exist yet. The top level is enough because CachedFileName yields no subfolders.
std::vector<std::string> UrlCacher::GetAllCached() {
    if (!fileSystem_->DirectoryExists(folder_)) return {};
    return fileSystem_
        ->EnumerateFiles(folder_, "*", RuntimeTools::PathMode::FullPath,
                         RuntimeTools::SearchOption::TopDirectoryOnly)
        .ToList();
}

// Does not return null: a missing file, a failed read or an oversized image gives the 1 x 1
// texture. It does not download either, so run Cache first.
std::shared_ptr<Engine::Texture2D> UrlCacher::LoadTextureFromCache(const std::string& url) {
    const std::string path = PathOf(url);
    auto texture = EmptyTexture();
    if (!fileSystem_->FileExists(path)) return texture;
    // Loading counts as a use, which keeps images that are still shown from expiring.
    timestamps_->AddOrUpdateTimestamp(path);
    const auto bytes = fileSystem_->ReadAllBytesNoThrow(path);
    if (!bytes) return texture;
    // A view without a copy: bytes must stay alive until LoadImage has returned.
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The size is taken from the header before decoding, because a small file can declare a huge
    // image. The product is computed in 64 bits: 65535 x 65535 is 4294836225, more than a 32-bit
    // int holds.
    if (const auto size = Files::ReadImageSize(data);
        size && static_cast<std::int64_t>(size->width) * size->height > MaxTextureTexels) {
        const int width = size->width, height = size->height;
        Log::Error(UrlCachingLogCategory::Instance(), [url, width, height] {
            return "The cached image of " + url + " is too large to load (" + std::to_string(width) + " x " +
                   std::to_string(height) + ")";
        });
        return texture;
    }
    texture->LoadImage(data);
    return texture;
}

// ---- factories ----------------------------------------------------------------------------------

UrlCacherFactory::UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics)
    : UrlCacherFactory(std::move(analytics), std::nullopt, Engine::Application::temporaryCachePath(),
                       std::make_shared<RuntimeTools::FileSystem>(),
                       std::make_shared<KorvaneRequest::EngineWebRequestFactory>(),
                       PathTimestampRepositoryFactory::Get()) {}

// Sets the domain that Create() without arguments uses; the constructor above leaves it unset.
// Both share the repository from PathTimestampRepositoryFactory.
UrlCacherFactory::UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain)
    : UrlCacherFactory(std::move(analytics), std::optional<std::string>(std::move(domain)),
                       Engine::Application::temporaryCachePath(),
                       std::make_shared<RuntimeTools::FileSystem>(),
                       std::make_shared<KorvaneRequest::EngineWebRequestFactory>(),
                       PathTimestampRepositoryFactory::Get()) {}

// The other two constructors end here. Use it directly to supply another cache root, file system,
// request factory or timestamp repository.
UrlCacherFactory::UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics,
                                   std::optional<std::string> domain, std::string temporaryCachePath,
                                   std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                                   std::shared_ptr<KorvaneRequest::IWebRequestFactory> webRequestFactory,
                                   std::shared_ptr<IPathTimestampRepository> timestamps)
    : analytics_(std::move(analytics)), domain_(std::move(domain)),
      temporaryCachePath_(std::move(temporaryCachePath)), fileSystem_(std::move(fileSystem)),
      webRequestFactory_(std::move(webRequestFactory)), timestamps_(std::move(timestamps)) {}

// Without a domain this logs a client error with the current stack and returns null instead of
// throwing, so callers must check the result.
std::shared_ptr<IUrlCacher> UrlCacherFactory::Create() {
    if (!domain_) {
        analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "UrlCacherFactoryNoDomain",
            Fibers::StackTrace::Capture(std::source_location::current()).ToString()));
        return nullptr;
    }
    return Create(*domain_);
}

// Each call makes a new cacher and reporter for the domain, while the file system, request factory
// and timestamps are shared. A domain that is not a plain folder name makes UrlCacher's
// constructor throw an ArgumentException from here.
std::shared_ptr<IUrlCacher> UrlCacherFactory::Create(const std::string& domain) {
    return std::make_shared<UrlCacher>(temporaryCachePath_, domain,
                                       std::make_shared<AnalyticsReporter>(analytics_, domain), fileSystem_,
                                       webRequestFactory_, timestamps_);
}

// ---- expiry -------------------------------------------------------------------------------------

CacheControl::CacheControl(std::shared_ptr<IUrlCachingConfiguration> configuration,
                           std::shared_ptr<IPathTimestampRepository> timestamps,
                           std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                           std::string temporaryCachePath, std::shared_ptr<const System::IClock> clock)
    : configuration_(std::move(configuration)), timestamps_(std::move(timestamps)),
      fileSystem_(std::move(fileSystem)), temporaryCachePath_(std::move(temporaryCachePath)),
      clock_(std::move(clock)) {}

// Checks against the whole cache root, not one domain's folder, because the record covers the
// files of all domains. The paths come from stored text, hence the check before deleting. The
// callers drop the entry from the record even when the file is refused or already gone.
void CacheControl::DeleteFileInCache(const std::string& path) {
    if (!IsInsideFolder(path, temporaryCachePath_)) {
        Log::Error(UrlCachingLogCategory::Instance(),
                   [path] { return "Refused to delete a recorded file outside the cache folder: " + path; });
        return;
    }
    if (fileSystem_->FileExists(path)) fileSystem_->DeleteFileNoThrow(path);
}

void CacheControl::DeleteExpiredFiles() {
    // With 7 days to live and now at day 20, the limit is day 13: a file last used on day 12 goes,
    // and one stamped exactly at the limit stays.
    const System::DateTime limit = clock_->UtcNow().AddDays(-configuration_->TimeToLiveInDays());
    std::vector<std::string> expired;
    for (const auto& [path, lastUsed] : timestamps_->GetTimestamps()) {
        if (lastUsed >= limit) continue;
        DeleteFileInCache(path);
        // Entries are gathered and removed after the loop, so the map is not changed while it is
        // being walked and the record is saved once.
        expired.push_back(path);
    }
    timestamps_->Remove(expired);
}

// Works from the record rather than from a folder listing, so a file without a stamp is left in
// place.
void CacheControl::DeleteAllFiles() {
    std::vector<std::string> all;
    for (const auto& [path, lastUsed] : timestamps_->GetTimestamps()) {
        DeleteFileInCache(path);
        all.push_back(path);
    }
    timestamps_->Remove(all);
}

std::shared_ptr<ICacheControl>
CacheControlFactory::Create(std::shared_ptr<IUrlCachingConfiguration> configuration,
                            std::shared_ptr<IPathTimestampRepository> timestamps,
                            std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                            std::string temporaryCachePath) {
    // Fixes the clock to the system's; construct CacheControl directly to use another.
    return std::make_shared<CacheControl>(std::move(configuration), std::move(timestamps),
                                          std::move(fileSystem), std::move(temporaryCachePath),
                                          std::make_shared<System::SystemClock>());
}

// ---- prerequisites ------------------------------------------------------------------------------

Fibers::Routine
UrlCachingPrerequisiteResolver::Resolve(std::shared_ptr<Prerequisites::IPrerequisite> prerequisite,
                                        Prerequisites::ProgressCallback onProgress,
                                        Prerequisites::ResolveResult result) {
    const std::string url = prerequisite ? prerequisite->GetIdentifier() : std::string();
    // With no URL or no cacher the routine ends without any progress call and leaves result as it
    // was.
    if (url.empty() || !cacher_) co_return;
    if (onProgress) onProgress(0.0F);
    // The result object is handed on as Cache's success, so the outcome of the download reaches
    // the caller without further copying.
    co_yield cacher_->Cache(url, result);
    // Reported after a failed download too: 1.0 means finished, and only result tells whether the
    // file is there.
    if (onProgress) onProgress(1.0F);
}

// Asks the disk on each call instead of remembering an earlier Resolve, so it turns false again
// once the file has been deleted.
bool UrlCachingPrerequisiteResolver::IsResolved(std::shared_ptr<Prerequisites::IPrerequisite> prerequisite) {
    if (!prerequisite || !cacher_) return false;
    const std::string url = prerequisite->GetIdentifier();
    return !url.empty() && cacher_->IsCached(url);
}

// ---- system -------------------------------------------------------------------------------------

std::shared_ptr<UrlCachingSystem> UrlCachingSystemBuilder::Build(
    std::shared_ptr<UrlCacherFactory> factory, std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
    std::shared_ptr<IUrlCachingConfiguration> configuration, std::shared_ptr<const System::IClock> clock) {
    // A missing configuration is replaced before CacheControl gets it, since the expiry reads the
    // time to live without a null check.
    if (!configuration) configuration = std::make_shared<DefaultUrlCachingConfiguration>();
    auto prerequisitesFactory = std::make_shared<PrerequisitesUrlCacherFactory>(factory);
    // The prerequisites service is optional; without it the system is built all the same, only no
    // resolver is registered. The resolver copes with a null cacher by resolving nothing.
    if (prerequisites)
        prerequisites->RegisterResolver(
            std::static_pointer_cast<Prerequisites::IPrerequisiteResolver>(
                std::make_shared<UrlCachingPrerequisiteResolver>(prerequisitesFactory->Create())),
            typeid(UrlCacherPrerequisite));
    // Timestamps, file system and root must be the factory's own: with another repository the
    // cleaner would not see the stamps that the cachers write.
    auto cacheControl =
        std::make_shared<CacheControl>(configuration, factory->Timestamps(), factory->FileSystem(),
                                       factory->TemporaryCachePath(), std::move(clock));
    auto service = std::make_shared<UrlCachingService>(factory, cacheControl);
    auto system = std::make_shared<UrlCachingSystem>();
    system->urlCacherFactory = factory;
    system->prerequisitesUrlCacherFactory = prerequisitesFactory;
    system->urlCachingService = std::make_shared<CoreUrlCachingService>(service);
    // Expiry runs here, before the system is handed out, so outdated files are cleared before
    // anyone can use it to load them. The service must already be assigned at this point.
    system->urlCachingService->DeleteExpiredFiles();
    return system;
}

// The factory made here has no domain, so users of the system must call Create with one; the form
// without arguments returns null.
std::shared_ptr<Foundation::ISystem> UrlCachingSystemBuilder::Build() {
    return Build(std::make_shared<UrlCacherFactory>(analytics_), prerequisites_, configuration_,
                 std::make_shared<System::SystemClock>());
}

// Registers the types under fixed names. The builder's parameter names stand in the same order as
// its constructor types, so change both lists together.
void RegisterUrlCachingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.urlcaching");
    assembly.Interface<IUrlCachingConfiguration>("KorvaneModules.UrlCaching.IUrlCachingConfiguration");
    assembly.Class<DefaultUrlCachingConfiguration>("KorvaneModules.UrlCaching.DefaultUrlCachingConfiguration")
        .Implements<IUrlCachingConfiguration>()
        .Constructor();
    assembly.Interface<IUrlCacherFactory>("KorvaneModules.UrlCaching.IUrlCacherFactory");
    assembly.Interface<IPrerequisitesUrlCacherFactory>(
        "KorvaneModules.UrlCaching.IPrerequisitesUrlCacherFactory");
    assembly.Interface<IUrlCachingService>("KorvaneModules.UrlCaching.IUrlCachingService");
    assembly.Class<UrlCachingSystem>("KorvaneModules.UrlCaching.UrlCachingSystem")
        .Implements<Foundation::ISystem>()
        .Field("urlCacherFactory", &UrlCachingSystem::urlCacherFactory)
        .Field("prerequisitesUrlCacherFactory", &UrlCachingSystem::prerequisitesUrlCacherFactory)
        .Field("urlCachingService", &UrlCachingSystem::urlCachingService);
    assembly.Class<UrlCachingSystemBuilder>("KorvaneModules.UrlCaching.UrlCachingSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<Prerequisites::IPrerequisites>,
                     std::shared_ptr<IUrlCachingConfiguration>>(
            {.Parameters = {"analytics", "prerequisites", "configuration"}});
}

} // namespace KorvaneModules::UrlCaching
