#pragma once

#include "liveops/feature_manager/FeatureListSynchronization.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeaturesCloudRequestFactory.h"
#include "services/cloud/request/CloudConfiguration.h"

#include <functional>
#include <memory>

namespace KorvaneModules::FeatureManager {

// One fetch of the feature lists.
class IFeaturesCloud {
public:
    virtual ~IFeaturesCloud() = default;
    using Callback = std::function<void(std::shared_ptr<SynchronizationData>)>;
    // The caller keeps the manager alive while the routine runs (see ICloudFeaturesRequester::Run).
    virtual Fibers::Routine RefreshFeatures(IFeatureManager& featureManager, Callback callback) = 0;
};

// Sends what the manager runs, accepts and has ended, with the targeting parameters, and reports
// the answer. Of the answer's records, those of a type no handler takes and repeated ids are left
// out with a log line, so the manager only ever sees instances it can run.
class FeaturesCloud final : public IFeaturesCloud {
public:
    static constexpr const char* FailurePrefix = "Failed to get upcoming features: ";

    FeaturesCloud(std::shared_ptr<IFeaturesCloudRequestFactory> requestFactory,
                  std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting);

    Fibers::Routine RefreshFeatures(IFeatureManager& featureManager, Callback callback) override;

    // What a fetch would send now. Two handlers of one type are an argument error.
    FeaturesCloudRequestParameters BuildParameters(IFeatureManager& featureManager) const;

private:
    std::shared_ptr<IFeaturesCloudRequestFactory> requestFactory_;
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targeting_;
};

class CloudFeaturesRequester final : public ICloudFeaturesRequester {
public:
    explicit CloudFeaturesRequester(std::shared_ptr<IFeaturesCloud> featuresCloud)
        : featuresCloud_(std::move(featuresCloud)) {}

    Engine::Signal<const SynchronizationData&>& Done() override { return done_; }
    Fibers::Routine Run(IFeatureManager& featureManager, SynchronizationResult result) override;
    bool IsRunning() const { return *running_; }

private:
    std::shared_ptr<IFeaturesCloud> featuresCloud_;
    Engine::Signal<const SynchronizationData&> done_;
    // Shared with the running fetch, which clears it however it ends.
    std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
};

} // namespace KorvaneModules::FeatureManager
