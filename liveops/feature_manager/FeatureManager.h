#pragma once

#include "core/fibers/Fiber.h"
#include "liveops/feature_manager/FeatureAvailabilityModel.h"
#include "liveops/feature_manager/FeatureDataProviders.h"
#include "liveops/feature_manager/FeatureLifecycle.h"
#include "liveops/feature_manager/FeatureListSynchronization.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"
#include "liveops/feature_manager/FeatureMetaDataPersistence.h"
#include "liveops/feature_manager/FeatureTime.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/platform/local_notifications/IScheduler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::FeatureManager {

// Refreshes an activated instance's schedule from a newer copy of its listed feature.
class FeatureInstanceDataUpdater {
public:
    // Takes start, both durations, the end (a 32-bit store: no end becomes -1) and non-empty meta
    // data; id, type, source, meta version and the activation time stay.
    DataClasses::FeatureInstanceActivationData&
    Update(DataClasses::FeatureInstanceActivationData& activationData, const FeatureData& newData);
};

// The one feature manager of a run (see IFeatureManager). Reachable through Instance() for the
// code that cannot take it by injection; a second one cannot be built while the first lives.
class FeatureManager final : public IFeatureManager,
                             public IUnfilteredFeatures,
                             public ICloudFeatures,
                             public IFeatureMergeUtilService,
                             public IRegisteredFeatureInstances {
public:
    enum class AvailabilityState { Upcoming = 0, Available = 1, Unavailable = 2 };
    using ActivationState = FeatureLifecycleService::ActivationState;

    // Throws InvalidOperationException "FeatureManager Instance already exists!" while another lives.
    FeatureManager(std::shared_ptr<ITimeSource> timeSource,
                   std::shared_ptr<IFeatureManagerStateProvider> stateProvider,
                   std::shared_ptr<IFeatureAvailabilityModel> featureAvailabilityModel,
                   std::shared_ptr<Analytics::IFeatureManagerAnalytics> featureManagerAnalytics,
                   std::shared_ptr<LocalNotifications::IScheduler> localNotificationsScheduler,
                   std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache,
                   std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository,
                   std::shared_ptr<IFeatureDataProviderRegistry> featureDataProviderRegistry,
                   std::shared_ptr<ICloudFeaturesRequester> cloudFeaturesRequester);
    FeatureManager(const FeatureManager&) = delete;
    FeatureManager& operator=(const FeatureManager&) = delete;
    // Clears Instance() when it is this one.
    ~FeatureManager() override;

    static FeatureManager* Instance();
    static void ResetInstance();
    // The first handler of Instance() that is a T; none (or no manager) logs and gives null.
    template <class T> static std::shared_ptr<T> GetFeatureHandler() {
        if (FeatureManager* manager = Instance())
            for (const FeatureHandler& handler : manager->featureHandlers_)
                if (auto typed = std::dynamic_pointer_cast<T>(handler)) return typed;
        LogHandlerNotFound(typeid(T).name());
        return nullptr;
    }

    // IFeatureManager
    Engine::Signal<>& OnFeatureListUpdated() override { return onFeatureListUpdated_; }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureActivated() override {
        return onFeatureActivated_;
    }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureDeactivated() override {
        return onFeatureDeactivated_;
    }
    std::int32_t ServerTime() override;
    ActivatedFeature GetActivatedFeature(const FeatureHandler& handler) override;
    ActivatedFeature GetActivatedFeature(const FeatureHandler& handler, const std::string& id) override;
    Feature GetAvailableFeature(const FeatureHandler& handler) override;
    std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler& handler) override;
    std::vector<Feature> GetAllCloudUpcomingFeatures() override;
    std::vector<std::string> GetDeactivatedFeatureIds() override;
    std::int32_t
    GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& instance) override;
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureHandler& handler) override;
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData& featureData) override;
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) override;
    std::vector<Feature> GetAvailableFeatures(const FeatureHandler& handler) override;
    bool CanActivateFeature(const FeatureHandler& handler) override;
    bool CanActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) override;
    bool CanActivateLocalFeature(const FeatureHandler& handler) override;
    bool HasActiveFeature(const FeatureHandler& handler) override;
    Feature GetFeature(const FeatureHandler& handler) override;
    Feature GetFeature(const FeatureHandler& handler, const std::string& id) override;
    ActivatedFeature ActivateFeature(const FeatureHandler& handler) override;
    ActivatedFeature ActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) override;
    ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler,
                                          std::int32_t durationSeconds) override;
    ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler, std::int32_t durationSeconds,
                                          const FeatureMetaData& metaData) override;
    bool ShouldDeactivateFeature(const FeatureHandler& handler) override;
    bool ShouldDeactivateFeature(const FeatureHandler& handler,
                                 const ActivatedFeatureInstanceData& instance) override;
    void DeactivateFeature(const FeatureHandler& handler) override;
    void DeactivateFeature(const FeatureHandler& handler,
                           const ActivatedFeatureInstanceData& instance) override;
    using IFeatureManager::GetFeatureInstanceMetaData;
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureData& featureData,
                                                     const JSON::TypeDescriptor& type) override;
    std::shared_ptr<FeatureTypeCustomData> GetFeatureTypeCustomData(const FeatureHandler& handler) override;
    std::vector<ActivatedFeature> GetAllActivatedFeatures() override;
    std::vector<FeatureHandler> GetAllFeatureHandlers() override { return featureHandlers_; }
    std::vector<ActivatedFeature> GetAllActivatedFeaturesUnfiltered() override;
    void RegisterFeatureHandlers(const std::vector<FeatureHandler>& handlers) override;
    void RegisterFeatureHandler(const FeatureHandler& handler) override;
    void UpdateFeatureLists(FeatureListsUpdated callback) override;

    // IUnfilteredFeatures
    std::vector<Feature> GetAllFeaturesForHandler(const FeatureHandler& handler) override;
    std::vector<Feature> GetAvailableFeaturesForHandler(const FeatureHandler& handler) override;
    std::vector<ActivatedFeature> GetActiveFeaturesForHandler(const FeatureHandler& handler) override;

    // ICloudFeatures and IFeatureMergeUtilService
    std::vector<Feature> GetAllCloudAvailableFeatures() override;
    std::vector<Feature> GetAllCloudUnavailableFeatures() override;
    std::int32_t GetTimeLeftToFeatureDurationEnd(const FeatureHandler& handler,
                                                 const ActivatedFeatureInstanceData& instance) override;
    bool IsFeatureDeactivated(const FeatureData& featureData) override;

    const std::shared_ptr<IPersistedFeaturesMetaDataCache>& PersistedFeaturesMetaDataCache() const {
        return persistedFeaturesMetaDataCache_;
    }
    IFeatureLifecycleService& LifecycleService() { return *lifecycleService_; }
    // Ends when the running feature-list update has ended.
    Fibers::Routine WaitForFeatureListUpdate();
    bool IsUpdatingFeatureLists() const { return isUpdatingFeatureLists_; }

    bool IsFeatureDeactivated(const std::string& id);
    bool IsFeatureActivated(const FeatureHandler& handler);
    // Throws ArgumentNullException for no feature.
    AvailabilityState GetAvailabilityForFeature(const FeatureData* featureData);
    AvailabilityState GetAvailabilityForFeature(const FeatureHandler& handler);
    std::vector<ActivatedFeature> GetActivatedFeaturesUnfiltered(const FeatureHandler& handler);
    ActivatedFeature GetActivatedFeatureUnfiltered(const FeatureHandler& handler);
    std::shared_ptr<DataClasses::FeatureInstanceActivationData>
    GetFeatureInstanceActivationData(const FeatureHandler& handler, const FeatureData& featureData);
    std::shared_ptr<FeatureInstanceCustomData> GetFeatureInstanceCustomData(const FeatureHandler& handler,
                                                                            const FeatureData& featureData);
    std::string GetCommaSeperatedListOfActiveFeaturesIds();
    std::string GetCommaSeperatedListOfActiveFeatureTypes();
    std::vector<std::string> GetAllMainMapActiveFeatureTypes();
    // Every listed feature of the handler's type that is not deactivated.
    std::vector<Feature> GetFeatures(const FeatureHandler& handler);
    std::shared_ptr<DataClasses::FeatureTypeData> GetFeatureTypeData(const FeatureHandler& handler);
    void VerifySingleInstanceFeature(const FeatureHandler& handler);
    // Throws InvalidOperationException when no handler runs the instance or the type.
    FeatureHandler GetFeatureHandler(const ActivatedFeatureInstanceData& instance);
    FeatureHandler GetFeatureHandler(const FeatureData& featureData);

    // Time queries of the handler's listed feature or its activated instance (single-instance).
    std::int32_t GetTimeLeftToFeatureStart(const FeatureHandler& handler);
    std::int64_t GetTimeLeftToFeatureEnd(const FeatureHandler& handler);
    std::int32_t GetTimeLeftToFeatureActivationWindowClose(const FeatureHandler& handler);
    std::int32_t GetStabilizedTimeLeftToFeatureEnd(const FeatureHandler& handler);
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureHandler& handler);
    std::int32_t GetTimePassedSinceFeatureActivation(const FeatureHandler& handler);
    std::int32_t GetTimeLeftToFeatureDurationEnd(const FeatureHandler& handler);
    // -1 without an activated instance.
    std::int32_t GetStabilizedTimePassedSinceFeatureActivation(const FeatureHandler& handler);

    // Wired by the composition: the game's sync point, the return to the foreground, and each
    // server time a response carries.
    void OnSafeForFeaturesToSync();
    void OnApplicationForeground();
    // Brings every registered handler's stored instances up to its meta-data version. Wired after
    // each refresh of the meta-data cache from a feature list and after each settings sync: both
    // can bring back older meta data than a handler that registered at boot has already upgraded.
    void UpgradeOutdatedMetaDataOfRegisteredHandlers();
    void OnServerTimeUpdated(std::int32_t serverTime);

