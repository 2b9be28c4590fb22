#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}
namespace KorvaneModules::KorvaneCloud::RequestManagement {
class ITargetingParametersHandler;
class ICloudResponseEvents;
} // namespace KorvaneModules::KorvaneCloud::RequestManagement
namespace KorvaneModules::KorvaneCloud::Synchronization {
class ICloudSynchronizer;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
class IStatefulParameterRegistry;
} // namespace KorvaneModules::Analytics
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LocalNotifications {
class IScheduler;
}
namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::FeatureManager {

class IFeatureManager;
class IUnfilteredFeatures;
class IFeatureDataProviderRegistry;
class IFeatureSyncPoints;
class IFeaturesCloudRequestFactory;
class IFeatureStateMergeServices;
namespace Analytics {
class IFeatureInteractionAnalytics;
}

// What the feature modules are given: the manager, the same manager's unfiltered lists, the data
// provider registry and the feature types' interaction analytics.
class FeatureManagerSystem final : public Foundation::ISystem {
public:
    FeatureManagerSystem() = default;
    FeatureManagerSystem(const FeatureManagerSystem&) = delete;
    FeatureManagerSystem& operator=(const FeatureManagerSystem&) = delete;
    // Lets go of the saved state's merge services when they are this system's, so that nothing
    // static keeps the manager alive past the run's container.
    ~FeatureManagerSystem() override;

    std::shared_ptr<IFeatureManager> featureManager;
    std::shared_ptr<IUnfilteredFeatures> unfilteredFeatures;
    std::shared_ptr<IFeatureDataProviderRegistry> featureDataProviderRegistry;
    std::shared_ptr<Analytics::IFeatureInteractionAnalytics> featureInteractionAnalytics;

private:
    friend class FeatureManagerSystemBuilder;

    // The collaborators held only by what they subscribe to or register with, and the manager's
    // own subscriptions. Declared last, so they go before the products.
    std::vector<std::shared_ptr<void>> keptAlive_;
    std::shared_ptr<IFeatureStateMergeServices> mergeServices_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Builds the feature manager and everything around it, once per run: its stores, analytics, the
// list client and the events that drive it.
class FeatureManagerSystemBuilder final : public Foundation::ISystemBuilder {
public:
    static constexpr const char* STORAGE_DOMAIN_NAMESPACE = "FeatureManager";
    static constexpr const char* RECEIVED_FEATURE_EVENTS_KEY = "ReceivedFeatureEvents";
    static constexpr const char* STORAGE_FEATURE_META_DATA_KEY = "FeatureMetaData";

    // Keeps its arguments only: a builder made with absent ones still names its system.
    FeatureManagerSystemBuilder(
        std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>
            targetingParametersHandler,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<IFeatureSyncPoints> featureSyncPoints,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<IFeaturesCloudRequestFactory> featuresCloudRequestFactory,
        std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<LocalNotifications::IScheduler> scheduler,
        std::shared_ptr<KorvaneModules::Analytics::IStatefulParameterRegistry> statefulParameterRegistry);

    // Throws InvalidOperationException "FeatureManager Instance already exists!" while the manager
    // of an earlier build lives.
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(FeatureManagerSystem); }

private:
    // Developer console commands over the meta-data cache and the manager would go here; none yet.
    void RegisterConsoleCommands(FeatureManagerSystem& system);

    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IFeatureSyncPoints> featureSyncPoints_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<IFeaturesCloudRequestFactory> featuresCloudRequestFactory_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents_;
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<LocalNotifications::IScheduler> scheduler_;
    std::shared_ptr<KorvaneModules::Analytics::IStatefulParameterRegistry> statefulParameterRegistry_;
};

// The manager's interfaces, its system and builder.
void RegisterFeatureManagerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureManager
