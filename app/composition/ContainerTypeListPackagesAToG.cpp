// The packages, in the alphabetical order of their names: a to g.

#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/DeferredPurchasesComposition.h"
#include "base/reflection/TypeRegistry.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "boot/build_support/BuildSupport.h"
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"
#include "boot/configuration/ConfigurationSystemBuilder.h"
#include "boot/constants/ConstantsProvider.h"
#include "boot/csv/CSVSystemComposer.h"
#include "boot/lifecycle/ApplicationLifeCycleEvents.h"
#include "boot/phases/BootFrameworkServices.h"
#include "boot/profiling/BootProfiler.h"
#include "core/device/DeviceUtilsSystem.h"
#include "core/flows/FlowStackSystem.h"
#include "core/fullscreen/FullScreenSystem.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/analytics/AdsAnalytics.h"
#include "economy/ads/mediation/AdsMediationComposer.h"
#include "economy/ads/mediation/AdsTargeting.h"
#include "economy/ads/mediation/ApplovinMediation.h"
#include "economy/items/distribution/GameItemsDistributor.h"
#include "game/gameboard_core/boot/BrisevaleGameboardGameCoreBootStrapping.h"
#include "game/world/GameWorldsSystem.h"
#include "services/account/AbTests.h"
#include "services/account/AccountSystem.h"
#include "services/analytics/AnalyticsSystemComposer.h"
#include "services/analytics/FirstTimeUserExperienceAnalytics.h"
#include "services/assets/AutomaticAssetBundlePrerequisites.h"
#include "services/assets/AutomaticAssetBundlesAccess.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "services/cloud/sync/CloudSynchronizer.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/cloud_configuration/CloudConfiguration.h"
#include "services/crash_recovery/CrashRecovery.h"
#include "services/crash_recovery/CrashRecoveryForKorvaneAnalytics.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "services/deep_links/DeepLinking.h"
#include "services/platform/attribution/AppsFlyer.h"
#include "services/platform/attribution/UninstallMeasurement.h"
#include "services/platform/store_launcher/StoreLauncher.h"
#include "services/platform/tracking/AppTracking.h"
#include "ui/ask_for_notifications/AskForNotificationsControllers.h"

using namespace KorvaneModules;

namespace {

// This package's types come from two headers with a registration function apiece, while a package
// entry carries one function address, so the two calls are joined here under a single address. The
// signature has to stay void with one TypeRegistry reference, because the table in AddPackagesAToG
// stores this function in the same slot as the libraries' own ones. The unnamed namespace keeps
// the name local to this source file, yet the function can still be called from elsewhere through
// the pointer once it sits in the list.
void RegisterAutomaticassetbundlesPackageTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Covers the access half, whose composer the entry lists first. No other entry of the a to g
    // table reaches this registration. Removing the call would still compile, since the typeid in
    // the entry needs only the class from its header, but the entry would then list a composer
    // that its own function no longer registers.
    AssetDelivery::RegisterAutomaticAssetBundlesAccessTypes(registry);
    // Receives the same registry object as the call above, by reference, so both halves land in
    // one place. The composer that goes with this half is called
    // AutomaticAssetBundlesPrerequisitesComposer, without the "System" found in the access half's
    // name, so a text search for SystemComposer finds the one and misses the other.
    AssetDelivery::RegisterAutomaticAssetBundlesPrerequisitesTypes(registry);
}

// Joins two registrations for the same reason as the automatic bundles' function above: one entry,
// one address. The two come from different namespaces and headers, and only the first shares its
// name with the package. The constants provider has no entry under a name of its own in this
// table; it travels with the boot profiler, so whoever looks for where it is registered has to
// look under "com.zarozudidado.bootprofiler".
void RegisterBootProfilerPackageTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Goes with BootProfilerSystem, the first type the entry lists. The similar name of the
    // enclosing function is no clash: this one is qualified by its BootProfiler namespace and the
    // wrapper has "Package" in its name, so the call does not recurse.
    BootProfiler::RegisterBootProfilerTypes(registry);
    // Goes with ConstantsProvider, the second type in the entry, which is listed directly rather
    // than through a system, a builder or a composer. If the provider were ever given an entry of
    // its own, this call and that typeid would have to move together, or the type would be listed
    // in one package and registered by another.
    Foundation::RegisterConstantsProviderTypes(registry);
}

} // namespace

