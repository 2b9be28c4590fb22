// The game's container bindings: what they are (pinned, so that moving a binding between the
// game's parts and the modules shows when it changes one), which of them replace another, and where
// each belongs (a module binds among its own types, the game hands a feature the game's own).

#include "app/composition/ContainerTypeList.h"
#include "app/composition/GameBootPlugins.h"
#include "app/composition/GameComposition.h"
#include "app/composition/GameModules.h"
#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "tests/app/composition/BindingTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace GameBindingsTest {

using namespace KorvaneModules;
using BindingTableTesting::Binding;
using BindingTableTesting::RecordingConfiguration;
using Code::BootStrapping::GameModules;

// The entries the game's composition leaves in force (the boot's own, set after it, not among
// them), one line each as the recorder writes them, sorted. A value type the registry does not
// know shows its compiler name.
constexpr const char* PinnedTable = R"(
For Client.LevelCap.LevelCapSystemComposer | WhenInjecting KorvaneModules.GamesHub.IEocLoopConfiguration | Use KorvaneModules.GamesHub.Decorators.SelectedGameEocLoopSystemComposer
For Client.LevelCap.LevelCapSystemComposer | WhenInjecting KorvaneModules.LevelAbstractions.ILevelDatabaseGetter | Use KorvaneModules.LevelAbstractions.LevelAbstractionsSystem
For Client.LevelSessionClient.PreLevelViewSystemComposer | WhenInjecting Client.StraightToMultipleLevels.IStraightToMultipleLevels | Use Client.StraightToMultipleLevels.StraightToMultipleLevelsSystemComposer
For Client.MainFlow.MainFlowSystemComposer | WhenInjecting Client.MainFlow.ISkippedHomeScreenActionsHandler | Use Client.LevelRewards.LevelRewardsSystemComposer
For Client.MainFlow.MainFlowSystemComposer | WhenInjecting Client.StraightToMultipleLevels.IStraightToMultipleLevels | Use Code.BootStrapping.MainFlowAdaptersComposer
For Client.RewardInjection.RewardInjectionClientSystemComposer | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.Configuration.ConfigurationSystemBuilder
For Client.Story.StoryClientSystemComposer | WhenInjecting KorvaneModules.CanvasViewPresentation.IViewPresenter | Use Client.Story.PortViewPresenterSystemComposer
For Client.StoryPrerequisites.StoryPrerequisitesClientSystemComposer | WhenInjecting KorvaneModules.CanvasViewPresentation.IViewPresenter | Use Client.Story.PortViewPresenterSystemComposer
For Code.BootStrapping.MainFlowAdaptersComposer | WhenInjecting Client.StraightToMultipleLevels.IStraightToMultipleLevels | Use Client.StraightToMultipleLevels.StraightToMultipleLevelsSystemComposer
For Code.BootStrapping.StoryAdaptersComposer | WhenInjecting Client.StraightToMultipleLevels.IStraightToMultipleLevels | Use Client.StraightToMultipleLevels.StraightToMultipleLevelsSystemComposer
For Code.BootStrapping.UserSettingsInitializationSystemComposer | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.Configuration.ConfigurationSystemBuilder
For GameWorld.GameWorldsSystem | WhenInjecting KorvaneModules.GameWorld.IEntityLoader | Use KorvaneModules.GamesHub.EntityLoading.SelectedGameEntityLoaderSystemComposer
For KorvaneModules.Analytics.AnalyticsSystemComposer | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.Configuration.ConfigurationSystemBuilder
For KorvaneModules.AppsFlyer.AppsFlyerSystemComposer | WhenInjecting <unregistered N14KorvaneModules9AppsFlyer15AppsFlyerConfigE> | UseObject <unregistered N14KorvaneModules9AppsFlyer15AppsFlyerConfigE>
For KorvaneModules.BootProfiler.BootProfilerSystem | WhenInjecting KorvaneModules.AssetBundles.IDownloadStatsTracker | UseObject KorvaneModules.AssetBundles.IDownloadStatsTracker
For KorvaneModules.CloudSynchronization.CloudSynchronizationControllerSystem | WhenInjecting KorvaneModules.CloudSynchronization.CloudSynchronizationControllerConfiguration | UseObject KorvaneModules.CloudSynchronization.CloudSynchronizationControllerConfiguration
For KorvaneModules.DeferredPurchases.DeferredPurchasesSystemComposer | WhenInjecting KorvaneModules.DeferredPurchases.IDeferredRewardSpriteProvider | Use Client.Offers.OffersAdaptersClientSystemComposer
For KorvaneModules.HomeScreenActions.HomeScreenActionsSystemComposer | WhenInjecting KorvaneModules.HomeScreenActions.HomeScreenActionsList | UseObject null
For KorvaneModules.KorvaneCloud.GameWebServiceRequest.KorvaneQumoCoreSystemBuilder | WhenInjecting <unregistered N14KorvaneModules12KorvaneCloud21GameWebServiceRequest17QumoCoreSetupDataE> | UseObject <unregistered N14KorvaneModules12KorvaneCloud21GameWebServiceRequest17QumoCoreSetupDataE>
For KorvaneModules.KorvaneRequest.KorvaneRequestSystemBuilder | WhenInjecting <unregistered N14KorvaneModules14KorvaneRequest27KorvaneRequestConfigurationE> | UseObject <unregistered N14KorvaneModules14KorvaneRequest27KorvaneRequestConfigurationE>
For KorvaneModules.LevelStreakTracking.LevelStreakTrackingSystemComposer | WhenInjecting KorvaneModules.LevelStreakTracking.ILevelAttemptStartedEventInvoker | UseObject null
For KorvaneModules.LevelStreakTracking.LevelStreakTrackingSystemComposer | WhenInjecting KorvaneModules.LevelStreakTracking.ILevelSessionDataForLevelStreakTracking | Use Client.LevelProgress.LevelStreakTrackingClientSystemComposer
For KorvaneModules.Offers.OffersSystemComposer | WhenInjecting KorvaneModules.Offers.ICurrentLevelProvider | Use Client.Offers.OffersAdaptersClientSystemComposer
For KorvaneModules.Offers.OffersSystemComposer | WhenInjecting KorvaneModules.Offers.IInvalidOffersRefresher | Use Client.Offers.OffersAdaptersClientSystemComposer
For KorvaneModules.Offers.OffersSystemComposer | WhenInjecting KorvaneModules.Offers.IInventoryDomainProvider | UseObject null
For KorvaneModules.Offers.OffersSystemComposer | WhenInjecting KorvaneModules.Offers.IOffersActivationRefresher | UseObject KorvaneModules.Offers.NullOffersActivationRefresher
For KorvaneModules.Offers.OffersSystemComposer | WhenInjecting KorvaneModules.Offers.IPrizeAssetProviderRegistryForOffers | Use Client.Offers.OffersAdaptersClientSystemComposer
For KorvaneModules.Purchasing.PurchasingSystemBuilder | WhenInjecting KorvaneModules.Purchasing.Products.IGameItemEventProperties | UseObject Client.ShopClient.DefaultGameItemEventProperties
For KorvaneModules.RewardInjection.Features.RewardInjectionReflectionSystemComposer | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.Configuration.ConfigurationSystemBuilder
For KorvaneModules.RewardInjection.Features.RewardInjectionReflectionSystemComposer | WhenInjecting KorvaneModules.FeatureManager.IFeatureManager | Use KorvaneModules.FeatureManager.FeatureManagerSystemBuilder
For KorvaneModules.RewardInjection.RewardInjectionForConfigurationSystemComposer | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.Configuration.ConfigurationSystemBuilder
For KorvaneModules.RewardInjection.RewardInjectionForConfigurationSystemComposer | WhenInjecting KorvaneModules.FeatureManager.IFeatureManager | Use KorvaneModules.FeatureManager.FeatureManagerSystemBuilder
For KorvaneModules.RewardInjection.RewardInjectionForFeatureManagerSystemComposer | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.Configuration.ConfigurationSystemBuilder
For KorvaneModules.RewardInjection.RewardInjectionForFeatureManagerSystemComposer | WhenInjecting KorvaneModules.FeatureManager.IFeatureManager | Use KorvaneModules.FeatureManager.FeatureManagerSystemBuilder
For KorvaneModules.RewardInjection.Systems.RewardInjectionSystemComposer | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.Configuration.ConfigurationSystemBuilder
For KorvaneModules.RewardInjection.Systems.RewardInjectionSystemComposer | WhenInjecting KorvaneModules.FeatureManager.IFeatureManager | Use KorvaneModules.FeatureManager.FeatureManagerSystemBuilder
For KorvaneModules.StoryDialog.StoryDialogViewSystemComposer | WhenInjecting KorvaneModules.CanvasViewPresentation.IViewPresenter | Use Client.Story.PortViewPresenterSystemComposer
For KorvaneModules.StoryUI.StoryUISystemComposer | WhenInjecting KorvaneModules.CanvasViewPresentation.IViewPresenter | Use Client.Story.PortViewPresenterSystemComposer
For KorvaneModules.Teams.TeamsPlacementSystemComposer | WhenInjecting <unregistered N14KorvaneModules12KorvanePrefs19ILocalStorageStringE> | UseObject <unregistered N14KorvaneModules12KorvanePrefs19ILocalStorageStringE>
For KorvaneModules.UrlCaching.UrlCachingSystemBuilder | WhenInjecting KorvaneModules.UrlCaching.IUrlCachingConfiguration | UseObject KorvaneModules.UrlCaching.DefaultUrlCachingConfiguration
For KorvaneModules.ViewAssetBundles.ViewAssetBundlesSystemComposer | WhenInjecting KorvaneModules.ViewAssetBundles.IFeatureAssetIdentifiersRepository | UseObject null
For KorvaneModules.ViewAssetBundles.ViewAssetBundlesSystemComposer | WhenInjecting KorvaneModules.ViewAssetBundles.IViewAssetBundlesUnavailableBundlesProvider | UseObject null
ForAll | WhenInjecting <unregistered 21PlatformAlertViewText> | UseObject <unregistered 21PlatformAlertViewText>
ForAll | WhenInjecting <unregistered N14KorvaneModules18LevelSessionRunner41IContextBasedAttemptRunnerFactoryRegistryE> | Use KorvaneModules.GamesHub.RaviZezu.GamesHubAttemptRunnerFactoryRegistrySystemComposer
ForAll | WhenInjecting BoardEngine.IGameBoardClientInputBlocker | UseObject BoardEngine.IGameBoardClientInputBlocker
ForAll | WhenInjecting BoardEngine.IGameBoardClientInputBlockerGate | UseObject BoardEngine.IGameBoardClientInputBlockerGate
ForAll | WhenInjecting BoardEngine.IGameBoardTickRunnerFactory | UseObject BoardEngine.IGameBoardTickRunnerFactory
ForAll | WhenInjecting BoardEngine.IGameBoardTickerFactory | UseObject BoardEngine.IGameBoardTickerFactory
ForAll | WhenInjecting BoardEngine.ILevelCompletionCheckerFactory | UseObject BoardEngine.ILevelCompletionCheckerFactory
ForAll | WhenInjecting BoardEngine.ILevelRecorderMovesAdjustmentFactory | UseObject BoardEngine.ILevelRecorderMovesAdjustmentFactory
ForAll | WhenInjecting BoardEngine.IMinimumMovesProvider | UseObject BoardEngine.IMinimumMovesProvider
ForAll | WhenInjecting BoardEngine.IMinimumMovesProviderRegistry | UseObject BoardEngine.IMinimumMovesProviderRegistry
ForAll | WhenInjecting BrisevaleGameboardGameCore.ILevelCheatRequester | UseObject BrisevaleGameboardGameCore.ILevelCheatRequester
ForAll | WhenInjecting Client.AppStoreLauncher.AppStoreLauncherClientConfig | UseObject Client.AppStoreLauncher.AppStoreLauncherClientConfig
ForAll | WhenInjecting Client.BattleRoyale.IProfileCreator | Use Code.BootStrapping.BattleRoyaleClientAdaptersComposer
ForAll | WhenInjecting Client.LevelClimbClient.IMainFlowOwnerQuery | Use Code.BootStrapping.LevelClimbClientAdaptersComposer
ForAll | WhenInjecting Client.LevelClimbClient.IProfileCreator | Use Code.BootStrapping.LevelClimbClientAdaptersComposer
ForAll | WhenInjecting Client.LocalNotificationsForFeatures.ILevelClimbFeatureEnabled | Use Code.BootStrapping.LevelClimbAdaptersComposer
ForAll | WhenInjecting Client.MainMap.IMapViewAssets | Use KorvaneModules.GamesHub.MainMap.GamesHubMainMapAssetsSystemComposer
ForAll | WhenInjecting Client.Placements.IMainViewIdentifier | UseObject Client.Placements.IMainViewIdentifier
ForAll | WhenInjecting KorvaneModules.Analytics.IExternalAnalytics | UseObject KorvaneModules.Analytics.IExternalAnalytics
ForAll | WhenInjecting KorvaneModules.Analytics.IMobileMeasurementPartnerUserId | UseObject KorvaneModules.Analytics.IMobileMeasurementPartnerUserId
ForAll | WhenInjecting KorvaneModules.AppStoreLauncher.IStoreLauncher | Use Client.AppStoreLauncher.AppStoreLauncherClientSystemComposer
ForAll | WhenInjecting KorvaneModules.AssetDelivery.IDownloadRequestFactory | UseObject KorvaneModules.AssetDelivery.IDownloadRequestFactory
ForAll | WhenInjecting KorvaneModules.Boosters.IBoosterButtonControllerFactory | Use KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IBoosterButtonPrefabProvider | Use KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IBoosterFreeAmountProvider | Use KorvaneModules.GamesHub.Decorators.SelectedGameBoostersInitializationSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IBoosterRegistry | Use KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IBoosterRunnableRegistry | Use KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IBoosterSelector | Use KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IBoosters | Use KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IPlayerLevelProvider | Use KorvaneModules.GamesHub.Decorators.SelectedGameBoostersInitializationSystemComposer
ForAll | WhenInjecting KorvaneModules.Boosters.IRefillBoosterFlowRunner | Use KorvaneModules.GamesHub.Boosters.SelectedGameBoostersSystemComposer
ForAll | WhenInjecting KorvaneModules.CanvasViewPresentation.IViewPresenter | Use ScreenManagement.ClientUISystemComposer
ForAll | WhenInjecting KorvaneModules.Configuration.IConfigurationGetterFactory | Use KorvaneModules.RewardInjection.RewardInjectionForConfigurationSystemComposer
ForAll | WhenInjecting KorvaneModules.CrashRecovery.ICrashService | UseObject KorvaneModules.CrashRecovery.ICrashService
ForAll | WhenInjecting KorvaneModules.CrashReporting.ICrashReporter | UseObject null
ForAll | WhenInjecting KorvaneModules.FeatureManager.IFeatureManager | Use KorvaneModules.RewardInjection.RewardInjectionForFeatureManagerSystemComposer
ForAll | WhenInjecting KorvaneModules.FeatureManager.IFeaturePrerequisitesEventsInvoker | Use KorvaneModules.FeatureManager.FeatureAssetsPrerequisitesComposer
ForAll | WhenInjecting KorvaneModules.FeatureManager.IFeaturesCloudRequestFactory | Use Client.FeatureManager.FeaturesCloudRequestFactorySystemComposer
ForAll | WhenInjecting KorvaneModules.GamesHub.IEocLoopConfiguration | Use Client.LevelCap.LevelCapSystemComposer
ForAll | WhenInjecting KorvaneModules.GamesHub.IGameHubMapAssets | Use KorvaneModules.GamesHub.MainMap.GamesHubMainMapAssetsSystemComposer
ForAll | WhenInjecting KorvaneModules.GamesHub.ILevelWonBackgroundAssets | Use KorvaneModules.GamesHub.LevelWonBackground.GamesHubLevelWonBackgroundAssetsSystemComposer
ForAll | WhenInjecting KorvaneModules.GamesHub.Lifetime.IGameSwitchFlow | Use KorvaneModules.GamesHub.Lifetime.GameSwitchFlowSystemComposer
ForAll | WhenInjecting KorvaneModules.GamesHub.Lifetime.IGameSwitcher | Use KorvaneModules.GamesHub.Lifetime.GameSwitchFlowSystemComposer
ForAll | WhenInjecting KorvaneModules.GamesHub.RaviZezu.IRaviZezuFactoryClaims | Use KorvaneModules.GamesHub.RaviZezu.GamesHubAttemptRunnerFactoryRegistrySystemComposer
ForAll | WhenInjecting KorvaneModules.LevelAbstractions.ILevelDatabaseGetter | Use Client.LevelCap.LevelCapSystemComposer
ForAll | WhenInjecting KorvaneModules.LevelAbstractions.IMainLevelsDatabaseGetter | Use KorvaneModules.GamesHub.Decorators.SelectedGameMetaProgressionSystemComposer
ForAll | WhenInjecting KorvaneModules.LevelAssetDatabases.ILevelAssetDatabaseGetter | Use Code.BootStrapping.GameLevelAssetDatabasesSystemComposer
ForAll | WhenInjecting KorvaneModules.LiveVersionManager.IUpdateNotificationGate | Use Client.NewAppVersion.LiveVersionGateClientSystemComposer
ForAll | WhenInjecting KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegisterer | UseObject KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegisterer
ForAll | WhenInjecting KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegistry | UseObject KorvaneModules.LocalNotifications.ILocalNotificationsFeatureRequirementRegistry
ForAll | WhenInjecting KorvaneModules.Localization.StringFormattingOptions | UseObject KorvaneModules.Localization.StringFormattingOptions
ForAll | WhenInjecting KorvaneModules.MainLevelsProgression.IMainLevelsProgression | Use KorvaneModules.GamesHub.Decorators.SelectedGameMetaProgressionSystemComposer
ForAll | WhenInjecting KorvaneModules.MainLevelsProgression.IMainLevelsProgressor | Use KorvaneModules.GamesHub.Decorators.SelectedGameMetaProgressionSystemComposer
ForAll | WhenInjecting KorvaneModules.MobileMeasurementPartner.IMobileMeasurementPartnerRegistry | UseObject KorvaneModules.MobileMeasurementPartner.IMobileMeasurementPartnerRegistry
ForAll | WhenInjecting KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTracker | UseObject KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTracker
ForAll | WhenInjecting KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTrackingDataMap | UseObject KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTrackingDataMap
ForAll | WhenInjecting KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTrackingStatus | UseObject KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTrackingStatus
ForAll | WhenInjecting KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolsCache | UseObject KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolsCache
ForAll | WhenInjecting KorvaneModules.PuzzleGames.GameCore.IFullScreenTransition | UseObject KorvaneModules.PuzzleGames.GameCore.IFullScreenTransition
ForAll | WhenInjecting KorvaneModules.Random.IRandom | UseObject KorvaneModules.Random.IRandom
ForAll | WhenInjecting KorvaneModules.SystemContentLoader.IBackgroundTaskControl | UseObject Code.BackgroundTaskControl
ForAll | WhenInjecting KorvaneModules.SystemContentLoader.ISystemContentLoaderConfiguration | UseObject KorvaneModules.SystemContentLoader.SystemContentLoaderConfiguration
ForAll | WhenInjecting KorvaneModules.TouchConsolePro.ICameraFade | UseObject KorvaneModules.TouchConsolePro.ICameraFade
ForAll | WhenInjecting KorvaneModules.TouchConsolePro.IInput | UseObject KorvaneModules.TouchConsolePro.IInput
ForAll | WhenInjecting KorvaneModules.ViewAssetBundles.IAssetSyncEventListener | Use KorvaneModules.ViewAssetBundles.ViewAssetBundlesSystemComposer
ForAll | WhenInjecting KorvaneModules.ViewAssetBundles.IAssetSyncEventNotifier | Use KorvaneModules.ViewAssetBundles.ViewAssetBundlesSystemComposer
ForAll | WhenInjecting KorvaneModules.ViewAssetBundles.IAutomaticAssetBundleProvider | UseObject KorvaneModules.ViewAssetBundles.IAutomaticAssetBundleProvider
ForAll | WhenInjecting KorvaneModules.ViewAssetBundles.IViewAssetLinkerFactoryRepository | UseObject KorvaneModules.ViewAssetBundles.IViewAssetLinkerFactoryRepository
)";

