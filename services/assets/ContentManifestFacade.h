/*
 * Gives features typed access to the content manifest's databases by forwarding each call to one
 * DatabaseLoader. The two interfaces hold only thin templates over Databases(), one for preloaded
 * and routine-based loads, the other for synchronous ones. Calls without a name derive it from the
 * type through TypeAssetName. A database loaded through either interface is therefore found in the
 * same cache by the other.
 */
#pragma once

#include "services/assets/DatabaseLoader.h"

#include <memory>

namespace KorvaneModules::ContentManifest {

// The content manifest as features hold it: databases by type, named after the type unless a
// name is given.
class IContentManifest {
public:
    virtual ~IContentManifest() = default;
    virtual DatabaseLoader& Databases() = 0;

    template <class T> std::shared_ptr<T> GetPreloadedDatabase() {
        return Databases().GetPreloadedDatabase<T>();
    }
    template <class T> std::shared_ptr<T> GetPreloadedDatabase(const IDatabaseName& databaseName) {
        return Databases().GetPreloadedDatabase<T>(databaseName);
    }
    template <class T> Fibers::Routine LoadDatabaseAsync(DatabaseLoader::Result<T> result) {
        // The name may be a temporary: the loader copies its text into the routine before
        // returning.
        return Databases().LoadDatabaseAsync<T>(TypeAssetName::GetAssetName<T>(), std::move(result));
    }
    template <class T>
    Fibers::Routine LoadDatabaseAsync(const IDatabaseName& databaseName, DatabaseLoader::Result<T> result) {
        return Databases().LoadDatabaseAsync<T>(databaseName, std::move(result));
    }
    template <class T> void RegisterDatabaseForPreloading() {
        Databases().RegisterDatabaseForPreloading<T>();
    }
    template <class T> void RegisterDatabaseForPreloading(const IDatabaseName& databaseName) {
        // Registration must come before the preload starts, otherwise the loader throws.
        Databases().RegisterDatabaseForPreloading(databaseName);
    }
};

// The synchronous loads older callers still use.
class IContentManifestLegacy {
public:
    virtual ~IContentManifestLegacy() = default;
    virtual DatabaseLoader& Databases() = 0;

    template <class T> std::shared_ptr<T> LoadDatabase() {
        // Blocks the caller until the database is loaded, unless it is already cached.
        return Databases().LoadDatabaseSynchronousLegacy<T>(TypeAssetName::GetAssetName<T>().Name());
    }
    template <class T> std::shared_ptr<T> LoadDatabase(const IDatabaseName& databaseName) {
        return Databases().LoadDatabaseSynchronousLegacy<T>(databaseName.Name());
    }
};

class ContentManifestFacade final : public IContentManifest, public IContentManifestLegacy {
public:
    explicit ContentManifestFacade(std::shared_ptr<IDatabaseBundleSource> source)
        : databaseLoader_(std::move(source)) {}
    // This one override satisfies the pure virtual of both interfaces, which is what makes them
    // share a loader.
    DatabaseLoader& Databases() override { return databaseLoader_; }

private:
    DatabaseLoader databaseLoader_;
};

} // namespace KorvaneModules::ContentManifest
