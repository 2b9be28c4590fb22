/*
 * Checks the lists of types that the game's composition hands out for resolving, by name and by
 * position. The fixture fills a type registry, the tests ask for the boot flow's list or the full
 * game's list, and each type is turned into its registered name. Those names are then held against
 * two orders written out by hand and a table of composers with the neighbour each must follow. The
 * registry has to be filled before any name is looked up, which the fixture's constructor does for
 * each test. Nothing is resolved from a container here.
 */
#include "app/composition/GameComposition.h"

#include "app/composition/ContainerTypeList.h"
#include "app/composition/GameBootPlugins.h"
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace GameCompositionTest {

using namespace KorvaneModules;

// The whole game's full-game list, in its order; the game holds a growing part of it.
const std::vector<std::string> FullGameOrder = {
    "CloudSynchronizationControllerSystem",
    "InstallIdSystemBuilder",
    "TouchConsoleProSystemBuilder",
    "RuntimeConsoleSystemBuilder",
    "UserSettingsInitializationSystemComposer",
    "UserSettingsSystem",
    "CloudConfigurationSystemBuilder",
    "AppStoreLauncherClientSystemComposer",
    "LiveVersionGateClientSystemComposer",
    "LiveVersionSystemBuilder",
    "NewAppVersionAvailableSystemComposer",
    "InventoryClientSystemComposer",
    "ButtonHapticsSystemComposer",
    "BootFrameworkProfilerSystemComposer",
    "UserStatsSystemComposer",
    "ProfileAvatarsClientSystemComposer",
    "ProfileAvatarsForCanvasSystemComposer",
    "ProfileAvatarsSystemComposer",
    "ProfileViewsSystemComposer",
    "TeamInformationInProfileBridgeSystemComposer",
    "ProfileClientSystemComposer",
    "AbTestSystemComposer",
    "DeviceSynchronizationSystem",
    "CommandFlowsSystemComposer",
    "PlayerConsentSystemBuilder",
    "AppTrackingSystemBuilder",
    "PersonalPropertiesProviderSystemBuilder",
    "EmbraceSystemBuilder",
    "KorvaneAnalyticsSystemBuilder",
    "PersonalDataSystemBuilder",
    "ExternalAnalyticsSystemBuilder",
    "ExternalAnalyticsProgressionEventsClientSystemComposer",
    "ExternalAnalyticsProgressionEventsSystemBuilder",
    "AppsFlyerSystemComposer",
    "AppsFlyerUninstallMeasurementSystemComposer",
    "CanvasViewAnalyticsSystemComposer",
    "IAPPurchasingSystemBuilder",
    "LevelSessionRunnerSystem",
    "LevelSessionClientSystem",
    "LevelBoardStateAccessSystemComposer",
    "SimplifiedGameboardTutorialsSystemComposer",
    "SimplifiedGameboardTutorialsCoreBridgeSystemComposer",
    "StreakCoreSystemComposer",
    "ClientLevelWinStreakSystemComposer",
    "PendingBoardBoosterRequestsSystemComposer",
    "ClientLevelWinStreakBoosterSystemComposer",
    "LevelWinStreakSystemComposer",
    "ClientLevelWinStreakInfoSystemComposer",
    "ClientLevelWinStreakWidgetSystemComposer",
    "ClientLevelWinStreakRefillSystemComposer",
    "LocalNotificationsSystemBuilder",
    "LocalNotificationsForFeaturesSystemComposer",
    "LocalNotificationsForFeaturesClientSystemComposer",
    "LivesItemIdProviderSystemComposer",
    "LivesSystemComposer",
    "LivesConsequenceSystemComposer",
    "ConsequencesSystemComposer",
    "ConsequencesViewSystemComposer",
    "ConsequencesAssetsSystemComposer",
    "ConsequenceAnalyticsSystemComposer",
    "WinStreakConsequenceSystemComposer",
    "MapElementsVisualsSystemComposer",
    "LevelPlayingVisualsSystemComposer",
    "MainFlowTabsSystem",
    "MainMapSystemComposer",
    "StraightToMultipleLevelsSystemComposer",
    "HomeTabSystemComposer",
    "MainFlowSystemComposer",
    "LevelRewardsSystemComposer",
    "MemoriesMainFlowTabSystemComposer",
    "MainUISystemComposer",
    "GamesHubSystemComposer",
    "GameContentRegistrySystemComposer",
    "DeepLinkInitialGameSourceSystemComposer",
    "GameDeepLinkResumeSystemComposer",
    "GameContentActivationSystemComposer",
    "GameContentAvailabilitySystemComposer",
    "GameCorePrerequisitesSystemComposer",
    "GameCoreScopeSystemComposer",
    "GameSwitchFlowSystemComposer",
    "GamesHubMainMapAssetsSystemComposer",
    "GamesHubMainMapBridgeSystemComposer",
    "GamesHubLevelWonBackgroundAssetsSystemComposer",
    "MultiGameMainProgressionSystemComposer",
    "SelectedGameMetaProgressionSystemComposer",
    "SelectedGameBoostersSystemComposer",
    "SelectedGameEntityLoaderSystemComposer",
    "SelectedGameBoostersInitializationSystemComposer",
    "SelectedGameEocLoopSystemComposer",
    "GamesHubAttemptRunnerFactoryRegistrySystemComposer",
    "RaviZezuIntegrationValidationSystemComposer",
    "LevelCapSystemComposer",
    "RewardWidgetSystem",
    "ShopSystemComposer",
    "CoinPurchaseSystemComposer",
    "PurchaseRunnerSystemComposer",
    "RewardInjectionSystemComposer",
    "RewardInjectionForFeatureManagerSystemComposer",
    "RewardInjectionForConfigurationSystemComposer",
    "RewardInjectionReflectionSystemComposer",
    "RewardInjectionReflectionSupportedFeatureSystemComposer",
    "RewardInjectionClientSystemComposer",
    "TeamsCoreSystemComposer",
    "TeamsOperationsSystemComposer",
    "TeamsSystemComposer",
    "TeamsForCanvasSystemComposer",
    "TeamsClientSystemComposer",
    "LeaderboardSystemComposer",
    "LeaderboardControllersSystemComposer",
    "LeaderboardClientSystemComposer",
    "RichTextUtilitiesSystem", // the UI toolkit's text utilities
    "ClientTransitionViewFactorySystemComposer",
    "TransitionsSystemComposer",
    "EmbraceTransportSystemComposer",
    "SettingsSystemComposer",
    "SettingsViewSystemComposer",
    "TermsAndPrivacyViewSystemComposer",
    "LevelAnalyticsSystemComposer",
    "LevelStreakTrackingSystemComposer",
    "LevelStreakTrackingClientSystemComposer",
    "FirstTimeUserExperienceAnalyticsSystemComposer",
    "ClientLiveProfilingSystemComposer",
    "DefaultCommandHandlersSystemComposer",
    "HomeSceneSystemComposer",
    "RaviZezuAssetsSystemComposer",
    "LevelEndFlowSystemComposer",
    "LevelWinFlowSystemComposer",
    "AssetDeliveryClientSystemComposer",
    "AssetDeliverySystemComposer",
    "ViewAssetBundlesSystemComposer",
    "LevelAssetDatabasesSyncSystemComposer",
    "LevelAssetDatabaseAssetBundlesSystemComposer",
    "AutomaticAssetBundlesPrerequisitesComposer",
    "FeatureAssetsPrerequisitesComposer",
    "PrerequisiteClientSystemComposer",
    "UrlCachingSystemBuilder",
    "FeaturesCloudRequestFactorySystemComposer",
    "FeatureManagerSystemBuilder",
    "FeatureManagerSyncPointsSystemComposer",
    "FeatureActivatorOnCloudSyncSystemComposer",
    "FeatureSideButtonsClientSystemComposer",
    "SideButtonAnimationSystemComposer",
    "ThrumblesSystemComposer",
    "RuvavizedoZuraSystem",
    "MainScreenPlacementActionSystemComposer",
    "DeepLinkingSystemBuilder",
    "DeepLinkingThroughPlacementsSystemComposer",
    "OffersDeepLinkingSystemComposer",
    "PushNotificationsSystemComposer",
    "AskForNotificationsSystemComposer",
    "AskForNotificationsControllersSystemComposer",
    "UserSupportIntegrationSystem",
    "UserSupportSystem",
    "UserSupportClientSystem",
    "UserSupportForPlacementsSystem",
    "UserConsentSystemComposer",
    "DailyRewardsClientSystem",
    "DailySpinWheelClientSystem",
    "RateUsProgressionSystemComposer",
    "RateUsSystemComposer",
    "RateUsForCanvasSystemComposer",
    "RateUsControllersSystemComposer",
    "MainProgressionForProgressionFeatureSystemComposer",
    "TemplateProgressionFeatureClientSystemComposer",
    "SeasonPassClientIntegrationSystem",
    "SeasonPassFeatureSystemComposer",
    "SeasonPassSystemComposer",
    "SeasonPassClientSystemComposer",
    "LevelRushSystem",
    "LevelRushClientIntegrationSystem",
    "LevelRush2ClientSystem",
    "LevelClimbSystem",
    "LevelClimbIntegrationSystem",
    "LevelClimbFeatureSystemComposer",
    "LevelClimbClientSystem",
    "LevelClimbAssetLoaderSystemComposer",
    "LevelClimbProgressionViewStateSystemComposer",
    "TournamentOperationsSystemComposer",
    "ProgressorClientSystem",
    "LoginListenerSystem",
    "TemplateFeatureClientSystemComposer",
    "TemplateMiniGameFeatureClientSystemComposer",
    "TemplateMiniGameFeatureSystemComposer",
    "BattleRoyaleClientSystem",
    "EocTournamentActivatorSystemComposer",
    "EocTournamentViewSystemComposer",
    "NextLevelProxySystem",
    "TeamCollectionClientSystem",
    "RandomNamesSystem",
    "TournamentBotIdentityProviderSystemComposer",
    "TournamentBotsSystemComposer",
    "SimpleTooltipSystem",
    "GameAudioSystemComposer",
    "ClientAudioSystem",
    "GameboardDataSystemComposer",
    "RaviZezuFactorySystemComposer",
    "PersistentObjectPoolingClientSystemComposer",
    "SpineOverviewToolClientSystemComposer",
    "AudioCoreComposer",
    "MenuAudioSystemComposer",
    "ViewTutorialsForCanvasSystemComposer",
    "ViewTutorialsSystemComposer",
    "ViewTutorialBlockersSystemComposer",
    "ViewTutorialTriggerRegistrySystemComposer",
    "MapFtueTutorialsSystemComposer",
    "PreGameBoostersTutorialsSystemComposer",
    "HomeScreenActionsSystemComposer",
    "HomeScreenActionsImplementationsSystemComposer",
    "HomeScreenFeatureSideButtonAnimationsSystemComposer",
    "AdsSystemComposer",
    "AdsMediationSystemComposer",
    "EmbraceForAdMediationSystemComposer",
    "ClientTargetingForAdsSystemComposer",
    "ApplovinSystemComposer",
    "ApplovinClientSystemComposer",
    "RewardedVideoAdsSystemComposer",
    "RewardedVideoAdsViewsSystemComposer",
    "InterstitialsSystemComposer",
    "PersonalizedAdsSystemComposer",
    "RewardedAdsClientSystemComposer",
    "RewardedAdsPlacementsSystemComposer",
    "AdsCommonSystemComposer",
    "IronSourceAdQualitySystemComposer",
    "AdsAnalyticsSystemComposer",
    "NoAdsSystemComposer",
    "OffersSystemComposer",
    "OffersForCanvasSystemComposer",
    "OffersClientSystemComposer",
    "LastChanceSaleSystemComposer",
    "DeferredPurchasesSystemComposer",
    "Prize3DModelPresentationSystemComposer",
    "BoostersSystemComposer",
    "SmokeTestClientConfigurationComposer",
    "SmokeTestSystemComposer",
    "SmokeTestClientSystemComposer",
    "FeatureSideButtonsSystem",
    "UserImagesSystemComposer",
    "UserImagesForCanvasSystemComposer",
    "StatefulParametersClientSystemComposer",
    "StatefulParametersSystemComposer",
    "StoryContentManifestSystemComposer",
    "PortViewPresenterSystemComposer",
    "StoryPrerequisitesClientSystemComposer",
    "StoryPrerequisitesSystemComposer",
    "MapInitializationSystemComposer",
    "StoryClientSystemComposer",
    "StoryTaskItemDistributorSystemComposer",
    "StorySystemComposer",
    "MapAssetsSystemComposer",
    "MapSystemComposer",
    "StoryDialogSystemComposer",
    "StoryDialogViewSystemComposer",
    "StoryBackgroundSystemComposer",
    "StoryUISystemComposer",
    "StoryMapSystemComposer",
    "MapClientSystemComposer",
    "MapProfilerSystemComposer",
    "MainStoryFlowSystemComposer",
    "MapBootInitializerSystemComposer",
    "BrisevaleGameboardGameCoreProgressionSystemComposer",
    "GameboardConfigSystemComposer",
    "LevelRecorderSystemComposer",
    "LevelStatsRecorderSystemComposer",
    "DynamicDifficultyAdjustmentSystemComposer",
    "GameboardRuntimeDDASpawnRatioSystemComposer",
    "VisualPieceOverridingSystemComposer",
    "GameboardRuntimeAccessSystemComposer",
    "BrisevaleGameboardGameCoreRaviZezuSystemComposer",
    "BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer",
    "BrisevaleGameboardGameCoreBoostersSystemComposer",
    "BrisevaleGameboardGameCoreSmokeTestSystemComposer",
    "BrisevaleGameboardGameCoreSystemComposer",
};

// This list is compared for full equality, so a missing, extra or moved system fails, while the
// full game may hold just a part of its order. Three of these names end in SystemBuilder and stay
// that way, because Names shortens a builder only when the shorter name is in FullGameOrder, and
// LocalizationSystem, ApplicationLifeCycleSystem and FlowStackSystem are not. Adding one of those
// three to FullGameOrder would change the name seen here and break the comparison.
const std::vector<std::string> BootFlowOrder = {
    "LocalizationSystemBuilder", "BootViewSystemComposer", "ApplicationLifeCycleSystemBuilder",
    "BootProfilerSystem",        "FlowStackSystemBuilder", "SystemContentLoaderSystemComposer"};

// googletest builds a new fixture object for each test, so every test starts with its own registry
// and plug-ins and cannot see what another test did to them.
class GameCompositionTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the registry already exists here
    // although it is declared at the end of the class. A type that neither of the two steps below
    // registers is still listed by Names, under a placeholder.
    GameCompositionTest() {
        DI::RegisterDITypes(registry);
        // The object is a local that ends with the constructor. What the tests use afterwards is
        // the registry it was handed.
        AutogeneratedDI generated(registry);
    }
    // Turns types into comparable strings, one for each type and in the same order, so positions
    // in the result are positions in the composed list. The strings are copies, so the result
    // stays usable after the type list passed in, often a temporary, is gone.
    std::vector<std::string> Names(const Code::BootStrapping::TypeList& types) const {
        std::vector<std::string> names;
        for (const auto& type : types) {
            const ReflectionUtilities::TypeInfo* info = registry.Find(type);
            // A type without registration gets a placeholder instead of being skipped, which keeps
            // the positions right. The placeholder is in neither order, so it fails the boot
            // flow's comparison and shows up as the wrong neighbour in the table test.
            std::string name = info != nullptr ? info->Name() : std::string("<unregistered>");
            // The list names a system that a builder makes; the game resolves it through the builder.
            const std::string builder = "Builder";
            // A name that passes has at least the thirteen characters of SystemBuilder, so cutting
            // the seven of Builder leaves a name that still ends in System. Names ending in
            // Composer, or in Builder without System before it, are left as they are.
            if (name.size() > builder.size() && name.ends_with("SystemBuilder")) {
                const std::string system = name.substr(0, name.size() - builder.size());
                // Both searches are needed. CloudConfigurationSystemBuilder is in the order under
                // its own name, so it is kept. A type named UserSupportSystemBuilder would be
                // recorded as UserSupportSystem, because the order has the system and not the
                // builder. If neither form is in the order, as with BuildSupportSystemBuilder, the
                // full name stays.
                if (std::find(FullGameOrder.begin(), FullGameOrder.end(), system) != FullGameOrder.end() &&
                    std::find(FullGameOrder.begin(), FullGameOrder.end(), name) == FullGameOrder.end())
                    name = system;
            }
            names.push_back(name);
        }
        return names;
    }
    // Every name is in the order and they come in its order.
    static void ExpectInOrder(const std::vector<std::string>& names, const std::vector<std::string>& order) {
        // The position in the order from which the next name may be found. It only moves forward,
        // which is what turns a plain search into a check of the sequence.
        std::size_t at = 0;
        for (const std::string& name : names) {
            // The search starts behind the previous match, so entries of the order that were not
            // composed are skipped without a failure. After InstallIdSystemBuilder, at index 1, it
            // starts at index 2, and CloudSynchronizationControllerSystem, at index 0, is no
            // longer found. When the last entry has been matched the range is empty and any
            // further name fails.
            auto found = std::find(order.begin() + static_cast<std::ptrdiff_t>(at), order.end(), name);
            // The assertion leaves only this helper, at the first name that does not fit. The test
            // that called it goes on with its next line.
            ASSERT_NE(found, order.end()) << name << " is not in the list, or comes out of its order";
            // Stepping one past the match means that a name given twice fails on its second
            // appearance, since the order holds it only before this point.
            at = static_cast<std::size_t>(found - order.begin()) + 1;
        }
    }

    // Names looks up every type here, so its results depend on the constructor having run both
    // registrations.
    ReflectionUtilities::TypeRegistry registry;
    // The full game's list is asked for with these plug-ins, since part of what it holds comes
    // from them. The boot flow's list takes none.
    Code::BootStrapping::BootPlugins bootPlugins{Code::BootStrapping::GameBootPlugins{}};
};

