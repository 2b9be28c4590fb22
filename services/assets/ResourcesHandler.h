#pragma once

#include "services/assets/AssetCache.h"
#include "services/assets/AssetLoader.h"

#include <map>
#include <string>

namespace KorvaneModules::AssetDelivery {

// An asset among the app's resources, by its path under the resource root.
class ResourcesLocation final : public IAssetLocation {
public:
    explicit ResourcesLocation(std::string resourcesPath) : resourcesPath_(std::move(resourcesPath)) {}
    const std::string& ResourcesPath() const { return resourcesPath_; }

private:
    std::string resourcesPath_;
};

// Loads assets from the app's resources and keeps each by its path while it is in use.
class ResourcesHandler final : public IAssetLocationHandler {
public:
    bool CanHandle(const IAssetLocation& location) const override;
    // A cached asset answers in the same step; a first load waits for the engine's load.
    Fibers::Routine Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                         IAssetLoader::LoadResult result) override;
    void Release(const IAssetLocation& location) override;
    // Forgets the assets whose uses were all given back.
    Fibers::Routine UnloadReleased() override;

    const AssetCache& Cache() const { return cache_; }

private:
    AssetCache cache_;
    std::map<std::string, int> references_;
};

} // namespace KorvaneModules::AssetDelivery
