/*
 * Turns team operations into server calls, each written as a coroutine: the factory builds a
 * request, the routine yields the request's Execute, and the answer is read from the result box
 * the caller supplied. After some of the calls that change a team or its help requests, an answer
 * without errors may be followed by an analytics event; the reads, searches, chat calls and claims
 * send none. The player's own profile and team for those events come from teamUserAccount, usually
 * once the answer is in. LeaveTeam has to take its team data before the yield instead.
 */
#include "social/teams/TeamCloud.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace KorvaneModules::Teams {

namespace {
// The team's size after one member joins or leaves, for the reports: a member count from the
// server may be anything an int holds, and the sum must not overflow.
std::int32_t SizeAfter(std::int32_t memberCount, std::int32_t change) {
    // The braces widen memberCount before the addition, so the sum is done in 64 bits. With
    // 2147483647 and 1 it gives 2147483648, which clamps back to 2147483647; with 0 and -1 it
    // gives -1, which becomes 0.
    const std::int64_t size = std::int64_t{memberCount} + change;
    // The clamp has to come before the cast: once the value lies between 0 and the int32 maximum,
    // narrowing cannot change it. An ordinary 30 with a change of -1 passes through as 29.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(size, 0, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

Fibers::Routine TeamCloud::GetTeam(std::string teamId, std::vector<std::string> fields,
                                   ResultBox<GetTeamResult> result) {
    // The request is a local of the coroutine, so it is kept in the frame across the yield and
    // outlives the wait for its own Execute.
    auto request = teamRequestFactory->CreateGetTeamRequest(teamId, fields);
    co_yield request->Execute(result);
}

// Both tables are handed on as optionals, so an absent table and an empty one stay distinct when
// they reach the factory.
Fibers::Routine TeamCloud::PatchTeamSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                             ResultBox<PatchTeamSettingsRequestResult> result) {
    auto request = teamRequestFactory->CreatePatchTeamSettingsRequest(set, unset);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetUserTeam(std::vector<std::string> fields, ResultBox<GetTeamResult> result) {
    auto request = teamRequestFactory->CreateGetUserTeamRequest(fields);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetUserTeamId(ResultBox<GetTeamIdResult> result) {
    auto request = teamRequestFactory->CreateGetUserTeamIdRequest();
    co_yield request->Execute(result);
}

// teamSettings serves twice, for the request and then for the event, so it must keep its contents
// until the end; moving it into the factory call would leave the event with a moved-from value.
Fibers::Routine TeamCloud::CreateTeam(TeamSettings teamSettings, ResultBox<TeamCreationResult> result) {
    auto request = teamRequestFactory->CreateCreateTeamRequest(teamSettings);
    co_yield request->Execute(result);
    // The order of the two tests matters: the box may hold no value, and asking for errors first
    // would dereference nothing. The same guard stands before every event in this file, so a
    // failed call leaves no trace in the reports.
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The id comes from the server's answer, so the event does not depend on the account
        // already knowing the new team. It is sent even when the answer carries no id.
        analyticsReporter->TeamCreated(result->value->CreatedTeamId.value_or(""), teamSettings,
                                       teamUserAccount->MyProfileId());
    }
}

Fibers::Routine TeamCloud::UpdateTeam(TeamSettings updatedTeamSettings,
                                      ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateUpdateTeamRequest(updatedTeamSettings);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The request names no team, so the id for the event is looked up in the account, after
        // the answer; the player must have a team there at that moment.
        analyticsReporter->TeamUpdated(teamUserAccount->MyTeam()->Id(), updatedTeamSettings);
    }
}

Fibers::Routine TeamCloud::RemoveMemberFromTeam(std::string memberId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateRemoveMemberRequest(memberId);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The leaver in the event is the removed member, not the player who made the call. The
        // count has one taken off, so a MemberCount() of 20 is reported as 19.
        analyticsReporter->TeamLeft(teamUserAccount->MyTeam()->Id(), "KICKED",
                                    SizeAfter(teamUserAccount->MyTeam()->MemberCount(), -1), memberId);
    }
}

Fibers::Routine TeamCloud::JoinTeam(std::shared_ptr<const ITeam> team,
                                    ResultBox<ICloudRequestResult> result) {
    // The team is dereferenced before anything is sent, so it must not be null. The shared_ptr
    // parameter then keeps it alive through the wait, for the event below.
    auto request = teamRequestFactory->CreateJoinTeamRequest(team->Id());
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // Id and size come from the team that was passed in, not from MyTeam(), so the event does
        // not rely on the account having caught up with the join. The joiner is counted in: 12
        // members are reported as 13.
        analyticsReporter->TeamJoined(team->Id(), "AUTOMATIC", SizeAfter(team->MemberCount(), 1),
                                      teamUserAccount->MyProfileId());
    }
}

