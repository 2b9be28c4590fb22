#include "liveops/feature_manager/cloud/FeatureSynchronization.h"

namespace KorvaneModules::FeatureManager {

FeatureSynchronization::FeatureSynchronization(
    std::shared_ptr<ICloudFeaturesRequester> requester, std::shared_ptr<IFeatureManager> featureManager,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer)
    : requester_(std::move(requester)), featureManager_(std::move(featureManager)),
      cloudSynchronizer_(std::move(cloudSynchronizer)) {}

void FeatureSynchronization::Register() {
    cloudSynchronizer_->RegisterCloudSynchronizable(shared_from_this(), Priority);
}

Fibers::Routine FeatureSynchronization::Synchronize(SynchronizationResult result) {
    return requester_->Run(*featureManager_, std::move(result));
}

} // namespace KorvaneModules::FeatureManager
