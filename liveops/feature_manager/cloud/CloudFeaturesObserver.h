#pragma once

#include "liveops/feature_manager/FeatureListSynchronization.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/cloud/CloudFeatureProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

// Applies every successful fetch: the lists, earliest start first, go to the cloud provider, the
// back end's ended ids trim the deactivated list, and activated back-end instances the answer no
// longer lists are reported to their handlers as removed from the dashboard.
class CloudFeaturesObserver final {
public:
    // The deactivated-entries trimmer's operation, and the analytics of a removal.
    using TrimDeactivatedEntries = std::function<void(const std::vector<std::string>& serverEndedEntries)>;
    using LogFeatureRemovedFromDashboard = std::function<void(const FeatureData& featureData)>;

    CloudFeaturesObserver(std::shared_ptr<IFeatureManager> featureManager,
                          LogFeatureRemovedFromDashboard logRemovedFromDashboard,
                          std::shared_ptr<CloudFeatureProvider> cloudFeatureProvider,
                          std::shared_ptr<ICloudFeaturesRequester> requester,
                          TrimDeactivatedEntries trimDeactivatedEntries);

    void OnDone(const SynchronizationData& data);

private:
    void ReportRemovedFromDashboard(const SynchronizationData& data);

    std::shared_ptr<IFeatureManager> featureManager_;
    LogFeatureRemovedFromDashboard logRemovedFromDashboard_;
    std::shared_ptr<CloudFeatureProvider> cloudFeatureProvider_;
    std::shared_ptr<ICloudFeaturesRequester> requester_;
    TrimDeactivatedEntries trimDeactivatedEntries_;
    Engine::Subscription done_;
};

} // namespace KorvaneModules::FeatureManager