// Splits a text block into rows and drops the empty ones. The pinned table's raw string opens with
// a line break, so its first getline gives an empty row that would push every entry down by one: a
// break, A, a break, B yields just A and B. Rows are not trimmed, so an indented row in the table
// would not match.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Writes each binding as its text row, in the order given and with repeats kept, so that recorded
// bindings can be compared with plain text.
std::vector<std::string> Lines(const std::vector<Binding>& bindings) {
    std::vector<std::string> lines;
    for (const Binding& binding : bindings)
        lines.push_back(binding.Line());
    return lines;
}

// Records the game's composition anew for each test, as GoogleTest builds a fixture per test, so
// no test sees another's changes. The members hold what the whole game binds, while the two
// helpers go back to the modules themselves; the tests compare the one with the other.
class GameBindingsTest : public ::testing::Test {
protected:
    // Fills the registry before any recorder is made, as the rows are written with the registry's
    // names. A type missing there comes out marked as unregistered, and its row no longer matches
    // a pinned one that holds the full name.
    GameBindingsTest() {
        DI::RegisterDITypes(registry);
        AutogeneratedDI generated(registry);
        RecordingConfiguration configuration(registry);
        Code::BootStrapping::BootPlugins plugins{Code::BootStrapping::GameBootPlugins{}};
        // Runs the game's own composition, with its own boot plugins, against the recorder in
        // place of a container's configuration. The tests then judge the binding calls themselves,
        // and the fixture resolves nothing.
        Code::BootStrapping::GameComposition::ConfigureDI(configuration, plugins, {});
        // Read only after ConfigureDI has returned, because a later binding can still replace an
        // earlier one: taken sooner, the table could show an answer that loses in the end.
        table = configuration.Table();
        trace = configuration.Trace();
        dependantSystems = configuration.TypesNeedingDependantSystems();
    }

