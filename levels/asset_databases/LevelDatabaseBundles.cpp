/*
 * Finds, loads, caches and replaces the asset bundles that hold level lists, and serves level
 * entries from them. A registered database is signed up for automatic download; the id of an
 * arrived bundle is queued until the sync callback runs, then passes from the listener to the
 * loader, which drops its cached bundle, fetches again and hands the result to its subscribers.
 * The loader prefers a readable download and falls back to the embedded file. Database objects
 * keep the bundle they were last given. The callbacks are chained, so each Attach must come before
 * the event it waits for.
 */
#include "levels/asset_databases/LevelDatabaseBundles.h"

#include "base/logging/Log.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/system/Exceptions.h"

#include <filesystem>

namespace KorvaneModules::LevelAssetDatabases {
namespace {

class LevelAssetDatabaseLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LevelAssetDatabaseLogCategory() : NamedLogCategory("LevelAssetDatabase") {}
    // The function-local static is built on first use, so logging does not depend on the order in
    // which static objects are initialized.
    static const LevelAssetDatabaseLogCategory& Instance() {
        static const LevelAssetDatabaseLogCategory instance;
        return instance;
    }
};

// An empty coroutine. GetAsync is a plain function and still has to return a routine when there is
// no embedded bundle.
Fibers::Routine NothingToLoad() {
    co_return;
}

// Services for the static console commands. They are null until InjectDependencies runs, which the
// commands check, and are then held until the next injection or the end of the program.
struct ConsoleServices {
    std::shared_ptr<ILevelAssetDatabaseGetter> databaseGetter;
    std::shared_ptr<ILevelAssetDatabaseBundleLoader> bundleLoader;
};
ConsoleServices& Console() {
    static ConsoleServices services;
    return services;
}

} // namespace

// ---- bundle -----------------------------------------------------------------------------------

LevelDatabaseBundle::LevelDatabaseBundle(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                                         std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> bundle)
    : info_(std::move(info)), bundle_(std::move(bundle)) {
    // A null bundle and a null engine bundle both end like a missing asset: an empty level list
    // and valid_ left false.
    auto engineBundle = this->bundle_ ? this->bundle_->EngineBundle() : nullptr;
    const auto text = engineBundle
                          ? engineBundle->LoadAssetText(LevelAssetDatabasesConstants::ADDRESSABLE_NAME)
                          : std::nullopt;
    if (text) {
        // valid_ turns true only here, after the text was found and read. The loader relies on it
        // to refuse a download and go on to the embedded copy.
        if (auto references = LevelDatabaseJson::ReadReferencesDatabase(*text)) {
            levelReferences_ = std::move(*references);
            valid_ = true;
        }
    } else {
        Engine::Debug::LogError("Level database bundle for '" + this->info_->DatabaseId() +
                                "' holds no \"LevelDatabase\" asset");
    }
    // Must follow the parse, because it reads the list that was just moved in; without one it
    // reads the default-made list.
    revision_ = levelReferences_.Revision();
    if (this->bundle_)
        if (auto bundleInfo = this->bundle_->AssetBundleInfo()) assetBundleName_ = bundleInfo->Name();
}

std::shared_ptr<ILevelAssetEntry> LevelDatabaseBundle::GetEntry(std::int32_t index,
                                                                const std::string& trackId) {
    // The entry takes its track id, asset id and metadata from the reference that was found; only
    // the index comes straight from the caller.
    const LevelAssetReference& reference = levelReferences_.Get(index, trackId);
    return std::make_shared<LevelEntryFromBundle>(index, reference.trackId, reference.assetId,
                                                  reference.metaData);
}

