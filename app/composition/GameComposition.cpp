#include "app/composition/GameComposition.h"

#include "app/composition/Boot.h"
#include "app/composition/BootMainFlow.h"
#include "app/composition/DeferredPurchasesComposition.h"
#include "app/composition/GameAdapters.h"
#include "app/composition/LevelDatabaseComposition.h"
#include "app/composition/ShopComposition.h"
#include "app/composition/StoryAdapters.h"
#include "app/composition/TeamCollectionComposition.h"
#include "app/composition/TouchConsoleAdapters.h"
#include "app/composition/UserSettingsComposition.h"
#include "app/composition/ViewAssetsComposition.h"
#include "base/build/DevelopmentBuild.h"
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "boot/configuration/ConfigurationSystemBuilder.h"
#include "boot/constants/Constants.h"
#include "boot/content/BackgroundTaskRunner.h"
#include "boot/content/SystemContentLoaderSystemComposer.h"
#include "boot/lifecycle/ApplicationLifeCycleEvents.h"
#include "boot/phases/BootFrameworkServices.h"
#include "boot/profiling/BootProfiler.h"
#include "boot/profiling/IDownloadStatsTracker.h"
#include "core/assets/ManualAssetBundles.h"
#include "core/di/Configuration.h"
#include "core/flows/FlowStackSystem.h"
#include "core/localization/L.h"
#include "core/localization/LocalizationSystem.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "devtools/map_benchmark/MapBenchmarkSystemComposer.h"
#include "devtools/smoke_test_client/SmokeTestClientSystemComposer.h"
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"
#include "economy/ads/analytics/AdsAnalytics.h"
#include "economy/ads/applovin/ApplovinMediation.h"
#include "economy/ads/mediation/AdsMediationComposer.h"
#include "economy/ads/mediation/AdsTargeting.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "economy/items/lives/Lives.h"
#include "economy/purchase_adapters/PurchaseAdapters.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "economy/rewards/prize_presentation/FinalPrizeView.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "economy/shop/CoinPurchase.h"
#include "economy/shop/Shop.h"
#include "economy/shop/ShopViewFlow.h"
#include "foundation/audio/AudioCoreComposer.h"
#include "foundation/platform_alert_view/PlatformAlertView.h"
#include "foundation/random_names/RandomNamesProvider.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "foundation/web_requests/KorvaneRequestSystem.h"
#include "game/ads_client/AdsClient.h"
#include "game/ads_client/Interstitials.h"
#include "game/ads_client/NoAds.h"
#include "game/ads_client/personalized_ads/PersonalizedAds.h"
#include "game/eoc_tournament/EndOfContentLevelSelection.h"
#include "game/eoc_tournament/EocTournamentViewSystem.h"
#include "game/first_time_user_experience/FirstTimeUserExperienceClient.h"
#include "game/games_hub/GameEntityLoading.h"
#include "game/games_hub/GamesHubBootConfiguration.h"
#include "game/games_hub/SelectedGameDecorators.h"
#include "game/home_screen/MainView.h"
#include "game/leaderboard_tab/LeaderboardTab.h"
#include "game/level_analytics/LevelAnalyticsLogger.h"
#include "game/level_cap/LevelCap.h"
#include "game/level_end_flow/LevelEndFlowSystemComposer.h"
#include "game/level_end_flow/PlayFlowAssets.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_flow/LivesConsequence.h"
#include "game/level_map/MainMapSystemComposer.h"
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"
#include "game/level_progress/LevelProgressor.h"
#include "game/level_progress/LevelStreakTrackingClient.h"
#include "game/level_session/pre_level/PreLevelViewComposition.h"
#include "game/level_won/LevelWonFlow.h"
#include "game/main_flow/MainFlowTabsSystem.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "game/menu_audio/MenuAudioSystemComposer.h"
#include "game/new_app_version/NewAppVersion.h"
#include "game/offers_in_game/OffersInGame.h"
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"
#include "game/profile_avatars/ProfileAvatarsClient.h"
#include "game/rewarded_ads_client/RewardedAdsClient.h"
#include "game/settings/SettingsToggles.h"
#include "game/settings/SettingsView.h"
#include "game/stateful_parameters/StatefulParameters.h"
#include "game/stateful_parameters_client/StatefulParametersClient.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "game/teams_tab/TeamsTab.h"
#include "game/world/GameWorldsSystem.h"
#include "levels/abstractions/LevelAbstractionsSystem.h"
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"
#include "levels/asset_databases/LevelAssetDatabasesSync.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "liveops/daily_spin_wheel/DailySpinWheelClientSystem.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"
#include "liveops/feature_manager/cloud/FeatureSyncPoints.h"
#include "liveops/feature_manager/composition/FeatureManagerSystemBuilder.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"
#include "liveops/last_chance_sale/LastChance.h"
#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "liveops/level_climb/client/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/level_rush/LevelRush.h"
#include "liveops/level_rush/game/LevelRushClientSystem.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "liveops/level_win_streak/LevelWinStreak.h"
#include "liveops/live_version/LiveVersionSystem.h"
#include "liveops/local_notifications/FeatureNotificationsSystem.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersDeepLinking.h"
#include "liveops/offers/canvas/OffersForCanvasComposition.h"
#include "liveops/offers/game/OffersAdapters.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/reward_injection/RewardInjectionFeatures.h"
#include "liveops/reward_injection/RewardInjectionPlainReaders.h"
#include "liveops/reward_injection/game/RewardInjectionClient.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/streak_core/StreakCore.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "liveops/tournament_bots/TournamentBotIdentityProvider.h"
#include "liveops/tournaments/operations/TournamentOperations.h"
#include "liveops/win_streak/WinStreak.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "services/account/AbTests.h"
#include "services/analytics/FirstTimeUserExperienceAnalytics.h"
#include "services/assets/AssetDeliveryClientSystemComposer.h"
#include "services/assets/AutomaticAssetBundlePrerequisites.h"
#include "services/cloud/request/KorvaneQumoCoreSystem.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud_configuration/CloudConfiguration.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "services/deep_links/DeepLinking.h"
#include "services/files/UrlCaching.h"
#include "services/files/UserImagesUpdater.h"
#include "services/platform/attribution/AppsFlyer.h"
#include "services/platform/attribution/UninstallMeasurement.h"
#include "services/platform/haptics/ThrumblesFeedback.h"
#include "services/platform/local_notifications/LocalNotificationsSystem.h"
#include "services/platform/push_notifications/PushNotificationsSystem.h"
#include "services/platform/store_launcher/StoreLauncher.h"
#include "services/platform/tracking/AppTracking.h"
#include "services/player_consent/PlayerConsent.h"
#include "services/profile/ProfileAvatars.h"
#include "services/user_consent/UserConsentSystemComposer.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/profile_views/ProfileViewsSystemComposer.h"
#include "social/profiles/ProfilePublicData.h"
#include "social/rate_us/RateUs.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/rate_us/rewards/RateUsAdapters.h"
#include "social/team_views/TeamProfileAdapters.h"
#include "social/team_views/TeamViewsComposition.h"
#include "social/teams/LivesInbox.h"
#include "social/teams/TeamsCoreSystemComposer.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"
#include "social/user_stats/UserStatsModel.h"
#include "social/user_support/composition/UserSupportSystem.h"
#include "social/user_support/controllers/NewMessagesPopup.h"
#include "social/user_support/integration/UserSupportButton.h"
#include "social/user_support/integration/UserSupportIntegration.h"
#include "story/decoration_map/composition/MapSystemComposer.h"
#include "story/dialog_view/DialogView.h"
#include "story/map_boot/MapBootSystemComposers.h"
#include "story/map_client/MapCameraLayer.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_dialogs/StoryDialogs.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_map/PortViewPresenter.h"
#include "story/story_map/StoryMapGlue.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_transition/StoryTransitionView.h"
#include "story/story_ui/StoryTaskFlow.h"
#include "story/task_rewards/TaskItemDistribution.h"
#include "story/tutorial_blockers/TutorialBlockers.h"
#include "ui/ask_for_notifications/AskForNotificationsControllers.h"
#include "ui/audio/AudioAssetLoader.h"
#include "ui/audio/GameAudioSystemComposer.h"
#include "ui/boot_view/BootView.h"
#include "ui/haptics/ButtonHapticTrigger.h"
#include "ui/terms_and_privacy/TermsAndPrivacy.h"
#include "ui/transition_client/TransitionClient.h"
#include "ui/transitions/TransitionController.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

