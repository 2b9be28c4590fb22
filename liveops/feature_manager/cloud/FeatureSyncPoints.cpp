/*
 * Connects application and cloud events to the feature system. FeatureSyncPoints folds two
 * life-cycle events into one signal, while FeatureActivatorOnCloudSync turns list updates and
 * finished synchronizations into runs of the activators. Three composers build these objects and
 * the request factory from injected services, and the registration at the end describes the
 * composers to the type registry. The connections are made in the constructors, so an event raised
 * before construction is not caught up on here.
 */
#include "liveops/feature_manager/cloud/FeatureSyncPoints.h"

#include "base/reflection/TypeRegistry.h"
#include "liveops/feature_manager/cloud/FeaturesCloudRequest.h"

namespace KorvaneModules::FeatureManager {

FeatureSyncPoints::FeatureSyncPoints(
    const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& applicationLifeCycleEvents) {
    // Both events raise the same signal without data, so a listener cannot tell a boot from a
    // return to the foreground. The lambdas capture `this`, so the subscriptions are kept as
    // members beside the signal they raise.
    bootCompleted_ =
        applicationLifeCycleEvents->BootCompleted().Subscribe([this] { safeForFeaturesToSync_.Raise(); });
    foreground_ = applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe(
        [this] { safeForFeaturesToSync_.Raise(); });
}

FeatureActivatorOnCloudSync::FeatureActivatorOnCloudSync(
    std::shared_ptr<FeatureActivation::IFeatureActivatorRunner> featureActivatorRunner,
    const std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizationController>& synchronization,
    const std::shared_ptr<IFeatureDataProviderRegistry>& featureDataProviderRegistry)
    : runner_(std::move(featureActivatorRunner)) {
    // The two sources are independent and nothing merges them: a list update followed by a
    // completed synchronization runs the activators twice. Run must therefore cope with being
    // called again when little or nothing has changed.
    dataUpdated_ = featureDataProviderRegistry->OnFeatureDataUpdated().Subscribe([this] { runner_->Run(); });
    synchronized_ = synchronization->OnSynchronizeCompleted().Subscribe([this] { runner_->Run(); });
}

// Wraps the general request factory in one that makes feature-list requests; the field exposes it
// through its interface.
FeaturesCloudRequestFactorySystemComposer::FeaturesCloudRequestFactorySystemComposer(
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory)
    : featuresCloudRequestFactory(std::make_shared<FeaturesCloudRequestFactory>(std::move(requestFactory))) {}

// The life-cycle events are needed just while the sync points subscribe; the composer keeps no
// pointer to them.
FeatureManagerSyncPointsSystemComposer::FeatureManagerSyncPointsSystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : featureSyncPoints(std::make_shared<FeatureSyncPoints>(applicationLifeCycleEvents)) {}

// Building the trigger is the whole effect of this composer, since its constructor already
// subscribes. Of the three services, the runner is the one the trigger holds on to.
FeatureActivatorOnCloudSyncSystemComposer::FeatureActivatorOnCloudSyncSystemComposer(
    std::shared_ptr<FeatureActivation::IFeatureActivatorRunner> featureActivatorRunner,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizationController> synchronization,
    std::shared_ptr<IFeatureDataProviderRegistry> featureDataProviderRegistry)
    : trigger_(std::make_shared<FeatureActivatorOnCloudSync>(std::move(featureActivatorRunner),
                                                             synchronization, featureDataProviderRegistry)) {}

void RegisterFeatureListSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Parameter names are listed in the order of the constructor's arguments, so a change to a
    // constructor must be repeated here. The first two composers register their product as a
    // field. The third registers none, because its trigger is reached through an accessor and not
    // offered to others.
    auto package = registry.Assembly("com.zarozudidado.featuremanager");
    package.Interface<IFeatureSyncPoints>("KorvaneModules.FeatureManager.IFeatureSyncPoints");
    package.Interface<IFeatureDataProviderRegistry>(
        "KorvaneModules.FeatureManager.IFeatureDataProviderRegistry");
    package
        .Class<FeaturesCloudRequestFactorySystemComposer>(
            "Client.FeatureManager.FeaturesCloudRequestFactorySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneCloud::Api::IRequestFactory>>({.Parameters = {"requestFactory"}})
        .Field("featuresCloudRequestFactory",
               &FeaturesCloudRequestFactorySystemComposer::featuresCloudRequestFactory);
    package
        .Class<FeatureManagerSyncPointsSystemComposer>(
            "Client.FeatureManager.FeatureManagerSyncPointsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"applicationLifeCycleEvents"}})
        .Field("featureSyncPoints", &FeatureManagerSyncPointsSystemComposer::featureSyncPoints);
    package
        .Class<FeatureActivatorOnCloudSyncSystemComposer>(
            "Client.FeatureManager.FeatureActivatorOnCloudSyncSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeatureActivation::IFeatureActivatorRunner>,
                     std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizationController>,
                     std::shared_ptr<IFeatureDataProviderRegistry>>(
            {.Parameters = {"featureActivatorRunner", "cloudSynchronizationController",
                            "featureDataProviderRegistry"}});
}

} // namespace KorvaneModules::FeatureManager
