#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "services/assets/AssetIdentifier.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::AssetDelivery {
class IDownloadRequestFactory;
}
namespace KorvaneModules::ViewAssetBundles {
class IAssetIdentifierProvider;
class IAutomaticAssetBundleProvider;
class IViewAssetBundlesFacade;
template <class T> class IFeatureAssets;
} // namespace KorvaneModules::ViewAssetBundles
namespace KorvaneModules::SystemContentLoader {
class IBackgroundTaskRunner;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::LevelClimb {
class ILevelClimbClientConfigProvider;
}

namespace Client::LevelClimbClient {

class ILevelClimbAssetModel;

// Fetches the climb's bundle into the download cache some levels before the climb unlocks, so
// that its button and views are there at once when it does.
class LevelClimbAssetLoader {
public:
    // How many levels ahead of the unlock the bundle is fetched.
    static constexpr std::int32_t LevelsAheadOfUnlock = 15;

    LevelClimbAssetLoader(
        std::shared_ptr<KorvaneModules::AssetDelivery::IDownloadRequestFactory> downloadRequestFactory,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>>
            featureAssets,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider> assetIdProvider,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAutomaticAssetBundleProvider>
            automaticAssetBundleProvider,
        std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainProgressionModel,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbClientConfigProvider> configProvider);

    void TryScheduleDownload();
    bool DownloadInProgress() const { return downloadInProgress_; }

private:
    Fibers::Routine Download(KorvaneModules::AssetDelivery::AssetIdentifier identifier);

    std::shared_ptr<KorvaneModules::AssetDelivery::IDownloadRequestFactory> downloadRequestFactory_;
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>> featureAssets_;
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider> assetIdProvider_;
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IAutomaticAssetBundleProvider>
        automaticAssetBundleProvider_;
    std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainProgressionModel_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbClientConfigProvider> configProvider_;
    bool downloadInProgress_ = false;
    // The progression keeps calling what it was given; this says whether the loader is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Builds the loader at start-up over the climb's feature assets and the bundle that names them.
class LevelClimbAssetLoaderSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelClimbAssetLoaderSystemComposer(
        std::shared_ptr<KorvaneModules::AssetDelivery::IDownloadRequestFactory> downloadRequestFactory,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ILevelClimbAssetModel>>
            featureAssets,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAutomaticAssetBundleProvider>
            automaticAssetBundleProvider,
        std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbClientConfigProvider> configProvider);

    // Not offered: nothing asks for it, it only has to live for the run.
    std::shared_ptr<LevelClimbAssetLoader> assetLoader;
};

void RegisterLevelClimbAssetLoaderTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelClimbClient
