#pragma once

#include "liveops/feature_manager/IFeaturesCloudRequestFactory.h"
#include "services/cloud/api/IRequestFactory.h"

#include <memory>

namespace KorvaneModules::FeatureManager {

// The feature-list request of the back end's catalogue, seen as the feature manager's.
class FeaturesCloudRequest final : public IFeaturesCloudRequest {
public:
    using Request = KorvaneCloud::Api::CloudRequestOf<KorvaneCloud::Api::FeaturesGetResultV2>;

    explicit FeaturesCloudRequest(Request request) : request_(std::move(request)) {}

    Fibers::Routine Execute() override { return request_->Execute(); }
    // A failure keeps the pipeline's error text. A record of a list that does not fit its
    // fields fails only itself, not the whole answer as the typed decoding would.
    FeaturesCloudResponse GetResponse() override;

private:
    Request request_;
};

class FeaturesCloudRequestFactory final : public IFeaturesCloudRequestFactory {
public:
    explicit FeaturesCloudRequestFactory(std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory)
        : requestFactory_(std::move(requestFactory)) {}

    std::shared_ptr<IFeaturesCloudRequest> CreateRequest(FeaturesCloudRequestParameters parameters) override;

private:
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory_;
};

} // namespace KorvaneModules::FeatureManager
