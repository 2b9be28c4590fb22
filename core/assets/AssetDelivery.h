#pragma once

#include "core/assets/AssetIdentifier.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace KorvaneModules::AssetDelivery {

class DownloadLimiter;
class IAssetBundle;
class IAssetLocationHandler;

// The bundle download queue's load strategy and priority.
enum class BundleLoadStrategy { Synchronous = 0, Asynchronous };
enum class DownloadPriority { Default = 0, Interactive };

// Where an asset is to be found; the delivery service picks a location handler for it.
class IAssetLocation {
public:
    virtual ~IAssetLocation() = default;
};

// Loads assets by id through the location the delivery policy gives them, counting their uses.
class IAssetLoader {
public:
    using LoadedAsset = std::shared_ptr<void>;
    using LoadResult = std::shared_ptr<Fibers::EnumeratorResult<LoadedAsset>>;

    virtual ~IAssetLoader() = default;
    // Fills the box with the asset as the type asked for, or leaves it empty when nothing is found.
    virtual Fibers::Routine LoadAsset(std::string assetId, std::type_index type, LoadResult loadResult) = 0;
    // Drops one use of a loaded asset.
    virtual void ReleaseAsset(const std::string& assetId) = 0;
    // Unloads the assets and bundles no longer used.
    virtual Fibers::Routine UnloadReleasedAssets() = 0;

    template <class T>
    Fibers::Routine LoadAsset(std::string assetId,
                              std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> result) {
        auto box = std::make_shared<Fibers::EnumeratorResult<LoadedAsset>>();
        co_yield LoadAsset(std::move(assetId), typeid(T), box);
        if (box->value) result->value = std::static_pointer_cast<T>(box->value);
    }
};

// The asset-delivery service as its users hold it.
class IAssetDelivery {
public:
    virtual ~IAssetDelivery() = default;
};

// An asset inside an automatically downloaded bundle, named by the bundle's id and tags.
class AutomaticAssetBundleLocation : public IAssetLocation {
public:
    AutomaticAssetBundleLocation(std::string assetName, std::string bundleId,
                                 std::vector<std::string> bundleTags)
        : assetName_(std::move(assetName)), bundleId_(std::move(bundleId)),
          bundleTags_(std::move(bundleTags)) {}
    const std::string& AssetName() const { return assetName_; }
    const std::string& BundleId() const { return bundleId_; }
    const std::vector<std::string>& BundleTags() const { return bundleTags_; }

private:
    std::string assetName_;
    std::string bundleId_;
    std::vector<std::string> bundleTags_;
};

// Makes the handlers of one kind of asset location.
class IAssetLocationHandlerFactory {
public:
    virtual ~IAssetLocationHandlerFactory() = default;
    virtual std::shared_ptr<IAssetLocationHandler> Create() = 0;
};

// One automatic bundle on this device: whether it is in the download cache, whether it is open,
// and the operations that change that. Opening and unloading refuse while a download or an
// unload of the same bundle is under way.
class IAutomaticAssetBundleAccess {
public:
    virtual ~IAutomaticAssetBundleAccess() = default;
    virtual bool IsAssetBundleDownloaded() const = 0;
    virtual bool IsAssetBundleLoadedIntoMemory() const = 0;
    virtual bool IsDownloading() const = 0;
    virtual bool IsUnloading() const = 0;
    // Puts the bundle into the download cache; a bundle that cannot be located or downloaded is
    // logged and left as it was. A second download while one runs waits for the first.
    virtual Fibers::Routine Download(DownloadPriority priority) = 0;
    // Opens the downloaded bundle at once (the open one when it is open already); null, logged,
    // when it is not downloaded, busy, or its file cannot be read.
    virtual std::shared_ptr<IAssetBundle> LoadFromCache() = 0;
    // The open bundle; null when it is not open.
    virtual std::shared_ptr<IAssetBundle> Get() const = 0;
    // Closes the open bundle; it takes a frame, during which the bundle counts as unloading.
    virtual Fibers::Routine Unload(bool unloadAllLoadedObjects) = 0;
};

// The automatic bundles by identifier: one access object per bundle, the same on every call.
class IAutomaticAssetBundlesAccessRepository {
public:
    virtual ~IAutomaticAssetBundlesAccessRepository() = default;
    virtual std::shared_ptr<IAutomaticAssetBundleAccess> Get(const IAssetIdentifier& identifier) = 0;
};

// The game's additions to the delivery service's own location handlers.
class AssetDeliveryParameters {
public:
    explicit AssetDeliveryParameters(
        std::vector<std::shared_ptr<IAssetLocationHandlerFactory>> additionalHandlerFactories)
        : additionalHandlerFactories_(std::move(additionalHandlerFactories)) {}
    const std::vector<std::shared_ptr<IAssetLocationHandlerFactory>>& AdditionalHandlerFactories() const {
        return additionalHandlerFactories_;
    }

private:
    std::vector<std::shared_ptr<IAssetLocationHandlerFactory>> additionalHandlerFactories_;
};

} // namespace KorvaneModules::AssetDelivery
