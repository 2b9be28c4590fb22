#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "services/cloud/api/IRequestFactory.h"
#include "social/teams/ChatMessages.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Teams {

using KorvaneCloud::RequestManagement::ICloudResponse;
using KorvaneCloud::RequestManagement::ICloudResponseGeneric;
using KorvaneRequest::RequestPriority;

class ICloudRequestResult {
public:
    virtual ~ICloudRequestResult() = default;
    virtual std::int32_t ReturnCode() const = 0;
    virtual std::string ErrorInfo() const = 0;
    virtual bool DidCompleteWithoutErrors() const = 0;
};

// Every team result keeps the answer it was made from.
class CloudRequestResultBase : public virtual ICloudRequestResult {
public:
    explicit CloudRequestResultBase(std::shared_ptr<const ICloudResponse> response)
        : response_(std::move(response)) {}
    // -1 without an answer.
    std::int32_t ReturnCode() const override;
    // Trimmed; "no response" without an answer.
    std::string ErrorInfo() const override;
    // An answer with a code of 0 or more; a missing answer fails like a negative code.
    bool DidCompleteWithoutErrors() const override;
    const std::shared_ptr<const ICloudResponse>& Response() const { return response_; }

private:
    std::shared_ptr<const ICloudResponse> response_;
};

template <class T> class CloudRequestResult : public CloudRequestResultBase {
public:
    using CloudRequestResultBase::CloudRequestResultBase;
};

