/*
 * Serves resource locations from a cache filled by the engine's load, counting uses by path. A
 * successful Load adds a use and Release gives one back, but the asset stays cached until
 * UnloadReleased rebuilds the cache from the paths still in use.
 */
#include "services/assets/ResourcesHandler.h"

#include "base/logging/Log.h"
#include "services/assets/LogCategory.h"

namespace KorvaneModules::AssetDelivery {

bool ResourcesHandler::CanHandle(const IAssetLocation& location) const {
    return dynamic_cast<const ResourcesLocation*>(&location) != nullptr;
}

Fibers::Routine ResourcesHandler::Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                                       IAssetLoader::LoadResult result) {
    // The unchecked cast relies on CanHandle having accepted this location.
    const std::string path = static_cast<const ResourcesLocation&>(*location).ResourcesPath();
    CachedAsset cached;
    if (cache_.TryGetAsset(path, cached)) {
        result->value = cached.As(type);
        ++references_[path];
        co_return;
    }
    if (!type.LoadsFromResources()) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "The resources cannot load an asset of type " + type.Name() + " at " + path;
        });
        // Leaving here, or after a failed load, sets no value and counts no use, so such a Load
        // needs no Release.
        co_return;
    }
    auto loaded = std::make_shared<Fibers::EnumeratorResult<IAssetLoader::LoadedAsset>>();
    co_yield type.LoadFromResources(path, loaded);
    if (!loaded->value) co_return;
    // Another routine may have loaded the same path meanwhile: the first copy stays.
    if (cache_.TryGetAsset(path, cached)) {
        result->value = cached.As(type);
    } else {
        cache_.AddAsset(path, CachedAsset::OfType(type.Type(), loaded->value));
        result->value = std::move(loaded->value);
    }
    ++references_[path];
}

void ResourcesHandler::Release(const IAssetLocation& location) {
    const auto found = references_.find(static_cast<const ResourcesLocation&>(location).ResourcesPath());
    if (found == references_.end()) return;
    // Erasing at zero keeps the map to paths in use, which UnloadReleased relies on. Two loads and
    // one release leave 1.
    if (--found->second == 0) references_.erase(found);
}

Fibers::Routine ResourcesHandler::UnloadReleased() {
    AssetCache kept;
    for (const auto& [path, uses] : references_) {
        CachedAsset cached;
        if (cache_.TryGetAsset(path, cached)) kept.AddAsset(path, std::move(cached));
    }
    cache_ = std::move(kept);
    co_return;
}

} // namespace KorvaneModules::AssetDelivery
