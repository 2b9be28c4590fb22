#pragma once

#include "services/assets/AssetBundleWrapper.h"
#include "services/assets/AssetCache.h"
#include "services/assets/AssetDownloads.h"
#include "services/assets/AssetLoader.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace KorvaneModules::AssetDelivery {

// Loads assets from automatic bundles, opening each bundle through a download request once and
// caching what it loaded per bundle. Loads of one location run one after the other: a second
// waits for the first and takes its cached asset. A bundle is dropped, with its cache, once all
// its uses were given back and unused assets are unloaded.
class AutomaticAssetBundleHandler final : public IAssetLocationHandler {
public:
    explicit AutomaticAssetBundleHandler(std::shared_ptr<IDownloadRequestFactory> downloadRequests)
        : downloadRequests_(std::move(downloadRequests)) {}

    bool CanHandle(const IAssetLocation& location) const override;
    Fibers::Routine Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                         IAssetLoader::LoadResult result) override;
    void Release(const IAssetLocation& location) override;
    Fibers::Routine UnloadReleased() override;

    // The asset cached for the location in its bundle's cache.
    std::optional<CachedAsset> GetCachedAsset(const AutomaticAssetBundleLocation& location) const;
    // Opens the location's bundle (once); the box stays empty when the bundle cannot be had.
    Fibers::Routine
    LoadBundle(std::shared_ptr<IAssetLocation> location,
               std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<AssetBundleWrapper>>> result);
    void CacheAsset(const AutomaticAssetBundleLocation& location, CachedAsset asset);

    bool IsLoadInProgress(const AutomaticAssetBundleLocation& location) const;
    bool IsUnloadInProgress(const AssetIdentifier& bundle) const;
    bool IsLoadedIntoMemory(const AssetIdentifier& bundle) const;
    int BundleReferences(const AssetIdentifier& bundle) const;

private:
    struct LoadedBundle {
        std::shared_ptr<AssetBundleWrapper> bundle;
        AssetCache cache;
        int references = 0;
    };
    using KeySet = std::set<std::string>;

    static AssetIdentifier BundleOf(const AutomaticAssetBundleLocation& location) {
        return AssetIdentifier(location.BundleId(), location.BundleTags());
    }
    static std::string BundleKey(const AutomaticAssetBundleLocation& location) {
        return BundleFileName(BundleOf(location));
    }
    static std::string LocationKey(const AutomaticAssetBundleLocation& location) {
        return BundleKey(location) + "/" + location.AssetName();
    }
    bool HasLoadsInProgress(const std::string& bundleKey) const;

    std::shared_ptr<IDownloadRequestFactory> downloadRequests_;
    // Shared with the routines' exit guards, which may outlive a step of this handler.
    std::shared_ptr<KeySet> assetLoadsInProgress_ = std::make_shared<KeySet>();
    std::shared_ptr<KeySet> bundleLoadsInProgress_ = std::make_shared<KeySet>();
    std::shared_ptr<KeySet> bundleUnloadsInProgress_ = std::make_shared<KeySet>();
    std::map<std::string, LoadedBundle> bundles_;
};

} // namespace KorvaneModules::AssetDelivery
