/*
 * Puts the requester's fetch into the synchronizer's run: Register hands the object over, and from
 * then on Synchronize does the work, with the requester filling the result. The object must
 * already be owned by a shared_ptr when Register is called, because it passes shared_from_this().
 */
#pragma once

#include "liveops/feature_manager/FeatureListSynchronization.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <memory>

namespace KorvaneModules::FeatureManager {

// The feature-list fetch as one step of every cloud synchronization.
class FeatureSynchronization final
    : public KorvaneCloud::Synchronization::CloudSynchronizable<SynchronizationData>,
      public std::enable_shared_from_this<FeatureSynchronization> {
public:
    static constexpr std::int32_t Priority = 10;

    FeatureSynchronization(
        std::shared_ptr<ICloudFeaturesRequester> requester, std::shared_ptr<IFeatureManager> featureManager,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer);

    // Once: later calls do nothing.
    void Register();
    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return KorvaneCloud::RequestManagement::AuthenticationMode::Device;
    }

protected:
    Fibers::Routine Synchronize(SynchronizationResult result) override;
    // The requester's Done has delivered the lists already.
    void OnNewData(std::shared_ptr<SynchronizationData>) override {}

private:
    std::shared_ptr<ICloudFeaturesRequester> requester_;
    std::shared_ptr<IFeatureManager> featureManager_;
    // Null from the first Register on, since that call moves the pointer out. No other method may
    // count on it.
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
};

} // namespace KorvaneModules::FeatureManager