    // Each module's bindings, made alone.
    std::map<std::string, std::vector<Binding>> ModulesBindings() {
        // Keyed by folder, so the modules come out in folder order and not in that of GameModules.
        // Each module needs a folder of its own: a second one with the same folder would replace
        // the first one's bindings here and leave them unchecked.
        std::map<std::string, std::vector<Binding>> bindings;
        for (const FeatureModules::FeatureModule* module : GameModules()) {
            // A module without a bindings function gets no entry at all, so an empty list in the
            // result means a function that ran and bound nothing, which
            // ModulesBindInjectionsNoneElseBinds reports.
            if (module->ConfigureDI == nullptr) continue;
            // A new recorder for each module: a shared one would carry the earlier modules'
            // bindings into the next trace, and those bindings would seem to belong to the later
            // modules as well.
            RecordingConfiguration configuration(registry);
            module->ConfigureDI(configuration);
            // The trace and not the table, so a module that binds one injection twice shows both
            // bindings.
            bindings[std::string(module->Folder)] = configuration.Trace();
        }
        return bindings;
    }

    // The full names of the types the modules declare, with the module of each.
    std::map<std::string, std::string> ModulesTypes() {
        // Works with names because a binding carries its For and its answer as text. If two
        // modules declare one type, the later in GameModules is kept, which only changes the
        // module that a failure message names.
        std::map<std::string, std::string> types;
        for (const FeatureModules::FeatureModule* module : GameModules()) {
            auto add = [&](const std::vector<std::type_index>& declared) {
                // A type the registry does not know has no full name to be listed under and is
                // left out, so a lookup by name treats it like a type no module declares.
                for (const auto& type : declared)
                    if (const auto* info = registry.Find(type)) types[info->FullName()] = module->Folder;
            };
            // Types are declared in two places, the packages and the groups, and both must be
            // read. Types from a place left out would pass for the game's own, and
            // TheGameKeepsOnlyBindingsThatNameItsOwnTypes would let through bindings that belong
            // in a module.
            for (const auto& package : module->DIPackages)
                add(package.Types);
            for (const auto& group : module->DIGroups)
                add(group.Types);
        }
        return types;
    }

