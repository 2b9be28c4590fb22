#include "services/cloud/api/ConfigurationFeaturesRequests.h"
#include "services/cloud/api/IRequestFactory.h"

namespace KorvaneModules::KorvaneCloud::Api {

CloudRequestOf<AbTestsGetResult> RequestFactory::CreateAbTestsGetRequest(AbTestsGetParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<AbTestsGetRequest>(
        cloudRequestRunner_, std::make_shared<const AbTestsGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<AbTestsInfoResult>
RequestFactory::CreateAbTestsInfoRequest(AbTestsGetInfoParameters requestBody,
                                         RequestPriority requestPriority) {
    return std::make_shared<AbTestsInfoRequest>(
        cloudRequestRunner_, std::make_shared<const AbTestsGetInfoParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<AssetBundlesGetResult>
RequestFactory::CreateAssetBundlesGetRequest(AssetBundlesGetParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<AssetBundlesGetRequest>(
        cloudRequestRunner_, std::make_shared<const AssetBundlesGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ConfigurationGetResult>
RequestFactory::CreateConfigurationGetRequest(ConfigurationGetParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<ConfigurationGetRequest>(
        cloudRequestRunner_, std::make_shared<const ConfigurationGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ConfigurationGetModifiedResult>
RequestFactory::CreateConfigurationGetModifiedRequest(ConfigurationGetParameters requestBody,
                                                      RequestPriority requestPriority) {
    return std::make_shared<ConfigurationGetModifiedRequest>(
        cloudRequestRunner_, std::make_shared<const ConfigurationGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<EngagementRewardClaimResult>
RequestFactory::CreateEngagementRewardClaimRequest(EngagementRewardClaimParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<EngagementRewardClaimRequest>(
        cloudRequestRunner_, std::make_shared<const EngagementRewardClaimParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<EngagementRewardGetResult>
RequestFactory::CreateEngagementRewardGetRequest(EngagementRewardGetParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<EngagementRewardGetRequest>(
        cloudRequestRunner_, std::make_shared<const EngagementRewardGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<FeaturesGetResult> RequestFactory::CreateFeaturesGetRequest(FeaturesGetParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<FeaturesGetRequest>(
        cloudRequestRunner_, std::make_shared<const FeaturesGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<FeaturesGetResultV2>
RequestFactory::CreateFeaturesGetV2Request(FeaturesGetParametersV2 requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<FeaturesGetV2Request>(
        cloudRequestRunner_, std::make_shared<const FeaturesGetParametersV2>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<PlayerJourneyEventPostResult>
RequestFactory::CreatePlayerJourneyEventPostRequest(PlayerJourneyEventPostParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<PlayerJourneyEventPostRequest>(
        cloudRequestRunner_, std::make_shared<const PlayerJourneyEventPostParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ScheduledFeaturesGetResult>
RequestFactory::CreateScheduledFeaturesGetRequest(ScheduledFeaturesGetParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<ScheduledFeaturesGetRequest>(
        cloudRequestRunner_, std::make_shared<const ScheduledFeaturesGetParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