#include <algorithm>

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

// Placements wait for the home screen: its main view is the home tab's.
class HomeTabMainView final : public Client::Placements::IMainViewIdentifier {
public:
    bool IsMainView(const ViewFramework::IView& view) const override {
        return dynamic_cast<const Client::MainFlow::MainView*>(&view) != nullptr;
    }
};

// The registered type of that short name, or none.
const ReflectionUtilities::TypeInfo* RegisteredType(const ReflectionUtilities::TypeRegistry& types,
                                                    const std::string& name) {
    for (const ReflectionUtilities::AssemblyInfo* assembly : types.Assemblies())
        for (const ReflectionUtilities::TypeInfo* type : assembly->Types())
            if (type->Name() == name && type->IsRegistered()) return type;
    return nullptr;
}

} // namespace

// Reward injection stands in front of configuration and the feature manager for every consumer
// but itself and the few that must read them plain.
std::vector<std::string> GameComposition::ConfigureRewardInjectionDI(DI::IDIConfiguration& diConfiguration) {
    using Configuration::ConfigurationSystemBuilder;
    using Configuration::IConfigurationGetterFactory;
    using FeatureManager::IFeatureManager;
    namespace RI = RewardInjection;
    diConfiguration.ForAll()
        .WhenInjecting<IConfigurationGetterFactory>()
        .Use<RI::RewardInjectionForConfigurationSystemComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<IFeatureManager>()
        .Use<RI::RewardInjectionForFeatureManagerSystemComposer>();
    std::vector<std::string> waiting;
    for (const RI::PlainServicesReader& row : RI::PlainServicesReaders()) {
        const ReflectionUtilities::TypeInfo* consumer =
            RegisteredType(diConfiguration.Registry(), row.Consumer);
        if (consumer == nullptr) {
            waiting.push_back(row.Consumer);
            continue;
        }
        if (row.Configuration)
            diConfiguration.For(consumer)
                .WhenInjecting<IConfigurationGetterFactory>()
                .Use<ConfigurationSystemBuilder>();
        if (row.FeatureManager)
            diConfiguration.For(consumer)
                .WhenInjecting<IFeatureManager>()
                .Use<FeatureManager::FeatureManagerSystemBuilder>();
    }
    return waiting;
}