    // Needed beyond the constructor: the helpers make further recorders with it and look up the
    // modules' types in it.
    ReflectionUtilities::TypeRegistry registry;
    std::vector<Binding> table;
    // The bindings in the order they were made, those replaced later included. The ForAll binding
    // of IEocLoopConfiguration is here twice, first with SelectedGameEocLoopSystemComposer and
    // then with LevelCapSystemComposer, while the table has only the second.
    std::vector<Binding> trace;
    std::vector<std::string> dependantSystems;
};

// Compares the two lists row by row and sorts neither here. A binding added to the game needs its
// row at its sorted place in the pinned table: a misplaced row fails even when both lists hold the
// same ones. The order in which bindings are made does not show in a sorted table, which is why
// the next test reads the trace.
TEST_F(GameBindingsTest, TheGamesBindingsStandAsPinned) {
    const std::vector<std::string> got = Lines(table);
    const std::vector<std::string> pinned = Lines(PinnedTable);
    // Not fatal, so that when the sizes differ the test goes on to say where the lists part.
    EXPECT_EQ(got.size(), pinned.size());
    // Stops at the first difference or at the end of the shorter list. With pinned rows A, C and
    // recorded rows A, B, C it stops at entry 1, counted from 0, and shows B against C. With only
    // A recorded it stops at entry 1 too, and shows the end against C.
    const auto [at, was] = std::ranges::mismatch(got, pinned);
    // Both iterators must have reached their ends: when one list is only the beginning of the
    // other, just one of them has. The message checks each for its end before reading through it,
    // since an end iterator must not be dereferenced.
    EXPECT_TRUE(at == got.end() && was == pinned.end())
        << "from entry " << (at - got.begin()) << ": " << (at != got.end() ? *at : "(the end)")
        << "\n where the pinned table has " << (was != pinned.end() ? *was : std::string("(the end)"));
    // Compared with an empty list, not asked whether it is empty, so that a failure prints the
    // names that turned up.
    EXPECT_EQ(dependantSystems, std::vector<std::string>{})
        << "the game resolves no type's dependant systems";
}