Fibers::Routine TeamCloud::AskToJoinTeam(std::shared_ptr<const ITeam> team,
                                         ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateAskToJoinTeamRequest(team->Id());
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // Asking does not make the player a member, so this event carries the team's name and no
        // size.
        analyticsReporter->JoinTeamRequested(team->Id(), team->Name(), "REQUEST",
                                             teamUserAccount->MyProfileId());
    }
}

Fibers::Routine TeamCloud::SearchForTeam(std::shared_ptr<const ISearchFilters> filters,
                                         std::string sortFieldName, bool descending, std::int32_t maxResults,
                                         ResultBox<SearchResult> result) {
    auto request =
        teamRequestFactory->CreateSearchForTeamsRequest(filters, sortFieldName, descending, maxResults);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetFullChat(ResultBox<GetChatMessagesResult> result) {
    auto request = teamRequestFactory->CreateGetFullChatRequest();
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetChatSinceMessage(std::string id, std::string timestamp,
                                               ResultBox<GetChatMessagesResult> result) {
    // The id and timestamp go to the factory as plain strings; nothing here parses them or
    // compares one with the other.
    auto request = teamRequestFactory->CreateGetChatSinceMessageRequest(id, timestamp);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::SendMessage(std::string message, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateSendChatMessageRequest(message);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetNewItemsCount(std::string timestamp,
                                            ResultBox<GetNewInboxItemCountResult> result) {
    auto request = teamRequestFactory->CreateGetNewInboxItemCountRequest(timestamp);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::SendInvite(std::string friendProfileId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateInviteFriendRequest(friendProfileId);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The mirror image of AskToJoinTeam: the team is the player's own and the joiner is the
        // invited friend, where there the team is a foreign one and the joiner is the player.
        analyticsReporter->JoinTeamRequested(teamUserAccount->MyTeam()->Id(),
                                             teamUserAccount->MyTeam()->Name(), "INVITE", friendProfileId);
    }
}

Fibers::Routine TeamCloud::GetInvites(ResultBox<GetInvitesResult> result) {
    auto request = teamRequestFactory->CreateGetInvitesRequest();
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::AcceptInvite(std::string inviteId, std::shared_ptr<const TeamData> teamData,
                                        ResultBox<AcceptInviteResult> result) {
    // Only inviteId goes into the request. teamData is kept for the event, so a null one does not
    // stop the invite from being accepted.
    auto request = teamRequestFactory->CreateAcceptInviteRequest(inviteId);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // An answer without errors does not by itself mean that the player got in, so DidJoin is
        // tested as well. Without teamData there is nothing to name the team by, and the event is
        // skipped. With both present, a MemberCount of 29 is reported as 30.
        if (result->value->DidJoin && teamData)
            analyticsReporter->TeamJoined(teamData->Id.value_or(""), "INVITE",
                                          SizeAfter(teamData->MemberCount, 1),
                                          teamUserAccount->MyProfileId());
    }
}

Fibers::Routine TeamCloud::RejectInvite(std::string inviteId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateRejectInviteRequest(inviteId);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::SendLife(std::string livesRequestId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateSendLifeRequest(livesRequestId);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The activity id is the request being answered, as given by the caller; the state ACCEPT
        // sets this apart from the REQUEST event in RequestLives, which has the same type.
        analyticsReporter->TeamActivity(teamUserAccount->MyTeam()->Id(), livesRequestId, "LIFE", "ACCEPT");
    }
}

Fibers::Routine TeamCloud::RequestLives(std::int32_t amountOfLives,
                                        ResultBox<RequestHelpsRequestResult> result) {
    auto request = teamRequestFactory->CreateRequestLivesRequest(amountOfLives);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The help request gets its id from the answer, so this event can be built only after the
        // call. An answer without an id still produces an event.
        analyticsReporter->TeamActivity(teamUserAccount->MyTeam()->Id(),
                                        result->value->CreatedRequestId.value_or(""), "LIFE", "REQUEST");
    }
}

Fibers::Routine TeamCloud::SendBooster(std::string boosterRequestId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateSendBoosterRequest(boosterRequestId);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // Follows the pattern of SendLife, with BOOSTER as the type: the caller's request id and
        // the state ACCEPT.
        analyticsReporter->TeamActivity(teamUserAccount->MyTeam()->Id(), boosterRequestId, "BOOSTER",
                                        "ACCEPT");
    }
}

Fibers::Routine TeamCloud::RequestBoosters(std::string boosterType, std::vector<BoosterRequestTier> tiers,
                                           ResultBox<RequestHelpsRequestResult> result) {
    auto request = teamRequestFactory->CreateRequestBoostersRequest(boosterType, tiers);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // tiers and boosterType go into the request only; the event names the created request and
        // the general type BOOSTER.
        analyticsReporter->TeamActivity(teamUserAccount->MyTeam()->Id(),
                                        result->value->CreatedRequestId.value_or(""), "BOOSTER", "REQUEST");
    }
}

Fibers::Routine TeamCloud::ClaimBoosters(std::string requestId,
                                         ResultBox<ClaimBoostersRequestResult> result) {
    auto request = teamRequestFactory->CreateClaimBoostersRequest(requestId);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::SendLevelHelpAttemptFinished(std::string requestId, bool levelSucceeded,
                                                        ResultBox<ICloudRequestResult> result) {
    // A failed attempt is sent to the server just like a won one; levelSucceeded only changes the
    // content of the request.
    auto request = teamRequestFactory->CreateSendLevelHelpRequest(requestId, levelSucceeded);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The guard above is about the call, while levelSucceeded is about the level, so a lost
        // level can still be reported. The explicit std::string is needed because both operands
        // would otherwise be character pointers, which cannot be added. True gives
        // LEVEL_HELP_SUCCESS and false gives LEVEL_HELP_FAIL.
        analyticsReporter->TeamActivity(teamUserAccount->MyTeam()->Id(), requestId,
                                        std::string("LEVEL_HELP_") + (levelSucceeded ? "SUCCESS" : "FAIL"),
                                        "ACCEPT");
    }
}

Fibers::Routine TeamCloud::RequestLevelHelp(std::int32_t attemptCount, std::int32_t levelIndex,
                                            std::string levelDatabaseId,
                                            ResultBox<RequestLevelHelpRequestResult> result) {
    auto request =
        teamRequestFactory->CreateRequestLevelHelpRequest(attemptCount, levelIndex, levelDatabaseId);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The type here is LEVEL_HELPS, not the LEVEL_HELP_ prefix used for a finished attempt, so
        // anything that groups these events must match both forms.
        analyticsReporter->TeamActivity(teamUserAccount->MyTeam()->Id(), result->value->CreatedRequestId(),
                                        "LEVEL_HELPS", "REQUEST");
    }
}

