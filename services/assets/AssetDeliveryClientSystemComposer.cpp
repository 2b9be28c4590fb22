/*
 * Assembles the game's asset-delivery parameters and registers the composer that holds them with
 * reflection. Construction gives the bundle access repository and a download limiter to a handler
 * factory, then stores the factory list in the parameters object; registration exposes that
 * constructor and field by name.
 */
#include "services/assets/AssetDeliveryClientSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/assets/AssetGlueTypes.h"
#include "core/assets/AssetDelivery.h"
#include "core/assets/DownloadLimiter.h"
#include "services/assets/AutomaticAssetBundlesAccess.h"

namespace Client::AssetDelivery {

using namespace KorvaneModules::AssetDelivery;

AssetDeliveryClientSystemComposer::AssetDeliveryClientSystemComposer(
    std::shared_ptr<IAutomaticAssetBundlesAccessRepository> automaticAssetBundlesAccessRepository) {
    // Built with MaxConcurrentDownloads, so 3, and moved into the factory below; the composer
    // keeps no pointer to it.
    auto limiter = std::make_shared<DownloadLimiter>(MaxConcurrentDownloads);
    std::vector<std::shared_ptr<IAssetLocationHandlerFactory>> factories{
        std::make_shared<AutomaticAssetBundleHandlerFactory>(std::move(automaticAssetBundlesAccessRepository),
                                                             std::move(limiter))};
    assetDeliveryParameters = std::make_shared<AssetDeliveryParameters>(std::move(factories));
}

void RegisterAssetDeliveryClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    Client::BootStrapping::RegisterAssetGlueTypes(registry);
    auto client = registry.Assembly("com.zarozudidado.client");
    // The quoted names are plain text that the compiler does not compare with the C++ identifiers,
    // so a rename there leaves them unchanged.
    client.Class<AssetDeliveryClientSystemComposer>("Client.AssetDelivery.AssetDeliveryClientSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAutomaticAssetBundlesAccessRepository>>(
            {.Parameters = {"automaticAssetBundlesAccessRepository"}})
        .Field("assetDeliveryParameters", &AssetDeliveryClientSystemComposer::assetDeliveryParameters);
}

} // namespace Client::AssetDelivery