// Where the game binds one injection twice, the later wins: the order of those stays.
TEST_F(GameBindingsTest, TheBindingsThatReplaceOthersComeInTheirOrder) {
    // Takes two passes: at the first binding of an injection it is not yet known whether another
    // follows, so the whole trace is counted before any row is picked.
    std::map<std::string, int> times;
    for (const Binding& binding : trace)
        ++times[binding.Key()];
    std::vector<std::string> replaced;
    // Keeps the replaced and the winning bindings alike, in trace order. An injection bound once
    // is left out, so moving its binding does not disturb this test.
    for (const Binding& binding : trace)
        if (times[binding.Key()] > 1) replaced.push_back(binding.Line());
    // Swapped, these two would leave the selected game's loop as the answer for all, without the
    // level cap. The pinned table also has a For row of this injection, which gives
    // LevelCapSystemComposer the loop it decorates. That row is not expected here, as a binding
    // For one type does not replace the one ForAll.
    std::vector<std::string> expected = {
        // The level cap decorates the selected game's end-of-content loop.
        "ForAll | WhenInjecting KorvaneModules.GamesHub.IEocLoopConfiguration | Use "
        "KorvaneModules.GamesHub.Decorators.SelectedGameEocLoopSystemComposer",
        "ForAll | WhenInjecting KorvaneModules.GamesHub.IEocLoopConfiguration | Use "
        "Client.LevelCap.LevelCapSystemComposer",
    };
    // Development builds bind two more injections twice each, which makes 2 + 4 = 6 rows; other
    // builds expect only the 2 above.
    if (Brisevale::Build::IsDevelopmentBuild()) {
        // The level cheats' requester and checker after the game core's.
        for (int i = 0; i < 2; ++i) {
            // A UseObject row names a type and not the object, so both rounds add the same text.
            // What the rows do fix is the alternation of requester, checker, requester, checker:
            // two requesters in a row would fail.
            expected.push_back("ForAll | WhenInjecting BrisevaleGameboardGameCore.ILevelCheatRequester | "
                               "UseObject BrisevaleGameboardGameCore.ILevelCheatRequester");
            expected.push_back("ForAll | WhenInjecting BoardEngine.ILevelCompletionCheckerFactory | "
                               "UseObject BoardEngine.ILevelCompletionCheckerFactory");
        }
    }
    // Order counts between injections as well: the pair for the end-of-content loop has to come
    // before the cheats' rows.
    EXPECT_EQ(replaced, expected);
}