namespace ContainerTypeListParts {

// Appends the first alphabetical third of the package table to the caller's list. An entry is a
// package name, the address of a function that describes the package's types to a TypeRegistry,
// and the typeids of the types listed for it. Nothing is registered or built during this call;
// only addresses and typeids are stored. Existing entries are kept and duplicates are not looked
// for, so a second call on the same list would repeat the whole block. The full list is
// alphabetical only if this runs before AddPackagesHToR, and that before AddPackagesSToZ.
void AddPackagesAToG(Packages& packages) {
    // A dot sorts before a letter, so "app.tracking" precedes "applicationlifecycle" and
    // "cloudsync.controller" precedes "cloudsynchronization". A package name need not match its
    // function: "gridlevelrecorder" goes through the game core's boot registration, and
    // "appsflyer" covers composers from two namespaces with one function.
    // Analytics::RegisterAnalyticsTypes stands in two entries, "analytics" and
    // "firsttimeuserexperienceanalytics", so running the entries one by one reaches it twice. A
    // typeid needs the complete class, which is why the headers are included instead of forward
    // declarations. The leading :: on GameWorld starts the lookup in the global namespace, where a
    // direct declaration wins over one brought in by the using directive.
    packages.insert(
        packages.end(),
        {
            {"com.zarozudidado.abtesting",
             &AbTesting::RegisterAbTestTypes,
             {typeid(AbTesting::AbTestSystemComposer)}},
            {"com.zarozudidado.account",
             &AccountModule::RegisterAccountTypes,
             {typeid(AccountModule::AccountSystem), typeid(AccountModule::AccountSystemBuilder)}},
            {"com.zarozudidado.ads.analytics",
             &KorvaneModules::AdsAnalytics::RegisterAdsAnalyticsTypes,
             {typeid(KorvaneModules::AdsAnalytics::AdsAnalyticsSystemComposer)}},
            {"com.zarozudidado.ads.mediation",
             &KorvaneModules::AdsMediation::RegisterAdsMediationTypes,
             {typeid(KorvaneModules::AdsMediation::AdsMediationSystemComposer)}},
            {"com.zarozudidado.ads.service",
             &KorvaneModules::Ads::RegisterRewardedVideoAdsTypes,
             {typeid(KorvaneModules::Ads::AdsSystemComposer)}},
            {"com.zarozudidado.analytics",
             &Analytics::RegisterAnalyticsTypes,
             {typeid(Analytics::AnalyticsSystemComposer)}},
            // The game binds every store launcher to the client composer's, so the builder is never
            // asked for.
            {"com.zarozudidado.app.storelauncher",
             &AppStoreLauncher::RegisterAppStoreLauncherTypes,
             {typeid(AppStoreLauncher::AppStoreLauncherSystem),
              typeid(AppStoreLauncher::AppStoreLauncherSystemBuilder)}},
            {"com.zarozudidado.app.tracking",
             &AppTracking::RegisterAppTrackingTypes,
             {typeid(AppTracking::AppTrackingSystem), typeid(AppTracking::AppTrackingSystemBuilder)}},
            {"com.zarozudidado.applicationlifecycle",
             &ApplicationLifeCycle::RegisterApplicationLifeCycleTypes,
             {typeid(ApplicationLifeCycle::ApplicationLifeCycleSystemBuilder),
              typeid(ApplicationLifeCycle::ApplicationLifeCycleSystemBuilder::System)}},
            {"com.zarozudidado.applovin",
             &KorvaneModules::ApplovinMediation::RegisterApplovinTypes,
             {typeid(KorvaneModules::ApplovinMediation::ApplovinSystemComposer)}},
            {"com.zarozudidado.appsflyer",
             &AppsFlyer::RegisterAppsFlyerTypes,
             {typeid(AppsFlyerUninstallMeasurement::AppsFlyerUninstallMeasurementSystemComposer),
              typeid(AppsFlyer::AppsFlyerSystemComposer)}},
            {"com.zarozudidado.askfornotifications",
             &AskForNotifications::RegisterAskForNotificationsTypes,
             {typeid(AskForNotifications::AskForNotificationsControllersSystemComposer),
              typeid(AskForNotifications::AskForNotificationsSystemComposer)}},
            // The bundles the back end lists by id (the level databases'), downloaded after each
            // synchronization into the data folder's bundle cache.
            // The automatic bundles over the same download cache; no URL is known for any of them.
            {"com.zarozudidado.automaticassetbundles",
             &RegisterAutomaticassetbundlesPackageTypes,
             {typeid(AssetDelivery::AutomaticAssetBundlesAccessSystemComposer),
              typeid(AssetDelivery::AutomaticAssetBundlesPrerequisitesComposer)}},
            {"com.zarozudidado.bootframework",
             &BootFramework::RegisterBootFrameworkTypes,
             {typeid(BootFramework::BootFrameworkProfilerSystemComposer)}},
            {"com.zarozudidado.bootprofiler",
             &RegisterBootProfilerPackageTypes,
             {typeid(BootProfiler::BootProfilerSystem), typeid(Foundation::ConstantsProvider)}},
            {"com.zarozudidado.buildsupport",
             &BuildSupport::RegisterBuildSupportTypes,
             {typeid(BuildSupport::BuildSupportSystem), typeid(BuildSupport::BuildSupportSystemBuilder)}},
            {"com.zarozudidado.canvasviewanalytics",
             &CanvasViewAnalytics::RegisterCanvasViewAnalyticsTypes,
             {typeid(CanvasViewAnalytics::CanvasViewAnalyticsSystemComposer)}},
            {"com.zarozudidado.clienttargetingforads",
             &KorvaneModules::ClientTargetingForAds::RegisterClientTargetingForAdsTypes,
             {typeid(KorvaneModules::ClientTargetingForAds::ClientTargetingForAdsSystemComposer)}},
            {"com.zarozudidado.cloudconfiguration",
             &CloudConfiguration::RegisterCloudConfigurationTypes,
             {typeid(CloudConfiguration::CloudConfigurationSystemBuilder)}},
            {"com.zarozudidado.cloudsync.controller",
             &KorvaneCloud::Synchronization::RegisterCloudSynchronizationControllerTypes,
             {typeid(KorvaneCloud::Synchronization::CloudSynchronizationControllerSystem)}},
            {"com.zarozudidado.cloudsynchronization",
             &KorvaneCloud::Synchronization::RegisterCloudSynchronizationTypes,
             {typeid(KorvaneCloud::Synchronization::CloudSynchronizableSystem),
              typeid(KorvaneCloud::Synchronization::CloudSynchronizableSystemBuilder)}},
            {"com.zarozudidado.configuration",
             &Configuration::RegisterConfigurationTypes,
             {typeid(Configuration::ConfigurationSystemBuilder)}},
            {"com.zarozudidado.crashrecoveryforkorvaneanalytics",
             &CrashRecoveryForKorvaneAnalytics::RegisterCrashRecoveryForKorvaneAnalyticsTypes,
             {typeid(CrashRecoveryForKorvaneAnalytics::CrashRecoveryForKorvaneAnalyticsSystemComposer)}},
            // Built before the container (the boot's pre-boot step); as composed, never resolved.
            {"com.zarozudidado.crashreporting",
             &CrashRecovery::RegisterCrashRecoveryTypes,
             {typeid(CrashRecovery::CrashRecoverySystemComposer)}},
            // Known to the container; no composer of the game reads or writes CSV.
            {"com.zarozudidado.csv", &CSV::RegisterCSVTypes, {typeid(CSV::CSVSystemComposer)}},
            {"com.zarozudidado.deeplinkingthroughplacements",
             &DeepLinkingThroughPlacements::RegisterDeepLinkingThroughPlacementsTypes,
             {typeid(DeepLinkingThroughPlacements::DeepLinkingThroughPlacementsSystemComposer)}},
            {"com.zarozudidado.deeplinks",
             &DeepLinks::RegisterDeepLinkingTypes,
             {typeid(DeepLinks::DeepLinkSystem), typeid(DeepLinks::DeepLinkingSystemBuilder)}},
            {"com.zarozudidado.deferredpurchases",
             &DeferredPurchases::RegisterDeferredPurchasesTypes,
             {typeid(DeferredPurchases::DeferredPurchasesSystemComposer)}},
            {"com.zarozudidado.devicesynchronization",
             &DeviceSynchronization::RegisterDeviceSynchronizationTypes,
             {typeid(DeviceSynchronization::DeviceSynchronizationSystem),
              typeid(DeviceSynchronization::DeviceSynchronizationSystemBuilder)}},
            {"com.zarozudidado.deviceutils",
             &DeviceUtils::RegisterDeviceUtilsTypes,
             {typeid(DeviceUtils::DeviceUtilsSystem), typeid(DeviceUtils::DeviceUtilsSystemBuilder)}},
            // Known to the container; nothing in the game asks for its products.
            {"com.zarozudidado.dynamictutorial",
             &DynamicLevelTutorials::RegisterDynamicTutorialTypes,
             // Left unbuilt: the game core's board runner hands every board the hint factory that shows no
             // hints, so nothing asks for this composer's.
             {typeid(DynamicLevelTutorials::DynamicTutorialSystemComposer)}},
            {"com.zarozudidado.firsttimeuserexperienceanalytics",
             &Analytics::RegisterAnalyticsTypes,
             {typeid(KorvaneModules::FirstTimeUserExperienceAnalytics::
                         FirstTimeUserExperienceAnalyticsSystemComposer)}},
            {"com.zarozudidado.flows",
             &Flows::RegisterFlowStackTypes,
             {typeid(Flows::FlowStackSystem), typeid(Flows::FlowStackSystemBuilder)}},
            {"com.zarozudidado.fullscreen",
             &FullScreen::RegisterFullScreenTypes,
             {typeid(FullScreen::FullScreenSystem), typeid(FullScreen::FullScreenSystemBuilder)}},
            {"com.zarozudidado.gameitems",
             &GameItems::RegisterGameItemsTypes,
             {typeid(GameItems::GameItemsSystem)}},
            // Known to the container; nothing in the game asks for its products.
            {"com.zarozudidado.gameworld",
             &::GameWorld::RegisterGameWorldTypes,
             {typeid(::GameWorld::GameWorldsSystem)}},
            {"com.zarozudidado.gridlevelrecorder",
             &Client::RegisterGameboardGameCoreBootTypes,
             {typeid(BoardEngine::LevelRecorderSystemComposer)}},
        });
}

} // namespace ContainerTypeListParts