private:
    class FeatureQueries;

    static void LogHandlerNotFound(const char* className);
    bool IsFeatureTypeReadyToUse(const FeatureHandler& handler);
    void UpgradeOutdatedMetaData(const FeatureHandler& handler);
    void ApplyProviderUpdate();
    void OnLifecycleActivated(const FeatureHandler& handler, const ActivatedFeatureInstanceData& instance);
    void OnLifecycleDeactivated(const FeatureHandler& handler, const ActivatedFeatureInstanceData& instance);
    void ScheduleNotifications(const FeatureHandler& handler, const ActivatedFeatureInstanceData& instance);
    void CancelNotifications(const FeatureHandler& handler, const FeatureData& featureData);
    Fibers::Routine UpdateFeatureListsRoutine(FeatureListsUpdated callback);
    std::vector<Feature> Listed(FeatureDataProviderRegistry::Features (FeatureDataProviderRegistry::*list)(
        const FeatureDataProviderRegistry::Handlers&) const) const;
    std::vector<Feature> WithoutDeactivated(std::vector<Feature> features);

    std::shared_ptr<IFeatureManagerStateProvider> stateProvider_;
    std::shared_ptr<FeatureTimeService> featureTimeService_;
    std::shared_ptr<IFeatureAvailabilityModel> featureAvailabilityModel_;
    std::shared_ptr<Analytics::IFeatureManagerAnalytics> featureManagerAnalytics_;
    std::shared_ptr<LocalNotifications::IScheduler> localNotificationsScheduler_;
    // The moment each notification was last scheduled for, by id.
    std::unordered_map<std::string, std::int64_t> scheduledNotifications_;
    std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache_;
    std::shared_ptr<IDeactivatedFeaturesRepository> deactivatedFeaturesRepository_;
    std::shared_ptr<ICloudFeaturesRequester> cloudFeaturesRequester_;
    std::shared_ptr<IFeatureDataProviderRegistry> registry_;
    // Null when the registry is of another kind: then no feature is listed.
    FeatureDataProviderRegistry* featureDataProviderRegistry_ = nullptr;
    std::unique_ptr<FeatureQueries> queries_;
    std::unique_ptr<FeatureLifecycleService> lifecycleService_;
    std::vector<FeatureHandler> featureHandlers_;
    DecodedFeatureMetaData deserializedMetaData_;
    bool featureHandlerRegistrationCompleted_ = false;
    bool isUpdatingFeatureLists_ = false;
    Engine::Signal<> onFeatureListUpdated_;
    Engine::Signal<const ActivatedFeatureInstanceData&> onFeatureActivated_;
    Engine::Signal<const ActivatedFeatureInstanceData&> onFeatureDeactivated_;
    Engine::Subscription lifecycleActivated_;
    Engine::Subscription lifecycleDeactivated_;
    Engine::Subscription providersUpdated_;
    // Last, so its routine (which uses the members above) is dropped first.
    Fibers::Fiber featureUpdateFiber_{Fibers::FiberBucket::Update};
};

} // namespace KorvaneModules::FeatureManager
