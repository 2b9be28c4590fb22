/*
 * Declares the boundary between team operations and the outside: ITeamCloud is what callers see,
 * TeamCloud carries it out over a request factory, and IAnalyticsReporter receives the resulting
 * events. A caller passes a result box to a routine, runs the routine to its end and then looks in
 * the box for the answer or its absence. Events are sent from inside the routine, after the
 * answer, so a routine that is never resumed past its request reports nothing. The player's
 * account is read for the team and profile named in those events.
 */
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
    // TeamCloud passes the settings it sent in the request and the player's own profile as the
    // creator.
    virtual void TeamCreated(const std::string& teamId, const TeamSettings& settings,
                             const std::string& creatorId) = 0;
    // Covers both directions of asking. With requestType REQUEST the joiner is the player who
    // asks; with INVITE it is the friend who was invited. Neither means that anyone has joined
    // yet.
    virtual void JoinTeamRequested(const std::string& teamId, const std::string& teamName,
                                   const std::string& requestType, const std::string& joinerId) = 0;
    // teamSize includes the joiner. requestType is AUTOMATIC for a direct join and INVITE for an
    // accepted invite.
    virtual void TeamJoined(const std::string& teamId, const std::string& requestType, std::int32_t teamSize,
                            const std::string& joinerId) = 0;
    // The settings are those sent with the update, not values read back from the server.
    virtual void TeamUpdated(const std::string& teamId, const TeamSettings& settings) = 0;
    // reasonLeft is MANUAL when the player leaves and KICKED when a member is removed, in which
    // case leaverId is that member. teamSize is the size without the leaver and is optional, so a
    // sender that does not know it can leave it out.
    virtual void TeamLeft(const std::string& teamId, const std::string& reasonLeft,
                          std::optional<std::int32_t> teamSize, const std::string& leaverId) = 0;
    // One event shape for lives, boosters, level help and team gifts. activityId names the help or
    // gift request, and activityState is REQUEST when it is made and ACCEPT when someone answers
    // it. Claiming sends no such event from TeamCloud.
    virtual void TeamActivity(const std::string& teamId, const std::string& activityId,
                              const std::string& activityType, const std::string& activityState) = 0;
    // teamId is optional, so the status of a player without a team can be reported without
    // inventing an id.
    virtual void TeamStatus(const std::string& profileId, bool isInTeam,
                            const std::optional<std::string>& teamId) = 0;
};