// Reads the level's text under the entry's own path and parses it on each call, with no cache
// here. Null comes back for a missing engine bundle, a null entry or a text that is not in the
// bundle.
std::shared_ptr<LevelAsset> LevelDatabaseBundle::LoadAsset(const std::shared_ptr<ILevelAssetEntry>& entry) {
    auto engineBundle = bundle_ ? bundle_->EngineBundle() : nullptr;
    if (!engineBundle || !entry) return nullptr;
    const auto text = engineBundle->LoadAssetText(entry->LoadAssetPath());
    return text ? LevelDatabaseJson::ReadLevelAsset(*text, entry->LoadAssetPath()) : nullptr;
}

void LevelDatabaseBundle::UnloadBundle() {
    auto engineBundle = bundle_ ? bundle_->EngineBundle() : nullptr;
    // The IsLoaded check allows repeated requests: the loader unloads the old bundle before
    // fetching its successor, and the database object asks again when it receives that successor.
    if (engineBundle && engineBundle->IsLoaded()) engineBundle->Unload(true);
}

// ---- getters ----------------------------------------------------------------------------------

bool LevelDatabaseDashboardBundleGetter::HasDashboardBundle(
    const std::shared_ptr<ILevelAssetDatabaseInfo>& info) {
    return assetBundles_->HasCachedAssetBundleInfo(info->GetDashboardName());
}

std::shared_ptr<ILevelDatabaseBundle>
LevelDatabaseDashboardBundleGetter::GetDashboardBundle(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) {
    auto bundle = assetBundles_->GetAssetBundle(info->GetDashboardName());
    // A handle without an engine bundle counts as no download, so the loader can fall back to the
    // embedded copy instead of holding a bundle it cannot read.
    if (!bundle || !bundle->EngineBundle()) return nullptr;
    return std::make_shared<LevelDatabaseBundle>(info, bundle);
}

// Both parameters are taken by value because the routine is suspended at the co_yield, when
// references to the caller's variables might no longer hold.
Fibers::Routine LevelDatabaseDashboardBundleGetter::GetDashboardBundleAsync(
    std::shared_ptr<ILevelAssetDatabaseInfo> info, Box<std::shared_ptr<ILevelDatabaseBundle>> result) {
    auto handlerResult = std::make_shared<
        Fibers::EnumeratorResult<std::shared_ptr<ILevelAssetDatabaseManualAssetBundleResult>>>();
    // The local copy keeps the handler alive through the suspension, even if this getter is
    // destroyed meanwhile.
    auto handler = assetBundles_;
    co_yield handler->GetAssetBundleAsync(info->GetDashboardName(), handlerResult);
    auto answer = handlerResult->value;
    // The box is written only when the success flag, the handle and the engine bundle are all
    // there. Otherwise it stays as the caller made it, which the loader reads as no download.
    if (answer && answer->IsSuccess() && answer->ManualAssetBundle() &&
        answer->ManualAssetBundle()->EngineBundle())
        result->value = std::make_shared<LevelDatabaseBundle>(info, answer->ManualAssetBundle());
}

std::optional<std::string>
LevelDatabaseEmbeddedBundleGetter::EmbeddedPath(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) const {
    const std::string fileName = info->GetEmbeddedBundleFileName();
    // A slash is refused on top of the engine's name check, so the file has to lie directly in the
    // sub-directory: "levels/main" is turned down even if the engine accepts it as a name.
    if (!Engine::AssetBundle::IsValidAssetName(fileName) || fileName.find('/') != std::string::npos)
        return std::nullopt;
    return (std::filesystem::path(streamingAssetsPath_) / LevelAssetDatabasesConstants::STREAMING_SUB_DIR /
            fileName)
        .string();
}

std::shared_ptr<ILevelDatabaseBundle>
LevelDatabaseEmbeddedBundleGetter::Get(const std::shared_ptr<ILevelAssetDatabaseInfo>& info) {
    // Null means that the description has no embedded bundle. One that is described but cannot be
    // loaded throws below, so the caller can tell the two cases apart.
    if (!info->HasEmbeddedBundle()) return nullptr;
    const auto path = EmbeddedPath(info);
    // A refused file name skips the load and ends in the same exception, with an empty path in its
    // message.
    auto engineBundle = path ? Engine::AssetBundle::LoadFromFile(*path) : nullptr;
    if (!engineBundle)
        throw System::InvalidOperationException("Cannot load embedded bundle '" +
                                                info->GetEmbeddedBundleFileName() + "' at " +
                                                path.value_or(""));
    return std::make_shared<LevelDatabaseBundle>(info, manualAssetBundleFactory_->Create(engineBundle));
}

