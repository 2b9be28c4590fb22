#include "liveops/feature_manager/cloud/FeatureSynchronization.h"

#include "base/logging/Log.h"
#include "liveops/feature_manager/LogCategory.h"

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
    co_yield requester_->Run(*featureManager_, result);
    // A fetch the manager asked for is logged by the manager; this one has no one else to.
    if (result && result->value && result->value->cloudError) {
        const std::string error = *result->value->cloudError;
        KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [&] { return error; });
    }
}

} // namespace KorvaneModules::FeatureManager
