#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

class GetTeamRequest final
    : public EndpointRequest<GetTeamParameters, GetTeamResult, "/team/v1/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetTeamByMemberRequest final
    : public EndpointRequest<GetTeamByMemberParameters, GetTeamByMemberResult, "/team/v1/get-by-member",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateTeamRequest final : public EndpointRequest<CreateTeamParameters, CreateTeamResult,
                                                       "/team/v1/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class UpdateTeamRequest final : public EndpointRequest<UpdateTeamParameters, NullResult, "/team/v1/update",
                                                       AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class PatchTeamSettingsRequest final
    : public EndpointRequest<PatchTeamSettingsParameters, PatchTeamSettingsResult, "/team/v1/settings/patch",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ChangeTeamOwnerRequest final
    : public EndpointRequest<ChangeTeamOwnerParameters, NullResult, "/team/v1/change-owner",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class JoinTeamRequest final
    : public EndpointRequest<JoinTeamParameters, NullResult, "/team/v1/join", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class JoinTeamRequestRequest final
    : public EndpointRequest<JoinTeamRequestParameters, NullResult, "/team/v1/join/request",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetJoinTeamRequestsRequest final
    : public EndpointRequest<NullParameters, GetJoinTeamRequestsResult, "/team/v1/join/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class AcceptTeamJoinRequestRequest final
    : public EndpointRequest<RespondToTeamJoinRequestParameters, NullResult, "/team/v1/join/accept",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RejectTeamJoinRequestRequest final
    : public EndpointRequest<RespondToTeamJoinRequestParameters, NullResult, "/team/v1/join/reject",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateInviteToTeamRequest final
    : public EndpointRequest<CreateTeamInviteParameters, NullResult, "/team/v1/invite/create",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetInvitesToTeamRequest final
    : public EndpointRequest<NullParameters, GetTeamInvitesResult, "/team/v1/invite/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class AcceptInviteToTeamRequest final
    : public EndpointRequest<RespondToTeamInviteParameters, AcceptTeamInviteResult, "/team/v1/invite/accept",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RejectInviteToTeamRequest final
    : public EndpointRequest<RespondToTeamInviteParameters, NullResult, "/team/v1/invite/reject",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RemoveTeamMemberRequest final
    : public EndpointRequest<RemoveTeamMemberParameters, NullResult, "/team/v1/remove-member",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class LeaveTeamRequest final
    : public EndpointRequest<NullParameters, NullResult, "/team/v1/leave", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetInboxNewItemsCountRequest final
    : public EndpointRequest<TeamInboxGetNewCountParameters, TeamInboxGetNewCountResult,
                             "/team/v1/inbox/get-new-count", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class SearchTeamRequest final : public EndpointRequest<SearchTeamParameters, SearchTeamResult,
                                                       "/team/v1/search", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetTeamLeaderboardRequest final
    : public EndpointRequest<GetTeamLeaderboardParameters, GetTeamLeaderboardResult,
                             "/team/v1/leaderboard/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetTeamUserLeaderboardRequest final
    : public EndpointRequest<GetTeamUserLeaderboardParameters, GetTeamUserLeaderboardResult,
                             "/team/v1/profile-leaderboard/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
