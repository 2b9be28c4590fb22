#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

class GetTeamChatRequest final : public EndpointRequest<GetTeamChatParameters, GetTeamChatResult,
                                                        "/team/v1/chat/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class SendTeamChatMessageRequest final
    : public EndpointRequest<SendTeamChatMessageParameters, NullResult, "/team/v1/chat/send",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetChatNewRequestsCountRequest final
    : public EndpointRequest<TeamChatGetNewRequestsParameters, TeamChatGetNewRequestsResult,
                             "/team/v1/chat/get-new-requests-count", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateTeamPartyInviteRequest final
    : public EndpointRequest<ChatInvitePartyCreateParameters, CreatePartyInviteResult,
                             "/team/v1/chat/invite/party/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestLivesInTeamRequest final
    : public EndpointRequest<RequestLivesInTeamParameters, RequestLivesInTeamResult, "/team/v1/lives/request",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class SendLifeInTeamRequest final
    : public EndpointRequest<SendLifeInTeamParameters, NullResult, "/team/v1/lives/send",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestBoostersInTeamRequest final
    : public EndpointRequest<RequestBoostersInTeamParameters, RequestBoostersInTeamResult,
                             "/team/v1/helps/request", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class SendBoosterInTeamRequest final
    : public EndpointRequest<SendBoosterInTeamParameters, NullResult, "/team/v1/helps/send",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ClaimBoostersInTeamRequest final
    : public EndpointRequest<ClaimBoostersInTeamParameters, ClaimBoostersInTeamResult, "/team/v1/helps/claim",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestTierBoostersInTeamRequest final
    : public EndpointRequest<RequestTierBoostersInTeamParameters, RequestBoostersInTeamResult,
                             "/team/v2/helps/request", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class SendTierBoosterInTeamRequest final
    : public EndpointRequest<SendTierBoosterInTeamParameters, RequestBoostersInTeamResult,
                             "/team/v2/helps/send", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ClaimTierBoostersInTeamRequest final
    : public EndpointRequest<ClaimBoostersInTeamParameters, ClaimTierBoostersInTeamResult,
                             "/team/v2/helps/claim", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateLevelHelpRequestRequest final
    : public EndpointRequest<CreateLevelHelpRequestParameters, CreateLevelHelpRequestResult,
                             "/team/v1/level-help/request", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetLevelHelpRequestByProfileRequest final
    : public EndpointRequest<NullParameters, GetLevelHelpRequestByProfileResult,
                             "/team/v1/level-help/get-by-profile", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UpdateLevelHelpRequestAttemptRequest final
    : public EndpointRequest<UpdateLevelHelpRequestParameters, UpdateLevelHelpRequestResult,
                             "/team/v1/level-help/attempt-update", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ClaimLevelHelpRewardRequest final
    : public EndpointRequest<ClaimLevelHelpParameters, ClaimLevelHelpResult, "/team/v1/level-help/claim",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class TeamGiftShareRequestRequest final
    : public EndpointRequest<ShareTeamGiftRequestParameters, ShareTeamGiftRequestResult,
                             "/team/v1/gift/share", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GiftClaimRequestRequest final
    : public EndpointRequest<ClaimGiftRequestParameters, ClaimGiftRequestResult, "/team/v1/gift/claim",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
