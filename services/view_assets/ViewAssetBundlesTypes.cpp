/*
 * Pairs each C++ type of the package with the full dotted name that reflection knows it by. One
 * component type goes to the engine's component registry, while the interfaces and the composer go
 * to the type registry passed in. The names are plain strings that the compiler can't check
 * against the types, so renaming a type or moving its namespace means editing its string too.
 */
#include "services/view_assets/ViewAssetBundlesTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/ComponentTypes.h"
#include "services/view_assets/FeatureAssets.h"
#include "services/view_assets/SpriteStripping.h"

namespace KorvaneModules::ViewAssetBundles {

void RegisterViewAssetBundlesTypes(ReflectionUtilities::TypeRegistry& registry) {
    Engine::ComponentTypes::Register<StrippedImagesTag>("KorvaneModules.ViewAssetBundles.StrippedImagesTag");
    // Every interface and class below is registered through this one assembly object, including
    // the download request factory, which lives in another namespace.
    auto assembly = registry.Assembly("com.zarozudidado.viewassetbundles");
    assembly.Interface<IInstantiatorTagRetriever>(
        "KorvaneModules.ViewAssetBundles.IInstantiatorTagRetriever");
    assembly.Interface<AssetDelivery::IDownloadRequestFactory>(
        "KorvaneModules.AssetDelivery.IDownloadRequestFactory");
    assembly.Interface<IAutomaticAssetBundleProvider>(
        "KorvaneModules.ViewAssetBundles.IAutomaticAssetBundleProvider");
    assembly.Interface<IViewAssetLinkerFactoryRepository>(
        "KorvaneModules.ViewAssetBundles.IViewAssetLinkerFactoryRepository");
    assembly.Interface<IFeatureAssetIdentifiersRepository>(
        "KorvaneModules.ViewAssetBundles.IFeatureAssetIdentifiersRepository");
    assembly.Interface<IViewAssetBundlesUnavailableBundlesProvider>(
        "KorvaneModules.ViewAssetBundles.IViewAssetBundlesUnavailableBundlesProvider");
    assembly.Interface<IAssetsDownloaderFactory>("KorvaneModules.ViewAssetBundles.IAssetsDownloaderFactory");
    // The base interfaces are listed by hand. If the facade gains or loses a base, this list has
    // to follow.
    assembly.Interface<IViewAssetBundlesFacade>("KorvaneModules.ViewAssetBundles.IViewAssetBundlesFacade")
        .Implements<IAssetSyncEventListener, IAssetSyncEventNotifier, IFeatureAssetIdentifiersRepository>();
    // Constructor types and parameter names are matched by position: the fourth type,
    // IInstantiatorTagRetriever, goes with the fourth name, "instantiatorTagRetriever". Reordering
    // one list without the other would attach names to the wrong types.
    assembly
        .Class<ViewAssetBundlesSystemComposer>(
            "KorvaneModules.ViewAssetBundles.ViewAssetBundlesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<AssetDelivery::IDownloadRequestFactory>,
                     std::shared_ptr<IAutomaticAssetBundleProvider>,
                     std::shared_ptr<IViewAssetLinkerFactoryRepository>,
                     std::shared_ptr<IInstantiatorTagRetriever>,
                     std::shared_ptr<IFeatureAssetIdentifiersRepository>,
                     std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider>>(
            {.Parameters = {"downloadRequestFactory", "automaticAssetBundleProvider",
                            "linkerFactoryRepository", "instantiatorTagRetriever",
                            "featureAssetIdentifiersRepository", "unavailableBundlesProvider"}})
        .Field("assetsDownloaderFactory", &ViewAssetBundlesSystemComposer::assetsDownloaderFactory)
        .Field("viewAssetBundlesFacade", &ViewAssetBundlesSystemComposer::viewAssetBundlesFacade);
}

} // namespace KorvaneModules::ViewAssetBundles
