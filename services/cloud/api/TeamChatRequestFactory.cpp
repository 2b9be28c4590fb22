#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/api/TeamChatRequests.h"

namespace KorvaneModules::KorvaneCloud::Api {

CloudRequestOf<ClaimBoostersInTeamResult>
RequestFactory::CreateClaimBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<ClaimBoostersInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimBoostersInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ClaimLevelHelpResult>
RequestFactory::CreateClaimLevelHelpRewardRequest(ClaimLevelHelpParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<ClaimLevelHelpRewardRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimLevelHelpParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ClaimTierBoostersInTeamResult>
RequestFactory::CreateClaimTierBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<ClaimTierBoostersInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimBoostersInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreateLevelHelpRequestResult>
RequestFactory::CreateCreateLevelHelpRequestRequest(CreateLevelHelpRequestParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<CreateLevelHelpRequestRequest>(
        cloudRequestRunner_, std::make_shared<const CreateLevelHelpRequestParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreatePartyInviteResult>
RequestFactory::CreateCreateTeamPartyInviteRequest(ChatInvitePartyCreateParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<CreateTeamPartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const ChatInvitePartyCreateParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<TeamChatGetNewRequestsResult>
RequestFactory::CreateGetChatNewRequestsCountRequest(TeamChatGetNewRequestsParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GetChatNewRequestsCountRequest>(
        cloudRequestRunner_, std::make_shared<const TeamChatGetNewRequestsParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetLevelHelpRequestByProfileResult>
RequestFactory::CreateGetLevelHelpRequestByProfileRequest(NullParameters requestBody,
                                                          RequestPriority requestPriority) {
    return std::make_shared<GetLevelHelpRequestByProfileRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<GetTeamChatResult> RequestFactory::CreateGetTeamChatRequest(GetTeamChatParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<GetTeamChatRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamChatParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ClaimGiftRequestResult>
RequestFactory::CreateGiftClaimRequestRequest(ClaimGiftRequestParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<GiftClaimRequestRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimGiftRequestParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<RequestBoostersInTeamResult>
RequestFactory::CreateRequestBoostersInTeamRequest(RequestBoostersInTeamParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<RequestBoostersInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RequestBoostersInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<RequestLivesInTeamResult>
RequestFactory::CreateRequestLivesInTeamRequest(RequestLivesInTeamParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<RequestLivesInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RequestLivesInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<RequestBoostersInTeamResult>
RequestFactory::CreateRequestTierBoostersInTeamRequest(RequestTierBoostersInTeamParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<RequestTierBoostersInTeamRequest>(
        cloudRequestRunner_,
        std::make_shared<const RequestTierBoostersInTeamParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateSendBoosterInTeamRequest(SendBoosterInTeamParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<SendBoosterInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SendBoosterInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateSendLifeInTeamRequest(SendLifeInTeamParameters requestBody,
                                                                       RequestPriority requestPriority) {
    return std::make_shared<SendLifeInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SendLifeInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateSendTeamChatMessageRequest(SendTeamChatMessageParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<SendTeamChatMessageRequest>(
        cloudRequestRunner_, std::make_shared<const SendTeamChatMessageParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<RequestBoostersInTeamResult>
RequestFactory::CreateSendTierBoosterInTeamRequest(SendTierBoosterInTeamParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<SendTierBoosterInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SendTierBoosterInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ShareTeamGiftRequestResult>
RequestFactory::CreateTeamGiftShareRequestRequest(ShareTeamGiftRequestParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<TeamGiftShareRequestRequest>(
        cloudRequestRunner_, std::make_shared<const ShareTeamGiftRequestParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UpdateLevelHelpRequestResult>
RequestFactory::CreateUpdateLevelHelpRequestAttemptRequest(UpdateLevelHelpRequestParameters requestBody,
                                                           RequestPriority requestPriority) {
    return std::make_shared<UpdateLevelHelpRequestAttemptRequest>(
        cloudRequestRunner_, std::make_shared<const UpdateLevelHelpRequestParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