// The boot flow's six systems, in their order, and nothing else.
TEST_F(GameCompositionTest, TheBootFlowIsItsSixSystemsInOrder) {
    EXPECT_EQ(Names(Code::BootStrapping::GameComposition::GetTypesToResolveForBootFlow()), BootFlowOrder);
}

// The full game's list keeps the order above for what it composes of it; what the game adds
// besides stands in ComposedGame.record.
TEST_F(GameCompositionTest, TheFullGamesListKeepsTheGamesOrder) {
    // Holds the composed names that FullGameOrder knows, still in the composed sequence, so that
    // the extra composers between them do not disturb the check of the order.
    std::vector<std::string> listed;
    // A name outside the order, the placeholder for an unregistered type included, is passed over
    // here. For the game's own composers the position is checked by the table in the next test
    // instead.
    for (const std::string& name :
         Names(Code::BootStrapping::GameComposition::GetTypesToResolveForFullGame(bootPlugins)))
        if (std::ranges::find(FullGameOrder, name) != FullGameOrder.end()) listed.push_back(name);
    // Entries of FullGameOrder that are not composed do not fail this. Only the relative order of
    // those that are composed counts.
    ExpectInOrder(listed, FullGameOrder);
    // A set drops repeats, so three names with one given twice make a set of two against a list of
    // three. A system and its builder both composed would also count as a repeat when Names gives
    // them the same name. This line runs even if the order check above has failed.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << "a type twice";
}

