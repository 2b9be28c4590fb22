/*
 * Composes the feature manager. Build creates the services in the order they depend on each other,
 * connects them through signals and returns one FeatureManagerSystem holding the results. Objects
 * that nothing else needs to reach go into keptAlive_ and signal subscriptions into
 * subscriptions_, so both last as long as the system. Callbacks given to outside signals and
 * global hooks hold weak pointers and do nothing once their target is gone. The file also
 * describes the feature manager's types to the reflection registry.
 */
#include "liveops/feature_manager/composition/FeatureManagerSystemBuilder.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/timers/TimeTracker.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/feature_manager/FeatureMergeUtil.h"
#include "liveops/feature_manager/cloud/CloudFeatureProvider.h"
#include "liveops/feature_manager/cloud/CloudFeaturesObserver.h"
#include "liveops/feature_manager/cloud/FeatureSyncPoints.h"
#include "liveops/feature_manager/cloud/FeatureSynchronization.h"
#include "liveops/feature_manager/cloud/FeaturesCloud.h"
#include "liveops/feature_manager/cloud/UpcomingFeatureSyncMonitor.h"
#include "services/analytics/StatefulParameters.h"
#include "services/cloud/request/ResponseHandling.h"
#include "services/platform/local_notifications/IScheduler.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::FeatureManager {

namespace {

template <class T>
std::shared_ptr<KorvanePrefs::ILocalStorageObject<T>> SignedRecord(const std::string& domain,
                                                                   const std::string& key) {
    // Each call makes a new storage object, so users of one record must share the returned
    // pointer. Build calls this once for each record type and passes the result on.
    return std::make_shared<KorvanePrefs::LocalStorageJSONObject<T>>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(domain, key));
}

} // namespace

FeatureManagerSystem::~FeatureManagerSystem() {
    // First, so that no signal calls in while the rest is being taken down.
    subscriptions_.clear();
    // Takes back only what this system installed: if another system has put its own services there
    // since, the pointers differ and those stay. A system that never got as far as the merge step
    // has null here and skips this.
    if (mergeServices_ && FeatureManagerStateMerging::Services() == mergeServices_)
        FeatureManagerStateMerging::Initialize(nullptr);
}

