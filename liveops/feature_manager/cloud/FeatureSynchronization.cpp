#include "liveops/feature_manager/cloud/FeatureSynchronization.h"

#include <utility>

namespace KorvaneModules::FeatureManager {

FeatureSynchronization::FeatureSynchronization(
    std::shared_ptr<ICloudFeaturesRequester> requester, std::shared_ptr<IFeatureManager> featureManager,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer)
    : requester_(std::move(requester)), featureManager_(std::move(featureManager)),
      cloudSynchronizer_(std::move(cloudSynchronizer)) {}

void FeatureSynchronization::Register() {
    // The synchronizer keeps this step for the run; holding it back would be a cycle.
    if (auto synchronizer = std::exchange(cloudSynchronizer_, nullptr))
        synchronizer->RegisterCloudSynchronizable(shared_from_this(), Priority);
}

Fibers::Routine FeatureSynchronization::Synchronize(SynchronizationResult result) {
    return requester_->Run(*featureManager_, std::move(result));
}

} // namespace KorvaneModules::FeatureManager