Fibers::Routine TeamCloud::ClaimLevelHelp(std::string requestId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateClaimLevelHelpRequest(requestId);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetActiveLevelHelpRequest(ResultBox<GetActiveLevelHelpRequestResult> result) {
    auto request = teamRequestFactory->CreateGetActiveLevelHelpRequest();
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::RequestTeamGift(std::string source, ResultBox<TeamGiftRequestResult> result) {
    auto request = teamRequestFactory->CreateRequestTeamGiftRequest(source);
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors()) {
        // The source is folded into the activity type, as the event has no field for it: a source
        // of "shop" gives "TEAM_GIFT source:shop". The types therefore vary with the source and
        // cannot be matched as one fixed string.
        analyticsReporter->TeamActivity(teamUserAccount->MyTeam()->Id(),
                                        result->value->CreatedRequestId.value_or(""),
                                        "TEAM_GIFT source:" + source, "REQUEST");
    }
}

Fibers::Routine TeamCloud::ClaimTeamGift(std::string requestId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateClaimTeamGiftRequest(requestId);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetJoinRequests(ResultBox<GetJoinRequestsResult> result) {
    auto request = teamRequestFactory->CreateGetJoinRequestsRequest();
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::AcceptJoinRequest(std::string requestId, ResultBox<ICloudRequestResult> result) {
    // No TeamJoined event follows, unlike in JoinTeam and AcceptInvite, where the player is the
    // one who joins.
    auto request = teamRequestFactory->CreateAcceptJoinRequestRequest(requestId);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::RejectJoinRequest(std::string requestId, ResultBox<ICloudRequestResult> result) {
    auto request = teamRequestFactory->CreateRejectJoinRequestRequest(requestId);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetTeamLeaderboard(std::string country,
                                              ResultBox<GetLeaderboardTeamsResult> result) {
    auto request = teamRequestFactory->CreateGetLeaderboardTeamsRequest(country);
    co_yield request->Execute(result);
}

Fibers::Routine TeamCloud::GetUserLeaderboard(std::string country,
                                              ResultBox<GetLeaderboardUsersResult> result) {
    auto request = teamRequestFactory->CreateGetLeaderboardUsersRequest(country);
    co_yield request->Execute(result);
}

// The report names the team as it was before the answer came: the cache may change meanwhile.
Fibers::Routine TeamCloud::LeaveTeam(ResultBox<ICloudRequestResult> result) {
    // A copy of the string, held in the coroutine frame, so a later change of the account's team
    // cannot reach it. MyTeam() must give a team here, even before it is known whether the call
    // will succeed.
    const std::string teamId = teamUserAccount->MyTeam()->Id();
    // Taken together with the id, so that both describe the same moment. If it is 20, the event
    // reports 19 whatever the account shows after the answer.
    const std::int32_t memberCount = teamUserAccount->MyTeam()->MemberCount();
    auto request = teamRequestFactory->CreateLeaveTeamRequest();
    co_yield request->Execute(result);
    if (result->value && result->value->DidCompleteWithoutErrors())
        analyticsReporter->TeamLeft(teamId, "MANUAL", SizeAfter(memberCount, -1),
                                    teamUserAccount->MyProfileId());
}

} // namespace KorvaneModules::Teams