// Not a coroutine itself: the check and the path are worked out at the call, while this getter is
// surely alive. LoadAsync is static and gets what it needs by value, so the running routine never
// touches the getter.
Fibers::Routine LevelDatabaseEmbeddedBundleGetter::GetAsync(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                                                            Box<EmbeddedBundleResult> result) {
    if (!info->HasEmbeddedBundle()) {
        result->value = EmbeddedBundleResult{};
        return NothingToLoad();
    }
    return LoadAsync(manualAssetBundleFactory_, info, EmbeddedPath(info).value_or(""), std::move(result));
}

Fibers::Routine LevelDatabaseEmbeddedBundleGetter::LoadAsync(
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundleFactory> factory,
    std::shared_ptr<ILevelAssetDatabaseInfo> info, std::string path, Box<EmbeddedBundleResult> result) {
    auto request = Engine::LoadAssetBundleFromFileAsync(path);
    // Hands control back at each step until the request is done; the bundle is read only after
    // that.
    while (!request->isDone())
        co_yield nullptr;
    auto engineBundle = path.empty() ? nullptr : request->assetBundle();
    // A failed load leaves the routine as an exception, as in Get, and the box is not written.
    if (!engineBundle)
        throw System::InvalidOperationException("Cannot load embedded bundle '" +
                                                info->GetEmbeddedBundleFileName() + "' at " + path);
    result->value =
        EmbeddedBundleResult{std::make_shared<LevelDatabaseBundle>(info, factory->Create(engineBundle))};
}

// ---- listener ---------------------------------------------------------------------------------

void LevelAssetDatabaseBundleListener::Attach() {
    // The stored callbacks hold a weak reference, so they do not keep the listener alive; once it
    // is gone they only pass the call to the earlier handlers. A shared_ptr must already own the
    // listener, so this cannot move into the constructor.
    std::weak_ptr<LevelAssetDatabaseBundleListener> weak = weak_from_this();
    auto& registered = infos_->DatabaseWithIdWasRegistered();
    // The present function is copied into the capture before it is overwritten. The wrappers thus
    // nest and earlier handlers run first. A second Attach would wrap again and call the listener
    // twice for one event.
    registered = [previous = registered, weak](const std::string& id) {
        previous(id);
        if (auto self = weak.lock()) self->OnDatabaseWithIdWasRegistered(id);
    };
    auto& onSync = sync_->Sync();
    onSync = [previous = onSync, weak] {
        if (previous) previous();
        if (auto self = weak.lock()) self->Sync();
    };
}

void LevelAssetDatabaseBundleListener::OnDatabaseWithIdWasRegistered(const std::string& databaseId) {
    auto info = infos_->GetDatabaseInfo(databaseId);
    if (!info) return;
    std::weak_ptr<LevelAssetDatabaseBundleListener> weak = weak_from_this();
    // Downloads are known by dashboard name rather than database id, so the callback has to
    // translate the name back before it can queue anything.
    assetBundles_->RegisterForAutomaticDownload(info->GetDashboardName(),
                                                [weak](const std::string& dashboardName) {
                                                    if (auto self = weak.lock())
                                                        self->OnLevelDatabaseDownloaded(dashboardName);
                                                });
}

void LevelAssetDatabaseBundleListener::OnLevelDatabaseDownloaded(const std::string& dashboardName) {
    auto info = infos_->GetDatabaseInfoFromDashboardName(dashboardName);
    if (!info) return;
    // The id is queued before the sync object is told, so it is already in place if that call
    // should lead to Sync at once. Two arrivals for one database queue its id twice.
    readyToSyncDatabaseIds_.push_back(info->DatabaseId());
    sync_->ReceivedAssetBundle();
}

