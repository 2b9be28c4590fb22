#pragma once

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
};

// Which automatic bundles exist and where they are downloaded from.
class IAutomaticAssetBundlesAccessRepository {
public:
    virtual ~IAutomaticAssetBundlesAccessRepository() = default;
};

// Handlers for automatic asset bundles, downloading under the limiter.
class AutomaticAssetBundleHandlerFactory : public IAssetLocationHandlerFactory {
public:
    AutomaticAssetBundleHandlerFactory(std::shared_ptr<IAutomaticAssetBundlesAccessRepository> repository,
                                       std::shared_ptr<DownloadLimiter> downloadLimiter)
        : repository_(std::move(repository)), downloadLimiter_(std::move(downloadLimiter)) {}
    const std::shared_ptr<IAutomaticAssetBundlesAccessRepository>& Repository() const { return repository_; }
    const std::shared_ptr<DownloadLimiter>& Limiter() const { return downloadLimiter_; }

private:
    std::shared_ptr<IAutomaticAssetBundlesAccessRepository> repository_;
    std::shared_ptr<DownloadLimiter> downloadLimiter_;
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
