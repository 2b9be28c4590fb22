#pragma once

#include "services/assets/AssetDownloads.h"
#include "services/view_assets/FeatureAssets.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::ViewAssetBundles {

// The automatic view bundles that ship with the app under the resources folder
// "ViewAssetBundles/Shipped/": nothing downloads, so a bundle is downloaded when its file is
// there. Serves both as the bundle provider and as the download-request factory.
class ShippedViewAssetBundles final : public IAutomaticAssetBundleProvider,
                                      public AssetDelivery::IDownloadRequestFactory,
                                      public std::enable_shared_from_this<ShippedViewAssetBundles> {
public:
    static constexpr std::string_view Folder = "ViewAssetBundles/Shipped/";

    bool CanGetBundle(const AssetIdentifier& assetIdentifier) override;
    // Raises when the bundle is not there, as for a bundle not downloaded yet.
    std::shared_ptr<AssetModels::IViewAssetBundle> Get(const AssetIdentifier& assetIdentifier) override;

    std::shared_ptr<AssetDelivery::IDownloadRequest>
    CreateRequest(const AssetIdentifier& assetId, AssetDelivery::BundleLoadStrategy bundleLoadStrategy,
                  AssetDelivery::DownloadPriority downloadPriority) override;

private:
    std::shared_ptr<AssetModels::ViewAssetBundle> Open(const AssetIdentifier& assetIdentifier);

    std::map<std::string, std::shared_ptr<AssetModels::ViewAssetBundle>> opened_;
};

} // namespace KorvaneModules::ViewAssetBundles
