// The game's bindings for the boot: the store page and attribution, the request and cloud
// set-ups, the texts of the start-up alert, the console's cover, the boot profile's downloads,
// the game world's entity loader, the view assets and the URL cache; and the boot flow's types.

#include "app/composition/Boot.h"
#include "app/composition/BootMainFlow.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/TouchConsoleAdapters.h"
#include "app/composition/ViewAssetsComposition.h"
#include "base/random/SeededRandom.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "boot/configuration/ConfigurationSystemBuilder.h"
#include "boot/constants/Constants.h"
#include "boot/content/BackgroundTaskRunner.h"
#include "boot/content/SystemContentLoaderSystemComposer.h"
#include "boot/lifecycle/ApplicationLifeCycleEvents.h"
#include "boot/profiling/BootProfiler.h"
#include "boot/profiling/IDownloadStatsTracker.h"
#include "core/di/Configuration.h"
#include "core/flows/FlowStackSystem.h"
#include "core/localization/L.h"
#include "core/localization/LocalizationSystem.h"
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/lives/Lives.h"
#include "economy/purchase_adapters/PurchaseAdapters.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "economy/shop/CoinPurchase.h"
#include "economy/shop/Shop.h"
#include "foundation/platform_alert_view/PlatformAlertView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "foundation/web_requests/KorvaneRequestSystem.h"
#include "game/ads/AdsClient.h"
#include "game/ads/Interstitials.h"
#include "game/ads/NoAds.h"
#include "game/games_hub/GameEntityLoading.h"
#include "game/games_hub/GamesHubBootConfiguration.h"
#include "game/games_hub/SelectedGameDecorators.h"
#include "game/home_screen/MainView.h"
#include "game/level_cap/LevelCap.h"
#include "game/level_won/LevelWonFlow.h"
#include "game/new_app_version/NewAppVersion.h"
#include "game/settings/SettingsView.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "game/world/GameWorldsSystem.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"
#include "liveops/level_win_streak/LevelWinStreak.h"
#include "liveops/offers/game/OffersAdapters.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "liveops/win_streak/WinStreak.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "services/analytics/AnalyticsSystemComposer.h"
#include "services/cloud/request/KorvaneQumoCoreSystem.h"
#include "services/cloud_configuration/CloudConfiguration.h"
#include "services/files/UrlCaching.h"
#include "services/platform/attribution/AppsFlyer.h"
#include "services/platform/store_launcher/StoreLauncher.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/rate_us/RateUs.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/user_support/integration/UserSupportButton.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_ui/StoryTaskFlow.h"
#include "ui/boot_view/BootView.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

namespace {

// The game downloads no asset bundles until the download cache is part of it: the boot profile
// then counts no download time. The cache's own tracker replaces this binding when it lands.
class NoBundleDownloads final : public AssetBundles::IDownloadStatsTracker {
public:
    Engine::Signal<>& OnDownloadStarted() override { return started_; }
    Engine::Signal<std::int32_t>& OnDownloadCompleted() override { return completed_; }
    Engine::Signal<>& OnDownloadFailed() override { return failed_; }
    Engine::Signal<>& OnDownloadTerminated() override { return terminated_; }
    std::int64_t TotalBytesDownloaded() const override { return 0; }
    std::int32_t TotalDownloadsCompleted() const override { return 0; }
    std::int32_t TotalFailedDownloads() const override { return 0; }
    std::int32_t NumActiveDownloads() const override { return 0; }
    std::int32_t NumDownloadsStarted() const override { return 0; }

private:
    Engine::Signal<> started_, failed_, terminated_;
    Engine::Signal<std::int32_t> completed_;
};

} // namespace