void LevelAssetDatabaseBundleListener::Sync() {
    // The queue is emptied before the first announcement: an id queued by a handler during the
    // loop waits for the next Sync and cannot disturb the iteration. The clear gives the
    // moved-from vector a known state.
    const auto ids = std::move(readyToSyncDatabaseIds_);
    readyToSyncDatabaseIds_.clear();
    for (const auto& id : ids)
        databaseWasDownloadedWithId_(id);
}

// ---- loader -----------------------------------------------------------------------------------

void LevelDatabaseBundleLoader::Attach(ILevelAssetDatabaseBundleListener& listener) {
    std::weak_ptr<LevelDatabaseBundleLoader> weak = weak_from_this();
    auto& downloaded = listener.DatabaseWasDownloadedWithId();
    // The loader keeps no reference to the listener. It lives on only as a weak capture in the
    // listener's callback, behind the handlers that were there before.
    downloaded = [previous = downloaded, weak](const std::string& id) {
        previous(id);
        if (auto self = weak.lock()) self->OnLevelDatabasedWasDownloaded(id);
    };
}

std::size_t LevelDatabaseBundleLoader::AddReceivedNewBundle(
    std::function<void(const std::shared_ptr<ILevelDatabaseBundle>&)> handler) {
    receivedNewBundle_.emplace_back(nextHandlerId_, std::move(handler));
    // The id stored above is returned before the counter moves on: the first handler gets 1 and
    // the second 2. Removing a handler does not free its id for reuse.
    return nextHandlerId_++;
}

void LevelDatabaseBundleLoader::RemoveReceivedNewBundle(std::size_t id) {
    std::erase_if(receivedNewBundle_, [id](const auto& entry) { return entry.first == id; });
}

bool LevelDatabaseBundleLoader::HasBundle(const std::string& databaseId) {
    if (HasBundleInCache(databaseId)) return true;
    auto info = availableLevelAssetDatabaseInfo_->GetDatabaseInfo(databaseId);
    if (!info) return false;
    // Answered from the description, without opening the file. Only a database with no embedded
    // bundle needs the fetch below.
    if (info->HasEmbeddedBundle()) return true;
    auto bundle = Readable(*info, dashboardBundleGetter_->GetDashboardBundle(info));
    // The bundle fetched for this question is kept, so a following GetBundle returns it instead of
    // fetching again.
    if (bundle) cache_.insert_or_assign(info->DatabaseId(), bundle);
    return bundle != nullptr;
}

std::shared_ptr<ILevelDatabaseBundle>
LevelDatabaseBundleLoader::Readable(const ILevelAssetDatabaseInfo& info,
                                    std::shared_ptr<ILevelDatabaseBundle> downloaded) {
    // Null passes straight through, so callers handle a missing and a refused download with one
    // test.
    if (!downloaded || downloaded->IsValid()) return downloaded;
    KorvaneLogging::Log::Info(LevelAssetDatabaseLogCategory::Instance(), [&] {
        return "The downloaded bundle of level database '" + info.DatabaseId() +
               "' is not used: it holds no level list";
    });
    // Unloaded explicitly before the reference is dropped, since the caller gets null and has
    // nothing left to unload.
    downloaded->UnloadBundle();
    return nullptr;
}

