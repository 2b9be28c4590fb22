/*
 * Opens the content manifest's bundle and loads objects from it, each in a routine form and a
 * synchronous form. Both forms store the opened bundle in the same member and log a failure
 * instead of throwing, leaving a null for the caller. The preload walks the names registered
 * during boot and fills the database cache one after another.
 */
#include "services/assets/DatabaseLoader.h"

#include "base/logging/Log.h"
#include "services/assets/LogCategory.h"

namespace KorvaneModules::ContentManifest {

using AssetDelivery::Logging::LogCategory;

void DatabaseLoader::RegisterDatabaseForPreloading(const IDatabaseName& databaseName) {
    if (preloadInvoked_)
        throw System::InvalidOperationException(
            "Databases must be registered for preloading during boot before the content manifest is loaded");
    // A set, so registering the same name twice loads it once.
    databaseNamesToPreload_.insert(databaseName.Name());
}

Fibers::Routine DatabaseLoader::LoadAssetBundle() {
    auto opened =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<AssetModels::IViewAssetBundle>>>();
    // Without a source the box stays empty and the open counts as failed.
    if (source_) co_yield source_->OpenBundle(opened);
    if (opened->value) {
        cachedBundle_ = std::make_shared<AssetDelivery::AssetBundleWrapper>(std::move(opened->value));
        co_return;
    }
    KorvaneLogging::Log::Error(LogCategory::Instance(), [] {
        return std::string("The content manifest's bundle could not be opened");
    });
}

void DatabaseLoader::LoadAssetBundleSynchronousLegacy() {
    if (auto opened = source_ ? source_->OpenBundleSynchronous() : nullptr) {
        cachedBundle_ = std::make_shared<AssetDelivery::AssetBundleWrapper>(std::move(opened));
        return;
    }
    KorvaneLogging::Log::Error(LogCategory::Instance(), [] {
        return std::string("The content manifest's bundle could not be opened");
    });
}

Fibers::Routine DatabaseLoader::PreloadDatabases() {
    // Set before the first yield, so the set of names cannot grow while the loop below is
    // suspended in the middle of it.
    preloadInvoked_ = true;
    if (!cachedBundle_) co_yield LoadAssetBundle();
    for (const auto& name : databaseNamesToPreload_) {
        // Databases already loaded on demand are kept, so references handed out earlier still
        // match the cache.
        if (cachedDatabases_.contains(name)) continue;
        auto object = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::Object>>>();
        co_yield LoadObject(cachedBundle_, name, object);
        cachedDatabases_[name] = object->value;
    }
}

// The bundle and name are taken by value, so they stay alive in the routine's frame during the
// load.
Fibers::Routine DatabaseLoader::LoadObject(
    Bundle bundle, std::string name,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Object>>> result) {
    if (!bundle) co_return; // the failed open was logged
    co_yield bundle->LoadObjectAsync(GetAssetBundleInternalName(name), result);
    if (!result->value)
        KorvaneLogging::Log::Error(LogCategory::Instance(),
                                   [&] { return "The content manifest has no database " + name; });
}

std::shared_ptr<Engine::Object> DatabaseLoader::LoadObjectSynchronous(const Bundle& bundle,
                                                                      const std::string& name) {
    if (!bundle) return nullptr;
    Engine::Object* object = bundle->Bundle()->LoadAsset(GetAssetBundleInternalName(name));
    if (object == nullptr) {
        KorvaneLogging::Log::Error(LogCategory::Instance(),
                                   [&] { return "The content manifest has no database " + name; });
        return nullptr;
    }
    // Shares ownership of the bundle while pointing at the object: holding the database keeps its
    // bundle alive, and releasing it does not delete the object.
    return std::shared_ptr<Engine::Object>(bundle->Bundle(), object);
}

} // namespace KorvaneModules::ContentManifest