struct TeamCreationResult final : CloudRequestResultBase {
    TeamCreationResult(std::optional<std::string> id, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), CreatedTeamId(std::move(id)) {}
    std::optional<std::string> CreatedTeamId;
};
struct GetTeamResult final : CloudRequestResultBase {
    GetTeamResult(std::shared_ptr<ITeam> team, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), Team(std::move(team)) {}
    std::shared_ptr<ITeam> Team;
};
// Null: the player has no team; "": the call failed and says nothing about the team.
struct GetTeamIdResult final : CloudRequestResultBase {
    GetTeamIdResult(std::optional<std::string> id, bool cancelled, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), Id(std::move(id)), Cancelled(cancelled) {}
    std::optional<std::string> Id;
    bool Cancelled = false;
};
struct AcceptInviteResult final : CloudRequestResultBase {
    AcceptInviteResult(bool didJoin, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), DidJoin(didJoin) {}
    bool DidJoin = false;
};
struct SearchResult final : CloudRequestResultBase {
    SearchResult(std::vector<std::shared_ptr<ITeam>> teams, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), FoundTeams(std::move(teams)) {}
    std::vector<std::shared_ptr<ITeam>> FoundTeams;
};
struct GetLeaderboardTeamsResult final : CloudRequestResultBase {
    GetLeaderboardTeamsResult(std::vector<std::shared_ptr<ITeam>> teams,
                              std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), Teams(std::move(teams)) {}
    std::vector<std::shared_ptr<ITeam>> Teams;
};
struct GetLeaderboardUsersResult final : CloudRequestResultBase {
    GetLeaderboardUsersResult(std::vector<std::shared_ptr<ITeamUser>> users,
                              std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), Users(std::move(users)) {}
    std::vector<std::shared_ptr<ITeamUser>> Users;
};
struct Invite {
    std::string Id;
    std::string CreatedAt;
    std::shared_ptr<ProfileData> Inviter;
    std::shared_ptr<TeamData> Team;
};
struct GetInvitesResult final : CloudRequestResultBase {
    GetInvitesResult(std::vector<Invite> invites, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), Invites(std::move(invites)) {}
    std::vector<Invite> Invites;
};
struct JoinRequest {
    std::string Id;
    std::string CreatedAt;
    std::shared_ptr<ProfileData> Profile;
};
struct GetJoinRequestsResult final : CloudRequestResultBase {
    GetJoinRequestsResult(std::vector<JoinRequest> requests, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), JoinRequests(std::move(requests)) {}
    std::vector<JoinRequest> JoinRequests;
};
struct GetNewInboxItemCountResult final : CloudRequestResultBase {
    GetNewInboxItemCountResult(std::int32_t invites, std::int32_t joinRequests, bool cancelled,
                               std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), InvitesCount(invites), JoinRequestsCount(joinRequests),
          Cancelled(cancelled) {}
    std::int32_t InvitesCount = 0;
    std::int32_t JoinRequestsCount = 0;
    bool Cancelled = false;
};
struct PatchTeamSettingsRequestResult final : CloudRequestResultBase {
    using CloudRequestResultBase::CloudRequestResultBase;
    std::optional<Hashtable> Settings;
};
struct GetChatMessagesResult final : CloudRequestResultBase {
    GetChatMessagesResult(std::vector<std::shared_ptr<IChatMessage>> text,
                          std::vector<std::shared_ptr<IRequestChatMessage>> requests, bool fullRefresh,
                          std::int32_t online, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), TextMessages(std::move(text)),
          RequestMessages(std::move(requests)), FullRefresh(fullRefresh), OnlineMembersCount(online) {}
    std::vector<std::shared_ptr<IChatMessage>> TextMessages;
    std::vector<std::shared_ptr<IRequestChatMessage>> RequestMessages;
    bool FullRefresh = false;
    std::int32_t OnlineMembersCount = 0;
};
// Lives, booster and gift requests: "" when the answer made no record, null after a failure.
struct RequestHelpsRequestResult final : CloudRequestResultBase {
    RequestHelpsRequestResult(std::optional<std::string> id, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), CreatedRequestId(std::move(id)) {}
    std::optional<std::string> CreatedRequestId;
};
struct RequestLevelHelpRequestResult final : CloudRequestResultBase {
    RequestLevelHelpRequestResult(std::shared_ptr<LevelHelpRequestChatMessage> created,
                                  std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), CreatedLevelHelpRequest(std::move(created)) {}
    std::shared_ptr<LevelHelpRequestChatMessage> CreatedLevelHelpRequest;
    std::string CreatedRequestId() const {
        return CreatedLevelHelpRequest ? CreatedLevelHelpRequest->Id() : "";
    }
};
struct GetActiveLevelHelpRequestResult final : CloudRequestResultBase {
    GetActiveLevelHelpRequestResult(std::shared_ptr<LevelHelpRequestChatMessage> message,
                                    std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)), RequestMessage(std::move(message)) {}
    std::shared_ptr<LevelHelpRequestChatMessage> RequestMessage;
};
struct ClaimBoostersRequestResult final : CloudRequestResultBase {
    ClaimBoostersRequestResult(const std::string& receivedItems, std::int32_t receivedHelps,
                               std::vector<BoosterRequestTier> tiers, std::shared_ptr<const ICloudResponse> r)
        : CloudRequestResultBase(std::move(r)),
          receivedItems_(ItemListConverter::StringToGameItemAmounts(receivedItems)),
          receivedHelps_(receivedHelps), tiers_(std::move(tiers)) {}
    std::int32_t GetHelpsReceived() const { return receivedHelps_; }
    // The minutes of the highest tier reached, in seconds.
    std::int32_t GetEarnedSeconds() const;
    std::vector<GameItems::GameItemAmount> GetBoostersToClaim() const;
    const std::vector<BoosterRequestTier>& Tiers() const { return tiers_; }

private:
    std::vector<GameItems::GameItemAmount> receivedItems_;
    std::int32_t receivedHelps_ = 0;
    std::vector<BoosterRequestTier> tiers_;
};

using PlainResult = CloudRequestResult<KorvaneModules::KorvaneCloud::Api::NullResult>;
using ClaimLevelHelpsRequestResult =
    CloudRequestResult<KorvaneModules::KorvaneCloud::Api::ClaimLevelHelpResult>;
using ClaimTeamGiftRequestResult =
    CloudRequestResult<KorvaneModules::KorvaneCloud::Api::ClaimGiftRequestResult>;
using TeamGiftRequestResult = RequestHelpsRequestResult;

template <class R> using ResultBox = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<R>>>;

template <class R> class ITeamCloudRequest {
public:
    virtual ~ITeamCloudRequest() = default;
    // Always fills the box; never throws for a server or transport failure.
    virtual Fibers::Routine Execute(ResultBox<R> result) = 0;
};