std::shared_ptr<ILevelDatabaseBundle> LevelDatabaseBundleLoader::GetBundle(const std::string& databaseId) {
    // Tested ahead of the cache, so while the block is set the call throws even for a bundle that
    // is already cached.
    if (blocked_)
        throw System::InvalidOperationException(
            "Loading level asset database bundles synchronously is currently blocked");
    if (const auto* cached = cache_.TryGetValue(databaseId)) return *cached;
    auto info = availableLevelAssetDatabaseInfo_->GetDatabaseInfo(databaseId);
    if (!info) return nullptr;
    // A readable download wins with no comparison of revisions: a downloaded revision 3 is taken
    // even where the embedded copy carries 5.
    if (auto downloaded = Readable(*info, dashboardBundleGetter_->GetDashboardBundle(info))) {
        cache_.insert_or_assign(info->DatabaseId(), downloaded);
        return downloaded;
    }
    // Null says that there is no bundle to be had; an embedded one that is described but not
    // delivered is an exception.
    if (!info->HasEmbeddedBundle()) return nullptr;
    auto embedded = embeddedBundleGetter_->Get(info);
    // The embedded getter in this file throws on a failed load by itself; this catches another
    // implementation that returns null.
    if (!embedded)
        throw System::InvalidOperationException("Expected embedded bundle for database with id: " +
                                                databaseId);
    cache_.insert_or_assign(info->DatabaseId(), embedded);
    return embedded;
}

Fibers::Routine LevelDatabaseBundleLoader::CacheBundleAsync(std::string databaseId) {
    // The static routine receives a shared pointer to the loader and so keeps it alive until the
    // routine is destroyed. This needs a loader that is owned by a shared_ptr.
    return CacheAsync(shared_from_this(), std::move(databaseId));
}

Fibers::Routine LevelDatabaseBundleLoader::CacheAsync(std::shared_ptr<LevelDatabaseBundleLoader> self,
                                                      std::string databaseId) {
    // The block on synchronous loading is not looked at, so the cache can be filled while it is
    // set; GetBundle returns the bundle after the block is lifted.
    if (self->HasBundleInCache(databaseId)) co_return;
    auto info = self->availableLevelAssetDatabaseInfo_->GetDatabaseInfo(databaseId);
    if (!info) co_return;
    auto dashboard = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelDatabaseBundle>>>();
    // The nested routine fills the box, so its value may be read only after this yield resumes.
    co_yield self->dashboardBundleGetter_->GetDashboardBundleAsync(info, dashboard);
    if (auto downloaded = Readable(*info, std::move(dashboard->value))) {
        self->cache_.insert_or_assign(info->DatabaseId(), downloaded);
        co_return;
    }
    if (!info->HasEmbeddedBundle()) co_return;
    auto embedded = std::make_shared<Fibers::EnumeratorResult<EmbeddedBundleResult>>();
    co_yield self->embeddedBundleGetter_->GetAsync(info, embedded);
    if (!embedded->value.IsSuccess())
        throw System::InvalidOperationException("Expected embedded bundle for database with id: " +
                                                databaseId);
    self->cache_.insert_or_assign(info->DatabaseId(), embedded->value.LevelDatabaseBundle);
}

void LevelDatabaseBundleLoader::OnLevelDatabasedWasDownloaded(const std::string& databaseId) {
    if (auto* cached = cache_.TryGetValue(databaseId)) {
        // The copy is needed because erase destroys the map's own pointer, to which cached refers.
        // The entry has to go before GetBundle below, which would otherwise return the old bundle
        // again.
        auto old = *cached;
        cache_.erase(databaseId);
        old->UnloadBundle();
    }
    // Runs the whole choice anew, so an unreadable download leads back to the embedded copy. With
    // no bundle at all, neither the subscribers nor the final callback hear of it.
    auto bundle = GetBundle(databaseId);
    if (!bundle) return;
    // Iterates over a copy, so a handler may add or remove subscriptions. One removed during the
    // loop is still called in this round, and one added waits for the next.
    const auto handlers = receivedNewBundle_;
    for (const auto& [id, handler] : handlers)
        handler(bundle);
    // Comes after the loop, when the subscribed databases already hold the new bundle.
    if (newBundleProcessed_) newBundleProcessed_();
}

// ---- database over bundles -----------------------------------------------------------------

