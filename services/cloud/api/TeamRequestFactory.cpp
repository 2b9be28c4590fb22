#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/api/TeamRequests.h"

namespace KorvaneModules::KorvaneCloud::Api {

CloudRequestOf<AcceptTeamInviteResult>
RequestFactory::CreateAcceptInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<AcceptInviteToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RespondToTeamInviteParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateAcceptTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<AcceptTeamJoinRequestRequest>(
        cloudRequestRunner_,
        std::make_shared<const RespondToTeamJoinRequestParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateChangeTeamOwnerRequest(ChangeTeamOwnerParameters requestBody,
                                                                        RequestPriority requestPriority) {
    return std::make_shared<ChangeTeamOwnerRequest>(
        cloudRequestRunner_, std::make_shared<const ChangeTeamOwnerParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateCreateInviteToTeamRequest(CreateTeamInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<CreateInviteToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const CreateTeamInviteParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreateTeamResult> RequestFactory::CreateCreateTeamRequest(CreateTeamParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<CreateTeamRequest>(
        cloudRequestRunner_, std::make_shared<const CreateTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<TeamInboxGetNewCountResult>
RequestFactory::CreateGetInboxNewItemsCountRequest(TeamInboxGetNewCountParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<GetInboxNewItemsCountRequest>(
        cloudRequestRunner_, std::make_shared<const TeamInboxGetNewCountParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetTeamInvitesResult>
RequestFactory::CreateGetInvitesToTeamRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GetInvitesToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<GetJoinTeamRequestsResult>
RequestFactory::CreateGetJoinTeamRequestsRequest(NullParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<GetJoinTeamRequestsRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<GetTeamResult> RequestFactory::CreateGetTeamRequest(GetTeamParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<GetTeamRequest>(cloudRequestRunner_,
                                            std::make_shared<const GetTeamParameters>(std::move(requestBody)),
                                            requestPriority);
}

CloudRequestOf<GetTeamByMemberResult>
RequestFactory::CreateGetTeamByMemberRequest(GetTeamByMemberParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<GetTeamByMemberRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamByMemberParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetTeamLeaderboardResult>
RequestFactory::CreateGetTeamLeaderboardRequest(GetTeamLeaderboardParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<GetTeamLeaderboardRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamLeaderboardParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetTeamUserLeaderboardResult>
RequestFactory::CreateGetTeamUserLeaderboardRequest(GetTeamUserLeaderboardParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<GetTeamUserLeaderboardRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamUserLeaderboardParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateJoinTeamRequest(JoinTeamParameters requestBody,
                                                                 RequestPriority requestPriority) {
    return std::make_shared<JoinTeamRequest>(
        cloudRequestRunner_, std::make_shared<const JoinTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateJoinTeamRequestRequest(JoinTeamRequestParameters requestBody,
                                                                        RequestPriority requestPriority) {
    return std::make_shared<JoinTeamRequestRequest>(
        cloudRequestRunner_, std::make_shared<const JoinTeamRequestParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateLeaveTeamRequest(NullParameters requestBody,
                                                                  RequestPriority requestPriority) {
    return std::make_shared<LeaveTeamRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<PatchTeamSettingsResult>
RequestFactory::CreatePatchTeamSettingsRequest(PatchTeamSettingsParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<PatchTeamSettingsRequest>(
        cloudRequestRunner_, std::make_shared<const PatchTeamSettingsParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateRejectInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<RejectInviteToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RespondToTeamInviteParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateRejectTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<RejectTeamJoinRequestRequest>(
        cloudRequestRunner_,
        std::make_shared<const RespondToTeamJoinRequestParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateRemoveTeamMemberRequest(RemoveTeamMemberParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<RemoveTeamMemberRequest>(
        cloudRequestRunner_, std::make_shared<const RemoveTeamMemberParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<SearchTeamResult> RequestFactory::CreateSearchTeamRequest(SearchTeamParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<SearchTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SearchTeamParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult> RequestFactory::CreateUpdateTeamRequest(UpdateTeamParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<UpdateTeamRequest>(
        cloudRequestRunner_, std::make_shared<const UpdateTeamParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