void GameComposition::ConfigureDI(DI::IDIConfiguration& diConfiguration, BootPlugins& bootPlugins,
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
    // Feature lists are requested through the feature framework's factory, never the debug one's.
    diConfiguration.ForAll()
        .WhenInjecting<FeatureManager::IFeaturesCloudRequestFactory>()
        .Use<FeatureManager::FeaturesCloudRequestFactorySystemComposer>();
    // The features' notification requirements, registered by their composer and asked by the
    // scheduler's side; the level climb's switch is its configuration provider's.
    auto requirements = std::make_shared<LocalNotifications::LocalNotificationsFeatureRequirementRegistry>();
    diConfiguration.ForAll()
        .WhenInjecting<LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer>()
        .UseObject(
            std::static_pointer_cast<LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer>(
                requirements));
    diConfiguration.ForAll()
        .WhenInjecting<LocalNotifications::ILocalNotificationsFeatureRequirementRegistry>()
        .UseObject(
            std::static_pointer_cast<LocalNotifications::ILocalNotificationsFeatureRequirementRegistry>(
                requirements));
    diConfiguration.ForAll()
        .WhenInjecting<Client::LocalNotificationsForFeatures::ILevelClimbFeatureEnabled>()
        .Use<LevelClimbAdaptersComposer>();
    // The level climb's view of the game above it: the profile creator and the main flow.
    diConfiguration.ForAll()
        .WhenInjecting<Client::LevelClimbClient::IProfileCreator>()
        .Use<LevelClimbClientAdaptersComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<Client::LevelClimbClient::IMainFlowOwnerQuery>()
        .Use<LevelClimbClientAdaptersComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<Client::BattleRoyale::IProfileCreator>()
        .Use<BattleRoyaleClientAdaptersComposer>();
    // Features hear when a prerequisite resolution starts, through their meta-data prerequisites.
    diConfiguration.ForAll()
        .WhenInjecting<FeatureManager::IFeaturePrerequisitesEventsInvoker>()
        .Use<FeatureManager::FeatureAssetsPrerequisitesComposer>();
    diConfiguration.ForAll()
        .WhenInjecting<LevelAssetDatabases::ILevelAssetDatabaseGetter>()
        .Use<GameLevelAssetDatabasesSystemComposer>();
    GamesHub::GamesHubBootConfiguration::ConfigureDI(diConfiguration);
    // The level cap decorates the real level databases and loop setting for every other consumer.
    diConfiguration.ForAll()
        .WhenInjecting<LevelAbstractions::ILevelDatabaseGetter>()
        .Use<Client::LevelCap::LevelCapSystemComposer>();
    diConfiguration.For<Client::LevelCap::LevelCapSystemComposer>()
        .WhenInjecting<LevelAbstractions::ILevelDatabaseGetter>()
        .Use<LevelAbstractions::LevelAbstractionsSystem>();
    diConfiguration.ForAll()
        .WhenInjecting<GamesHub::IEocLoopConfiguration>()
        .Use<Client::LevelCap::LevelCapSystemComposer>();
    diConfiguration.For<Client::LevelCap::LevelCapSystemComposer>()
        .WhenInjecting<GamesHub::IEocLoopConfiguration>()
        .Use<GamesHub::Decorators::SelectedGameEocLoopSystemComposer>();
    // The streak tracking reads the level number from the game's level info, and hears attempt
    // starts from the level session itself.
    diConfiguration.For<LevelStreakTracking::LevelStreakTrackingSystemComposer>()
        .WhenInjecting<LevelStreakTracking::ILevelSessionDataForLevelStreakTracking>()
        .Use<Client::LevelProgress::LevelStreakTrackingClientSystemComposer>();
    diConfiguration.For<LevelStreakTracking::LevelStreakTrackingSystemComposer>()
        .WhenInjecting<LevelStreakTracking::ILevelAttemptStartedEventInvoker>()
        .UseObject(ReflectionUtilities::ObjectRef());
    // The streak tracking asks whether the last run crashed. Without a boot (tests composing the
    // game alone) the previous run counts as clean; the boot binds its own reporter's answer.
    diConfiguration.ForAll().WhenInjecting<KorvaneModules::CrashRecovery::ICrashService>().UseObject(
        std::static_pointer_cast<KorvaneModules::CrashRecovery::ICrashService>(
            std::make_shared<Code::CrashRecovery::CrashRecoveryEmbraceCrashService>(nullptr)));
    // No override of the home-screen actions' order: the framework's default order runs.
    diConfiguration.For<HomeScreenActions::HomeScreenActionsSystemComposer>()
        .WhenInjecting<HomeScreenActions::HomeScreenActionsList>()
        .UseObject(ReflectionUtilities::ObjectRef());
    // The offers read the player's level, the prize providers and the full-screen changes through
    // the game's adapters; nothing asks them to refresh activations, and the inventory domain is
    // the package's own.
    diConfiguration.For<Offers::OffersSystemComposer>()
        .WhenInjecting<Offers::ICurrentLevelProvider>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
    diConfiguration.For<Offers::OffersSystemComposer>()
        .WhenInjecting<Offers::IPrizeAssetProviderRegistryForOffers>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
    diConfiguration.For<Offers::OffersSystemComposer>()
        .WhenInjecting<Offers::IInvalidOffersRefresher>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
    diConfiguration.For<Offers::OffersSystemComposer>()
        .WhenInjecting<Offers::IOffersActivationRefresher>()
        .UseObject(std::static_pointer_cast<Offers::IOffersActivationRefresher>(
            std::make_shared<Offers::NullOffersActivationRefresher>()));
    diConfiguration.For<Offers::OffersSystemComposer>()
        .WhenInjecting<Offers::IInventoryDomainProvider>()
        .UseObject(ReflectionUtilities::ObjectRef());
    // The boot waits at most this long for the first synchronization pass.
    diConfiguration.For<KorvaneCloud::Synchronization::CloudSynchronizationControllerSystem>()
        .WhenInjecting<KorvaneCloud::Synchronization::CloudSynchronizationControllerConfiguration>()
        .UseObject(
            std::make_shared<KorvaneCloud::Synchronization::CloudSynchronizationControllerConfiguration>());
    // Whether the teams intro was seen: the intro placement's alone.
    diConfiguration.For<Teams::TeamsPlacementSystemComposer>()
        .WhenInjecting<KorvanePrefs::ILocalStorageString>()
        .UseObject(std::static_pointer_cast<KorvanePrefs::ILocalStorageString>(
            std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Teams", "HasSeenIntroView")));
    diConfiguration.ForAll().WhenInjecting<Client::Placements::IMainViewIdentifier>().UseObject(
        std::static_pointer_cast<Client::Placements::IMainViewIdentifier>(
            std::make_shared<HomeTabMainView>()));
    // The pre-level view follows the rule of sending new players straight to levels itself: the
    // main flow's guarded rule reads the session starter, which reaches the pre-level view through
    // the session runner, and the two would hold each other.
    diConfiguration.For<Client::LevelSessionClient::PreLevelViewSystemComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer>();
    // The story's home-screen side asks the plain rule, as the pre-level view does, for the same reason.
    diConfiguration.For<StoryAdaptersComposer>()
        .WhenInjecting<Client::StraightToMultipleLevels::IStraightToMultipleLevels>()
        .Use<Client::StraightToMultipleLevels::StraightToMultipleLevelsSystemComposer>();
    // The story's views are shown once each: their composers get the destroy-on-hide presenter.
    diConfiguration.For<Client::StoryPrerequisites::StoryPrerequisitesClientSystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    diConfiguration.For<Client::Story::StoryClientSystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    diConfiguration.For<Client::StoryUI::StoryUISystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    diConfiguration.For<Client::StoryDialogView::StoryDialogViewSystemComposer>()
        .WhenInjecting<CanvasViewPresentation::IViewPresenter>()
        .Use<Client::Story::PortViewPresenterSystemComposer>();
    diConfiguration.For<DeferredPurchases::DeferredPurchasesSystemComposer>()
        .WhenInjecting<DeferredPurchases::IDeferredRewardSpriteProvider>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
    ConfigureRewardInjectionDI(diConfiguration);
    BootMainFlow::ConfigureDI(diConfiguration);
    bootPlugins.ConfigureDI(diConfiguration);
    // After the game core's null requester, which a release build keeps.
    if (Brisevale::Build::IsDevelopmentBuild()) BoardEngine::ConfigureLevelCheatsDI(diConfiguration);
}

TypeList GameComposition::GetTypesToResolveForBootFlow() {
    return {typeid(Localization::LocalizationSystemBuilder),
            typeid(BootFlow::BootViewSystemComposer),
            typeid(ApplicationLifeCycle::ApplicationLifeCycleSystemBuilder),
            typeid(BootProfiler::BootProfilerSystem),
            typeid(Flows::FlowStackSystemBuilder),
            typeid(SystemContentLoader::SystemContentLoaderSystemComposer)};
}

TypeList GameComposition::GetTypesToResolveForFullGame(BootPlugins& bootPlugins) {
    TypeList types = {
        typeid(KorvaneCloud::Synchronization::CloudSynchronizationControllerSystem),
        typeid(TouchConsolePro::TouchConsoleProSystemBuilder),
        typeid(RuntimeConsole::RuntimeConsoleSystemBuilder),
        typeid(UserSettingsInitializationSystemComposer),
        typeid(Korvane::UserSettingsSystemBuilder),
        typeid(CloudConfiguration::CloudConfigurationSystemBuilder),
        typeid(AppStoreLauncher::AppStoreLauncherClientSystemComposer),
        typeid(Client::NewAppVersion::LiveVersionGateClientSystemComposer),
        typeid(KorvaneModules::LiveVersionManager::LiveVersionSystemBuilder),
        typeid(Client::NewAppVersion::NewAppVersionAvailableSystemComposer),
        typeid(Client::InventoryItems::InventoryClientSystemComposer),
        typeid(Code::UI::ButtonHapticsSystemComposer),
        typeid(BootFramework::BootFrameworkProfilerSystemComposer),
        typeid(Client::UserStats::UserStatsSystemComposer),
        typeid(Client::ProfileAvatars::ProfileAvatarsClientSystemComposer),
        typeid(ProfileAvatarsForCanvas::ProfileAvatarsForCanvasSystemComposer),
        typeid(ProfileAvatars::ProfileAvatarsSystemComposer),
        typeid(Client::ProfileViews::ProfileViewsSystemComposer),
        typeid(Client::Profiles::TeamInformationInProfileBridgeSystemComposer),
        typeid(Client::Profiles::ProfileClientSystemComposer),
        typeid(AbTesting::AbTestSystemComposer),
        // A system that a builder makes is resolved through its builder.
        typeid(DeviceSynchronization::DeviceSynchronizationSystemBuilder),
        typeid(PlayerConsent::PlayerConsentSystemBuilder),
        typeid(AppTracking::AppTrackingSystemBuilder),
        typeid(Client::InAppPurchase::ExternalAnalyticsProgressionEventsClientSystemComposer),
        typeid(AppsFlyer::AppsFlyerSystemComposer),
        typeid(AppsFlyerUninstallMeasurement::AppsFlyerUninstallMeasurementSystemComposer),
        typeid(CanvasViewAnalytics::CanvasViewAnalyticsSystemComposer),
        typeid(StreakCore::StreakCoreSystemComposer),
        typeid(Client::WinStreak::ClientLevelWinStreakSystemComposer),
        typeid(KorvaneModules::Boosters::GameCore::PendingBoardBoosterRequestsSystemComposer),
        typeid(Client::WinStreak::ClientLevelWinStreakBoosterSystemComposer),
        typeid(LevelWinStreak::LevelWinStreakSystemComposer),
        typeid(Client::WinStreak::ClientLevelWinStreakInfoSystemComposer),
        typeid(Client::WinStreak::ClientLevelWinStreakWidgetSystemComposer),
        typeid(Client::WinStreak::ClientLevelWinStreakRefillSystemComposer),
        typeid(LocalNotifications::LocalNotificationsSystemBuilder),
        typeid(LocalNotifications::LocalNotificationsForFeaturesSystemComposer),
        typeid(Client::LocalNotificationsForFeatures::LocalNotificationsForFeaturesClientSystemComposer),
        typeid(LivesForInventoryItems::LivesItemIdProviderSystemComposer),
        typeid(LivesForInventoryItems::LivesSystemComposer),
        // The lives consequence before the consequences, whose registry it asks for.
        typeid(Client::Lives::LivesConsequenceSystemComposer),
        typeid(KorvaneModules::Consequences::ConsequencesSystemComposer),
        typeid(KorvaneModules::Consequences::ConsequencesViewSystemComposer),
        typeid(Client::Consequences::ConsequencesAssetsSystemComposer),
        typeid(KorvaneModules::Consequences::ConsequenceAnalyticsSystemComposer),
        typeid(Client::WinStreak::WinStreakConsequenceSystemComposer),
        typeid(Client::MapElementsVisuals::MapElementsVisualsSystemComposer),
        typeid(Client::LevelPlayingContext::LevelPlayingVisualsSystemComposer),
        typeid(MainFlowTabs::MainFlowTabsSystem),
        typeid(Client::Rewards::RewardWidgetSystem),
        typeid(Client::ShopClient::ShopSystemComposer),
        typeid(Client::ShopClient::CoinPurchaseSystemComposer),
        typeid(Purchasing::PurchaseRunnerSystemComposer),
        typeid(RewardInjection::Systems::RewardInjectionSystemComposer),
        typeid(RewardInjection::RewardInjectionForFeatureManagerSystemComposer),
        typeid(RewardInjection::RewardInjectionForConfigurationSystemComposer),
        typeid(RewardInjection::Features::RewardInjectionReflectionSystemComposer),
        typeid(RewardInjection::Features::RewardInjectionReflectionSupportedFeatureSystemComposer),
        typeid(Client::RewardInjection::RewardInjectionClientSystemComposer),
        typeid(Teams::TeamsCoreSystemComposer),
        typeid(Teams::TeamsOperationsSystemComposer),
        typeid(Teams::TeamsSystemComposer),
        typeid(Teams::TeamsForCanvasSystemComposer),
        typeid(Client::Teams::TeamsClientSystemComposer),
        typeid(KorvaneModules::Leaderboard::LeaderboardSystemComposer),
        typeid(KorvaneModules::LeaderboardControllers::LeaderboardControllersSystemComposer),
        typeid(Client::Leaderboard::LeaderboardClientSystemComposer),
        // The composition root's own: what the UI toolkit reads of lives and items, adapted.
        typeid(GameAdaptersComposer),
        typeid(KorvaneModules::RichTextUtilities::RichTextUtilitiesSystem),
        typeid(Client::TransitionClient::ClientTransitionViewFactorySystemComposer),
        typeid(KorvaneModules::Transitions::TransitionsSystemComposer),
        typeid(Code::Settings::SettingsSystemComposer),
        typeid(Code::Settings::SettingsViewSystemComposer),
        typeid(Client::TermsAndPrivacy::TermsAndPrivacyViewSystemComposer),
        typeid(Client::Scenes::HomeSceneSystemComposer),
        typeid(Client::RaviZezu::RaviZezuAssetsSystemComposer),
        typeid(Client::LevelEndFlow::LevelEndFlowSystemComposer),
        typeid(Client::LevelWonFlow::LevelWinFlowSystemComposer),
        typeid(Client::AssetDelivery::AssetDeliveryClientSystemComposer),
        typeid(ViewAssetBundles::ViewAssetBundlesSystemComposer),
        typeid(Client::BootStrapping::LevelAssetDatabasesSyncSystemComposer),
        typeid(Client::BootStrapping::LevelAssetDatabaseAssetBundlesSystemComposer),
        typeid(AssetDelivery::AutomaticAssetBundlesPrerequisitesComposer),
        typeid(FeatureManager::FeatureAssetsPrerequisitesComposer),
        typeid(Client::PrerequisiteResolution::PrerequisiteClientSystemComposer),
        typeid(KorvaneModules::Thrumbles::ThrumblesSystemComposer),
        typeid(Client::Placements::MainScreenPlacementActionSystemComposer),
        typeid(DeepLinks::DeepLinkingSystemBuilder),
        typeid(DeepLinkingThroughPlacements::DeepLinkingThroughPlacementsSystemComposer),
        typeid(Offers::OffersDeepLinkingSystemComposer),
        typeid(PushNotifications::PushNotificationsSystemComposer),
        typeid(AskForNotifications::AskForNotificationsSystemComposer),
        typeid(AskForNotifications::AskForNotificationsControllersSystemComposer),
        typeid(Client::UserSupport::UserSupportIntegrationSystem),
        typeid(KorvaneModules::UserSupport::UserSupportSystem),
        typeid(Client::UserSupport::UserSupportClientSystem),
        typeid(KorvaneModules::UserSupport::UserSupportForPlacementsSystem),
        typeid(UserConsent::UserConsentSystemComposer),
        typeid(Client::DailyRewards::DailyRewardsClientSystem),
        typeid(Client::DailySpinWheel::DailySpinWheelClientSystem),
        typeid(Client::RateUs::RateUsProgressionSystemComposer),
        typeid(KorvaneModules::RateUs::RateUsSystemComposer),
        typeid(KorvaneModules::RateUsForCanvas::RateUsForCanvasSystemComposer),
        typeid(KorvaneModules::RateUsControllers::RateUsControllersSystemComposer),
        typeid(Client::MainProgression::MainProgressionForProgressionFeatureSystemComposer),
        typeid(Client::TemplateProgressionFeature::TemplateProgressionFeatureClientSystemComposer),
        typeid(Client::SeasonPass2::SeasonPassClientIntegrationSystem),
        typeid(Client::SeasonPass2::SeasonPassFeatureSystemComposer),
        typeid(Client::SeasonPass2::SeasonPassSystemComposer),
        typeid(Client::SeasonPass2::SeasonPassClientSystemComposer),
        typeid(LevelRush::LevelRushSystem),
        typeid(Client::LevelRush::LevelRushClientIntegrationSystem),
        typeid(Client::LevelRush::LevelRush2ClientSystem),
        typeid(LevelClimb::LevelClimbSystemBuilder),
        typeid(LevelClimb::LevelClimbIntegrationSystem),
        typeid(LevelClimb::LevelClimbFeatureSystemComposer),
        typeid(Client::LevelClimbClient::LevelClimbClientSystem),
        typeid(Client::LevelClimbClient::LevelClimbProgressionViewStateSystemComposer),
        typeid(Client::TournamentOperations::TournamentOperationsSystemComposer),
        // The main levels' "Levels" progressor, which the level climb counts.
        typeid(Client::LevelProgress::ProgressorClientSystem),
        typeid(Client::TemplateFeature::TemplateFeatureClientSystemComposer),
        typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureClientSystemComposer),
        typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureSystemComposer),
        typeid(TemplateMiniGameLevelRewardsComposer),
        typeid(Client::BattleRoyale::BattleRoyaleClientSystem),
        // The end-of-content tournament: its activator registers itself, the rest is asked for.
        typeid(Client::EocTournament::EocTournamentActivatorSystemComposer),
        typeid(Client::EocTournament::EocTournamentViewSystemComposer),
        // The levels past the last main one: it hands the session starter the list's level.
        typeid(Client::EocTournament::EndOfContentLevelSelectorSystem),
        typeid(Client::TeamCollectionClient::TeamCollectionClientSystem),
        typeid(RandomNames::RandomNamesSystem),
        typeid(Client::TournamentBots::TournamentBotIdentityProviderSystemComposer),
        typeid(TournamentBots::TournamentBotsSystemComposer),
        typeid(Client::Audio::GameAudioSystemComposer),
        typeid(Client::Audio::ClientAudioSystem),
        typeid(BoardEngine::AudioCore::AudioCoreComposer),
        typeid(Client::MenuAudio::MenuAudioSystemComposer),
        typeid(KorvaneModules::Ads::AdsSystemComposer),
        typeid(KorvaneModules::AdsMediation::AdsMediationSystemComposer),
        typeid(KorvaneModules::ClientTargetingForAds::ClientTargetingForAdsSystemComposer),
        typeid(KorvaneModules::ApplovinMediation::ApplovinSystemComposer),
        typeid(Client::Ads::ApplovinClientSystemComposer),
        typeid(KorvaneModules::RewardedVideoAds::RewardedVideoAdsSystemComposer),
        typeid(KorvaneModules::RewardedVideoAdsViews::RewardedVideoAdsViewsSystemComposer),
        typeid(Client::Ads::InterstitialsSystemComposer),
        typeid(Client::Ads::PersonalizedAds::PersonalizedAdsSystemComposer),
        typeid(KorvaneModules::Ads::RewardedAdsClientSystemComposer),
        typeid(KorvaneModules::Ads::RewardedAdsPlacementsSystemComposer),
        typeid(Client::Ads::AdsCommonSystemComposer),
        typeid(KorvaneModules::AdsAnalytics::AdsAnalyticsSystemComposer),
        typeid(Client::Ads::NoAds::NoAdsSystemComposer),
        typeid(Offers::OffersSystemComposer),
        typeid(OffersForCanvas::OffersForCanvasSystemComposer),
        typeid(Client::Offers::OffersClientSystemComposer),
        // The offer cards of the out-of-lives and out-of-moves screens.
        typeid(Client::OffersInGame::OffersInGameClientSystemComposer),
        typeid(LastChanceSale::LastChanceSaleSystemComposer),
        typeid(DeferredPurchases::DeferredPurchasesSystemComposer),
        typeid(KorvaneModules::Prize3DModelPresentation::Prize3DModelPresentationSystemComposer),
        typeid(KorvaneModules::Boosters::BoostersSystemComposer),
        typeid(SmokeTest::SmokeTestClientConfigurationComposer),
        typeid(SmokeTest::SmokeTestSystemComposer),
        typeid(Client::SmokeTestClient::SmokeTestClientSystemComposer),
        typeid(FeatureSideButtons::FeatureSideButtonsSystem),
        typeid(UserImages::UserImagesSystemComposer),
        typeid(UserImages::UserImagesForCanvasSystemComposer),
        typeid(Client::StatefulParametersClient::StatefulParametersClientSystemComposer),
        typeid(Client::StatefulParameters::StatefulParametersSystemComposer),
    };
    // The multi-game layer, then the level cap, right after the main flow.
    TypeList hub;
    GamesHub::GamesHubBootConfiguration::AddTypes(hub, ::Constants::GamesHubEnabled());
    hub.push_back(typeid(Client::LevelCap::LevelCapSystemComposer));
    auto mainFlow =
        std::find(types.begin(), types.end(), std::type_index(typeid(MainFlowTabs::MainFlowTabsSystem)));
    types.insert(mainFlow == types.end() ? types.end() : mainFlow + 1, hub.begin(), hub.end());
    BootMainFlow::AddTypes(types);
    // The in-app purchases right after the view analytics, ahead of the level session the main
    // flow puts there.
    auto viewAnalytics =
        std::find(types.begin(), types.end(),
                  std::type_index(typeid(CanvasViewAnalytics::CanvasViewAnalyticsSystemComposer)));
    types.insert(viewAnalytics == types.end() ? types.end() : viewAnalytics + 1,
                 typeid(IAPPurchasing::IAPPurchasingSystemBuilder));
    // The URL cache and the feature framework, right after the prerequisite client.
    auto prerequisiteClient =
        std::find(types.begin(), types.end(),
                  std::type_index(typeid(Client::PrerequisiteResolution::PrerequisiteClientSystemComposer)));
    prerequisiteClient =
        types.insert(prerequisiteClient == types.end() ? types.end() : prerequisiteClient + 1,
                     typeid(UrlCaching::UrlCachingSystemBuilder));
    types.insert(prerequisiteClient + 1, {typeid(FeatureManager::FeaturesCloudRequestFactorySystemComposer),
                                          typeid(FeatureManager::FeatureManagerSystemBuilder),
                                          typeid(FeatureManager::FeatureManagerSyncPointsSystemComposer),
                                          typeid(FeatureManager::FeatureActivatorOnCloudSyncSystemComposer)});
    // The level analytics just before the streak tracking, which the main flow puts after the terms.
    auto streak = std::find(types.begin(), types.end(),
                            std::type_index(typeid(LevelStreakTracking::LevelStreakTrackingSystemComposer)));
    streak = types.insert(streak, typeid(Client::LevelAnalytics::LevelAnalyticsSystemComposer)) + 1;
    // The first-session funnel's service, then the game's steps over it, after the streak tracking.
    types.insert(
        streak == types.end() ? types.end() : streak + 1,
        {typeid(KorvaneModules::FirstTimeUserExperienceAnalytics::
                    FirstTimeUserExperienceAnalyticsSystemComposer),
         typeid(Client::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceClientSystemComposer)});
    // The decoration map and the story's boot of it close the game's own list; the game cores'
    // plug-ins follow.
    types.insert(
        types.end(),
        {typeid(Client::Story::StoryContentManifestSystemComposer),
         typeid(Client::Story::PortViewPresenterSystemComposer),
         typeid(Client::StoryPrerequisites::StoryPrerequisitesClientSystemComposer),
         typeid(Client::Story::StoryPrerequisitesSystemComposer),
         typeid(Client::MapBoot::MapInitializationSystemComposer),
         typeid(Client::Story::StoryClientSystemComposer),
         typeid(Client::Story::StoryTaskItemDistributorSystemComposer),
         typeid(Client::Story::StorySystemComposer), typeid(KorvaneModules::Map::MapSystemComposer),
         typeid(Client::StoryDialog::StoryDialogSystemComposer),
         typeid(Client::StoryDialogView::StoryDialogViewSystemComposer),
         typeid(Client::StoryBackground::StoryBackgroundSystemComposer),
         typeid(Client::StoryUI::StoryUISystemComposer), typeid(Client::Story::StoryMapGlueSystemComposer),
         typeid(Client::MapClient::MapClientSystemComposer),
         typeid(Client::Story::MainStoryFlowSystemComposer),
         typeid(Client::MapBoot::MapBootInitializerSystemComposer), typeid(StoryLevelLauncherBindingComposer),
         typeid(Client::Map::MapBenchmarkSystemComposer)});
    bootPlugins.AddTypesForBoot(types);
    return types;
}

} // namespace Code::BootStrapping