// The team server client: one call per operation, and a teams event after a call that completed
// without errors. It keeps no team state and checks nothing of its own.
// The team server client as the operations see it: one routine per server call, each filling its
// result box once.
class ITeamCloud {
public:
    virtual ~ITeamCloud() = default;
    // Arguments are taken by value here and in the other routines, because a coroutine keeps in
    // its frame only what it owns. With reference parameters, a temporary passed by the caller
    // could be gone before the routine resumes.
    virtual Fibers::Routine GetTeam(std::string teamId, std::vector<std::string> fields,
                                    ResultBox<GetTeamResult> result) = 0;
    // In TeamCloud the request is sent whatever the two optionals hold, even when both are empty.
    virtual Fibers::Routine PatchTeamSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                              ResultBox<PatchTeamSettingsRequestResult> result) = 0;
    // Has the same result type as GetTeam but takes no team id; the request is built from the
    // fields alone.
    virtual Fibers::Routine GetUserTeam(std::vector<std::string> fields, ResultBox<GetTeamResult> result) = 0;
    virtual Fibers::Routine GetUserTeamId(ResultBox<GetTeamIdResult> result) = 0;
    // The new team's id is in the result and is optional there, so a caller should test it even
    // after a call without errors.
    virtual Fibers::Routine CreateTeam(TeamSettings teamSettings, ResultBox<TeamCreationResult> result) = 0;
    // Takes no team id, but TeamCloud reads the player's team from the account for its event, so
    // the account needs one when the answer arrives.
    virtual Fibers::Routine UpdateTeam(TeamSettings updatedTeamSettings,
                                       ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine RemoveMemberFromTeam(std::string memberId,
                                                 ResultBox<ICloudRequestResult> result) = 0;
    // The whole team is passed, not just its id, since the event needs its member count too. It
    // must not be null.
    virtual Fibers::Routine JoinTeam(std::shared_ptr<const ITeam> team,
                                     ResultBox<ICloudRequestResult> result) = 0;
    // As with JoinTeam, a null team is not allowed. Success means that the request to join was
    // delivered, not that the player is a member.
    virtual Fibers::Routine AskToJoinTeam(std::shared_ptr<const ITeam> team,
                                          ResultBox<ICloudRequestResult> result) = 0;
    // TeamCloud reads the player's current team before it sends the request, so calling this
    // without a team in the account is not allowed.
    virtual Fibers::Routine LeaveTeam(ResultBox<ICloudRequestResult> result) = 0;
    // TeamCloud passes the filters, sort field, direction and limit on unchanged, so a limit of 0
    // or below is not corrected on the way.
    virtual Fibers::Routine SearchForTeam(std::shared_ptr<const ISearchFilters> filters,
                                          std::string sortFieldName, bool descending, std::int32_t maxResults,
                                          ResultBox<SearchResult> result) = 0;
    virtual Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> result) = 0;
    virtual Fibers::Routine GetChatSinceMessage(std::string id, std::string timestamp,
                                                ResultBox<GetChatMessagesResult> result) = 0;
    virtual Fibers::Routine SendMessage(std::string message, ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine GetNewItemsCount(std::string timestamp,
                                             ResultBox<GetNewInboxItemCountResult> result) = 0;
    // The invite is for the player's own team, which TeamCloud looks up in the account after the
    // answer to name it in the event.
    virtual Fibers::Routine SendInvite(std::string friendProfileId,
                                       ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine GetInvites(ResultBox<GetInvitesResult> result) = 0;
    // teamData describes the team behind the invite and is used by TeamCloud only for its event.
    // It may be null: the invite is still accepted, but no join is reported. Whether the player
    // got in is told by DidJoin in the result.
    virtual Fibers::Routine AcceptInvite(std::string inviteId, std::shared_ptr<const TeamData> teamData,
                                         ResultBox<AcceptInviteResult> result) = 0;
    // Needs no team data, because rejecting sends no event.
    virtual Fibers::Routine RejectInvite(std::string inviteId, ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine SendLife(std::string livesRequestId, ResultBox<ICloudRequestResult> result) = 0;
    // The result type is shared with RequestBoosters; both carry the id of the created help
    // request, which may be absent.
    virtual Fibers::Routine RequestLives(std::int32_t amountOfLives,
                                         ResultBox<RequestHelpsRequestResult> result) = 0;
    virtual Fibers::Routine SendBooster(std::string boosterRequestId,
                                        ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine RequestBoosters(std::string boosterType, std::vector<BoosterRequestTier> tiers,
                                            ResultBox<RequestHelpsRequestResult> result) = 0;
    virtual Fibers::Routine ClaimBoosters(std::string requestId,
                                          ResultBox<ClaimBoostersRequestResult> result) = 0;
    // To be called for lost attempts as well as won ones; levelSucceeded tells them apart both in
    // the request and in the event.
    virtual Fibers::Routine SendLevelHelpAttemptFinished(std::string requestId, bool levelSucceeded,
                                                         ResultBox<ICloudRequestResult> result) = 0;
    // The three level arguments go into the request only; the event carries just the created
    // request's id.
    virtual Fibers::Routine RequestLevelHelp(std::int32_t attemptCount, std::int32_t levelIndex,
                                             std::string levelDatabaseId,
                                             ResultBox<RequestLevelHelpRequestResult> result) = 0;
    virtual Fibers::Routine ClaimLevelHelp(std::string requestId, ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> result) = 0;
    // The source is not only sent to the server but also becomes part of the activity type in the
    // event.
    virtual Fibers::Routine RequestTeamGift(std::string source, ResultBox<TeamGiftRequestResult> result) = 0;
    virtual Fibers::Routine ClaimTeamGift(std::string requestId, ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine GetJoinRequests(ResultBox<GetJoinRequestsResult> result) = 0;
    virtual Fibers::Routine AcceptJoinRequest(std::string requestId,
                                              ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine RejectJoinRequest(std::string requestId,
                                              ResultBox<ICloudRequestResult> result) = 0;
    virtual Fibers::Routine GetTeamLeaderboard(std::string country,
                                               ResultBox<GetLeaderboardTeamsResult> result) = 0;
    virtual Fibers::Routine GetUserLeaderboard(std::string country,
                                               ResultBox<GetLeaderboardUsersResult> result) = 0;
};

// Has no state besides its three collaborators, so several routines can be in progress at once
// without sharing anything in this class. Each routine reaches those collaborators through this,
// which a coroutine frame holds as a bare pointer, so the object must outlive the routines it has
// started.
class TeamCloud final : public ITeamCloud {
public:
    // The parameters share their names with the members: inside the parentheses the name means the
    // parameter, so each pointer is moved from the argument into the member. None is tested for
    // null, here or later, so all three must be set.
    TeamCloud(std::shared_ptr<ITeamRequestFactory> teamRequestFactory,
              std::shared_ptr<ITeamUserAccount> teamUserAccount,
              std::shared_ptr<IAnalyticsReporter> analyticsReporter)
        : teamRequestFactory(std::move(teamRequestFactory)), teamUserAccount(std::move(teamUserAccount)),
          analyticsReporter(std::move(analyticsReporter)) {}

    Fibers::Routine GetTeam(std::string teamId, std::vector<std::string> fields,
                            ResultBox<GetTeamResult> result) override;
    Fibers::Routine PatchTeamSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                      ResultBox<PatchTeamSettingsRequestResult> result) override;
    Fibers::Routine GetUserTeam(std::vector<std::string> fields, ResultBox<GetTeamResult> result) override;
    Fibers::Routine GetUserTeamId(ResultBox<GetTeamIdResult> result) override;
    Fibers::Routine CreateTeam(TeamSettings teamSettings, ResultBox<TeamCreationResult> result) override;
    Fibers::Routine UpdateTeam(TeamSettings updatedTeamSettings,
                               ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine RemoveMemberFromTeam(std::string memberId,
                                         ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine JoinTeam(std::shared_ptr<const ITeam> team,
                             ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine AskToJoinTeam(std::shared_ptr<const ITeam> team,
                                  ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine LeaveTeam(ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine SearchForTeam(std::shared_ptr<const ISearchFilters> filters, std::string sortFieldName,
                                  bool descending, std::int32_t maxResults,
                                  ResultBox<SearchResult> result) override;
    Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> result) override;
    Fibers::Routine GetChatSinceMessage(std::string id, std::string timestamp,
                                        ResultBox<GetChatMessagesResult> result) override;
    Fibers::Routine SendMessage(std::string message, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine GetNewItemsCount(std::string timestamp,
                                     ResultBox<GetNewInboxItemCountResult> result) override;
    Fibers::Routine SendInvite(std::string friendProfileId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine GetInvites(ResultBox<GetInvitesResult> result) override;
    Fibers::Routine AcceptInvite(std::string inviteId, std::shared_ptr<const TeamData> teamData,
                                 ResultBox<AcceptInviteResult> result) override;
    Fibers::Routine RejectInvite(std::string inviteId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine SendLife(std::string livesRequestId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine RequestLives(std::int32_t amountOfLives,
                                 ResultBox<RequestHelpsRequestResult> result) override;
    Fibers::Routine SendBooster(std::string boosterRequestId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine RequestBoosters(std::string boosterType, std::vector<BoosterRequestTier> tiers,
                                    ResultBox<RequestHelpsRequestResult> result) override;
    Fibers::Routine ClaimBoosters(std::string requestId,
                                  ResultBox<ClaimBoostersRequestResult> result) override;
    Fibers::Routine SendLevelHelpAttemptFinished(std::string requestId, bool levelSucceeded,
                                                 ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine RequestLevelHelp(std::int32_t attemptCount, std::int32_t levelIndex,
                                     std::string levelDatabaseId,
                                     ResultBox<RequestLevelHelpRequestResult> result) override;
    Fibers::Routine ClaimLevelHelp(std::string requestId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> result) override;
    Fibers::Routine RequestTeamGift(std::string source, ResultBox<TeamGiftRequestResult> result) override;
    Fibers::Routine ClaimTeamGift(std::string requestId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine GetJoinRequests(ResultBox<GetJoinRequestsResult> result) override;
    Fibers::Routine AcceptJoinRequest(std::string requestId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine RejectJoinRequest(std::string requestId, ResultBox<ICloudRequestResult> result) override;
    Fibers::Routine GetTeamLeaderboard(std::string country,
                                       ResultBox<GetLeaderboardTeamsResult> result) override;
    Fibers::Routine GetUserLeaderboard(std::string country,
                                       ResultBox<GetLeaderboardUsersResult> result) override;

private:
    // Used by every routine to build its request; the routines differ mainly in which creation
    // method they call.
    std::shared_ptr<ITeamRequestFactory> teamRequestFactory;
    // The source of the player's profile id and current team for the events. What it returns may
    // differ before and after a yield, so where it is read within a routine matters.
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    // Called only after an answer without errors, never before the request is sent.
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
};

} // namespace KorvaneModules::Teams
