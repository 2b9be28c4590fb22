/*
 * Declares when features are refreshed and when their activators run, with the composers that set
 * this up. Life-cycle events flow into the sync-point signal, which others subscribe to; list
 * updates and cloud synchronizations flow straight into the activator runner. The objects work
 * through subscriptions made on construction, so they have to be kept alive to go on reacting, and
 * the composers do that by holding them in shared pointers.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/FeatureDataProviders.h"
#include "liveops/feature_manager/IFeaturesCloudRequestFactory.h"
#include "liveops/feature_manager/cloud/IFeatureActivatorRunner.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/CloudSynchronizationController.h"

#include <memory>

namespace KorvaneModules::FeatureManager {

// When features may refresh their time and availability: boot completed and every return to the
// foreground.
class IFeatureSyncPoints {
public:
    virtual ~IFeatureSyncPoints() = default;
    // Returned by reference for subscribing; the signal belongs to the sync points and must not be
    // used after they are gone.
    virtual Engine::Signal<>& SafeForFeaturesToSync() = 0;
};

class FeatureSyncPoints final : public IFeatureSyncPoints {
public:
    explicit FeatureSyncPoints(
        const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& applicationLifeCycleEvents);

    Engine::Signal<>& SafeForFeaturesToSync() override { return safeForFeaturesToSync_; }

private:
    Engine::Signal<> safeForFeaturesToSync_;
    // Declared after the signal, so they are destroyed before it.
    Engine::Subscription bootCompleted_, foreground_;
};

// Runs the feature activators after every list update and every completed cloud synchronization.
class FeatureActivatorOnCloudSync final {
public:
    FeatureActivatorOnCloudSync(
        std::shared_ptr<FeatureActivation::IFeatureActivatorRunner> featureActivatorRunner,
        const std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizationController>&
            synchronization,
        const std::shared_ptr<IFeatureDataProviderRegistry>& featureDataProviderRegistry);

private:
    // Comes before the subscriptions, so it is set before an event can arrive and outlives them on
    // destruction.
    std::shared_ptr<FeatureActivation::IFeatureActivatorRunner> runner_;
    Engine::Subscription synchronized_, dataUpdated_;
};

class FeaturesCloudRequestFactorySystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit FeaturesCloudRequestFactorySystemComposer(
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory);

    // Public because the registry exposes it as a field; other systems receive the factory through
    // its interface.
    std::shared_ptr<IFeaturesCloudRequestFactory> featuresCloudRequestFactory;
};

class FeatureManagerSyncPointsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit FeatureManagerSyncPointsSystemComposer(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    // Holds the sync points, and with them their life-cycle subscriptions, for as long as the
    // composer or another user keeps the pointer.
    std::shared_ptr<IFeatureSyncPoints> featureSyncPoints;
};

class FeatureActivatorOnCloudSyncSystemComposer final : public SystemComposition::ISystemComposer {
public:
    FeatureActivatorOnCloudSyncSystemComposer(
        std::shared_ptr<FeatureActivation::IFeatureActivatorRunner> featureActivatorRunner,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizationController> synchronization,
        std::shared_ptr<IFeatureDataProviderRegistry> featureDataProviderRegistry);

    // Not a product: the trigger lives as long as the composer.
    const std::shared_ptr<FeatureActivatorOnCloudSync>& Trigger() const { return trigger_; }

private:
    std::shared_ptr<FeatureActivatorOnCloudSync> trigger_;
};

// Registers the three composers together with the sync-point and provider-registry interfaces.
void RegisterFeatureListSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureManager
