/*
 * Declares a disk cache for files fetched by URL, with a folder for each domain and a stored
 * record of when each path was last used. A caching service hands out a cacher for a domain and
 * passes expiry and full clearing to a cache control. Cachers and cache control are both given a
 * timestamp repository, a file system and a root folder, and these have to match for clean-up to
 * find what was downloaded. The stages of a download are described by analytics events that share
 * one base. A system builder ties the parts together and yields the system whose fields expose the
 * factories and the service.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Declared and not included, which is enough for the shared pointers below. Code that uses the
// texture itself has to include its header.
class Texture2D;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}
namespace KorvaneModules::KorvaneRequest {
class IWebRequestFactory;
}
namespace KorvaneModules::RuntimeTools {
class IFileSystem;
}

namespace KorvaneModules::UrlCaching {

// When each cached file was last used, by its full path.
struct FileTimestamps {
    // The key is compared as plain text, so two spellings of the same path would count as two
    // files.
    System::OrderedMap<std::string, System::DateTime> Timestamps;
};
// Sits in the namespace of FileTimestamps, which lets an unqualified call find it through the
// builder's template argument.
void DescribeJson(JSON::RecordBuilder<FileTimestamps>& r);

// Keeps cachers and cache control independent of where the times are stored and in what format.
class IPathTimestampRepository {
public:
    virtual ~IPathTimestampRepository() = default;
    virtual void AddOrUpdateTimestamp(const std::string& path) = 0;
    // Hands out a reference and not a copy. In the implementation below it is the live record, so
    // calling Remove while looping over it would change the map under the loop. Collect the paths
    // first, then pass them on in one go.
    virtual const System::OrderedMap<std::string, System::DateTime>& GetTimestamps() = 0;
    virtual void Remove(const std::string& path) = 0;
    // Taking the whole batch lets an implementation that saves after a change write once for many
    // paths.
    virtual void Remove(const std::vector<std::string>& paths) = 0;
};

// Loads the record once and saves it whole after every change.
class LocalStoragePathTimestampRepository final : public IPathTimestampRepository {
public:
    LocalStoragePathTimestampRepository(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage,
                                        std::shared_ptr<const System::IClock> clock);
    void AddOrUpdateTimestamp(const std::string& path) override;
    const System::OrderedMap<std::string, System::DateTime>& GetTimestamps() override {
        return record_.Timestamps;
    }
    void Remove(const std::string& path) override;
    void Remove(const std::vector<std::string>& paths) override;

private:
    void Save();

    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage_;
    std::shared_ptr<const System::IClock> clock_;
    // GetTimestamps returns a reference into this member, so that reference is good only while the
    // repository is alive.
    FileTimestamps record_;
};

// The one repository of the process, on the player-prefs entry ("UrlCaching", "FileAccessTimestamps").
class PathTimestampRepositoryFactory {
public:
    // The caller gets shared ownership. Code that already holds a repository keeps that one after
    // Set, and only a later Get sees the replacement.
    static std::shared_ptr<IPathTimestampRepository> Get();
    // Tests put their own in place; null goes back to the prefs one, made anew on next use.
    static void Set(std::shared_ptr<IPathTimestampRepository> repository);
};

class IUrlCachingConfiguration {
public:
    virtual ~IUrlCachingConfiguration() = default;
    // Counted in whole days, so a limit of 12 hours, for example, can't be expressed.
    virtual std::int32_t TimeToLiveInDays() = 0;
};

class DefaultUrlCachingConfiguration final : public IUrlCachingConfiguration {
public:
    // A fixed limit. Another value takes another implementation of the interface, which the system
    // builder accepts as its last argument.
    std::int32_t TimeToLiveInDays() override { return 15; }
};

// The analytics events of one download, each with its URL and domain.
class EventBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    EventBase(std::string url, std::string domain) : Url(std::move(url)), Domain(std::move(domain)) {}
    // The completed and error events override this to report fields of their own. An override
    // replaces this list, so it has to bring the URL and domain along itself to keep them in the
    // event.
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string Url;
    std::string Domain;
};

// Adds nothing but a name; the constructor and the parameters are those of EventBase.
class UrlCachingStartedEvent final : public EventBase {
public:
    using EventBase::EventBase;
    std::string EventName() const override { return "urlCachingStarted"; }
};

class UrlCachingCompletedEvent final : public EventBase {
public:
    UrlCachingCompletedEvent(std::string url, std::string domain, std::int64_t cachedFileSize)
        : EventBase(std::move(url), std::move(domain)), CachedFileSize(cachedFileSize) {}
    std::string EventName() const override { return "urlCachingCompleted"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::int64_t CachedFileSize;
};

// Carries the same data as the started event, so the event name alone tells the two stages apart.
class UrlCachingWriteAllBytesStartedEvent final : public EventBase {
public:
    using EventBase::EventBase;
    std::string EventName() const override { return "urlCachingWriteAllBytesStarted"; }
};

class UrlCachingWriteAllBytesCompletedEvent final : public EventBase {
public:
    using EventBase::EventBase;
    std::string EventName() const override { return "urlCachingWriteAllBytesCompleted"; }
};

class UrlCachingErrorEvent final : public EventBase {
public:
    UrlCachingErrorEvent(std::string url, std::string domain, std::string errorName, std::string errorMessage,
                         std::optional<std::string> exception)
        : EventBase(std::move(url), std::move(domain)), ErrorName(std::move(errorName)),
          ErrorMessage(std::move(errorMessage)), Exception(std::move(exception)) {}
    std::string EventName() const override { return "urlCachingError"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string ErrorName;
    std::string ErrorMessage;
    // Holds text and not the exception object, so the event can outlive the handler that caught
    // it. It has no value when a failure came without an exception.
    std::optional<std::string> Exception;
};

// The methods take the URL but no domain. The implementation gets its domain at construction, so a
// call can't report under the wrong one.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportUrlCachingStarted(const std::string& url) = 0;
    virtual void ReportUrlCachingCompleted(const std::string& url, std::int64_t cachedFileSize) = 0;
    virtual void ReportUrlCachingWriteAllBytesStarted(const std::string& url) = 0;
    virtual void ReportUrlCachingWriteAllBytesCompleted(const std::string& url) = 0;
    // The exception is a borrowed pointer so that null can mean a failure without one. It needs to
    // stay valid only for the call, because the event stores text.
    virtual void ReportUrlCachingError(const std::string& url, const std::string& errorName,
                                       const std::string& errorMessage, const std::exception* exception) = 0;
};

// Bound to one domain for its whole life, so cachers of different domains need a reporter each.
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain)
        : analytics_(std::move(analytics)), domain_(std::move(domain)) {}
    void ReportUrlCachingStarted(const std::string& url) override;
    void ReportUrlCachingCompleted(const std::string& url, std::int64_t cachedFileSize) override;
    void ReportUrlCachingWriteAllBytesStarted(const std::string& url) override;
    void ReportUrlCachingWriteAllBytesCompleted(const std::string& url) override;
    void ReportUrlCachingError(const std::string& url, const std::string& errorName,
                               const std::string& errorMessage, const std::exception* exception) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::string domain_;
};

// The file name of a URL: its MD5 in upper-case hexadecimal, then the extension of its last path
// segment (a query behind it stays part of it).
std::string CachedFileName(const std::string& url);
// Whether `path`, read lexically, lies strictly inside `folder`.
bool IsInsideFolder(const std::string& path, const std::string& folder);

class IUrlCacher {
public:
    virtual ~IUrlCacher() = default;
    // The URL is taken by value because a routine can be suspended and run on after the caller's
    // string is gone. The outcome arrives in the shared success object, which is to be read once
    // the routine has ended.
    virtual Fibers::Routine Cache(std::string url,
                                  std::shared_ptr<Fibers::EnumeratorResult<bool>> success) = 0;
    // Gives the form that Delete expects, so a caller that holds only a URL comes here first.
    virtual std::string GetCachePath(const std::string& url) = 0;
    virtual bool IsCached(const std::string& url) = 0;
    // A file path, not a URL.
    virtual void Delete(const std::string& path) = 0;
    // Covers this cacher's files only; clearing across domains belongs to ICacheControl.
    virtual void DeleteCache() = 0;
    virtual std::vector<std::string> GetAllCached() = 0;
    // 1 by 1 when nothing usable is cached.
    virtual std::shared_ptr<Engine::Texture2D> LoadTextureFromCache(const std::string& url) = 0;
};

// One domain's folder of downloaded files. Only HTTPS is fetched; a download counts as cached only
// once it is whole on disk.
class UrlCacher final : public IUrlCacher {
public:
    // Images decoded from the cache are refused above this many texels.
    static constexpr std::int64_t MaxTextureTexels = 4096LL * 4096LL;

    // Throws System::ArgumentException for a domain that is not one plain folder name.
    UrlCacher(std::string temporaryCachePath, const std::string& domain,
              std::shared_ptr<IAnalyticsReporter> reporter,
              std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
              std::shared_ptr<KorvaneRequest::IWebRequestFactory> webRequestFactory,
              std::shared_ptr<IPathTimestampRepository> timestamps);

    Fibers::Routine Cache(std::string url, std::shared_ptr<Fibers::EnumeratorResult<bool>> success) override;
    std::string GetCachePath(const std::string& url) override;
    bool IsCached(const std::string& url) override;
    void Delete(const std::string& path) override;
    void DeleteCache() override;
    std::vector<std::string> GetAllCached() override;
    std::shared_ptr<Engine::Texture2D> LoadTextureFromCache(const std::string& url) override;

    const std::string& Folder() const { return folder_; }

private:
    std::string PathOf(const std::string& url);
    // Owns copies of both strings and a share of the result, since all three must survive while
    // the routine waits for the network.
    Fibers::Routine Download(std::string url, std::string path,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> success);
    // An ordinary function and not a routine, so it runs to its end within the call. That is why
    // plain references are enough here, while Cache and Download take values and shared pointers.
    void Write(const std::string& url, const std::string& path, const std::vector<std::uint8_t>& bytes,
               Fibers::EnumeratorResult<bool>& success);

    std::string folder_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem_;
    std::shared_ptr<KorvaneRequest::IWebRequestFactory> webRequestFactory_;
    std::shared_ptr<IPathTimestampRepository> timestamps_;
};

class IUrlCacherFactory {
public:
    virtual ~IUrlCacherFactory() = default;
    virtual std::shared_ptr<IUrlCacher> Create() = 0;
    virtual std::shared_ptr<IUrlCacher> Create(const std::string& domain) = 0;
};

class UrlCacherFactory final : public IUrlCacherFactory {
public:
    explicit UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics);
    UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics, std::string domain);
    // Tests give their own folder, disk and downloads.
    UrlCacherFactory(std::shared_ptr<Analytics::IAnalytics> analytics, std::optional<std::string> domain,
                     std::string temporaryCachePath, std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                     std::shared_ptr<KorvaneRequest::IWebRequestFactory> webRequestFactory,
                     std::shared_ptr<IPathTimestampRepository> timestamps);

    std::shared_ptr<IUrlCacher> Create() override;
    std::shared_ptr<IUrlCacher> Create(const std::string& domain) override;
    // The folder, disk and record are exposed on this class and not on IUrlCacherFactory. Code
    // that must work on the same files as the cachers, such as a cache control, therefore needs
    // the concrete factory.
    const std::string& TemporaryCachePath() const { return temporaryCachePath_; }
    const std::shared_ptr<RuntimeTools::IFileSystem>& FileSystem() const { return fileSystem_; }
    const std::shared_ptr<IPathTimestampRepository>& Timestamps() const { return timestamps_; }

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    // Optional because one constructor has no domain to give; Create with an argument names the
    // domain per call instead.
    std::optional<std::string> domain_;
    std::string temporaryCachePath_;
    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem_;
    std::shared_ptr<KorvaneRequest::IWebRequestFactory> webRequestFactory_;
    std::shared_ptr<IPathTimestampRepository> timestamps_;
};

class IPrerequisitesUrlCacherFactory {
public:
    virtual ~IPrerequisitesUrlCacherFactory() = default;
    virtual std::shared_ptr<IUrlCacher> Create() = 0;
};

// Narrows the general factory to one fixed domain, so files cached for prerequisites stay in a
// folder apart from those of other domains.
class PrerequisitesUrlCacherFactory final : public IPrerequisitesUrlCacherFactory {
public:
    // Has to be one plain folder name, or the cacher's constructor throws. Changing it means that
    // files cached under the old name are no longer found.
    static constexpr const char* Domain = "prerequisites";
    explicit PrerequisitesUrlCacherFactory(std::shared_ptr<IUrlCacherFactory> factory)
        : factory_(std::move(factory)) {}
    std::shared_ptr<IUrlCacher> Create() override { return factory_->Create(Domain); }

private:
    std::shared_ptr<IUrlCacherFactory> factory_;
};

// Works from the record of paths and not on a single cacher, so it can reach the files of many
// domains.
class ICacheControl {
public:
    virtual ~ICacheControl() = default;
    virtual void DeleteExpiredFiles() = 0;
    virtual void DeleteAllFiles() = 0;
};

// Deletes what the record names, and only inside the cache folder: the record is unsigned.
class CacheControl final : public ICacheControl {
public:
    CacheControl(std::shared_ptr<IUrlCachingConfiguration> configuration,
                 std::shared_ptr<IPathTimestampRepository> timestamps,
                 std::shared_ptr<RuntimeTools::IFileSystem> fileSystem, std::string temporaryCachePath,
                 std::shared_ptr<const System::IClock> clock);
    void DeleteExpiredFiles() override;
    void DeleteAllFiles() override;

private:
    void DeleteFileInCache(const std::string& path);

    std::shared_ptr<IUrlCachingConfiguration> configuration_;
    std::shared_ptr<IPathTimestampRepository> timestamps_;
    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem_;
    // The root that recorded paths are checked against. It must be the folder the cachers write
    // below, otherwise their files would count as outside and stay on disk.
    std::string temporaryCachePath_;
    std::shared_ptr<const System::IClock> clock_;
};

class CacheControlFactory {
public:
    // Takes no clock, unlike the constructor of CacheControl. Code that has to control the time,
    // such as a test of expiry, constructs CacheControl directly.
    static std::shared_ptr<ICacheControl> Create(std::shared_ptr<IUrlCachingConfiguration> configuration,
                                                 std::shared_ptr<IPathTimestampRepository> timestamps,
                                                 std::shared_ptr<RuntimeTools::IFileSystem> fileSystem,
                                                 std::string temporaryCachePath);
};

class IUrlCachingService {
public:
    virtual ~IUrlCachingService() = default;
    virtual std::shared_ptr<IUrlCacher> CreateUrlCacher(const std::string& domain) = 0;
    virtual void DeleteExpiredFiles() = 0;
    virtual void DeleteAllCachedFiles() = 0;
};

class UrlCachingService final : public IUrlCachingService {
public:
    // Both arguments must be built over the same root folder and the same record. Cache control
    // deletes only what its record names, so with a separate record the files of these cachers
    // would never be cleaned up.
    UrlCachingService(std::shared_ptr<UrlCacherFactory> factory, std::shared_ptr<ICacheControl> cacheControl)
        : factory_(std::move(factory)), cacheControl_(std::move(cacheControl)) {}
    std::shared_ptr<IUrlCacher> CreateUrlCacher(const std::string& domain) override {
        return factory_->Create(domain);
    }
    void DeleteExpiredFiles() override { cacheControl_->DeleteExpiredFiles(); }
    void DeleteAllCachedFiles() override { cacheControl_->DeleteAllFiles(); }

private:
    std::shared_ptr<UrlCacherFactory> factory_;
    std::shared_ptr<ICacheControl> cacheControl_;
};

// Passes each call unchanged to the service it wraps and holds no state of its own. The wrapped
// service must not be null, which would show only at the first call and not at construction.
class CoreUrlCachingService final : public IUrlCachingService {
public:
    explicit CoreUrlCachingService(std::shared_ptr<IUrlCachingService> service)
        : service_(std::move(service)) {}
    std::shared_ptr<IUrlCacher> CreateUrlCacher(const std::string& domain) override {
        return service_->CreateUrlCacher(domain);
    }
    void DeleteExpiredFiles() override { service_->DeleteExpiredFiles(); }
    void DeleteAllCachedFiles() override { service_->DeleteAllCachedFiles(); }

private:
    std::shared_ptr<IUrlCachingService> service_;
};

// A file that must be cached from its URL before a feature shows.
class UrlCacherPrerequisite final : public Prerequisites::Prerequisite {
public:
    // The class adds no data to its base, so its type is what sets it apart from other
    // prerequisites.
    explicit UrlCacherPrerequisite(std::string url) : Prerequisite(std::move(url)) {}
};

// Lets the prerequisites module drive a cacher. It is tied to one cacher and so to one domain's
// folder, where the files it resolves are kept.
class UrlCachingPrerequisiteResolver final : public Prerequisites::IPrerequisiteResolver {
public:
    explicit UrlCachingPrerequisiteResolver(std::shared_ptr<IUrlCacher> cacher)
        : cacher_(std::move(cacher)) {}
    // The prerequisite is passed as a shared pointer so that it stays alive while the routine is
    // suspended.
    Fibers::Routine Resolve(std::shared_ptr<Prerequisites::IPrerequisite> prerequisite,
                            Prerequisites::ProgressCallback onProgress,
                            Prerequisites::ResolveResult result) override;
    // Answers within the call, whereas Resolve can take many frames.
    bool IsResolved(std::shared_ptr<Prerequisites::IPrerequisite> prerequisite) override;

private:
    std::shared_ptr<IUrlCacher> cacher_;
};

// Bundles the finished parts as interfaces, so users of the system don't depend on the concrete
// classes. Each field is a shared pointer, and a part that someone has copied out lives on after
// the system is gone.
class UrlCachingSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<IUrlCacherFactory> urlCacherFactory;
    std::shared_ptr<IPrerequisitesUrlCacherFactory> prerequisitesUrlCacherFactory;
    std::shared_ptr<IUrlCachingService> urlCachingService;
};

class UrlCachingSystemBuilder final : public Foundation::ISystemBuilder {
public:
    UrlCachingSystemBuilder(std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
                            std::shared_ptr<IUrlCachingConfiguration> configuration = nullptr)
        : analytics_(std::move(analytics)), prerequisites_(std::move(prerequisites)),
          configuration_(std::move(configuration)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Build returns only an ISystem, so this is how the concrete type is made known. The two must
    // name the same class.
    std::type_index GetSystemType() override { return typeid(UrlCachingSystem); }

    // Builds over a given factory's folder, disk and record (tests).
    static std::shared_ptr<UrlCachingSystem>
    Build(std::shared_ptr<UrlCacherFactory> factory,
          std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
          std::shared_ptr<IUrlCachingConfiguration> configuration,
          std::shared_ptr<const System::IClock> clock);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites_;
    // Null when the caller left it out, so a default has to take its place before it is read.
    std::shared_ptr<IUrlCachingConfiguration> configuration_;
};

void RegisterUrlCachingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UrlCaching
