/*
 * Builds the asset delivery parameters around a single handler factory, the one for automatic
 * bundles, which takes over the access repository and a newly made download limiter.
 */
#include "boot/assets/AssetDeliveryClientSystemComposer.h"

#include "core/assets/AssetDelivery.h"
#include "core/assets/DownloadLimiter.h"

namespace Client::AssetDelivery {

using namespace KorvaneModules::AssetDelivery;

AssetDeliveryClientSystemComposer::AssetDeliveryClientSystemComposer(
    std::shared_ptr<IAutomaticAssetBundlesAccessRepository> automaticAssetBundlesAccessRepository) {
    // Made anew for each composer, so two composers would not share one MaxConcurrentDownloads
    // limit.
    auto limiter = std::make_shared<DownloadLimiter>(MaxConcurrentDownloads);
    std::vector<std::shared_ptr<IAssetLocationHandlerFactory>> factories{
        std::make_shared<AutomaticAssetBundleHandlerFactory>(std::move(automaticAssetBundlesAccessRepository),
                                                             std::move(limiter))};
    assetDeliveryParameters = std::make_shared<AssetDeliveryParameters>(std::move(factories));
}

} // namespace Client::AssetDelivery