// A module's bindings are the only ones of their injections, so where the game runs them among
// its own changes nothing; and the game runs every one.
TEST_F(GameBindingsTest, ModulesBindInjectionsNoneElseBinds) {
    std::map<std::string, int> times;
    for (const Binding& binding : trace)
        ++times[binding.Key()];
    std::map<std::string, std::string> owner;
    for (const auto& [folder, bindings] : ModulesBindings()) {
        EXPECT_FALSE(bindings.empty()) << folder << " has a bindings entry that binds nothing";
        for (const Binding& binding : bindings) {
            // Adds the module and the row to each failure in this round, as the checks' own
            // messages do not name the binding.
            SCOPED_TRACE(folder + ": " + binding.Line());
            // emplace leaves an existing entry untouched and answers false. When two modules bind
            // one injection, the folder that sorts first stays the owner, and the failure, met in
            // the second, names it. A module that binds the same injection twice fails here too,
            // with its own folder in the message.
            const auto [other, first] = owner.emplace(binding.Key(), folder);
            EXPECT_TRUE(first) << "also bound by " << other->second;
            // A key absent from the trace reads as 0, so a module whose bindings the game does not
            // run fails here; 2 means that another binding competes for the injection.
            EXPECT_EQ(times[binding.Key()], 1) << "the game binds this injection too, or not at all";
            // Looks for the whole binding, where the count above went by the key alone: the game's
            // one binding of this injection must be the module's.
            EXPECT_NE(std::ranges::find(table, binding), table.end()) << "not in force in the game";
        }
    }
}