// One call: T the endpoint's result record, R the team result.
template <class T, class R> class TeamCloudRequestBase : public ITeamCloudRequest<R> {
public:
    using Response = std::shared_ptr<const ICloudResponseGeneric<T>>;
    Fibers::Routine Execute(ResultBox<R> result) override;

    virtual KorvaneModules::KorvaneCloud::Api::CloudRequestOf<T> CreateCloudRequestInstance() = 0;
    virtual std::shared_ptr<R> GetErrorResult(const Response& response) = 0;
    virtual std::shared_ptr<R> GetSuccessResult(const Response& response) = 0;
};

void LogFailedRequest(std::int32_t returnCode, const std::string& errorInfo);

template <class T, class R> Fibers::Routine TeamCloudRequestBase<T, R>::Execute(ResultBox<R> result) {
    auto request = CreateCloudRequestInstance();
    co_yield request->Execute();
    Response response = request->GetResponse();
    if (response && response->GetResult()) {
        if (response->WasSuccessful()) {
            result->value = GetSuccessResult(response);
        } else {
            LogFailedRequest(static_cast<std::int32_t>(response->GetReturnCode()), response->GetErrorInfo());
            result->value = GetErrorResult(response);
        }
    } else {
        result->value = GetErrorResult(std::make_shared<KorvaneCloud::RequestManagement::CloudResponse<T>>());
    }
}

// A request of the family, its three steps given as functions by the factory.
template <class T, class R> class TeamRequest final : public TeamCloudRequestBase<T, R> {
public:
    using Response = typename TeamCloudRequestBase<T, R>::Response;
    std::function<KorvaneModules::KorvaneCloud::Api::CloudRequestOf<T>()> create;
    std::function<std::shared_ptr<R>(const Response&)> onError, onSuccess;

    KorvaneModules::KorvaneCloud::Api::CloudRequestOf<T> CreateCloudRequestInstance() override {
        return create();
    }
    std::shared_ptr<R> GetErrorResult(const Response& response) override { return onError(response); }
    std::shared_ptr<R> GetSuccessResult(const Response& response) override { return onSuccess(response); }
};

template <class R> using RequestOf = std::shared_ptr<ITeamCloudRequest<R>>;