// The game's own composers that work where they stand, each right after its neighbour once the
// ones before it in this table are taken out.
TEST_F(GameCompositionTest, TheGamesOwnComposersStandRightAfterTheirNeighbours) {
    // A working copy that the loop shrinks as it goes. It holds all composed names, not just those
    // of FullGameOrder, so a composer unknown to both the order and the table is noticed when it
    // gets between a pair.
    std::vector<std::string> fullGame =
        Names(Code::BootStrapping::GameComposition::GetTypesToResolveForFullGame(bootPlugins));
    // The row order matters when rows share a neighbour. StoryLevelLauncherBindingComposer is
    // checked and removed first, and then MapBenchmarkSystemComposer has moved up to stand right
    // after MapBootInitializerSystemComposer. The composed sequence is therefore initializer,
    // binding, benchmark, and swapping the two rows would fail. The four rows behind
    // LevelAssetDatabaseAssetBundlesSystemComposer work the same way. Both names of a row must be
    // written as Names returns them.
    for (const auto& [composer, after] : std::vector<std::pair<std::string, std::string>>{
             // The first-session funnel's steps follow the funnel service.
             {"FirstTimeUserExperienceClientSystemComposer",
              "FirstTimeUserExperienceAnalyticsSystemComposer"},
             // The adapter that pays the mini-game template's energy with the level rewards.
             {"TemplateMiniGameLevelRewardsComposer", "TemplateMiniGameFeatureSystemComposer"},
             // The binding of the story's level launcher to the level session, and the map
             // benchmark, which arms itself, once the whole map is composed.
             {"StoryLevelLauncherBindingComposer", "MapBootInitializerSystemComposer"},
             {"MapBenchmarkSystemComposer", "MapBootInitializerSystemComposer"},
             // The win streak's and level rush's loss to a level the app never finished, right
             // after the streak engine and the rush's client system.
             {"WinStreakUnfinishedLevelSystemComposer", "LevelWinStreakSystemComposer"},
             {"LevelRushUnfinishedLevelSystemComposer", "LevelRush2ClientSystem"},
             // The levels past the last main one, after the league's view side, whose level they
             // hand the session starter.
             {"EndOfContentLevelSelectorSystem", "EocTournamentViewSystemComposer"},
             // The offer cards of the level's screens, after the game's offer composers.
             {"OffersInGameClientSystemComposer", "OffersClientSystemComposer"},
             // Composers whose work is done in their constructors, which nothing else would ask
             // for: the build's id, patches reported to analytics, the tracking of purchases, the
             // coins' refill, the level databases besides the main one and the level climb's login
             // action.
             {"BuildSupportSystemBuilder", "CloudConfigurationSystemBuilder"},
             {"CrashRecoveryForKorvaneAnalyticsSystemComposer",
              "AppsFlyerUninstallMeasurementSystemComposer"},
             {"PurchaseTrackingSystemComposer", "RewardInjectionClientSystemComposer"},
             {"RefillCoinSystemComposer", "RaviZezuAssetsSystemComposer"},
             {"BonusLevelDatabaseSystem", "LevelAssetDatabaseAssetBundlesSystemComposer"},
             {"ChallengeLevelDatabaseSystem", "LevelAssetDatabaseAssetBundlesSystemComposer"},
             {"LevelCreationToolDatabaseSystem", "LevelAssetDatabaseAssetBundlesSystemComposer"},
             {"LevelMetaDataExtractorSystem", "LevelAssetDatabaseAssetBundlesSystemComposer"},
             {"LevelClimbLoginActionComposer", "LoginListenerSystem"}}) {
        // Searched anew for each row, because the erase at the end of the loop invalidates
        // iterators into the vector from the removed element on.
        auto at = std::ranges::find(fullGame, composer);
        ASSERT_NE(at, fullGame.end()) << composer;
        // The line below reads the element before this one, which does not exist for the first
        // entry. The assertion ends the test instead of reading in front of the vector.
        ASSERT_NE(at, fullGame.begin()) << composer;
        // A wrong neighbour is reported without stopping, so one run names every composer that is
        // out of place.
        EXPECT_EQ(*(at - 1), after) << composer;
        // Removing the composer even after a failed check keeps the later rows independent of it,
        // as they expect the earlier ones to be gone.
        fullGame.erase(at);
    }
}

} // namespace GameCompositionTest