// A binding among a module's own types (and those of the layers below it) is the module's; one
// the game keeps names a type no module declares: the game's own adapter for a feature, or a
// feature's composer for the game's own.
TEST_F(GameBindingsTest, TheGameKeepsOnlyBindingsThatNameItsOwnTypes) {
    // A multiset, so that equal rows are counted and not folded into one.
    std::multiset<std::string> fromModules;
    for (const auto& [folder, bindings] : ModulesBindings())
        for (const Binding& binding : bindings)
            fromModules.insert(binding.Line());
    const std::map<std::string, std::string> modulesTypes = ModulesTypes();
    for (const Binding& binding : trace) {
        // Takes the modules' bindings out of the game's, one for one. If the trace has a row twice
        // and the modules make it once, the first is crossed off and the second is judged as the
        // game's. Erasing through the iterator removes that one entry; erasing by the row's text
        // would remove all equal ones.
        if (auto own = fromModules.find(binding.Line()); own != fromModules.end()) {
            fromModules.erase(own);
            continue;
        }
        // Stays null when no module declares either type below. When modules declare both, the
        // answer's module is kept, as it is looked up last, and the message names that one. The
        // pointer leads into modulesTypes, which outlives the loop.
        const std::string* module = nullptr;
        bool namesAGameType = false;
        // The injected type has no say, so the game may answer a module's interface with a
        // composer of its own.
        for (const std::string& type : {binding.For, binding.AnswerType}) {
            // An empty name must be skipped: it would not be found among the modules' types, would
            // count as a game type and so let the binding pass unjudged.
            if (type.empty()) continue;
            if (auto found = modulesTypes.find(type); found != modulesTypes.end())
                module = &found->second;
            else
                namesAGameType = true;
        }
        // Fails when a module's type was found and no game type beside it. A module's For with the
        // game's answer passes, and so does the reverse; two module types do not, nor does a
        // module type alone. Reading through module in the message is sound, as EXPECT_TRUE
        // evaluates what is streamed to it only on failure, and then module is not null.
        EXPECT_TRUE(module == nullptr || namesAGameType)
            << binding.Line() << " binds among " << *module << "'s types: it belongs in its module";
    }
}

} // namespace GameBindingsTest