std::shared_ptr<LevelAssetDatabaseFromBundles>
LevelAssetDatabaseFromBundles::Create(std::shared_ptr<ILevelAssetDatabaseInfo> info,
                                      std::shared_ptr<ILevelAssetDatabaseBundleLoader> loader) {
    // The constructor is private, so make_shared cannot reach it.
    auto database = std::shared_ptr<LevelAssetDatabaseFromBundles>(
        new LevelAssetDatabaseFromBundles(std::move(info), std::move(loader)));
    std::weak_ptr<LevelAssetDatabaseFromBundles> weak = database;
    // Subscribed before the first GetBundle, so a database that starts empty still receives a
    // later download.
    database->handlerId_ =
        database->loader_->AddReceivedNewBundle([weak](const std::shared_ptr<ILevelDatabaseBundle>& bundle) {
            if (auto self = weak.lock()) self->OnReceivedNewBundle(bundle);
        });
    try {
        // A null result is no error here: the database starts empty, with neither a log line nor a
        // notice.
        database->database_ = database->loader_->GetBundle(database->info_->DatabaseId());
    } catch (const System::InvalidOperationException& e) {
        // A damaged shipped bundle costs its levels, not the game: the database stays empty until a
        // downloaded copy arrives.
        const std::string reason = e.what();
        KorvaneLogging::Log::Error(LevelAssetDatabaseLogCategory::Instance(), [&] {
            return "Level database '" + database->info_->DatabaseId() + "' has no levels: " + reason;
        });
        Engine::PlayerNotices::Post(DamagedLevelsNotice);
    }
    return database;
}

LevelAssetDatabaseFromBundles::~LevelAssetDatabaseFromBundles() {
    // Zero means that Create never got as far as subscribing. The weak capture already makes a
    // late call harmless; removal keeps dead handlers from piling up in the loader.
    if (handlerId_ != 0) loader_->RemoveReceivedNewBundle(handlerId_);
}

void LevelAssetDatabaseFromBundles::OnReceivedNewBundle(const std::shared_ptr<ILevelDatabaseBundle>& bundle) {
    // The loader sends each new bundle to its whole list of handlers, so bundles of other
    // databases have to be filtered out by id.
    if (!bundle || bundle->DatabaseId() != info_->DatabaseId()) return;
    // The comparison keeps the database from unloading the very bundle it is about to use, should
    // the same object be handed over again.
    if (database_ && database_ != bundle) database_->UnloadBundle();
    database_ = bundle;
    reloadEntry_ = true;
}

std::shared_ptr<ILevelAssetProxy> LevelAssetDatabaseFromBundles::Get(std::int32_t index,
                                                                     const std::string& trackId) {
    // Without a bundle the placeholder entry still carries the index and track id, which is what
    // ReloadEntry needs to look it up once a bundle has arrived.
    std::shared_ptr<ILevelAssetEntry> entry =
        database_ ? database_->GetEntry(index, trackId)
                  : std::make_shared<LevelEntryFromBundle>(index, trackId, "", nullptr);
    auto self = shared_from_this();
    return std::make_shared<LevelAssetProxy>(std::move(entry), self, self);
}

std::shared_ptr<ILevelAssetEntry>
LevelAssetDatabaseFromBundles::ReloadEntry(const std::shared_ptr<ILevelAssetEntry>& entry) {
    reloadEntry_ = false;
    // The old entry serves only as a key: its index and track id are looked up in the current
    // bundle. Without a bundle it comes back unchanged.
    return database_ ? database_->GetEntry(entry->Index(), entry->TrackId()) : entry;
}

std::shared_ptr<LevelAsset>
LevelAssetDatabaseFromBundles::Load(const std::shared_ptr<ILevelAssetEntry>& entry) {
    // Reads from the bundle held now, whichever bundle the entry came from.
    return database_ ? database_->LoadAsset(entry) : nullptr;
}