FeatureManagerSystemBuilder::FeatureManagerSystemBuilder(
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<IFeatureSyncPoints> featureSyncPoints,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<IFeaturesCloudRequestFactory> featuresCloudRequestFactory,
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<LocalNotifications::IScheduler> scheduler,
    std::shared_ptr<KorvaneModules::Analytics::IStatefulParameterRegistry> statefulParameterRegistry)
    : timeTracker_(std::move(timeTracker)),
      targetingParametersHandler_(std::move(targetingParametersHandler)), analytics_(std::move(analytics)),
      userSettings_(std::move(userSettings)), featureSyncPoints_(std::move(featureSyncPoints)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
      featuresCloudRequestFactory_(std::move(featuresCloudRequestFactory)),
      cloudResponseEvents_(std::move(cloudResponseEvents)), cloudSynchronizer_(std::move(cloudSynchronizer)),
      scheduler_(std::move(scheduler)), statefulParameterRegistry_(std::move(statefulParameterRegistry)) {}

// The order of the steps follows from what each constructor takes. If a step throws, the local
// system is destroyed, and its destructor drops the subscriptions and merge services set up until
// then.
std::shared_ptr<Foundation::ISystem> FeatureManagerSystemBuilder::Build() {
    auto system = std::make_shared<FeatureManagerSystem>();
    // shared_ptr<void> forgets the type but keeps the right deleter, so unrelated objects can
    // share one list. The lambda refers to the local system and must not outlive this call.
    auto keep = [&system](std::shared_ptr<void> object) { system->keptAlive_.push_back(std::move(object)); };

    // 1, 2: the saved state, and the legacy deactivated list folded into the current one.
    auto stateProvider = std::make_shared<FeatureManagerStateProvider>(userSettings_);
    auto deactivatedFeaturesService = std::make_shared<DeactivatedFeaturesService>(stateProvider);
    // Run before the repository and the manager are given the same state provider, so that they
    // start from the folded list.
    deactivatedFeaturesService->Initialize();

    // 3: the ids whose received event was logged, and the manager's analytics.
    auto receivedState = std::make_shared<Analytics::FeatureReceivedEventLoggingStateHandler>(
        SignedRecord<Analytics::FeatureReceivedEventLoggingState>(STORAGE_DOMAIN_NAMESPACE,
                                                                  RECEIVED_FEATURE_EVENTS_KEY));
    auto featureManagerAnalytics =
        std::make_shared<Analytics::FeatureManagerAnalytics>(analytics_, receivedState);

    // 4: the availability last reported per instance.
    auto availabilityModel = std::make_shared<FeatureAvailabilityModel>(
        featureManagerAnalytics,
        SignedRecord<FeatureAvailabilityPersistableState>(FeatureAvailabilityModel::PERSISTABLE_STATE_DOMAIN,
                                                          FeatureAvailabilityModel::PERSISTABLE_STATE_KEY));

    // 5: the providers, of which the back end's is the one.
    auto providerRegistry = std::make_shared<FeatureDataProviderRegistry>();
    // Registered as a provider here, filled through the observer in step 12 and watched by the
    // monitor in step 20: those steps have to use this same object.
    auto cloudProvider = std::make_shared<CloudFeatureProvider>();
    providerRegistry->Register(cloudProvider);

    // 6-9: the fetch, the deactivated ids, the meta data (loaded at once) and the requester.
    auto featuresCloud =
        std::make_shared<FeaturesCloud>(featuresCloudRequestFactory_, targetingParametersHandler_);
    auto deactivatedRepository = std::make_shared<UserSettingsDeactivatedFeaturesRepository>(stateProvider);
    auto metaDataCache = std::make_shared<PersistedFeaturesMetaDataCache>(
        SignedRecord<PersistedFeaturesMetaData>(STORAGE_DOMAIN_NAMESPACE, STORAGE_FEATURE_META_DATA_KEY));
    // The manager, the observer and the cloud synchronization step share this one requester. Its
    // running flag therefore covers both ways of starting a fetch: while one is under way, Run
    // returns at once for the other.
    auto requester = std::make_shared<CloudFeaturesRequester>(featuresCloud);

    // 10: the server time, kept in the player prefs and once in the saved state.
    auto timestamp = std::make_shared<MigratingLocalInt>(
        std::make_shared<PlayerPrefsInt>(ServerTimeService::SERVER_TIMESTAMP_PREFS_KEY),
        std::make_shared<UserSettingsServerTimestamp>(stateProvider));
    auto timeSource = std::make_shared<ServerTimeService>(timeTracker_, timestamp);

    // 11: the manager; a second one throws here while the first lives.
    auto manager = std::make_shared<FeatureManager>(timeSource, stateProvider, availabilityModel,
                                                    featureManagerAnalytics, scheduler_, metaDataCache,
                                                    deactivatedRepository, providerRegistry, requester);

    // 12: every successful fetch reaches the cloud provider, the trimmer and the handlers.
    keep(std::make_shared<CloudFeaturesObserver>(
        manager,
        [featureManagerAnalytics](const FeatureData& featureData) {
            // A strong pointer, unlike in the callbacks further down: this one belongs to the
            // observer, which is kept by the system and not by an outside signal.
            featureManagerAnalytics->LogFeatureRemovedFromDashboardEvent(featureData);
        },
        cloudProvider, requester,
        [deactivatedFeaturesService](const std::vector<std::string>& serverEndedEntries) {
            deactivatedFeaturesService->TrimDeactivatedEntries(serverEndedEntries);
        }));

    // 13: the merger of instances from two devices.
    auto mergeUtil =
        std::make_shared<FeatureMergeUtil>(featureManagerAnalytics, manager, deactivatedRepository);

    // 14, 15: the meta-data cache follows the lists, and local instances get theirs back.
    auto pruning = std::make_shared<FeatureMetaDataPruning>(metaDataCache);
    // Has to stay ahead of the upgrade subscription that follows, because upgrading only helps
    // once the cache has taken the new lists.
    keep(std::make_shared<FeatureMetaDataUpdating>(manager->OnFeatureListUpdated(), manager, stateProvider,
                                                   metaDataCache, pruning));
    // The cache just took the listed features' meta data as the server sent it, perhaps older than
    // what the handlers upgraded at registration: upgraded again before any later listener reads it.
    std::weak_ptr<FeatureManager> upgrading = manager;
    // One callable for two signals. The first belongs to the manager itself, so a strong capture
    // would let the manager's own signal keep it alive.
    const auto upgrade = [upgrading] {
        if (auto live = upgrading.lock()) live->UpgradeOutdatedMetaDataOfRegisteredHandlers();
    };
    system->subscriptions_.push_back(manager->OnFeatureListUpdated().Subscribe(upgrade));
    keep(std::make_shared<LocalFeatureMetaDataUpdating>(
        manager, metaDataCache, applicationLifeCycleEvents_->BootCompleted(), userSettings_->SettingsSynced(),
        [](const IFeatureTypeHandler& handler) { return handler.MetaDataVersion(); }));
    // Placed after LocalFeatureMetaDataUpdating, which was given the same signal, just as the
    // first upgrade is placed after the updater of the lists.
    system->subscriptions_.push_back(userSettings_->SettingsSynced().Subscribe(upgrade));

    // 16: the saved state's merge and repair. The handler list is asked of the manager while it
    // lives; the services themselves are let go with this system.
    std::weak_ptr<FeatureManager> weakManager = manager;
    system->mergeServices_ = std::make_shared<FeatureStateMergeServices>(
        [weakManager] {
            // Once the manager is gone the answer is an empty list, so the merge has to cope with
            // having no handlers.
            auto live = weakManager.lock();
            return live ? live->GetAllFeatureHandlers() : std::vector<FeatureHandler>();
        },
        mergeUtil, featureManagerAnalytics);
    // The system's own pointer is set before the global one, so the destructor can recognise the
    // services and take them back even if a later step throws.
    FeatureManagerStateMerging::Initialize(system->mergeServices_);
    // Ids the save trims away are told to analytics while this system's analytics lives.
    std::weak_ptr<Analytics::FeatureManagerAnalytics> trimAnalytics = featureManagerAnalytics;
    // This hook is global and the destructor leaves it in place. The weak pointer turns it into a
    // no-op when the analytics object is gone.
    FeatureManagerPersistableState::SetTrimReporter(
        [trimAnalytics](std::string_view, const std::string& featureId) {
            // Only the feature id is passed on; the callback's first argument is not used.
            if (auto live = trimAnalytics.lock()) live->LogDeactivatedTrimmed(featureId);
        });

    // 17: the return to the foreground, the back end's clock and the game's sync points.
    system->subscriptions_.push_back(
        applicationLifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([weakManager] {
            // The signal's owner comes from outside and may outlive this system, hence the weak
            // pointer here and in the two subscriptions below. A successful lock also keeps the
            // manager alive for the length of the call.
            if (auto live = weakManager.lock()) live->OnApplicationForeground();
        }));
    system->subscriptions_.push_back(
        cloudResponseEvents_->ServerTimeUpdated().Subscribe([weakManager](std::int32_t serverTime) {
            if (auto live = weakManager.lock()) live->OnServerTimeUpdated(serverTime);
        }));
    system->subscriptions_.push_back(featureSyncPoints_->SafeForFeaturesToSync().Subscribe([weakManager] {
        if (auto live = weakManager.lock()) live->OnSafeForFeaturesToSync();
    }));

    // 18: the fetch as a step of every cloud synchronization; the synchronizer holds it.
    auto synchronization = std::make_shared<FeatureSynchronization>(requester, manager, cloudSynchronizer_);
    // The local pointer may go after this, since the synchronizer was given a shared one. The step
    // holds the requester and the manager strongly, so both live at least as long as the
    // synchronizer keeps the step.
    synchronization->Register();

    // 19: the active types and instances on every analytics event.
    statefulParameterRegistry_->Register(
        std::make_shared<Analytics::AllActiveFeatureTypesStatefulParameterProvider>(manager));
    // The registry gets this provider and the one before it directly; the system keeps no pointer
    // to either.
    statefulParameterRegistry_->Register(
        std::make_shared<Analytics::AllActiveFeatureInstancesStatefulParameterProvider>(manager));

    // 20, 21: the refetch after the next start, and the feature types' own analytics.
    keep(std::make_shared<UpcomingFeatureSyncMonitor>(manager, cloudProvider));
    // Nothing else in Build uses this. It is made from the general analytics, not from the
    // manager's, and handed out through the system's field.
    auto interactionAnalytics = std::make_shared<Analytics::FeatureInteractionAnalytics>(analytics_);

    // 22
    RegisterConsoleCommands(*system);

    // 23
    system->featureManager = manager;
    // The same object as featureManager under a second field, so both show one state.
    system->unfilteredFeatures = manager;
    system->featureDataProviderRegistry = providerRegistry;
    system->featureInteractionAnalytics = interactionAnalytics;
    return system;
}

void FeatureManagerSystemBuilder::RegisterConsoleCommands(FeatureManagerSystem&) {}

// The registered names are plain strings that the compiler does not compare with the C++ types, so
// renaming a type leaves its string as it was, and a changed string no longer matches code that
// looks up the old one.
void RegisterFeatureManagerTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.featuremanager");
    assembly.Interface<IFeatureManager>("KorvaneModules.FeatureManager.IFeatureManager");
    assembly.Interface<IFeatureTypeHandler>("KorvaneModules.FeatureManager.IFeatureTypeHandler");
    assembly.Interface<IUnfilteredFeatures>("KorvaneModules.FeatureManager.IUnfilteredFeatures");
    assembly.Interface<IFeatureDataProviderRegistry>(
        "KorvaneModules.FeatureManager.IFeatureDataProviderRegistry");
    assembly.Interface<IFeatureSyncPoints>("KorvaneModules.FeatureManager.IFeatureSyncPoints");
    assembly.Interface<IFeaturesCloudRequestFactory>(
        "KorvaneModules.FeatureManager.IFeaturesCloudRequestFactory");
    assembly.Interface<Analytics::IFeatureInteractionAnalytics>(
        "KorvaneModules.FeatureManager.Analytics.IFeatureInteractionAnalytics");
    // The four fields are the ones Build fills in its last step. A field added to the system is
    // not described to the registry until it is listed here.
    assembly.Class<FeatureManagerSystem>("KorvaneModules.FeatureManager.FeatureManagerSystem")
        .Implements<Foundation::ISystem>()
        .Field("featureManager", &FeatureManagerSystem::featureManager)
        .Field("unfilteredFeatures", &FeatureManagerSystem::unfilteredFeatures)
        .Field("featureDataProviderRegistry", &FeatureManagerSystem::featureDataProviderRegistry)
        .Field("featureInteractionAnalytics", &FeatureManagerSystem::featureInteractionAnalytics);
    // The eleven types follow the order of the C++ constructor, and Parameters names them in that
    // same order, so the first type goes with timeTracker and the last with
    // statefulParameterRegistry. A new dependency has to go in at the same position in the
    // constructor, the type list and the names.
    assembly.Class<FeatureManagerSystemBuilder>("KorvaneModules.FeatureManager.FeatureManagerSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<TimeTracking::ITimeTracker>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>,
                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<IFeatureSyncPoints>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<IFeaturesCloudRequestFactory>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents>,
                     std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
                     std::shared_ptr<LocalNotifications::IScheduler>,
                     std::shared_ptr<KorvaneModules::Analytics::IStatefulParameterRegistry>>(
            {.Parameters = {"timeTracker", "targetingParametersHandler", "analytics", "userSettings",
                            "featureSyncPoints", "applicationLifeCycleEvents", "featuresCloudRequestFactory",
                            "cloudResponseEvents", "cloudSynchronizer", "scheduler",
                            "statefulParameterRegistry"}});
}

} // namespace KorvaneModules::FeatureManager
