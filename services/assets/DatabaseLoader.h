/*
 * Loads databases from a single bundle and caches them by name as untyped engine objects,
 * converting to the requested type on each read. The bundle is opened on first need through the
 * source, and a failed open leaves it unset. Names must be registered before PreloadDatabases
 * starts; GetPreloadedDatabase then reads the cache without loading anything. The asynchronous and
 * synchronous loads share the bundle and the cache, so a database loaded one way is found by the
 * other.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AssetBundleWrapper.h"
#include "services/assets/TypeAssetName.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace KorvaneModules::ContentManifest {

// Opens the bundle of the content manifest's current source.
class IDatabaseBundleSource {
public:
    virtual ~IDatabaseBundleSource() = default;
    // Leaves the box empty when the bundle cannot be opened.
    virtual Fibers::Routine OpenBundle(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<AssetModels::IViewAssetBundle>>> result) = 0;
    // Returns null when the bundle cannot be opened, the counterpart of the empty box above.
    virtual std::shared_ptr<AssetModels::IViewAssetBundle> OpenBundleSynchronous() = 0;
};

// The content manifest's databases: data assets of one bundle, found by database name and kept
// once loaded. Databases registered during boot are loaded together by the preload.
class DatabaseLoader {
public:
    using Bundle = std::shared_ptr<AssetDelivery::AssetBundleWrapper>;
    template <class T> using Result = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>>;

    explicit DatabaseLoader(std::shared_ptr<IDatabaseBundleSource> source) : source_(std::move(source)) {}

    // A database's asset name inside the bundle: its file name without extension.
    static std::string GetAssetBundleInternalName(const std::string& name) {
        return AssetModels::AssetNameWithoutExtension(name);
    }
    Fibers::Routine LoadAssetBundle();
    void LoadAssetBundleSynchronousLegacy();
    // Loads every registered database into the cache; registering afterwards is an error.
    Fibers::Routine PreloadDatabases();
    bool PreloadInvoked() const { return preloadInvoked_; }
    // Null until an open has succeeded.
    const Bundle& CachedBundle() const { return cachedBundle_; }

    // Looks in the cache only and starts no load; a name that was not loaded yields null.
    template <class T> std::shared_ptr<T> GetLoadedDatabase(const std::string& name) const {
        const auto found = cachedDatabases_.find(name);
        return found == cachedDatabases_.end() ? nullptr : As<T>(found->second);
    }
    template <class T> std::shared_ptr<T> GetPreloadedDatabase() {
        return GetPreloadedDatabase<T>(TypeAssetName::GetAssetName<T>());
    }
    template <class T> std::shared_ptr<T> GetPreloadedDatabase(const IDatabaseName& databaseName) {
        // This checks registration, not loading: a registered name asked for before the preload
        // has reached it passes the check and returns null.
        if (!databaseNamesToPreload_.contains(databaseName.Name()))
            throw System::ArgumentException(
                "Cannot use GetPreloadedDatabase for databases that were not registered for preloading");
        return GetLoadedDatabase<T>(databaseName.Name());
    }
    template <class T> void RegisterDatabaseForPreloading() {
        RegisterDatabaseForPreloading(TypeAssetName::GetAssetName<T>());
    }
    void RegisterDatabaseForPreloading(const IDatabaseName& databaseName);

    // An ordinary function, not a routine: the name is copied into the string parameter of the
    // overload below before it returns, so databaseName need not outlive the call.
    template <class T>
    Fibers::Routine LoadDatabaseAsync(const IDatabaseName& databaseName, Result<T> result) {
        return LoadDatabaseAsync<T>(databaseName.Name(), std::move(result));
    }
    template <class T> Fibers::Routine LoadDatabaseAsync(std::string name, Result<T> result) {
        // The cache is consulted before the bundle, so a cached database is returned without
        // opening anything.
        if (const auto found = cachedDatabases_.find(name); found != cachedDatabases_.end()) {
            result->value = As<T>(found->second);
            co_return;
        }
        // If the open fails, the bundle is still null and the load below ends with a null object.
        // A later load of an uncached name tries the open again.
        if (!cachedBundle_) co_yield LoadAssetBundle();
        co_yield LoadDatabaseFromBundleAsync<T>(cachedBundle_, std::move(name), true, result);
    }
    template <class T>
    Fibers::Routine LoadDatabaseFromBundleAsync(Bundle bundle, std::string name, bool cacheAsset,
                                                Result<T> result) {
        // The load fills an untyped box, because the cache stores plain engine objects; the typed
        // result is made from it at the end.
        auto object = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::Object>>>();
        co_yield LoadObject(std::move(bundle), name, object);
        // The name was copied into LoadObject, so it is still intact as the key here. A failed
        // load is stored as null too, and later requests for that name find this entry instead of
        // loading again.
        if (cacheAsset) cachedDatabases_[name] = object->value;
        result->value = As<T>(object->value);
    }
    template <class T>
    std::shared_ptr<T> LoadDatabaseFromBundleLegacy(const std::string& name, bool cacheDatabase) {
        // Reads from the bundle already held and does not open one; without a bundle the object is
        // null.
        auto object = LoadObjectSynchronous(cachedBundle_, name);
        if (cacheDatabase) cachedDatabases_[name] = object;
        return As<T>(object);
    }
    template <class T> std::shared_ptr<T> LoadDatabaseSynchronousLegacy(const std::string& name) {
        if (!cachedBundle_) LoadAssetBundleSynchronousLegacy();
        if (const auto found = cachedDatabases_.find(name); found != cachedDatabases_.end())
            return As<T>(found->second);
        // Passing true keeps the database, so the next call with this name is answered from the
        // cache.
        return LoadDatabaseFromBundleLegacy<T>(name, true);
    }

private:
    // The pointer cast does no runtime check, so the type of the result rests on the view taken
    // for T.
    template <class T> static std::shared_ptr<T> As(const std::shared_ptr<Engine::Object>& database) {
        return std::static_pointer_cast<T>(AssetDelivery::AssetType::Of<T>().View(database));
    }
    Fibers::Routine
    LoadObject(Bundle bundle, std::string name,
               std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Object>>> result);
    std::shared_ptr<Engine::Object> LoadObjectSynchronous(const Bundle& bundle, const std::string& name);

    std::shared_ptr<IDatabaseBundleSource> source_;
    // Keyed by the database name as given, not by the shortened asset name used inside the bundle.
    std::map<std::string, std::shared_ptr<Engine::Object>> cachedDatabases_;
    Bundle cachedBundle_;
    std::set<std::string> databaseNamesToPreload_;
    // Goes from false to true once and is not reset, which closes registration for the loader's
    // lifetime.
    bool preloadInvoked_ = false;
};

} // namespace KorvaneModules::ContentManifest