class ITeamRequestFactory {
public:
    virtual ~ITeamRequestFactory() = default;
    virtual RequestOf<TeamCreationResult> CreateCreateTeamRequest(TeamSettings teamSettings) = 0;
    virtual RequestOf<ICloudRequestResult> CreateAskToJoinTeamRequest(std::string teamId) = 0;
    virtual RequestOf<ICloudRequestResult> CreateUpdateTeamRequest(TeamSettings updatedSettings) = 0;
    virtual RequestOf<ICloudRequestResult> CreateRemoveMemberRequest(std::string memberId) = 0;
    virtual RequestOf<GetTeamResult> CreateGetTeamRequest(std::optional<std::string> teamId,
                                                          std::vector<std::string> fields) = 0;
    virtual RequestOf<GetTeamResult> CreateGetUserTeamRequest(std::vector<std::string> fields) = 0;
    virtual RequestOf<GetTeamIdResult> CreateGetUserTeamIdRequest() = 0;
    virtual RequestOf<SearchResult> CreateSearchForTeamsRequest(std::shared_ptr<const ISearchFilters> filters,
                                                                std::string sortFieldName, bool descending,
                                                                std::int32_t maxResults) = 0;
    virtual RequestOf<ICloudRequestResult> CreateLeaveTeamRequest() = 0;
    virtual RequestOf<GetLeaderboardTeamsResult> CreateGetLeaderboardTeamsRequest(std::string country) = 0;
    virtual RequestOf<GetLeaderboardUsersResult> CreateGetLeaderboardUsersRequest(std::string country) = 0;
    virtual RequestOf<GetChatMessagesResult> CreateGetFullChatRequest() = 0;
    virtual RequestOf<GetChatMessagesResult>
    CreateGetChatSinceMessageRequest(std::string latestMessageId, std::string latestMessageTimestamp) = 0;
    virtual RequestOf<ICloudRequestResult> CreateSendLifeRequest(std::string requestId) = 0;
    virtual RequestOf<RequestHelpsRequestResult> CreateRequestLivesRequest(std::int32_t amount) = 0;
    virtual RequestOf<ICloudRequestResult> CreateSendBoosterRequest(std::string requestId) = 0;
    virtual RequestOf<RequestHelpsRequestResult>
    CreateRequestBoostersRequest(std::string boosterType, std::vector<BoosterRequestTier> tiers) = 0;
    virtual RequestOf<ClaimBoostersRequestResult> CreateClaimBoostersRequest(std::string requestId) = 0;
    virtual RequestOf<ICloudRequestResult> CreateSendLevelHelpRequest(std::string requestId,
                                                                      bool levelSucceeded) = 0;
    virtual RequestOf<RequestLevelHelpRequestResult>
    CreateRequestLevelHelpRequest(std::int32_t attemptCount, std::int32_t levelIndex,
                                  std::string levelDatabaseId) = 0;
    virtual RequestOf<ICloudRequestResult> CreateClaimLevelHelpRequest(std::string requestId) = 0;
    virtual RequestOf<GetActiveLevelHelpRequestResult> CreateGetActiveLevelHelpRequest() = 0;
    virtual RequestOf<TeamGiftRequestResult> CreateRequestTeamGiftRequest(std::string source) = 0;
    virtual RequestOf<ICloudRequestResult> CreateClaimTeamGiftRequest(std::string requestId) = 0;
    virtual RequestOf<ICloudRequestResult> CreateSendChatMessageRequest(std::string message) = 0;
    virtual RequestOf<ICloudRequestResult> CreateJoinTeamRequest(std::string teamId) = 0;
    virtual RequestOf<GetJoinRequestsResult> CreateGetJoinRequestsRequest() = 0;
    virtual RequestOf<ICloudRequestResult> CreateAcceptJoinRequestRequest(std::string requestId) = 0;
    virtual RequestOf<ICloudRequestResult> CreateRejectJoinRequestRequest(std::string requestId) = 0;
    virtual RequestOf<ICloudRequestResult> CreateInviteFriendRequest(std::string friendProfileId) = 0;
    virtual RequestOf<GetInvitesResult> CreateGetInvitesRequest() = 0;
    virtual RequestOf<AcceptInviteResult> CreateAcceptInviteRequest(std::string inviteId) = 0;
    virtual RequestOf<ICloudRequestResult> CreateRejectInviteRequest(std::string inviteId) = 0;
    virtual RequestOf<GetNewInboxItemCountResult>
    CreateGetNewInboxItemCountRequest(std::string latestReceivedTimestamp) = 0;
    virtual RequestOf<PatchTeamSettingsRequestResult>
    CreatePatchTeamSettingsRequest(std::optional<Hashtable> set, std::optional<Hashtable> unset) = 0;
};

class TeamRequestFactory final : public ITeamRequestFactory {
public:
    // Registers the lives, booster and level-help extractors, in that order.
    TeamRequestFactory(std::shared_ptr<ITeamFactory> teamFactory,
                       std::shared_ptr<ITeamUserFactory> teamUserFactory,
                       std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory,
                       std::shared_ptr<IRequestChatMessageExtractorRepository> extractorRepository);

