#pragma once

#include "social/teams/TeamCache.h"
#include "social/teams/TeamRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Teams {

// The teams events under the analytics category "Teams".
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void TeamCreated(const std::string& teamId, const TeamSettings& settings,
                             const std::string& creatorId) = 0;
    virtual void JoinTeamRequested(const std::string& teamId, const std::string& teamName,
                                   const std::string& requestType, const std::string& joinerId) = 0;
    virtual void TeamJoined(const std::string& teamId, const std::string& requestType, std::int32_t teamSize,
                            const std::string& joinerId) = 0;
    virtual void TeamUpdated(const std::string& teamId, const TeamSettings& settings) = 0;
    virtual void TeamLeft(const std::string& teamId, const std::string& reasonLeft,
                          std::optional<std::int32_t> teamSize, const std::string& leaverId) = 0;
    virtual void TeamActivity(const std::string& teamId, const std::string& activityId,
                              const std::string& activityType, const std::string& activityState) = 0;
};

// The team server client: one call per operation, and a teams event after a call that completed
// without errors. It keeps no team state and checks nothing of its own.
class TeamCloud {
public:
    TeamCloud(std::shared_ptr<ITeamRequestFactory> teamRequestFactory,
              std::shared_ptr<ITeamUserAccount> teamUserAccount,
              std::shared_ptr<IAnalyticsReporter> analyticsReporter)
        : teamRequestFactory(std::move(teamRequestFactory)), teamUserAccount(std::move(teamUserAccount)),
          analyticsReporter(std::move(analyticsReporter)) {}

    Fibers::Routine GetTeam(std::string teamId, std::vector<std::string> fields,
                            ResultBox<GetTeamResult> result);
    Fibers::Routine PatchTeamSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                      ResultBox<PatchTeamSettingsRequestResult> result);
    Fibers::Routine GetUserTeam(std::vector<std::string> fields, ResultBox<GetTeamResult> result);
    Fibers::Routine GetUserTeamId(ResultBox<GetTeamIdResult> result);
    Fibers::Routine CreateTeam(TeamSettings teamSettings, ResultBox<TeamCreationResult> result);
    Fibers::Routine UpdateTeam(TeamSettings updatedTeamSettings, ResultBox<ICloudRequestResult> result);
    Fibers::Routine RemoveMemberFromTeam(std::string memberId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine JoinTeam(std::shared_ptr<const ITeam> team, ResultBox<ICloudRequestResult> result);
    Fibers::Routine AskToJoinTeam(std::shared_ptr<const ITeam> team, ResultBox<ICloudRequestResult> result);
    Fibers::Routine LeaveTeam(ResultBox<ICloudRequestResult> result);
    Fibers::Routine SearchForTeam(std::shared_ptr<const ISearchFilters> filters, std::string sortFieldName,
                                  bool descending, std::int32_t maxResults, ResultBox<SearchResult> result);
    Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> result);
    Fibers::Routine GetChatSinceMessage(std::string id, std::string timestamp,
                                        ResultBox<GetChatMessagesResult> result);
    Fibers::Routine SendMessage(std::string message, ResultBox<ICloudRequestResult> result);
    Fibers::Routine GetNewItemsCount(std::string timestamp, ResultBox<GetNewInboxItemCountResult> result);
    Fibers::Routine SendInvite(std::string friendProfileId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine GetInvites(ResultBox<GetInvitesResult> result);
    Fibers::Routine AcceptInvite(std::string inviteId, std::shared_ptr<const TeamData> teamData,
                                 ResultBox<AcceptInviteResult> result);
    Fibers::Routine RejectInvite(std::string inviteId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine SendLife(std::string livesRequestId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine RequestLives(std::int32_t amountOfLives, ResultBox<RequestHelpsRequestResult> result);
    Fibers::Routine SendBooster(std::string boosterRequestId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine RequestBoosters(std::string boosterType, std::vector<BoosterRequestTier> tiers,
                                    ResultBox<RequestHelpsRequestResult> result);
    Fibers::Routine ClaimBoosters(std::string requestId, ResultBox<ClaimBoostersRequestResult> result);
    Fibers::Routine SendLevelHelpAttemptFinished(std::string requestId, bool levelSucceeded,
                                                 ResultBox<ICloudRequestResult> result);
    Fibers::Routine RequestLevelHelp(std::int32_t attemptCount, std::int32_t levelIndex,
                                     std::string levelDatabaseId,
                                     ResultBox<RequestLevelHelpRequestResult> result);
    Fibers::Routine ClaimLevelHelp(std::string requestId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> result);
    Fibers::Routine RequestTeamGift(std::string source, ResultBox<TeamGiftRequestResult> result);
    Fibers::Routine ClaimTeamGift(std::string requestId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine GetJoinRequests(ResultBox<GetJoinRequestsResult> result);
    Fibers::Routine AcceptJoinRequest(std::string requestId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine RejectJoinRequest(std::string requestId, ResultBox<ICloudRequestResult> result);
    Fibers::Routine GetTeamLeaderboard(std::string country, ResultBox<GetLeaderboardTeamsResult> result);
    Fibers::Routine GetUserLeaderboard(std::string country, ResultBox<GetLeaderboardUsersResult> result);

private:
    std::shared_ptr<ITeamRequestFactory> teamRequestFactory;
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
};

} // namespace KorvaneModules::Teams
