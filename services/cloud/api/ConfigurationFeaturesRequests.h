#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

class ConfigurationGetRequest final
    : public EndpointRequest<ConfigurationGetParameters, ConfigurationGetResult, "/game/v3/configuration/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ConfigurationGetModifiedRequest final
    : public EndpointRequest<ConfigurationGetParameters, ConfigurationGetModifiedResult,
                             "/game/v4/configuration/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class FeaturesGetRequest final : public EndpointRequest<FeaturesGetParameters, FeaturesGetResult,
                                                        "/game/v1/features/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class FeaturesGetV2Request final
    : public EndpointRequest<FeaturesGetParametersV2, FeaturesGetResultV2, "/game/v2/features/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ScheduledFeaturesGetRequest final
    : public EndpointRequest<ScheduledFeaturesGetParameters, ScheduledFeaturesGetResult,
                             "/game/v3/scheduled-features/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class AssetBundlesGetRequest final
    : public EndpointRequest<AssetBundlesGetParameters, AssetBundlesGetResult, "/game/v1/asset-bundles/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class AbTestsGetRequest final : public EndpointRequest<AbTestsGetParameters, AbTestsGetResult,
                                                       "/game/v1/ab-tests/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class AbTestsInfoRequest final
    : public EndpointRequest<AbTestsGetInfoParameters, AbTestsInfoResult, "/game/v1/ab-tests/info",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class EngagementRewardGetRequest final
    : public EndpointRequest<EngagementRewardGetParameters, EngagementRewardGetResult,
                             "/game/v1/engagement-reward/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class EngagementRewardClaimRequest final
    : public EndpointRequest<EngagementRewardClaimParameters, EngagementRewardClaimResult,
                             "/game/v1/engagement-reward/claim", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class PlayerJourneyEventPostRequest final
    : public EndpointRequest<PlayerJourneyEventPostParameters, PlayerJourneyEventPostResult,
                             "/game/v1/player-journey/event", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
