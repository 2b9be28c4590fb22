/*
 * Declares the chain from a stored asset bundle to the level database that callers read. The boot
 * layer supplies bundle access; getters wrap a downloaded or an embedded copy as one database's
 * bundle; the loader chooses between them and caches the choice; database objects answer from it.
 * A listener holds back new downloads until a sync and then sets the loader to replace what it has
 * cached. LevelAssetDatabasesSystem builds and joins these parts. Callback slots are handed out by
 * reference to be wrapped, so whoever joins one has to call the function it found there.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "levels/asset_databases/LevelAssetDatabases.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::LevelAssetDatabases {

// ---- bundle access, implemented by the boot layer ------------------------------------------

class ILevelAssetDatabaseAssetBundleInfo {
public:
    virtual ~ILevelAssetDatabaseAssetBundleInfo() = default;
    virtual std::string Name() const = 0;
};

class ILevelAssetDatabaseManualAssetBundle {
public:
    virtual ~ILevelAssetDatabaseManualAssetBundle() = default;
    // May be null even when the handle is not; the getters and LevelDatabaseBundle test both.
    virtual std::shared_ptr<Engine::AssetBundle> EngineBundle() const = 0;
    // Used here for the bundle's name alone; null leaves that name empty.
    virtual std::shared_ptr<ILevelAssetDatabaseAssetBundleInfo> AssetBundleInfo() const = 0;
};

class ILevelAssetDatabaseManualAssetBundleFactory {
public:
    virtual ~ILevelAssetDatabaseManualAssetBundleFactory() = default;
    // Gives a bundle loaded from an embedded file the same handle type as a downloaded one, so
    // LevelDatabaseBundle needs no second way of reading.
    virtual std::shared_ptr<ILevelAssetDatabaseManualAssetBundle>
    Create(std::shared_ptr<Engine::AssetBundle> assetBundle) = 0;
};

class ILevelAssetDatabaseManualAssetBundleResult {
public:
    virtual ~ILevelAssetDatabaseManualAssetBundleResult() = default;
    // Not enough by itself: the dashboard getter also requires a handle and an engine bundle
    // before it accepts the answer.
    virtual bool IsSuccess() const = 0;
    virtual std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> ManualAssetBundle() const = 0;
};

class ILevelAssetDatabaseManualAssetBundlesHandler {
public:
    virtual ~ILevelAssetDatabaseManualAssetBundlesHandler() = default;
    // The id passed by the code here is the description's dashboard name, not the database id. A
    // null return is taken as no download.
    virtual std::shared_ptr<ILevelAssetDatabaseManualAssetBundle>
    GetAssetBundle(const std::string& assetBundleId) = 0;
    virtual bool HasCachedAssetBundleInfo(const std::string& assetBundleId) = 0;
    // The answer goes into the shared result, which has to be filled before the routine ends; one
    // left empty is treated as a failed fetch.
    virtual Fibers::Routine GetAssetBundleAsync(
        std::string assetBundleId,
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ILevelAssetDatabaseManualAssetBundleResult>>>
            result) = 0;
    // The callback's argument is looked up as a dashboard name. It can arrive long after
    // registration, so the listener passes a handler that holds only a weak reference.
    virtual void RegisterForAutomaticDownload(const std::string& assetBundleId,
                                              std::function<void(const std::string&)> onBundleReady) = 0;
};

// Works in two directions: the listener reports arrivals through ReceivedAssetBundle, and the
// implementation later calls the function behind Sync to say that they may be taken into use.
class ILevelAssetDatabasesSync {
public:
    virtual ~ILevelAssetDatabasesSync() = default;
    virtual std::function<void()>& Sync() = 0;
    virtual void ReceivedAssetBundle() = 0;
};

// ---- one database's bundle ------------------------------------------------------------------

class ILevelDatabaseBundle {
public:
    virtual ~ILevelDatabaseBundle() = default;
    virtual std::string DatabaseId() const = 0;
    virtual std::int32_t NumAvailable() const = 0;
    virtual std::int32_t Revision() const = 0;
    virtual std::string AssetBundleName() const = 0;
    virtual std::shared_ptr<ILevelAssetEntry> GetEntry(std::int32_t index, const std::string& trackId) = 0;
    virtual std::shared_ptr<LevelAsset> LoadAsset(const std::shared_ptr<ILevelAssetEntry>& entry) = 0;
    virtual std::shared_ptr<LevelAssetDatabaseMetaData> MetaData() const = 0;
    // Callers may ask more than once for the same bundle, so an implementation has to bear
    // repeated calls.
    virtual void UnloadBundle() = 0;
    // Whether its level list was read; a bundle that holds none is not worth taking.
    virtual bool IsValid() const { return true; }
    // A virtual function cannot be a template, so the typed reader is built on the virtual
    // MetaData and works for each implementation.
    template <class T> std::shared_ptr<T> GetMetaData() const { return CastMetaData<T>(MetaData()); }
};

// Parses the level list once, in the constructor, and answers counts, entries and metadata from
// that copy. Only LoadAsset goes back to the engine bundle.
class LevelDatabaseBundle final : public ILevelDatabaseBundle {
public:
    // A bundle without a readable "LevelDatabase" asset holds no levels (logged).
    LevelDatabaseBundle(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                        std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> bundle);

    std::string DatabaseId() const override { return info_->DatabaseId(); }
    std::int32_t NumAvailable() const override { return levelReferences_.NumAvailable(); }
    std::int32_t Revision() const override { return revision_; }
    std::string AssetBundleName() const override { return assetBundleName_; }
    std::shared_ptr<ILevelAssetEntry> GetEntry(std::int32_t index, const std::string& trackId) override;
    std::shared_ptr<LevelAsset> LoadAsset(const std::shared_ptr<ILevelAssetEntry>& entry) override;
    std::shared_ptr<LevelAssetDatabaseMetaData> MetaData() const override {
        return levelReferences_.metaData;
    }
    // Lets go of the engine bundle but keeps the parsed list, so count, revision and entries can
    // still be asked for afterwards.
    void UnloadBundle() override;
    bool IsValid() const override { return valid_; }
    // Hands out the stored list for changes. They show in NumAvailable, GetEntry and MetaData,
    // while Revision keeps the number copied at construction.
    LevelAssetReferencesDatabase& LevelAssetReferencesDatabaseAccess() { return levelReferences_; }

private:
    std::shared_ptr<ILevelAssetDatabaseInfo> info_;
    // May be null; each use tests it first.
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> bundle_;
    LevelAssetReferencesDatabase levelReferences_;
    // Stays false when the asset is missing or unreadable, which makes the loader refuse a
    // downloaded bundle.
    bool valid_ = false;
    std::string assetBundleName_;
    std::int32_t revision_ = 0;
};

// The pointer doubles as the success flag, so a default-made result reads as not loaded. The
// embedded getter here returns that for a description without an embedded bundle and throws when
// the load itself fails.
struct EmbeddedBundleResult {
    std::shared_ptr<ILevelDatabaseBundle> LevelDatabaseBundle;
    bool IsSuccess() const { return LevelDatabaseBundle != nullptr; }
};

// Output slot for a routine, which hands back no value of its own in this code. Caller and routine
// share ownership, so the slot lasts until both are done with it.
template <class T> using Box = std::shared_ptr<Fibers::EnumeratorResult<T>>;

class ILevelDatabaseDashboardBundleGetter {
public:
    virtual ~ILevelDatabaseDashboardBundleGetter() = default;
    virtual bool HasDashboardBundle(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) = 0;
    // Null stands for no usable download and is not an error; the loader then turns to the
    // embedded copy.
    virtual std::shared_ptr<ILevelDatabaseBundle>
    GetDashboardBundle(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) = 0;
    virtual Fibers::Routine GetDashboardBundleAsync(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                                                    Box<std::shared_ptr<ILevelDatabaseBundle>> result) = 0;
};

// Wraps what the handler delivers without judging the level list inside; that is left to the
// loader's Readable.
class LevelDatabaseDashboardBundleGetter final : public ILevelDatabaseDashboardBundleGetter {
public:
    explicit LevelDatabaseDashboardBundleGetter(
        std::shared_ptr<ILevelAssetDatabaseManualAssetBundlesHandler> assetBundles)
        : assetBundles_(std::move(assetBundles)) {}
    bool HasDashboardBundle(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) override;
    std::shared_ptr<ILevelDatabaseBundle>
    GetDashboardBundle(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) override;
    Fibers::Routine GetDashboardBundleAsync(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                                            Box<std::shared_ptr<ILevelDatabaseBundle>> result) override;

private:
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundlesHandler> assetBundles_;
};

// Asked only after the downloaded copy was missing or refused, and only for a description that has
// an embedded bundle. The loader therefore treats an empty answer as an error.
class ILevelDatabaseEmbeddedBundleGetter {
public:
    virtual ~ILevelDatabaseEmbeddedBundleGetter() = default;
    virtual std::shared_ptr<ILevelDatabaseBundle>
    Get(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) = 0;
    virtual Fibers::Routine GetAsync(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                                     Box<EmbeddedBundleResult> result) = 0;
};

class LevelDatabaseEmbeddedBundleGetter final : public ILevelDatabaseEmbeddedBundleGetter {
public:
    // The embedded copies live in `streamingAssetsPath`/Levels.
    LevelDatabaseEmbeddedBundleGetter(
        std::shared_ptr<ILevelAssetDatabaseManualAssetBundleFactory> manualAssetBundleFactory,
        std::string streamingAssetsPath)
        : manualAssetBundleFactory_(std::move(manualAssetBundleFactory)),
          streamingAssetsPath_(std::move(streamingAssetsPath)) {}
    std::shared_ptr<ILevelDatabaseBundle> Get(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) override;
    Fibers::Routine GetAsync(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                             Box<EmbeddedBundleResult> result) override;
    // Null for a file name that would leave the folder.
    std::optional<std::string> EmbeddedPath(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) const;

private:
    static Fibers::Routine LoadAsync(std::shared_ptr<ILevelAssetDatabaseManualAssetBundleFactory> factory,
                                     std::shared_ptr<ILevelAssetDatabaseInfo> info, std::string path,
                                     Box<EmbeddedBundleResult> result);
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundleFactory> manualAssetBundleFactory_;
    std::string streamingAssetsPath_;
};

class ILevelAssetDatabaseBundleListener {
public:
    virtual ~ILevelAssetDatabaseBundleListener() = default;
    // Called with a database id, not a dashboard name, once the sync has released the bundle.
    virtual std::function<void(const std::string&)>& DatabaseWasDownloadedWithId() = 0;
};

// Holds the ids of arrived bundles until Sync announces them. It needs a shared_ptr owner, and
// Attach has to run once, ahead of the registrations it is meant to see.
class LevelAssetDatabaseBundleListener final
    : public ILevelAssetDatabaseBundleListener,
      public std::enable_shared_from_this<LevelAssetDatabaseBundleListener> {
public:
    LevelAssetDatabaseBundleListener(
        std::shared_ptr<ILevelAssetDatabasesSync> sync,
        std::shared_ptr<ILevelAssetDatabaseManualAssetBundlesHandler> assetBundles,
        std::shared_ptr<IAvailableLevelAssetDatabaseInfo> infos)
        : sync_(std::move(sync)), assetBundles_(std::move(assetBundles)), infos_(std::move(infos)) {}
    // Joins the registry's and the sync object's callbacks (they live for the run, as does this).
    void Attach();
    std::function<void(const std::string&)>& DatabaseWasDownloadedWithId() override {
        return databaseWasDownloadedWithId_;
    }
    void OnDatabaseWithIdWasRegistered(const std::string& databaseId);
    // Receives the dashboard name and drops one that no description has, so only known database
    // ids enter the queue.
    void OnLevelDatabaseDownloaded(const std::string& dashboardName);
    void Sync();

private:
    std::shared_ptr<ILevelAssetDatabasesSync> sync_;
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundlesHandler> assetBundles_;
    std::shared_ptr<IAvailableLevelAssetDatabaseInfo> infos_;
    // Database ids in order of arrival, announced in the same order; nothing here removes repeats.
    std::vector<std::string> readyToSyncDatabaseIds_;
    // Starts as a function that does nothing because the loader's wrapper calls the previous
    // function without a test, and calling an empty std::function throws.
    std::function<void(const std::string&)> databaseWasDownloadedWithId_ = [](const std::string&) {};
};

class ILevelAssetDatabaseBundleLoader {
public:
    virtual ~ILevelAssetDatabaseBundleLoader() = default;
    // Database objects add their handler; each returned id removes it again.
    virtual std::size_t
    AddReceivedNewBundle(std::function<void(const std::shared_ptr<ILevelDatabaseBundle>&)> handler) = 0;
    virtual void RemoveReceivedNewBundle(std::size_t id) = 0;
    // Called after the subscribers have received a new bundle. The loader here starts with an
    // empty function, so code that wraps it must test the earlier one before calling it.
    virtual std::function<void()>& NewBundleProcessed() = 0;
    virtual bool IsSynchronousLoadingBlocked() const = 0;
    virtual void BlockSynchronousLoading() = 0;
    virtual void UnblockSynchronousLoading() = 0;
    // Can be more than a look-up: to find out, the loader here may fetch a download and cache it.
    virtual bool HasBundle(const std::string& databaseId) = 0;
    // Null for an unknown id or a database with no bundle. The loader here throws while
    // synchronous loading is blocked and when a described embedded bundle is not delivered.
    virtual std::shared_ptr<ILevelDatabaseBundle> GetBundle(const std::string& databaseId) = 0;
    // The end of the routine does not prove success: an unknown id or a database without any
    // bundle ends quietly, so ask HasBundleInCache afterwards.
    virtual Fibers::Routine CacheBundleAsync(std::string databaseId) = 0;
    virtual bool HasBundleInCache(const std::string& databaseId) const = 0;
};

// Keeps one chosen bundle per database: the downloaded one if it is readable, else the embedded
// one. GetBundle serves the cached choice until the listener announces a new download. It has to
// be owned by a shared_ptr, both for Attach and for CacheBundleAsync.
class LevelDatabaseBundleLoader final : public ILevelAssetDatabaseBundleLoader,
                                        public std::enable_shared_from_this<LevelDatabaseBundleLoader> {
public:
    LevelDatabaseBundleLoader(
        std::shared_ptr<IAvailableLevelAssetDatabaseInfo> availableLevelAssetDatabaseInfo,
        std::shared_ptr<ILevelDatabaseDashboardBundleGetter> dashboardBundleGetter,
        std::shared_ptr<ILevelDatabaseEmbeddedBundleGetter> embeddedBundleGetter)
        : availableLevelAssetDatabaseInfo_(std::move(availableLevelAssetDatabaseInfo)),
          dashboardBundleGetter_(std::move(dashboardBundleGetter)),
          embeddedBundleGetter_(std::move(embeddedBundleGetter)) {}
    // Uses the listener only during the call and leaves a weak callback in it.
    void Attach(ILevelAssetDatabaseBundleListener& listener);

    std::size_t
    AddReceivedNewBundle(std::function<void(const std::shared_ptr<ILevelDatabaseBundle>&)> handler) override;
    void RemoveReceivedNewBundle(std::size_t id) override;
    std::function<void()>& NewBundleProcessed() override { return newBundleProcessed_; }
    bool IsSynchronousLoadingBlocked() const override { return blocked_; }
    // A flag and not a counter: after two calls to block, a single unblock allows loading again.
    void BlockSynchronousLoading() override { blocked_ = true; }
    void UnblockSynchronousLoading() override { blocked_ = false; }
    bool HasBundle(const std::string& databaseId) override;
    std::shared_ptr<ILevelDatabaseBundle> GetBundle(const std::string& databaseId) override;
    Fibers::Routine CacheBundleAsync(std::string databaseId) override;
    bool HasBundleInCache(const std::string& databaseId) const override {
        return cache_.TryGetValue(databaseId) != nullptr;
    }
    void OnLevelDatabasedWasDownloaded(const std::string& databaseId);

private:
    static Fibers::Routine CacheAsync(std::shared_ptr<LevelDatabaseBundleLoader> self,
                                      std::string databaseId);
    // The downloaded bundle when it holds a level list, whatever its revision (an older one is how
    // a rollback reaches players); else none, and the downloaded one is let go.
    static std::shared_ptr<ILevelDatabaseBundle> Readable(const ILevelAssetDatabaseInfo& info,
                                                          std::shared_ptr<ILevelDatabaseBundle> downloaded);

    std::shared_ptr<IAvailableLevelAssetDatabaseInfo> availableLevelAssetDatabaseInfo_;
    std::shared_ptr<ILevelDatabaseDashboardBundleGetter> dashboardBundleGetter_;
    std::shared_ptr<ILevelDatabaseEmbeddedBundleGetter> embeddedBundleGetter_;
    // Keyed by the description's database id. Each insertion follows a null check, and the code
    // that reads an entry relies on that when it uses the pointer untested.
    System::OrderedMap<std::string, std::shared_ptr<ILevelDatabaseBundle>> cache_;
    // Handlers paired with the id that removes them, called in the order they were added.
    std::vector<std::pair<std::size_t, std::function<void(const std::shared_ptr<ILevelDatabaseBundle>&)>>>
        receivedNewBundle_;
    // Starts at 1 so that 0 is left to mean no subscription in the database objects.
    std::size_t nextHandlerId_ = 1;
    std::function<void()> newBundleProcessed_;
    bool blocked_ = false;
};

// Stays the same object while the bundle beneath it is replaced, so callers need not fetch the
// database again after a download. It is also the loader behind its own proxies, which ask it for
// fresh entries and for assets.
class LevelAssetDatabaseFromBundles final
    : public ILevelAssetDatabase,
      public ILevelAssetLoader,
      public std::enable_shared_from_this<LevelAssetDatabaseFromBundles> {
public:
    // Shown once when a database's shipped bundle is refused.
    static constexpr const char* DamagedLevelsNotice =
        "Some levels could not be loaded: a game file is damaged";
    // A bundle that cannot be had leaves the database empty (logged, with a notice on screen).
    static std::shared_ptr<LevelAssetDatabaseFromBundles>
    Create(std::shared_ptr<ILevelAssetDatabaseInfo> info,
           std::shared_ptr<ILevelAssetDatabaseBundleLoader> loader);
    ~LevelAssetDatabaseFromBundles() override;

    // Without a bundle: the description's id, no levels, no metadata, and proxies that load nothing.
    std::string Id() const override { return database_ ? database_->DatabaseId() : info_->DatabaseId(); }
    std::int32_t NumAvailable() const override { return database_ ? database_->NumAvailable() : 0; }
    // Zero is also the answer without a bundle; IsLoaded tells that case from a real revision 0.
    std::int32_t GetRevision() const override { return database_ ? database_->Revision() : 0; }
    std::string GetAssetBundleName() const override {
        return database_ ? database_->AssetBundleName() : std::string();
    }
    // True for any bundle that is held, even one whose level list is empty.
    bool IsLoaded() const override { return database_ != nullptr; }
    std::shared_ptr<ILevelAssetProxy> Get(std::int32_t index, const std::string& trackId) override;
    std::shared_ptr<LevelAssetDatabaseMetaData> MetaData() const override {
        return database_ ? database_->MetaData() : nullptr;
    }

    // Set when a new bundle is taken over and cleared by ReloadEntry.
    bool RequiresEntryReload() override { return reloadEntry_; }
    std::shared_ptr<ILevelAssetEntry> ReloadEntry(const std::shared_ptr<ILevelAssetEntry>& entry) override;
    std::shared_ptr<LevelAsset> Load(const std::shared_ptr<ILevelAssetEntry>& entry) override;
    std::shared_ptr<ILevelDatabaseBundle> Database() const { return database_; }

private:
    // Private so that objects come from Create alone, which gives them the shared_ptr owner that
    // the weak subscription and shared_from_this depend on.
    LevelAssetDatabaseFromBundles(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                                  std::shared_ptr<ILevelAssetDatabaseBundleLoader> loader)
        : info_(std::move(info)), loader_(std::move(loader)) {}
    void OnReceivedNewBundle(const std::shared_ptr<ILevelDatabaseBundle>& bundle);

    std::shared_ptr<ILevelAssetDatabaseInfo> info_;
    std::shared_ptr<ILevelAssetDatabaseBundleLoader> loader_;
    std::size_t handlerId_ = 0;
    // Null until a bundle is found or received; the readers above answer with their empty values
    // until then.
    std::shared_ptr<ILevelDatabaseBundle> database_;
    bool reloadEntry_ = false;
};

// Makes a database object on the first request for its id and returns the same one later, so its
// users share one bundle and one loader subscription.
class LevelAssetDatabaseGetter final : public ILevelAssetDatabaseGetter {
public:
    LevelAssetDatabaseGetter(std::shared_ptr<IAvailableLevelAssetDatabaseInfo> availableLevelAssetDatabases,
                             std::shared_ptr<ILevelAssetDatabaseBundleLoader> loader)
        : availableLevelAssetDatabases_(std::move(availableLevelAssetDatabases)), loader_(std::move(loader)) {
    }
    // Raises a key-not-found error for an id that no description has.
    std::shared_ptr<ILevelAssetDatabase> Get(const std::string& databaseId) override;

private:
    std::shared_ptr<IAvailableLevelAssetDatabaseInfo> availableLevelAssetDatabases_;
    std::shared_ptr<ILevelAssetDatabaseBundleLoader> loader_;
    // Entries are not removed, so a database lives at least as long as this getter. An id that
    // throws leaves nothing behind and is looked up again next time.
    System::OrderedMap<std::string, std::shared_ptr<ILevelAssetDatabase>> cache_;
};

// The constructor builds and joins the parts; the members are what other systems take from it.
class LevelAssetDatabasesSystem : public SystemComposition::ISystemComposer {
public:
    LevelAssetDatabasesSystem(std::shared_ptr<ILevelAssetDatabasesSync> sync,
                              std::shared_ptr<ILevelAssetDatabaseManualAssetBundlesHandler> bundlesHandler,
                              std::shared_ptr<ILevelAssetDatabaseManualAssetBundleFactory> bundleFactory,
                              std::string streamingAssetsPath);

    std::shared_ptr<ILevelAssetDatabaseInfoRegistry> databaseInfoRegistry;
    std::shared_ptr<ILevelAssetDatabaseGetter> databaseGetter;
    // The same object as databaseInfoRegistry seen through its reading interface, so a database
    // registered there is found here.
    std::shared_ptr<IAvailableLevelAssetDatabaseInfo> availableLevelAssetDatabaseInfo;
    std::shared_ptr<ILevelAssetDatabaseBundleLoader> databaseLoader;
    // Holding the listener matters: the joined callbacks have only weak references and would skip
    // it without a word once it is gone.
    std::shared_ptr<LevelAssetDatabaseBundleListener> listener;
};

// Console group "LevelAssetDatabase".
struct LevelAssetDatabaseConsoleCommands {
    // Without this call the commands still answer, but report that nothing is loaded.
    static void InjectDependencies(std::shared_ptr<ILevelAssetDatabaseGetter> databaseGetter,
                                   std::shared_ptr<ILevelAssetDatabaseBundleLoader> bundleLoader);
    // "Show the revision number for the correspondent level database id."
    static void ShowRevisionNumber(const std::string& databaseId);
    // "Show the revision number for main level database."
    static void ShowRevisionNumberForMainDatabase() { ShowRevisionNumber("main"); }
    // "Show whether or not the database is present in the cache."
    static void HasDatabaseInCache(const std::string& databaseId);
};

} // namespace KorvaneModules::LevelAssetDatabases