std::shared_ptr<ILevelAssetDatabase> LevelAssetDatabaseGetter::Get(const std::string& databaseId) {
    if (const auto* cached = cache_.TryGetValue(databaseId)) return *cached;
    auto info = availableLevelAssetDatabases_->GetDatabaseInfo(databaseId);
    if (!info) throw System::KeyNotFoundException("No level database found with id: " + databaseId);
    // A database that starts empty is cached as well. It is filled in place by its loader
    // subscription, so callers that already hold it see the new levels.
    std::shared_ptr<ILevelAssetDatabase> database = LevelAssetDatabaseFromBundles::Create(info, loader_);
    cache_.insert_or_assign(databaseId, database);
    return database;
}

// ---- composer and console ----------------------------------------------------------------------

LevelAssetDatabasesSystem::LevelAssetDatabasesSystem(
    std::shared_ptr<ILevelAssetDatabasesSync> sync,
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundlesHandler> bundlesHandler,
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundleFactory> bundleFactory,
    std::string streamingAssetsPath) {
    auto registry = std::make_shared<AvailableLevelAssetDatabaseInfo>();
    listener = std::make_shared<LevelAssetDatabaseBundleListener>(std::move(sync), bundlesHandler, registry);
    // Joined before any database is registered, because a registration made earlier would not
    // reach the listener and its bundle would not be signed up for download.
    listener->Attach();
    auto dashboard = std::make_shared<LevelDatabaseDashboardBundleGetter>(bundlesHandler);
    auto embedded = std::make_shared<LevelDatabaseEmbeddedBundleGetter>(std::move(bundleFactory),
                                                                        std::move(streamingAssetsPath));
    auto loader = std::make_shared<LevelDatabaseBundleLoader>(registry, dashboard, embedded);
    loader->Attach(*listener);
    // Comes after both Attach calls, so the registry's callback already leads to the listener and
    // the listener's to the loader.
    registry->Register(std::make_shared<MainLevelDatabaseInfo>());
    databaseInfoRegistry = registry;
    availableLevelAssetDatabaseInfo = registry;
    databaseLoader = loader;
    databaseGetter = std::make_shared<LevelAssetDatabaseGetter>(registry, loader);
}

void LevelAssetDatabaseConsoleCommands::InjectDependencies(
    std::shared_ptr<ILevelAssetDatabaseGetter> databaseGetter,
    std::shared_ptr<ILevelAssetDatabaseBundleLoader> bundleLoader) {
    Console() = {std::move(databaseGetter), std::move(bundleLoader)};
}

// The console shows info and above: each command answers there, a missing database too.
void LevelAssetDatabaseConsoleCommands::ShowRevisionNumber(const std::string& databaseId) {
    std::shared_ptr<ILevelAssetDatabase> database;
    try {
        // Get builds the database on first use, so this command can itself cause a bundle to be
        // loaded.
        if (auto getter = Console().databaseGetter) database = getter->Get(databaseId);
    } catch (const System::KeyNotFoundException&) {
        // An id no database has: answered below as not loaded.
    }
    KorvaneLogging::Log::Info(LevelAssetDatabaseLogCategory::Instance(), [&] {
        // A missing getter, an unknown id and a database without a bundle share this answer.
        if (!database || !database->IsLoaded()) return "No " + databaseId + " level database loaded";
        return "Revision number for database " + databaseId + ": " + std::to_string(database->GetRevision());
    });
}

void LevelAssetDatabaseConsoleCommands::HasDatabaseInCache(const std::string& databaseId) {
    auto loader = Console().bundleLoader;
    KorvaneLogging::Log::Info(LevelAssetDatabaseLogCategory::Instance(), [&] {
        // Spelled out as std::string because both returns of the lambda must have the same type.
        if (!loader) return std::string("No level database bundles loaded");
        return "Is bundle '" + databaseId +
               "' in cache: " + std::string(loader->HasBundleInCache(databaseId) ? "True" : "False");
    });
}

} // namespace KorvaneModules::LevelAssetDatabases