    RequestOf<TeamCreationResult> CreateCreateTeamRequest(TeamSettings teamSettings) override;
    RequestOf<ICloudRequestResult> CreateAskToJoinTeamRequest(std::string teamId) override;
    RequestOf<ICloudRequestResult> CreateUpdateTeamRequest(TeamSettings updatedSettings) override;
    RequestOf<ICloudRequestResult> CreateRemoveMemberRequest(std::string memberId) override;
    RequestOf<GetTeamResult> CreateGetTeamRequest(std::optional<std::string> teamId,
                                                  std::vector<std::string> fields) override;
    RequestOf<GetTeamResult> CreateGetUserTeamRequest(std::vector<std::string> fields) override;
    RequestOf<GetTeamIdResult> CreateGetUserTeamIdRequest() override;
    RequestOf<SearchResult> CreateSearchForTeamsRequest(std::shared_ptr<const ISearchFilters> filters,
                                                        std::string sortFieldName, bool descending,
                                                        std::int32_t maxResults) override;
    RequestOf<ICloudRequestResult> CreateLeaveTeamRequest() override;
    RequestOf<GetLeaderboardTeamsResult> CreateGetLeaderboardTeamsRequest(std::string country) override;
    RequestOf<GetLeaderboardUsersResult> CreateGetLeaderboardUsersRequest(std::string country) override;
    RequestOf<GetChatMessagesResult> CreateGetFullChatRequest() override;
    RequestOf<GetChatMessagesResult>
    CreateGetChatSinceMessageRequest(std::string latestMessageId,
                                     std::string latestMessageTimestamp) override;
    RequestOf<ICloudRequestResult> CreateSendLifeRequest(std::string requestId) override;
    RequestOf<RequestHelpsRequestResult> CreateRequestLivesRequest(std::int32_t amount) override;
    RequestOf<ICloudRequestResult> CreateSendBoosterRequest(std::string requestId) override;
    RequestOf<RequestHelpsRequestResult>
    CreateRequestBoostersRequest(std::string boosterType, std::vector<BoosterRequestTier> tiers) override;
    RequestOf<ClaimBoostersRequestResult> CreateClaimBoostersRequest(std::string requestId) override;
    RequestOf<ICloudRequestResult> CreateSendLevelHelpRequest(std::string requestId,
                                                              bool levelSucceeded) override;
    RequestOf<RequestLevelHelpRequestResult>
    CreateRequestLevelHelpRequest(std::int32_t attemptCount, std::int32_t levelIndex,
                                  std::string levelDatabaseId) override;
    RequestOf<ICloudRequestResult> CreateClaimLevelHelpRequest(std::string requestId) override;
    RequestOf<GetActiveLevelHelpRequestResult> CreateGetActiveLevelHelpRequest() override;
    RequestOf<TeamGiftRequestResult> CreateRequestTeamGiftRequest(std::string source) override;
    RequestOf<ICloudRequestResult> CreateClaimTeamGiftRequest(std::string requestId) override;
    RequestOf<ICloudRequestResult> CreateSendChatMessageRequest(std::string message) override;
    RequestOf<ICloudRequestResult> CreateJoinTeamRequest(std::string teamId) override;
    RequestOf<GetJoinRequestsResult> CreateGetJoinRequestsRequest() override;
    RequestOf<ICloudRequestResult> CreateAcceptJoinRequestRequest(std::string requestId) override;
    RequestOf<ICloudRequestResult> CreateRejectJoinRequestRequest(std::string requestId) override;
    RequestOf<ICloudRequestResult> CreateInviteFriendRequest(std::string friendProfileId) override;
    RequestOf<GetInvitesResult> CreateGetInvitesRequest() override;
    RequestOf<AcceptInviteResult> CreateAcceptInviteRequest(std::string inviteId) override;
    RequestOf<ICloudRequestResult> CreateRejectInviteRequest(std::string inviteId) override;
    RequestOf<GetNewInboxItemCountResult>
    CreateGetNewInboxItemCountRequest(std::string latestReceivedTimestamp) override;
    RequestOf<PatchTeamSettingsRequestResult>
    CreatePatchTeamSettingsRequest(std::optional<Hashtable> set, std::optional<Hashtable> unset) override;

private:
    std::shared_ptr<ITeam> TeamOf(const KorvaneModules::KorvaneCloud::Api::TeamDTO* dto) const;
    RequestOf<GetChatMessagesResult> CreateGetChatRequest(std::optional<std::string> id,
                                                          std::optional<std::string> ts);

    std::shared_ptr<ITeamFactory> teamFactory;
    std::shared_ptr<ITeamUserFactory> teamUserFactory;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<IRequestChatMessageExtractorRepository> requestChatMessageExtractorRepository;
};

} // namespace KorvaneModules::Teams
