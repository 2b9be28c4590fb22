#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AcceptTeamInviteResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.AcceptTeamInviteResult")
        .Field("outcome", &AcceptTeamInviteResult::Outcome);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChangeTeamOwnerParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.ChangeTeamOwnerParameters")
        .Field("newOwnerId", &ChangeTeamOwnerParameters::NewOwnerId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateTeamInviteParameters")
        .Field("invitedProfileId", &CreateTeamInviteParameters::InvitedProfileId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamParametersTeam>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateTeamParametersTeam")
        .Field("name", &CreateTeamParametersTeam::Name)
        .Field("description", &CreateTeamParametersTeam::Description)
        .Field("type", &CreateTeamParametersTeam::Type)
        .Field("banner", &CreateTeamParametersTeam::Banner)
        .Field("requiredLevel", &CreateTeamParametersTeam::RequiredLevel);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateTeamParameters").Field("team", &CreateTeamParameters::Team);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamIdDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamIdDTO").Field("_id", &TeamIdDTO::Id);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<CreateTeamResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.CreateTeamResult").Field("team", &CreateTeamResult::Team);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<JoinRequestDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.JoinRequestDTO")
        .Field("_id", &JoinRequestDTO::Id)
        .Field("createdAt", &JoinRequestDTO::CreatedAt)
        .Field("profile", &JoinRequestDTO::Profile);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetJoinTeamRequestsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetJoinTeamRequestsResult")
        .Field("joinRequests", &GetJoinTeamRequestsResult::JoinRequests);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamByMemberParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamByMemberParameters")
        .Field("profileId", &GetTeamByMemberParameters::ProfileId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamUserDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamUserDTO")
        .Base<ProfileDTO>()
        .Field("score", &TeamUserDTO::Score)
        .Field("helps", &TeamUserDTO::Helps);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamDTO")
        .Field("type", &TeamDTO::Type)
        .Field("_id", &TeamDTO::Id)
        .Field("name", &TeamDTO::Name)
        .Field("description", &TeamDTO::Description)
        .Field("banner", &TeamDTO::Banner)
        .Field("requiredLevel", &TeamDTO::RequiredLevel)
        .Field("owner", &TeamDTO::Owner)
        .Field("members", &TeamDTO::Members)
        .Field("membersCount", &TeamDTO::MembersCount)
        .Field("country", &TeamDTO::Country)
        .Field("score", &TeamDTO::Score)
        .Field("helps", &TeamDTO::Helps)
        .Field("settings", &TeamDTO::Settings)
        .Field("lastActiveAt", &TeamDTO::LastActiveAt);
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<TeamDTO::TypeEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.TeamDTO.TypeEnum")
        .Member("open", TeamDTO::TypeEnum::open)
        .Member("closed", TeamDTO::TypeEnum::closed);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamByMemberResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamByMemberResult")
        .Field("team", &GetTeamByMemberResult::Team);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamInviteDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamInviteDTO")
        .Field("_id", &TeamInviteDTO::Id)
        .Field("createdAt", &TeamInviteDTO::CreatedAt)
        .Field("inviter", &TeamInviteDTO::Inviter)
        .Field("team", &TeamInviteDTO::Team);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamInvitesResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamInvitesResult")
        .Field("invites", &GetTeamInvitesResult::Invites);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamLeaderboardParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamLeaderboardParameters")
        .Field("country", &GetTeamLeaderboardParameters::Country)
        .Field("maxResults", &GetTeamLeaderboardParameters::MaxResults);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamLeaderboardResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamLeaderboardResult")
        .Field("teams", &GetTeamLeaderboardResult::Teams);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamParameters")
        .Field("teamId", &GetTeamParameters::TeamId)
        .Field("fields", &GetTeamParameters::Fields);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamResult").Field("team", &GetTeamResult::Team);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamUserLeaderboardParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamUserLeaderboardParameters")
        .Field("country", &GetTeamUserLeaderboardParameters::Country)
        .Field("maxResults", &GetTeamUserLeaderboardParameters::MaxResults);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamUserWithTeamDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamUserWithTeamDTO")
        .Field("profile", &TeamUserWithTeamDTO::Profile)
        .Field("team", &TeamUserWithTeamDTO::Team);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GetTeamUserLeaderboardResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GetTeamUserLeaderboardResult")
        .Field("profiles", &GetTeamUserLeaderboardResult::Profiles);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<JoinTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.JoinTeamParameters").Field("teamId", &JoinTeamParameters::TeamId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<JoinTeamRequestParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.JoinTeamRequestParameters")
        .Field("teamId", &JoinTeamRequestParameters::TeamId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PatchTeamSettingsParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PatchTeamSettingsParameters")
        .Field("set", &PatchTeamSettingsParameters::Set)
        .Field("unset", &PatchTeamSettingsParameters::Unset);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PatchTeamSettingsResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.PatchTeamSettingsResult")
        .Field("settings", &PatchTeamSettingsResult::Settings);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RemoveTeamMemberParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RemoveTeamMemberParameters")
        .Field("profileId", &RemoveTeamMemberParameters::ProfileId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RespondToTeamInviteParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RespondToTeamInviteParameters")
        .Field("inviteId", &RespondToTeamInviteParameters::InviteId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RespondToTeamJoinRequestParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.RespondToTeamJoinRequestParameters")
        .Field("requestId", &RespondToTeamJoinRequestParameters::RequestId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamSearchFilterDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamSearchFilterDTO")
        .Field("country", &TeamSearchFilterDTO::Country)
        .Field("name", &TeamSearchFilterDTO::Name)
        .Field("maxRequiredLevel", &TeamSearchFilterDTO::MaxRequiredLevel)
        .Field("full", &TeamSearchFilterDTO::Full)
        .Field("type", &TeamSearchFilterDTO::Type);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SearchTeamParameters")
        .Field("filters", &SearchTeamParameters::Filters)
        .Field("sortField", &SearchTeamParameters::SortField)
        .Field("descending", &SearchTeamParameters::Descending)
        .Field("maxResults", &SearchTeamParameters::MaxResults);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SearchTeamResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.SearchTeamResult").Field("teams", &SearchTeamResult::Teams);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamInboxGetNewCountParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamInboxGetNewCountParameters")
        .Field("lastReceivedInboxTimestamp", &TeamInboxGetNewCountParameters::LastReceivedInboxTimestamp);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamInboxGetNewCountResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.TeamInboxGetNewCountResult")
        .Field("invites", &TeamInboxGetNewCountResult::Invites)
        .Field("joinRequests", &TeamInboxGetNewCountResult::JoinRequests);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UpdateTeamParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.UpdateTeamParameters").Field("team", &UpdateTeamParameters::Team);
}

} // namespace KorvaneModules::KorvaneCloud::Api
