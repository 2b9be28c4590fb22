/*
 * Fetches the level climb's asset bundle in the background before the player reaches the level
 * that unlocks the feature. The loader hooks into the main progression's change callback; each
 * change runs TryScheduleDownload, which checks the level and queues Download at most once at a
 * time. Download leaves the bundle in the cache and clears the in-progress flag, so a later change
 * can try again. The composer at the end builds the loader from injected services.
 */
#include "liveops/level_climb/game/LevelClimbAssetLoader.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/EnumeratorResult.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/level_climb/LogCategory.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AssetDownloads.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/FeatureAssets.h"

#include <optional>

namespace LC = KorvaneModules::LevelClimb;
namespace VAB = KorvaneModules::ViewAssetBundles;

namespace Client::LevelClimbClient {

namespace AD = KorvaneModules::AssetDelivery;

// Without a main progression the constructor stops before hooking anything up, and no download is
// triggered by progress.
LevelClimbAssetLoader::LevelClimbAssetLoader(
    std::shared_ptr<AD::IDownloadRequestFactory> downloadRequestFactory,
    std::shared_ptr<VAB::IFeatureAssets<ILevelClimbAssetModel>> featureAssets,
    std::shared_ptr<VAB::IAssetIdentifierProvider> assetIdProvider,
    std::shared_ptr<VAB::IAutomaticAssetBundleProvider> automaticAssetBundleProvider,
    std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainProgressionModel,
    std::shared_ptr<LC::ILevelClimbClientConfigProvider> configProvider)
    : downloadRequestFactory_(std::move(downloadRequestFactory)), featureAssets_(std::move(featureAssets)),
      assetIdProvider_(std::move(assetIdProvider)),
      automaticAssetBundleProvider_(std::move(automaticAssetBundleProvider)),
      backgroundTaskRunner_(std::move(backgroundTaskRunner)),
      mainProgressionModel_(std::move(mainProgressionModel)), configProvider_(std::move(configProvider)) {
    if (!mainProgressionModel_) return;
    // The progression offers one callback: the one set before keeps being called first.
    std::function<void()>& changed = mainProgressionModel_->ProgressionChanged();
    // The old callback is moved into the new one before the slot is overwritten, so earlier
    // listeners stay in the chain. The progression may outlive this loader; the weak pointer to
    // alive_ then has expired, and the callback still calls previous but no longer touches this.
    changed = [previous = std::move(changed), this, alive = std::weak_ptr<bool>(alive_)] {
        if (previous) previous();
        if (!alive.expired()) TryScheduleDownload();
    };
}

// Runs on every progression change, so the cheap exits come first. It may be called any number of
// times; the flag and the asset check keep a second task from being queued.
void LevelClimbAssetLoader::TryScheduleDownload() {
    if (downloadInProgress_ || featureAssets_->AreAssetsAvailable()) return;
    // Opens the window LevelsAheadOfUnlock levels before the required one. With a required level
    // of 30 and a lead of 5, index 24 returns here and index 25 goes on.
    if (mainProgressionModel_->CurrentLevelIndex() < configProvider_->LevelRequired() - LevelsAheadOfUnlock)
        return;
    // The shipped map names the climb's bundle; without an entry there is nothing to fetch.
    std::optional<AD::AssetIdentifier> identifier;
    // A failing lookup is logged and treated like a missing entry, so the exception does not
    // travel back into the progression's callback. The flag is still false at that point, and the
    // next change looks again.
    try {
        if (assetIdProvider_->CanProvide()) identifier = assetIdProvider_->Get();
    } catch (const System::Exception& error) {
        KorvaneModules::KorvaneLogging::Log::Error(LC::LevelClimbLogCategory::Instance(), [&error] {
            return std::string("No bundle to fetch ahead of the climb: ") + error.what();
        });
    }
    if (!identifier) return;
    // Set before the task is handed over. If it were set afterwards, a task that finished at once
    // would clear the flag first and leave it stuck at true.
    downloadInProgress_ = true;
    backgroundTaskRunner_->AddTask(identifier->Id(), Download(*identifier), true);
}

// Takes the identifier by value because the routine runs on after TryScheduleDownload has returned
// and its local copy is gone.
Fibers::Routine LevelClimbAssetLoader::Download(AD::AssetIdentifier identifier) {
    // Checked again, since the assets or the bundle may have arrived between queueing the task and
    // running it.
    if (!featureAssets_->AreAssetsAvailable() && !automaticAssetBundleProvider_->CanGetBundle(identifier)) {
        auto request = downloadRequestFactory_->CreateRequest(AD::AssetIdentifier(identifier.Id()),
                                                              AD::BundleLoadStrategy::Synchronous,
                                                              AD::DownloadPriority::Default);
        // A null request skips the download but still reaches the reset of the flag below.
        if (request) {
            // Shared with the yielded download, which writes its outcome there; it is read only
            // after the routine resumes.
            auto result = std::make_shared<Fibers::EnumeratorResult<AD::DownloadResult>>();
            co_yield request->Download(result, nullptr);
            // Only the cached file is wanted: later loads open it from there when they need it.
            if (result->value.Success) result->value.assetBundle.reset();
        }
    }
    // Reached after a success, a failed result, a null request or a skipped download. After a
    // failure the next progression change can therefore queue a new attempt.
    downloadInProgress_ = false;
}

// Turns the facade into a provider for the climb's single bundle, so the facade must not be null.
// It is used only here, while the other services are moved into the loader.
LevelClimbAssetLoaderSystemComposer::LevelClimbAssetLoaderSystemComposer(
    std::shared_ptr<AD::IDownloadRequestFactory> downloadRequestFactory,
    std::shared_ptr<VAB::IFeatureAssets<ILevelClimbAssetModel>> featureAssets,
    std::shared_ptr<VAB::IViewAssetBundlesFacade> viewAssetBundlesFacade,
    std::shared_ptr<VAB::IAutomaticAssetBundleProvider> automaticAssetBundleProvider,
    std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner> backgroundTaskRunner,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<LC::ILevelClimbClientConfigProvider> configProvider)
    : assetLoader(std::make_shared<LevelClimbAssetLoader>(
          std::move(downloadRequestFactory), std::move(featureAssets),
          viewAssetBundlesFacade->CreateSingleAssetIdentifierProvider(
              std::make_shared<LevelClimbFeatureAssetIdentification>()),
          std::move(automaticAssetBundleProvider), std::move(backgroundTaskRunner),
          std::move(mainLevelsProgression), std::move(configProvider))) {}

// Registers only the composer; the loader is reached through it. The seven types and seven names
// must keep the constructor's order.
void RegisterLevelClimbAssetLoaderTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("LevelClimbClient");
    assembly
        .Class<LevelClimbAssetLoaderSystemComposer>(
            "Client.LevelClimbClient.LevelClimbAssetLoaderSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<AD::IDownloadRequestFactory>,
                     std::shared_ptr<VAB::IFeatureAssets<ILevelClimbAssetModel>>,
                     std::shared_ptr<VAB::IViewAssetBundlesFacade>,
                     std::shared_ptr<VAB::IAutomaticAssetBundleProvider>,
                     std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner>,
                     std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<LC::ILevelClimbClientConfigProvider>>(
            {.Parameters = {"downloadRequestFactory", "featureAssets", "viewAssetBundlesFacade",
                            "automaticAssetBundleProvider", "backgroundTaskRunner", "mainLevelsProgression",
                            "configProvider"}});
}

} // namespace Client::LevelClimbClient
