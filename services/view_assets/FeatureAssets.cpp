#include "services/view_assets/FeatureAssets.h"

#include "base/logging/Log.h"
#include "services/view_assets/LogCategory.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace KorvaneModules::ViewAssetBundles {

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (auto at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

bool BundledFeatureAssets::AreAssetsAvailable() {
    const AssetIdentifier identifier = provider_->Get();
    const auto unavailable = unavailableBundlesProvider_->UnavailableBundles();
    if (std::find(unavailable.begin(), unavailable.end(), identifier.Id()) != unavailable.end()) return false;
    return bundleProvider_->CanGetBundle(identifier);
}

std::shared_ptr<void> BundledFeatureAssets::GetAssetModel() {
    const AssetIdentifier identifier = provider_->Get();
    if (cache_->HasCachedAssetModel(identifier)) return cache_->GetAssetModel(identifier);
    auto bundle = bundleProvider_->Get(identifier);
    auto model = constructModel_(
        std::move(bundle), [linker = linker_](Engine::GameObject* prefab) { linker->LinkAssets(prefab); });
    cache_->CacheAssetModel(identifier, model);
    return model;
}

std::shared_ptr<IFeatureAssets<void>>
AutomaticAssetBundlesFeatureAssetsFactory::CreateErased(std::shared_ptr<IAssetIdentifierProvider> provider,
                                                        AssetModelType modelType) {
    auto cache = std::make_shared<AssetModelCache<void>>();
    clearerRegistry_->Register(cache);
    return std::make_shared<BundledFeatureAssets>(
        std::move(provider), bundleProvider_, std::move(cache), ViewAssetLinkerFactory::Build(),
        unavailableBundlesProvider_, std::move(modelType.construct));
}

ViewAssetBundlesFacade::ViewAssetBundlesFacade(
    std::shared_ptr<IAssetIdentifierProviderFactory> assetIdentifierProviderFactory,
    std::shared_ptr<IFeatureAssetsFactory> featureAssetsFactory,
    std::shared_ptr<IAssetModelCacheClearingTrigger> assetModelCacheClearingTrigger,
    std::shared_ptr<IAssetSyncEventNotifier> assetSyncEventNotifier,
    std::shared_ptr<IAssetSyncEventListener> assetSyncEventListener,
    std::shared_ptr<IFeatureAssetIdentifiersRepository> featureAssetIdentifiersRepository)
    : assetIdentifierProviderFactory_(std::move(assetIdentifierProviderFactory)),
      featureAssetsFactory_(std::move(featureAssetsFactory)),
      assetModelCacheClearingTrigger_(std::move(assetModelCacheClearingTrigger)),
      assetSyncEventNotifier_(std::move(assetSyncEventNotifier)),
      assetSyncEventListener_(std::move(assetSyncEventListener)),
      featureAssetIdentifiersRepository_(std::move(featureAssetIdentifiersRepository)) {
    forwarding_ = assetSyncEventListener_->AssetsSynced().Subscribe([this] { assetsSynced_.Raise(); });
}

std::shared_ptr<IAssetIdentifierProvider> ViewAssetBundlesFacade::CreateSingleAssetIdentifierProvider(
    std::shared_ptr<IFeatureIdentification> featureIdentification) {
    return std::make_shared<SingleAssetIdentifierProvider>(
        featureAssetIdentifiersRepository_,
        std::make_shared<FeatureNameFromProperty>(std::move(featureIdentification)));
}

std::shared_ptr<IAssetIdentifierProvider> ViewAssetBundlesFacade::CreateCompositeAssetIdentifierProvider(
    std::shared_ptr<IFeatureIdentification> featureIdentification,
    std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) {
    return assetIdentifierProviderFactory_->CreateCompositeProvider(
        std::move(featureIdentification), std::move(defaultAssetIdentifierProvider));
}

void AssetsDownloader::StartDownload() {
    if (areAllAssetsDownloaded_ || !downloadFiber_.IsTerminated()) return;
    downloadFiber_.Start(Download());
}

Fibers::Routine AssetsDownloader::Download() {
    auto request = downloadRequestFactory_->CreateRequest(assetIdentifier_,
                                                          AssetDelivery::BundleLoadStrategy::Synchronous,
                                                          AssetDelivery::DownloadPriority::Default);
    auto result = std::make_shared<Fibers::EnumeratorResult<AssetDelivery::DownloadResult>>();
    co_yield request->Download(result, [this](float progress) { downloadProgress_ = progress; });
    const AssetDelivery::DownloadResult& outcome = result->value;
    if (outcome.Success) {
        downloadProgress_ = 1.0f;
        assetBundle_ = outcome.assetBundle;
        areAllAssetsDownloaded_ = true;
        assetsDownloaded_.Raise();
        KorvaneLogging::Log::Info(ViewAssetBundlesLogCategory::Instance(),
                                  [this] { return "Completed downloading " + ToString(); });
    } else {
        downloadProgress_ = 0.0f;
        areAllAssetsDownloaded_ = false;
        KorvaneLogging::Log::Info(ViewAssetBundlesLogCategory::Instance(), [this, error = outcome.error] {
            return "Failed downloading " + ToString() + "! Error: " + error;
        });
    }
}

ViewAssetBundlesSystemComposer::ViewAssetBundlesSystemComposer(
    std::shared_ptr<AssetDelivery::IDownloadRequestFactory> downloadRequestFactory,
    std::shared_ptr<IAutomaticAssetBundleProvider> automaticAssetBundleProvider,
    std::shared_ptr<IViewAssetLinkerFactoryRepository> linkerFactoryRepository,
    std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever,
    std::shared_ptr<IFeatureAssetIdentifiersRepository> featureAssetIdentifiersRepository,
    std::shared_ptr<IViewAssetBundlesUnavailableBundlesProvider> unavailableBundlesProvider) {
    if (!featureAssetIdentifiersRepository) {
        featureAssetIdentifiersRepository =
            FeatureAssetIdentifiersRepositoryInstantiator().CreateFeatureAssetIdentifiersRepository();
    }
    if (!unavailableBundlesProvider)
        unavailableBundlesProvider = std::make_shared<DefaultViewAssetBundlesUnavailableBundlesProvider>();
    auto cacheClearing = std::make_shared<AssetModelCacheClearing>();
    assetsDownloaderFactory = std::make_shared<AssetsDownloaderFactory>(std::move(downloadRequestFactory));
    auto providerFactory = std::make_shared<DefaultAssetIdentifierProviderFactory>(
        std::make_shared<ScriptableObjectFallbackAssetIdRepository>(
            std::make_shared<FallbackAssetIdScriptableObjectLoader>()),
        featureAssetIdentifiersRepository);
    auto featureAssetsFactory = std::make_shared<AutomaticAssetBundlesFeatureAssetsFactory>(
        cacheClearing, std::move(automaticAssetBundleProvider), std::move(unavailableBundlesProvider));
    auto syncEvents = std::make_shared<AssetSyncEventListener>();
    ViewAssetLinkerFactory::InjectDependencies(std::move(linkerFactoryRepository),
                                               std::move(instantiatorTagRetriever));
    viewAssetBundlesFacade = std::make_shared<ViewAssetBundlesFacade>(
        std::move(providerFactory), std::move(featureAssetsFactory), cacheClearing, syncEvents, syncEvents,
        std::move(featureAssetIdentifiersRepository));
}

} // namespace KorvaneModules::ViewAssetBundles