void GameCompositionParts::ConfigureBootDI(
    DI::IDIConfiguration& diConfiguration,
    const KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData& cloudSetup) {
    // The store page and the attribution partner's installation id, first of all.
    auto storeLauncherConfig = std::make_shared<AppStoreLauncher::AppStoreLauncherClientConfig>();
    storeLauncherConfig->ItunesId = ::Constants::ITUNES_ID;
    diConfiguration.ForAll().WhenInjecting<AppStoreLauncher::AppStoreLauncherClientConfig>().UseObject(
        std::move(storeLauncherConfig));
    diConfiguration.ForAll()
        .WhenInjecting<AppStoreLauncher::IStoreLauncher>()
        .Use<AppStoreLauncher::AppStoreLauncherClientSystemComposer>();
    diConfiguration.ForAll().WhenInjecting<Analytics::IMobileMeasurementPartnerUserId>().UseObject(
        std::static_pointer_cast<Analytics::IMobileMeasurementPartnerUserId>(
            std::make_shared<Client::Ads::AppsFlyerMobileMeasurementPartnerId>()));
    // The partners' event stream and the attribution partners, with the cache of the player's
    // attribution.
    diConfiguration.ForAll().WhenInjecting<Analytics::IExternalAnalytics>().UseObject(
        std::static_pointer_cast<Analytics::IExternalAnalytics>(
            std::make_shared<Analytics::ExternalAnalytics>()));
    diConfiguration.ForAll()
        .WhenInjecting<MobileMeasurementPartner::IMobileMeasurementPartnerRegistry>()
        .UseObject(std::static_pointer_cast<MobileMeasurementPartner::IMobileMeasurementPartnerRegistry>(
            std::make_shared<MobileMeasurementPartner::MobileMeasurementPartnerRegistry>(
                std::make_shared<MobileMeasurementPartner::AttributionCache>())));
    diConfiguration.For<AppsFlyer::AppsFlyerSystemComposer>()
        .WhenInjecting<AppsFlyer::AppsFlyerConfig>()
        .UseObject(AppsFlyer::BuildAppsFlyerConfig());
    // The bindings of the packages the game holds, in the game's order.
    // The soft update prompt waits for the player's level, whatever other gate is on offer.
    diConfiguration.ForAll()
        .WhenInjecting<KorvaneModules::LiveVersionManager::IUpdateNotificationGate>()
        .Use<Client::NewAppVersion::LiveVersionGateClientSystemComposer>();
    diConfiguration.ForAll().WhenInjecting<SystemContentLoader::IBackgroundTaskControl>().UseObject(
        std::static_pointer_cast<SystemContentLoader::IBackgroundTaskControl>(
            std::make_shared<SystemContentLoader::BackgroundTaskControl>()));
    KorvaneRequest::KorvaneRequestConfiguration requestConfiguration;
    requestConfiguration.requestTimeout = 30;
    requestConfiguration.interactiveRequestTimeout = 30;
    requestConfiguration.maxRequests = 2;
    requestConfiguration.pauseRequests = [] { return false; };
    diConfiguration.For<KorvaneRequest::KorvaneRequestSystemBuilder>()
        .WhenInjecting<KorvaneRequest::KorvaneRequestConfiguration>()
        .UseObject(requestConfiguration);
    diConfiguration.For<KorvaneCloud::GameWebServiceRequest::KorvaneQumoCoreSystemBuilder>()
        .WhenInjecting<KorvaneCloud::GameWebServiceRequest::QumoCoreSetupData>()
        .UseObject(cloudSetup);
    // No delivered item counts as used at once.
    diConfiguration.For<Purchasing::PurchasingSystemBuilder>()
        .WhenInjecting<Purchasing::Products::IGameItemEventProperties>()
        .UseObject(std::static_pointer_cast<Purchasing::Products::IGameItemEventProperties>(
            std::make_shared<Client::ShopClient::DefaultGameItemEventProperties>()));
    diConfiguration.ForAll().WhenInjecting<PlatformAlertViewText>().UseObject(PlatformAlertViewText{
        [] { return L::Get("Unexpected Error"); },
        [] {
            return L::Get(
                "Unfortunately an unexpected error occurred. The developers have been notified of the error. "
                "The game will now quit.");
        },
        [] { return L::Get("Ok"); }});
    diConfiguration.ForAll().WhenInjecting<Localization::StringFormattingOptions>().UseObject(
        Localization::StringFormattingOptions{' '});
    auto contentLoaderConfiguration =
        std::make_shared<SystemContentLoader::SystemContentLoaderConfiguration>();
    contentLoaderConfiguration->SetRunTasksInParallel(true);
    diConfiguration.ForAll()
        .WhenInjecting<SystemContentLoader::ISystemContentLoaderConfiguration>()
        .UseObject(std::static_pointer_cast<SystemContentLoader::ISystemContentLoaderConfiguration>(
            contentLoaderConfiguration));
    // One seeded source for every consumer that asks the container for one: each run draws the
    // same sequence.
    diConfiguration.ForAll().WhenInjecting<Random::IRandom>().UseObject(
        std::static_pointer_cast<Random::IRandom>(std::make_shared<Random::SeededRandom>(0)));
    auto touchConsoleCover = std::make_shared<TouchConsoleScreenCover>();
    diConfiguration.ForAll().WhenInjecting<TouchConsolePro::ICameraFade>().UseObject(
        std::static_pointer_cast<TouchConsolePro::ICameraFade>(
            std::make_shared<CameraFadeForTouchConsole>(touchConsoleCover)));
    diConfiguration.ForAll().WhenInjecting<TouchConsolePro::IInput>().UseObject(
        std::static_pointer_cast<TouchConsolePro::IInput>(
            std::make_shared<TouchConsoleInputImplementation>(touchConsoleCover)));
    diConfiguration.ForAll()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<ScreenManagement::ClientUISystemComposer>();
    // Live profiling reads a module no reward injection alters, from the configuration itself:
    // analytics is composed before the injection's decorator can be.
    diConfiguration.For<Analytics::AnalyticsSystemComposer>()
        .WhenInjecting<Configuration::IConfigurationGetterFactory>()
        .Use<Configuration::ConfigurationSystemBuilder>();
    diConfiguration.For<BootProfiler::BootProfilerSystem>()
        .WhenInjecting<AssetBundles::IDownloadStatsTracker>()
        .UseObject(std::static_pointer_cast<AssetBundles::IDownloadStatsTracker>(
            std::make_shared<NoBundleDownloads>()));
    // The multi-game layer's binding for the game world framework: the selected game's entity
    // loader (the board game has none of its own: an empty loader).
    diConfiguration.For<::GameWorld::GameWorldsSystem>()
        .WhenInjecting<KorvaneModules::GameWorld::IEntityLoader>()
        .Use<GamesHub::EntityLoading::SelectedGameEntityLoaderSystemComposer>();
    // The level databases read the bundles shipped with the game unless a newer one was downloaded
    // (the manual asset bundles' handler); content prerequisites announce their resolution through
    // one shared listener.
    ViewAssetsComposition::ConfigureDI(diConfiguration);
    // Cached files are dropped 15 days after their last use.
    diConfiguration.For<UrlCaching::UrlCachingSystemBuilder>()
        .WhenInjecting<UrlCaching::IUrlCachingConfiguration>()
        .UseObject(std::static_pointer_cast<UrlCaching::IUrlCachingConfiguration>(
            std::make_shared<UrlCaching::DefaultUrlCachingConfiguration>()));
}

TypeList GameComposition::GetTypesToResolveForBootFlow() {
    return {typeid(Localization::LocalizationSystemBuilder),
            typeid(BootFlow::BootViewSystemComposer),
            typeid(ApplicationLifeCycle::ApplicationLifeCycleSystemBuilder),
            typeid(BootProfiler::BootProfilerSystem),
            typeid(Flows::FlowStackSystemBuilder),
            typeid(SystemContentLoader::SystemContentLoaderSystemComposer)};
}

} // namespace Code::BootStrapping
