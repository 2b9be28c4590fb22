/*
 * Separates the making of web-service requests from their sending. IRequestFactory is the abstract
 * surface that callers can depend on, and RequestFactory is the implementation, whose one piece of
 * state is a shared request runner. A call passes a typed body by value together with a priority
 * and gets back a shared pointer to a request whose response is typed for that endpoint. The two
 * classes list the same operations in the same order, so adding an endpoint means editing both.
 * Several operations have identical signatures, and there the method name alone picks the
 * endpoint.
 */
#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

#include <memory>

namespace KorvaneModules::KorvaneCloud::Api {

// Short name for the handle that the operations return: CloudRequestOf<NullResult> is a
// std::shared_ptr to ICloudRequest<ICloudResponseGeneric<NullResult>>. The endpoint's result type
// is nested in the response type, so it is known at compile time. Because the pointer is shared,
// the request lives as long as some holder keeps it, for example a fiber that is still executing
// it.
template <class R>
using CloudRequestOf =
    std::shared_ptr<RequestManagement::ICloudRequest<RequestManagement::ICloudResponseGeneric<R>>>;
using KorvaneRequest::RequestPriority;

// One operation per endpoint of the game web service; each makes a new request object and sends
// nothing: the caller yields its Execute in a fiber and then reads its response.
class IRequestFactory {
public:
    // Lets an owner destroy a concrete factory through an IRequestFactory pointer. Without a
    // virtual destructor that delete would be undefined behaviour, and the hold that
    // RequestFactory has on its runner might not be released.
    virtual ~IRequestFactory() = default;
    // Sets the pattern for the whole list. The body comes by value, so a caller that no longer
    // needs it can pass it with std::move. The priority has no default argument, so each call site
    // has to choose one, and the same operation can be made with different priorities. The
    // operations are pure virtual, so a test double has to override all of them before it can be
    // instantiated.
    virtual CloudRequestOf<AbTestsGetResult> CreateAbTestsGetRequest(AbTestsGetParameters requestBody,
                                                                     RequestPriority requestPriority) = 0;
    // The body is AbTestsGetInfoParameters, not the AbTestsGetParameters of the operation above.
    // The names differ by one word, and the results, AbTestsGetResult and AbTestsInfoResult, are
    // likewise kept apart.
    virtual CloudRequestOf<AbTestsInfoResult> CreateAbTestsInfoRequest(AbTestsGetInfoParameters requestBody,
                                                                       RequestPriority requestPriority) = 0;
    // The answers to invites follow two patterns. Friend and party invites name separate body and
    // result types for accept and reject, while team invites and team join requests reuse one body
    // type for both answers, which makes the team calls the easier ones to mix up.
    virtual CloudRequestOf<AcceptFriendInviteResult>
    CreateAcceptFriendInviteRequest(AcceptFriendInviteParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    // The body is the same RespondToTeamInviteParameters that the reject operation takes, so the
    // method called, not the body type, says which answer is meant. The result types do differ:
    // AcceptTeamInviteResult here, NullResult for a rejection.
    virtual CloudRequestOf<AcceptTeamInviteResult>
    CreateAcceptInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<AcceptPartyInviteResult>
    CreateAcceptPartyInviteRequest(AcceptPartyInviteParameters requestBody,
                                   RequestPriority requestPriority) = 0;
    // Accepting and rejecting a join request match in both types:
    // RespondToTeamJoinRequestParameters in, NullResult out. A call to
    // CreateRejectTeamJoinRequestRequest in place of this one compiles, and the returned handle
    // gives no hint of the difference.
    virtual CloudRequestOf<NullResult>
    CreateAcceptTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<AssetBundlesGetResult>
    CreateAssetBundlesGetRequest(AssetBundlesGetParameters requestBody, RequestPriority requestPriority) = 0;
    // One of seven operations that take NullParameters and return NullResult, together with
    // leaving a team, the three logouts, deleting the user and deleting the user settings. To the
    // compiler they are interchangeable, so a copied call with the wrong method name still builds
    // and acts on a quite different endpoint.
    virtual CloudRequestOf<NullResult> CreateBackupSaveRequest(NullParameters requestBody,
                                                               RequestPriority requestPriority) = 0;
    // No team comes back in the result type; a caller that needs fresh team data makes a
    // CreateGetTeamRequest once this request has finished.
    virtual CloudRequestOf<NullResult> CreateChangeTeamOwnerRequest(ChangeTeamOwnerParameters requestBody,
                                                                    RequestPriority requestPriority) = 0;
    // The body type is shared with CreateClaimTierBoostersInTeamRequest, so one
    // ClaimBoostersInTeamParameters value fits both. The result types differ: writing out the
    // CloudRequestOf type at the call site exposes a mix-up at once, whereas with auto it surfaces
    // only where the result is read.
    virtual CloudRequestOf<ClaimBoostersInTeamResult>
    CreateClaimBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                     RequestPriority requestPriority) = 0;
    // Unlike the other claim operations in this interface, such as those for item trades or level
    // help, this one has no result type of its own, so the signature offers the caller no
    // description of what was granted.
    virtual CloudRequestOf<NullResult>
    CreateClaimFriendReferralRewardRequest(ClaimReferralRewardParameters requestBody,
                                           RequestPriority requestPriority) = 0;
    // The item-trade calls are scattered over the list because it is ordered by operation name:
    // create, fulfill, get unclaimed, send and claim are separate operations, and each has a
    // separate result type.
    virtual CloudRequestOf<ClaimItemTradesResult>
    CreateClaimItemTradesRequest(ClaimItemTradesParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<ClaimLevelHelpResult>
    CreateClaimLevelHelpRewardRequest(ClaimLevelHelpParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<ClaimTierBoostersInTeamResult>
    CreateClaimTierBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                         RequestPriority requestPriority) = 0;
    // Both configuration reads take ConfigurationGetParameters, so a caller can build one body and
    // choose the method by the answer it can handle: ConfigurationGetResult here,
    // ConfigurationGetModifiedResult from the next operation.
    virtual CloudRequestOf<ConfigurationGetResult>
    CreateConfigurationGetRequest(ConfigurationGetParameters requestBody,
                                  RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<ConfigurationGetModifiedResult>
    CreateConfigurationGetModifiedRequest(ConfigurationGetParameters requestBody,
                                          RequestPriority requestPriority) = 0;
    // In a name such as CreateCreateFriendRequest the first Create is the factory's own verb and
    // the second belongs to the operation. CreateJoinTeamRequestRequest shows the same at the
    // other end: the operation is JoinTeamRequest and the last Request is the factory's suffix.
    virtual CloudRequestOf<NullResult> CreateCreateFriendRequest(CreateFriendEdgeParameters requestBody,
                                                                 RequestPriority requestPriority) = 0;
    // Not a variant of the friend operation above: that one takes CreateFriendEdgeParameters and
    // returns NullResult, while this one takes CreateFriendInviteParameters and has a typed
    // result.
    virtual CloudRequestOf<CreateFriendInviteResult>
    CreateCreateFriendInviteRequest(CreateFriendInviteParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    // Creating a team invite returns NullResult, whereas creating a friend or party invite gives a
    // result type of its own. Code that treats the invite kinds alike cannot count on a typed
    // answer here.
    virtual CloudRequestOf<NullResult> CreateCreateInviteToTeamRequest(CreateTeamInviteParameters requestBody,
                                                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<CreateItemTradeRequestResult>
    CreateCreateItemTradeRequestRequest(CreateItemTradeRequestParameters requestBody,
                                        RequestPriority requestPriority) = 0;
    // One of four level-help operations; the others get the request by profile, update an attempt
    // and claim the reward. Each has a result type of its own, so there is no common level-help
    // result that one handler could take.
    virtual CloudRequestOf<CreateLevelHelpRequestResult>
    CreateCreateLevelHelpRequestRequest(CreateLevelHelpRequestParameters requestBody,
                                        RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<CreateOrUpdateDeviceResult>
    CreateCreateOrUpdateDeviceRequest(CreateOrUpdateDeviceParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    // The signature is exactly that of the V5 operation that follows. Nothing in the types marks
    // the version, so moving a call from one to the other is a change of name only, and neither
    // the compiler nor the code that reads the result will notice it.
    virtual CloudRequestOf<CreateOrUpdateUserResult>
    CreateCreateOrUpdateUserRequest(CreateOrUpdateUserParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<CreateOrUpdateUserResult>
    CreateCreateOrUpdateUserV5Request(CreateOrUpdateUserParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<CreatePartyResult> CreateCreatePartyRequest(CreatePartyParameters requestBody,
                                                                       RequestPriority requestPriority) = 0;
    // CreatePartyInviteResult is also what CreateCreateTeamPartyInviteRequest returns, so the code
    // that reads the response can serve both. The bodies differ: CreatePartyInviteParameters here,
    // ChatInvitePartyCreateParameters there.
    virtual CloudRequestOf<CreatePartyInviteResult>
    CreateCreatePartyInviteRequest(CreatePartyInviteParameters requestBody,
                                   RequestPriority requestPriority) = 0;
    // Shares CreateOrUpdateProfileParameters and ProfileResult with CreateUpdateProfileRequest.
    // The body type is neutral between creating and updating, so the caller has to know which it
    // wants and express that by the choice of method.
    virtual CloudRequestOf<ProfileResult>
    CreateCreateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                               RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<CreateTeamResult> CreateCreateTeamRequest(CreateTeamParameters requestBody,
                                                                     RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<CreatePartyInviteResult>
    CreateCreateTeamPartyInviteRequest(ChatInvitePartyCreateParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateDeleteFriendConnectionRequest(DeleteFriendParameters requestBody,
                                        RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateEmailSubscriptionsSubscribeRequest(EmailSubscriptionsSubscribeParameters requestBody,
                                             RequestPriority requestPriority) = 0;
    // Claim and get have separate body types, EngagementRewardClaimParameters and
    // EngagementRewardGetParameters, so a caller that reads a reward and then claims it builds two
    // bodies, unlike the team calls that reuse one.
    virtual CloudRequestOf<EngagementRewardClaimResult>
    CreateEngagementRewardClaimRequest(EngagementRewardClaimParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<EngagementRewardGetResult>
    CreateEngagementRewardGetRequest(EngagementRewardGetParameters requestBody,
                                     RequestPriority requestPriority) = 0;
    // Here a version step alters both types: the V2 operation below takes FeaturesGetParametersV2
    // and returns FeaturesGetResultV2. That is unlike the user V5 and logout V2 operations, where
    // the types stay and just the method name changes. The mark also sits in different places, at
    // the end of the type names but before Request in the method name.
    virtual CloudRequestOf<FeaturesGetResult> CreateFeaturesGetRequest(FeaturesGetParameters requestBody,
                                                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<FeaturesGetResultV2>
    CreateFeaturesGetV2Request(FeaturesGetParametersV2 requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<FulfillItemTradeResult>
    CreateFulfillItemTradeRequest(FulfillItemTradeParameters requestBody,
                                  RequestPriority requestPriority) = 0;
    // Of the three get-past-unclaimed operations this one returns GenericTournamentStatusResult,
    // the Profile one GenericTournamentProfileStatusResult and the V4 one a type of its own. All
    // three take GenericTournamentGetPastUnclaimedParameters, so the body can stay as it is when a
    // caller moves between them.
    virtual CloudRequestOf<GenericTournamentStatusResult>
    CreateGenericTournamentGetPastUnclaimedRequest(GenericTournamentGetPastUnclaimedParameters requestBody,
                                                   RequestPriority requestPriority) = 0;
    // The generic-tournament operations come in an unmarked, a Profile and a V4 set, each with
    // join, status, present, submit and get-past-unclaimed. Apart from submit, the sets have
    // different result types, so code that reads the answers of one set has to be changed before
    // it can use another.
    virtual CloudRequestOf<GenericTournamentStatusResult>
    CreateGenericTournamentJoinRequest(GenericTournamentJoinParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    // Interchangeable by type with the V2 operation below. The request classes of the same names
    // differ just in their paths, /game/v1/generic-tournament/present against
    // /game/v2/generic-tournament/present.
    virtual CloudRequestOf<GenericTournamentPresentResult>
    CreateGenericTournamentPresentRequest(GenericTournamentIdParameters requestBody,
                                          RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentPresentResult>
    CreateGenericTournamentPresentV2Request(GenericTournamentIdParameters requestBody,
                                            RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentProfileStatusResult>
    CreateGenericTournamentProfileGetPastUnclaimedRequest(
        GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentProfileStatusResult>
    CreateGenericTournamentProfileJoinRequest(GenericTournamentJoinParameters requestBody,
                                              RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentProfilePresentResult>
    CreateGenericTournamentProfilePresentRequest(GenericTournamentIdParameters requestBody,
                                                 RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentProfileStatusResult>
    CreateGenericTournamentProfileStatusRequest(GenericTournamentIdParameters requestBody,
                                                RequestPriority requestPriority) = 0;
    // The unmarked, Profile and V4 submits have one and the same signature. Joining through one
    // set and submitting through another therefore compiles, and since the result is NullResult,
    // the answer's type does not reveal it either.
    virtual CloudRequestOf<NullResult>
    CreateGenericTournamentProfileSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentStatusResult>
    CreateGenericTournamentStatusRequest(GenericTournamentIdParameters requestBody,
                                         RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateGenericTournamentSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                         RequestPriority requestPriority) = 0;
    // The method name has no V4, but the result type GenericTournamentV4TeamsLeaderboardResult
    // ties the call to the V4 set; the unmarked and Profile sets have no counterpart to it.
    virtual CloudRequestOf<GenericTournamentV4TeamsLeaderboardResult>
    CreateGenericTournamentTeamsLeaderboardRequest(GenericTournamentIdParameters requestBody,
                                                   RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentV4GetPastUnclaimedResult>
    CreateGenericTournamentV4GetPastUnclaimedRequest(GenericTournamentGetPastUnclaimedParameters requestBody,
                                                     RequestPriority requestPriority) = 0;
    // In the unmarked and Profile sets a join answer has the status type and can go to the same
    // code as a status answer. Here GenericTournamentV4JoinResult and
    // GenericTournamentV4StatusResult are separate, so a V4 caller handles the two answers apart.
    virtual CloudRequestOf<GenericTournamentV4JoinResult>
    CreateGenericTournamentV4JoinRequest(GenericTournamentJoinParameters requestBody,
                                         RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentV4PresentResult>
    CreateGenericTournamentV4PresentRequest(GenericTournamentIdParameters requestBody,
                                            RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GenericTournamentV4StatusResult>
    CreateGenericTournamentV4StatusRequest(GenericTournamentIdParameters requestBody,
                                           RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateGenericTournamentV4SubmitRequest(GenericTournamentSubmitParameters requestBody,
                                           RequestPriority requestPriority) = 0;
    // Method and types order their words differently: this method goes with
    // TeamChatGetNewRequestsParameters, and CreateGetInboxNewItemsCountRequest goes with
    // TeamInboxGetNewCountParameters. Neither name can be worked out from the other, so search for
    // the type and the method separately.
    virtual CloudRequestOf<TeamChatGetNewRequestsResult>
    CreateGetChatNewRequestsCountRequest(TeamChatGetNewRequestsParameters requestBody,
                                         RequestPriority requestPriority) = 0;
    // NullParameters is the body type shared by operations with no parameters of their own. It
    // still has to be passed, as there is no overload without it; in return, all operations keep
    // the same two-argument shape of body and priority.
    virtual CloudRequestOf<GetFriendInvitesResult>
    CreateGetFriendInvitesRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetFriendSuggestionsResult>
    CreateGetFriendSuggestionsRequest(GetFriendSuggestionsParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    // Friends are read through two operations that both take NullParameters but differ in result:
    // GetFriendsResult here, GetFriendsDataResult from the next one. A caller picks by the result
    // it can read, since the body offers no option to choose with.
    virtual CloudRequestOf<GetFriendsResult> CreateGetFriendsRequest(NullParameters requestBody,
                                                                     RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetFriendsDataResult>
    CreateGetFriendsDataRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<TeamInboxGetNewCountResult>
    CreateGetInboxNewItemsCountRequest(TeamInboxGetNewCountParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetTeamInvitesResult>
    CreateGetInvitesToTeamRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetJoinTeamRequestsResult>
    CreateGetJoinTeamRequestsRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    // Although the name ends in ByProfile, the signature has no profile parameter of its own, just
    // NullParameters. CreateGetTeamByMemberRequest, by contrast, does take a body type made for
    // it.
    virtual CloudRequestOf<GetLevelHelpRequestByProfileResult>
    CreateGetLevelHelpRequestByProfileRequest(NullParameters requestBody,
                                              RequestPriority requestPriority) = 0;
    // Outgoing party invites and the ones from CreateGetPartyInvitesRequest use separate body and
    // result types, so a view that shows both needs two requests and two kinds of handle.
    virtual CloudRequestOf<GetOutgoingPartyInvitesResult>
    CreateGetOutgoingPartyInvitesRequest(GetOutgoingPartyInvitesParameters requestBody,
                                         RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetPartiesResult> CreateGetPartiesRequest(GetPartiesParameters requestBody,
                                                                     RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetPartyInvitesResult>
    CreateGetPartyInvitesRequest(GetPartyInvitesParameters requestBody, RequestPriority requestPriority) = 0;
    // ProfileResult comes back from get, create and update alike, so one piece of code can apply
    // the answer of all three, and a change to that type reaches all three callers.
    virtual CloudRequestOf<ProfileResult> CreateGetProfileRequest(NullParameters requestBody,
                                                                  RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<InboxGetResult> CreateGetProfileInboxRequest(NullParameters requestBody,
                                                                        RequestPriority requestPriority) = 0;
    // A team is fetched either with GetTeamParameters here or with GetTeamByMemberParameters in
    // the next operation. The results, GetTeamResult and GetTeamByMemberResult, are named
    // separately, so a caller that supports both ways has to bring them to a common form itself.
    virtual CloudRequestOf<GetTeamResult> CreateGetTeamRequest(GetTeamParameters requestBody,
                                                               RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetTeamByMemberResult>
    CreateGetTeamByMemberRequest(GetTeamByMemberParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetTeamChatResult> CreateGetTeamChatRequest(GetTeamChatParameters requestBody,
                                                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetTeamLeaderboardResult>
    CreateGetTeamLeaderboardRequest(GetTeamLeaderboardParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetTeamUserLeaderboardResult>
    CreateGetTeamUserLeaderboardRequest(GetTeamUserLeaderboardParameters requestBody,
                                        RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetUnclaimedItemTradesResult>
    CreateGetUnclaimedItemTradesRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<ClaimGiftRequestResult>
    CreateGiftClaimRequestRequest(ClaimGiftRequestParameters requestBody,
                                  RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<SendItemTradeResult>
    CreateItemTradeSendRequest(SendItemTradeParameters requestBody, RequestPriority requestPriority) = 0;
    // Easily confused with the next operation: this one takes JoinTeamParameters, that one
    // JoinTeamRequestParameters, and both return CloudRequestOf<NullResult>. The returned handle
    // cannot tell them apart, which leaves the body type as the one check the compiler can make.
    virtual CloudRequestOf<NullResult> CreateJoinTeamRequest(JoinTeamParameters requestBody,
                                                             RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateJoinTeamRequestRequest(JoinTeamRequestParameters requestBody,
                                                                    RequestPriority requestPriority) = 0;
    // Unrelated by type to the two team leaderboard reads, which have bodies and results of their
    // own. A change to LeaderboardsGetResult therefore does not touch the team leaderboards in
    // this interface.
    virtual CloudRequestOf<LeaderboardsGetResult>
    CreateLeaderboardsGetRequest(LeaderboardsGetParameters requestBody, RequestPriority requestPriority) = 0;
    // Submit calls do not agree on what they return. Leaderboards, level dash and the plain
    // tournament give a typed result, while the generic and star tournaments give NullResult and
    // leave the state to a separate status request.
    virtual CloudRequestOf<LeaderboardSubmitResult>
    CreateLeaderboardsSubmitRequest(LeaderboardSubmitParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateLeaveTeamRequest(NullParameters requestBody,
                                                              RequestPriority requestPriority) = 0;
    // All four level-dash operations return LevelDashResult, so a caller can keep one handler and
    // feed it the answer to a join, a status, a reward status or a submitted score.
    virtual CloudRequestOf<LevelDashResult> CreateLevelDashJoinRequest(LevelDashJoinParameters requestBody,
                                                                       RequestPriority requestPriority) = 0;
    // Body and result types equal those of CreateLevelDashStatusRequest, so the two can be
    // exchanged without a compile error and the method name is the only thing that asks for the
    // reward status.
    virtual CloudRequestOf<LevelDashResult>
    CreateLevelDashRewardStatusRequest(LevelDashStatusParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<LevelDashResult>
    CreateLevelDashStatusRequest(LevelDashStatusParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<LevelDashResult>
    CreateLevelDashSubmitScoreRequest(LevelDashSubmitParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<LevelRatingGetResult>
    CreateLevelRatingGetRequest(LevelRatingGetParameters requestBody, RequestPriority requestPriority) = 0;
    // The three logouts share one signature. As all of them take NullParameters, what gets logged
    // out is settled solely by the operation picked, and no argument can narrow or widen it.
    virtual CloudRequestOf<NullResult>
    CreateLogoutFromCurrentDeviceRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateLogoutFromDeviceUserRequest(NullParameters requestBody,
                                                                         RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateLogoutFromDeviceUserV2Request(NullParameters requestBody, RequestPriority requestPriority) = 0;
    // Team data is changed through two operations with different contracts: this one takes
    // PatchTeamSettingsParameters and answers with a typed result, while CreateUpdateTeamRequest
    // takes UpdateTeamParameters and returns NullResult.
    virtual CloudRequestOf<PatchTeamSettingsResult>
    CreatePatchTeamSettingsRequest(PatchTeamSettingsParameters requestBody,
                                   RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<PlayerJourneyEventPostResult>
    CreatePlayerJourneyEventPostRequest(PlayerJourneyEventPostParameters requestBody,
                                        RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<RejectFriendInviteResult>
    CreateRejectFriendInviteRequest(RejectFriendInviteParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateRejectInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<RejectPartyInviteResult>
    CreateRejectPartyInviteRequest(RejectPartyInviteParameters requestBody,
                                   RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateRejectTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    // Takes a body of its own, whereas CreateLeaveTeamRequest takes NullParameters and so gives no
    // place to name a member. Neither returns team data in its result type.
    virtual CloudRequestOf<NullResult> CreateRemoveTeamMemberRequest(RemoveTeamMemberParameters requestBody,
                                                                     RequestPriority requestPriority) = 0;
    // RequestBoostersInTeamResult serves three operations: this one, its tier variant and
    // CreateSendTierBoosterInTeamRequest. The type of a result is therefore no guide to which of
    // the three produced it, so a shared handler has to be told.
    virtual CloudRequestOf<RequestBoostersInTeamResult>
    CreateRequestBoostersInTeamRequest(RequestBoostersInTeamParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<RequestLivesInTeamResult>
    CreateRequestLivesInTeamRequest(RequestLivesInTeamParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<RequestBoostersInTeamResult>
    CreateRequestTierBoostersInTeamRequest(RequestTierBoostersInTeamParameters requestBody,
                                           RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<ScheduledFeaturesGetResult>
    CreateScheduledFeaturesGetRequest(ScheduledFeaturesGetParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<SearchProfileResult>
    CreateSearchProfileRequest(SearchProfileParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<SearchTeamResult> CreateSearchTeamRequest(SearchTeamParameters requestBody,
                                                                     RequestPriority requestPriority) = 0;
    // Returns NullResult, while the tier variant returns RequestBoostersInTeamResult. Moving a
    // caller from plain to tier boosters thus changes the type of the handle and not merely that
    // of the body.
    virtual CloudRequestOf<NullResult> CreateSendBoosterInTeamRequest(SendBoosterInTeamParameters requestBody,
                                                                      RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateSendLifeInTeamRequest(SendLifeInTeamParameters requestBody,
                                                                   RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateSendTeamChatMessageRequest(SendTeamChatMessageParameters requestBody,
                                     RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<RequestBoostersInTeamResult>
    CreateSendTierBoosterInTeamRequest(SendTierBoosterInTeamParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    // Join and status both return StarTournamentStatusResult, the same pairing as in the unmarked
    // generic-tournament set. Status and present in turn share StarTournamentStatusParameters, so
    // one body value can be copied into both of those requests.
    virtual CloudRequestOf<StarTournamentStatusResult>
    CreateStarTournamentJoinRequest(StarTournamentJoinParameters requestBody,
                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<StarTournamentPresentResult>
    CreateStarTournamentPresentRequest(StarTournamentStatusParameters requestBody,
                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<StarTournamentStatusResult>
    CreateStarTournamentStatusRequest(StarTournamentStatusParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateStarTournamentSubmitScoreRequest(StarTournamentSubmitParameters requestBody,
                                           RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<ShareTeamGiftRequestResult>
    CreateTeamGiftShareRequestRequest(ShareTeamGiftRequestParameters requestBody,
                                      RequestPriority requestPriority) = 0;
    // Takes TournamentReferenceParameters, whereas CreateTournamentStatusRequest takes
    // NullParameters, though both return TournamentResult. A caller that holds a reference uses
    // this operation; the status call has no argument to put it in.
    virtual CloudRequestOf<TournamentResult>
    CreateTournamentGetRequest(TournamentReferenceParameters requestBody,
                               RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<TournamentResult> CreateTournamentJoinRequest(TournamentJoinParameters requestBody,
                                                                         RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<TournamentPresentResult>
    CreateTournamentPresentRequest(TournamentReferenceParameters requestBody,
                                   RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<TournamentResult>
    CreateTournamentStatusRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<TournamentResult>
    CreateTournamentSubmitRequest(TournamentSubmitParameters requestBody,
                                  RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UnlockUserLoginResult>
    CreateUnlockUserLoginRequest(UnlockUserLoginParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UpdateLevelHelpRequestResult>
    CreateUpdateLevelHelpRequestAttemptRequest(UpdateLevelHelpRequestParameters requestBody,
                                               RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UpdatePartyPointsResult>
    CreateUpdatePartyPointsRequest(UpdatePartyPointsParameters requestBody,
                                   RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<ProfileResult>
    CreateUpdateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                               RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateUpdateTeamRequest(UpdateTeamParameters requestBody,
                                                               RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateUseProfileInboxItemRequest(InboxUseItemParameters requestBody,
                                                                        RequestPriority requestPriority) = 0;
    // Deleting a user has two forms: this one with NullParameters and CreateUserDelete2Request
    // with UserDeleteParameters. Both return NullResult, so the calling code can handle their
    // answers alike, and the body is what separates them.
    virtual CloudRequestOf<NullResult> CreateUserDeleteRequest(NullParameters requestBody,
                                                               RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateUserDelete2Request(UserDeleteParameters requestBody,
                                                                RequestPriority requestPriority) = 0;
    // Create and update share UserSettingsParameters, and the two patch forms share
    // UserSettingsPatchParameters. These four and the get return UserSettingsResult, so a caller
    // with a cached copy can refresh it from any of the five answers; the delete returns
    // NullResult and leaves the caller to drop its copy itself.
    virtual CloudRequestOf<UserSettingsResult>
    CreateUserSettingsCreateRequest(UserSettingsParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateUserSettingsDeleteRequest(NullParameters requestBody,
                                                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSettingsResult>
    CreateUserSettingsGetRequest(NullParameters requestBody, RequestPriority requestPriority) = 0;
    // Body and result types are those of CreateUserSettingsPathRequest below, whose name has no
    // version mark. By its body type that one is a patch call too, so a change to
    // UserSettingsPatchParameters concerns both.
    virtual CloudRequestOf<UserSettingsResult>
    CreateUserSettingsPatchV3Request(UserSettingsPatchParameters requestBody,
                                     RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSettingsResult>
    CreateUserSettingsPathRequest(UserSettingsPatchParameters requestBody,
                                  RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSettingsResult>
    CreateUserSettingsUpdateRequest(UserSettingsParameters requestBody, RequestPriority requestPriority) = 0;
    // Has the same signature as its V2, and the get-all pair further down behaves likewise, so a
    // version switch there leaves the reading code untouched. The claim-all pair is different,
    // because its V2 has a result type of its own.
    virtual CloudRequestOf<UserSupportConversationCheckUnreadResult>
    CreateUserSupportConversationCheckUnreadRequest(NullParameters requestBody,
                                                    RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSupportConversationCheckUnreadResult>
    CreateUserSupportConversationCheckUnreadV2Request(NullParameters requestBody,
                                                      RequestPriority requestPriority) = 0;
    // Apply and dismiss both take UserSupportBackupParameters and return NullResult. With the same
    // value in hand, a caller settles what becomes of the backup by nothing but the method name.
    virtual CloudRequestOf<NullResult>
    CreateUserSupportConversationsApplyBackupRequest(UserSupportBackupParameters requestBody,
                                                     RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResult>
    CreateUserSupportConversationsClaimAllAttachmentsRequest(NullParameters requestBody,
                                                             RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResultV2>
    CreateUserSupportConversationsClaimAllAttachmentsV2Request(NullParameters requestBody,
                                                               RequestPriority requestPriority) = 0;
    // Takes a body type made for it, where the two claim-all operations take NullParameters. The
    // three have three different result types, so claimed attachments do not arrive in one common
    // form.
    virtual CloudRequestOf<UserSupportConversationsClaimAttachmentsResult>
    CreateUserSupportConversationsClaimAttachmentsRequest(
        UserSupportConversationsClaimAttachmentsParameters requestBody, RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult>
    CreateUserSupportConversationsDismissBackupRequest(UserSupportBackupParameters requestBody,
                                                       RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSupportConversationsGeneratePartialUploadRequestResult>
    CreateUserSupportConversationsGeneratePartialUploadRequestRequest(NullParameters requestBody,
                                                                      RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSupportMessagesResult>
    CreateUserSupportConversationsGetAllRequest(NullParameters requestBody,
                                                RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSupportMessagesResult>
    CreateUserSupportConversationsGetAllV2Request(NullParameters requestBody,
                                                  RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<NullResult> CreateUserSupportConversationsSetConversationsReadRequest(
        UserSupportConversationsSetConversationsReadParameters requestBody,
        RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<UserSupportConversationsSubmitResult>
    CreateUserSupportConversationsSubmitRequest(UserSupportConversationsSubmitParameters requestBody,
                                                RequestPriority requestPriority) = 0;
    virtual CloudRequestOf<GetProductsResult>
    CreateWebshopGetProductsRequest(GetProductsParameters requestBody, RequestPriority requestPriority) = 0;
    // Operations are virtual functions, so inserting, removing or moving one can change the
    // virtual table that callers were compiled against. Code that calls through this interface has
    // to be rebuilt together with RequestFactory after such an edit.
    virtual CloudRequestOf<RedeemProductsResult>
    CreateWebshopRedeemProductsRequest(RedeemProductsParameters requestBody,
                                       RequestPriority requestPriority) = 0;
};

// Being final, the class cannot be derived from, so a variant or a test double implements
// IRequestFactory directly. If one operation were left out here the class would stay abstract, and
// creating a RequestFactory would fail to compile.
class RequestFactory final : public IRequestFactory {
public:
    // The explicit keyword keeps a bare runner pointer from turning into a factory by implicit
    // conversion. The pointer is taken by value and moved into the member, which avoids a second
    // change of the reference count; a caller that keeps its own copy shares the runner with the
    // factory. The pointer is stored as it comes, null included.
    explicit RequestFactory(std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner)
        : cloudRequestRunner_(std::move(cloudRequestRunner)) {}
    // With override the compiler checks each signature against the interface. A std::shared_ptr is
    // a class type and cannot take part in covariant return types, so the CloudRequestOf type has
    // to be identical in both classes: replacing AbTestsGetResult in one of them alone is a
    // compile error.
    CloudRequestOf<AbTestsGetResult> CreateAbTestsGetRequest(AbTestsGetParameters requestBody,
                                                             RequestPriority requestPriority) override;
    CloudRequestOf<AbTestsInfoResult> CreateAbTestsInfoRequest(AbTestsGetInfoParameters requestBody,
                                                               RequestPriority requestPriority) override;
    CloudRequestOf<AcceptFriendInviteResult>
    CreateAcceptFriendInviteRequest(AcceptFriendInviteParameters requestBody,
                                    RequestPriority requestPriority) override;
    // A field added to RespondToTeamInviteParameters for the sake of accepting becomes part of the
    // body type for rejections too.
    CloudRequestOf<AcceptTeamInviteResult>
    CreateAcceptInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<AcceptPartyInviteResult>
    CreateAcceptPartyInviteRequest(AcceptPartyInviteParameters requestBody,
                                   RequestPriority requestPriority) override;
    // A change to RespondToTeamJoinRequestParameters reaches the reject override as well, so both
    // endpoints have to be able to take the altered body.
    CloudRequestOf<NullResult>
    CreateAcceptTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<AssetBundlesGetResult>
    CreateAssetBundlesGetRequest(AssetBundlesGetParameters requestBody,
                                 RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateBackupSaveRequest(NullParameters requestBody,
                                                       RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateChangeTeamOwnerRequest(ChangeTeamOwnerParameters requestBody,
                                                            RequestPriority requestPriority) override;
    CloudRequestOf<ClaimBoostersInTeamResult>
    CreateClaimBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                     RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateClaimFriendReferralRewardRequest(ClaimReferralRewardParameters requestBody,
                                           RequestPriority requestPriority) override;
    CloudRequestOf<ClaimItemTradesResult>
    CreateClaimItemTradesRequest(ClaimItemTradesParameters requestBody,
                                 RequestPriority requestPriority) override;
    CloudRequestOf<ClaimLevelHelpResult>
    CreateClaimLevelHelpRewardRequest(ClaimLevelHelpParameters requestBody,
                                      RequestPriority requestPriority) override;
    // ClaimBoostersInTeamParameters has no Tier in its name because the plain claim uses it too. A
    // field meant for tiers alone cannot be added there without also becoming part of the plain
    // claim's body.
    CloudRequestOf<ClaimTierBoostersInTeamResult>
    CreateClaimTierBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                         RequestPriority requestPriority) override;
    CloudRequestOf<ConfigurationGetResult>
    CreateConfigurationGetRequest(ConfigurationGetParameters requestBody,
                                  RequestPriority requestPriority) override;
    // A caller that changes over to this method meets a compile error wherever
    // ConfigurationGetResult was written out as the expected type, which is a handy way to find
    // the code that needs attention.
    CloudRequestOf<ConfigurationGetModifiedResult>
    CreateConfigurationGetModifiedRequest(ConfigurationGetParameters requestBody,
                                          RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateCreateFriendRequest(CreateFriendEdgeParameters requestBody,
                                                         RequestPriority requestPriority) override;
    CloudRequestOf<CreateFriendInviteResult>
    CreateCreateFriendInviteRequest(CreateFriendInviteParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateCreateInviteToTeamRequest(CreateTeamInviteParameters requestBody,
                                                               RequestPriority requestPriority) override;
    // A worked case of the naming pattern: the operation CreateItemTradeRequest has the result
    // CreateItemTradeRequestResult, and putting Create before it and Request after it gives
    // CreateCreateItemTradeRequestRequest.
    CloudRequestOf<CreateItemTradeRequestResult>
    CreateCreateItemTradeRequestRequest(CreateItemTradeRequestParameters requestBody,
                                        RequestPriority requestPriority) override;
    CloudRequestOf<CreateLevelHelpRequestResult>
    CreateCreateLevelHelpRequestRequest(CreateLevelHelpRequestParameters requestBody,
                                        RequestPriority requestPriority) override;
    CloudRequestOf<CreateOrUpdateDeviceResult>
    CreateCreateOrUpdateDeviceRequest(CreateOrUpdateDeviceParameters requestBody,
                                      RequestPriority requestPriority) override;
    CloudRequestOf<CreateOrUpdateUserResult>
    CreateCreateOrUpdateUserRequest(CreateOrUpdateUserParameters requestBody,
                                    RequestPriority requestPriority) override;
    // V5 uses body and result types that carry no version. A field that only V5 needs would
    // therefore also appear in the body type of the other user call.
    CloudRequestOf<CreateOrUpdateUserResult>
    CreateCreateOrUpdateUserV5Request(CreateOrUpdateUserParameters requestBody,
                                      RequestPriority requestPriority) override;
    CloudRequestOf<CreatePartyResult> CreateCreatePartyRequest(CreatePartyParameters requestBody,
                                                               RequestPriority requestPriority) override;
    CloudRequestOf<CreatePartyInviteResult>
    CreateCreatePartyInviteRequest(CreatePartyInviteParameters requestBody,
                                   RequestPriority requestPriority) override;
    // Since the same body type serves creating and updating, a field that is mandatory only when
    // creating cannot be enforced by the type; the calling code has to see to it.
    CloudRequestOf<ProfileResult> CreateCreateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                                                             RequestPriority requestPriority) override;
    CloudRequestOf<CreateTeamResult> CreateCreateTeamRequest(CreateTeamParameters requestBody,
                                                             RequestPriority requestPriority) override;
    // The body is ChatInvitePartyCreateParameters, a name that shares little with the method, so
    // look for the type itself when tracing who fills it in.
    CloudRequestOf<CreatePartyInviteResult>
    CreateCreateTeamPartyInviteRequest(ChatInvitePartyCreateParameters requestBody,
                                       RequestPriority requestPriority) override;
    // The result is NullResult, so a caller that keeps a friends list either removes the entry
    // itself or makes a new friends request afterwards.
    CloudRequestOf<NullResult> CreateDeleteFriendConnectionRequest(DeleteFriendParameters requestBody,
                                                                   RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateEmailSubscriptionsSubscribeRequest(EmailSubscriptionsSubscribeParameters requestBody,
                                             RequestPriority requestPriority) override;
    CloudRequestOf<EngagementRewardClaimResult>
    CreateEngagementRewardClaimRequest(EngagementRewardClaimParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<EngagementRewardGetResult>
    CreateEngagementRewardGetRequest(EngagementRewardGetParameters requestBody,
                                     RequestPriority requestPriority) override;
    CloudRequestOf<FeaturesGetResult> CreateFeaturesGetRequest(FeaturesGetParameters requestBody,
                                                               RequestPriority requestPriority) override;
    // A caller that supports both feature versions needs two handles,
    // CloudRequestOf<FeaturesGetResult> and CloudRequestOf<FeaturesGetResultV2>, and a body for
    // each.
    CloudRequestOf<FeaturesGetResultV2> CreateFeaturesGetV2Request(FeaturesGetParametersV2 requestBody,
                                                                   RequestPriority requestPriority) override;
    CloudRequestOf<FulfillItemTradeResult>
    CreateFulfillItemTradeRequest(FulfillItemTradeParameters requestBody,
                                  RequestPriority requestPriority) override;
    CloudRequestOf<GenericTournamentStatusResult>
    CreateGenericTournamentGetPastUnclaimedRequest(GenericTournamentGetPastUnclaimedParameters requestBody,
                                                   RequestPriority requestPriority) override;
    // The types are those of the class GenericTournamentJoinRequest, whose path is
    // /game/v1/generic-tournament/join. When a body or result type of that endpoint changes, three
    // places name it: the template arguments of that class, the interface and this override.
    CloudRequestOf<GenericTournamentStatusResult>
    CreateGenericTournamentJoinRequest(GenericTournamentJoinParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<GenericTournamentPresentResult>
    CreateGenericTournamentPresentRequest(GenericTournamentIdParameters requestBody,
                                          RequestPriority requestPriority) override;
    // GenericTournamentPresentV2Request is the only one of the generic-tournament classes with a
    // v2 path, so a caller that presents through v2 still joins, submits and asks for status
    // through a set of another version.
    CloudRequestOf<GenericTournamentPresentResult>
    CreateGenericTournamentPresentV2Request(GenericTournamentIdParameters requestBody,
                                            RequestPriority requestPriority) override;
    // Profile in a name goes with the /game/v3 paths: the class
    // GenericTournamentProfileGetPastUnclaimedRequest has
    // /game/v3/generic-tournament/get-past-unclaimed. Neither the method name nor its types
    // mention the number.
    CloudRequestOf<GenericTournamentProfileStatusResult>
    CreateGenericTournamentProfileGetPastUnclaimedRequest(
        GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) override;
    CloudRequestOf<GenericTournamentProfileStatusResult>
    CreateGenericTournamentProfileJoinRequest(GenericTournamentJoinParameters requestBody,
                                              RequestPriority requestPriority) override;
    // The Profile set has a present result of its own, while the v1 and v2 presents share one. The
    // body stays GenericTournamentIdParameters in all of them.
    CloudRequestOf<GenericTournamentProfilePresentResult>
    CreateGenericTournamentProfilePresentRequest(GenericTournamentIdParameters requestBody,
                                                 RequestPriority requestPriority) override;
    CloudRequestOf<GenericTournamentProfileStatusResult>
    CreateGenericTournamentProfileStatusRequest(GenericTournamentIdParameters requestBody,
                                                RequestPriority requestPriority) override;
    // GenericTournamentSubmitParameters feeds the v1, v3 and v4 submit paths, so a field added for
    // one version is part of the body type for all three.
    CloudRequestOf<NullResult>
    CreateGenericTournamentProfileSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                RequestPriority requestPriority) override;
    CloudRequestOf<GenericTournamentStatusResult>
    CreateGenericTournamentStatusRequest(GenericTournamentIdParameters requestBody,
                                         RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateGenericTournamentSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                         RequestPriority requestPriority) override;
    // Takes the id body that the status and present calls use, so a caller that already asks for
    // status has the value at hand. It needs a copy if the first one was moved into another
    // request.
    CloudRequestOf<GenericTournamentV4TeamsLeaderboardResult>
    CreateGenericTournamentTeamsLeaderboardRequest(GenericTournamentIdParameters requestBody,
                                                   RequestPriority requestPriority) override;
    // In v1 and v3 this call reuses the status result; here the result is
    // GenericTournamentV4GetPastUnclaimedResult, so an answer cannot be passed on to code that
    // expects GenericTournamentV4StatusResult.
    CloudRequestOf<GenericTournamentV4GetPastUnclaimedResult>
    CreateGenericTournamentV4GetPastUnclaimedRequest(GenericTournamentGetPastUnclaimedParameters requestBody,
                                                     RequestPriority requestPriority) override;
    CloudRequestOf<GenericTournamentV4JoinResult>
    CreateGenericTournamentV4JoinRequest(GenericTournamentJoinParameters requestBody,
                                         RequestPriority requestPriority) override;
    CloudRequestOf<GenericTournamentV4PresentResult>
    CreateGenericTournamentV4PresentRequest(GenericTournamentIdParameters requestBody,
                                            RequestPriority requestPriority) override;
    // The three status calls take the same id body, so the result type is what shows the version
    // in use: GenericTournamentStatusResult goes with v1, GenericTournamentProfileStatusResult
    // with v3 and GenericTournamentV4StatusResult with v4.
    CloudRequestOf<GenericTournamentV4StatusResult>
    CreateGenericTournamentV4StatusRequest(GenericTournamentIdParameters requestBody,
                                           RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateGenericTournamentV4SubmitRequest(GenericTournamentSubmitParameters requestBody,
                                           RequestPriority requestPriority) override;
    CloudRequestOf<TeamChatGetNewRequestsResult>
    CreateGetChatNewRequestsCountRequest(TeamChatGetNewRequestsParameters requestBody,
                                         RequestPriority requestPriority) override;
    CloudRequestOf<GetFriendInvitesResult>
    CreateGetFriendInvitesRequest(NullParameters requestBody, RequestPriority requestPriority) override;
    CloudRequestOf<GetFriendSuggestionsResult>
    CreateGetFriendSuggestionsRequest(GetFriendSuggestionsParameters requestBody,
                                      RequestPriority requestPriority) override;
    CloudRequestOf<GetFriendsResult> CreateGetFriendsRequest(NullParameters requestBody,
                                                             RequestPriority requestPriority) override;
    CloudRequestOf<GetFriendsDataResult>
    CreateGetFriendsDataRequest(NullParameters requestBody, RequestPriority requestPriority) override;
    CloudRequestOf<TeamInboxGetNewCountResult>
    CreateGetInboxNewItemsCountRequest(TeamInboxGetNewCountParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<GetTeamInvitesResult>
    CreateGetInvitesToTeamRequest(NullParameters requestBody, RequestPriority requestPriority) override;
    CloudRequestOf<GetJoinTeamRequestsResult>
    CreateGetJoinTeamRequestsRequest(NullParameters requestBody, RequestPriority requestPriority) override;
    CloudRequestOf<GetLevelHelpRequestByProfileResult>
    CreateGetLevelHelpRequestByProfileRequest(NullParameters requestBody,
                                              RequestPriority requestPriority) override;
    CloudRequestOf<GetOutgoingPartyInvitesResult>
    CreateGetOutgoingPartyInvitesRequest(GetOutgoingPartyInvitesParameters requestBody,
                                         RequestPriority requestPriority) override;
    CloudRequestOf<GetPartiesResult> CreateGetPartiesRequest(GetPartiesParameters requestBody,
                                                             RequestPriority requestPriority) override;
    CloudRequestOf<GetPartyInvitesResult>
    CreateGetPartyInvitesRequest(GetPartyInvitesParameters requestBody,
                                 RequestPriority requestPriority) override;
    // The signature has no body type in which to name another profile, in contrast to
    // CreateSearchProfileRequest, which takes SearchProfileParameters.
    CloudRequestOf<ProfileResult> CreateGetProfileRequest(NullParameters requestBody,
                                                          RequestPriority requestPriority) override;
    CloudRequestOf<InboxGetResult> CreateGetProfileInboxRequest(NullParameters requestBody,
                                                                RequestPriority requestPriority) override;
    CloudRequestOf<GetTeamResult> CreateGetTeamRequest(GetTeamParameters requestBody,
                                                       RequestPriority requestPriority) override;
    CloudRequestOf<GetTeamByMemberResult>
    CreateGetTeamByMemberRequest(GetTeamByMemberParameters requestBody,
                                 RequestPriority requestPriority) override;
    CloudRequestOf<GetTeamChatResult> CreateGetTeamChatRequest(GetTeamChatParameters requestBody,
                                                               RequestPriority requestPriority) override;
    CloudRequestOf<GetTeamLeaderboardResult>
    CreateGetTeamLeaderboardRequest(GetTeamLeaderboardParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<GetTeamUserLeaderboardResult>
    CreateGetTeamUserLeaderboardRequest(GetTeamUserLeaderboardParameters requestBody,
                                        RequestPriority requestPriority) override;
    CloudRequestOf<GetUnclaimedItemTradesResult>
    CreateGetUnclaimedItemTradesRequest(NullParameters requestBody, RequestPriority requestPriority) override;
    // The types start with ClaimGift while the method starts with Gift. The sharing call has the
    // same twist: CreateTeamGiftShareRequestRequest goes with ShareTeamGiftRequestParameters.
    CloudRequestOf<ClaimGiftRequestResult>
    CreateGiftClaimRequestRequest(ClaimGiftRequestParameters requestBody,
                                  RequestPriority requestPriority) override;
    // The operation name puts the noun first, ItemTradeSend, which moves it away from the send
    // operations further down, while its types begin with SendItemTrade.
    CloudRequestOf<SendItemTradeResult> CreateItemTradeSendRequest(SendItemTradeParameters requestBody,
                                                                   RequestPriority requestPriority) override;
    // A body written as a braced list hides its type at the call site. The method name is then the
    // one visible difference from CreateJoinTeamRequestRequest, and the compiler checks merely
    // that the list fits.
    CloudRequestOf<NullResult> CreateJoinTeamRequest(JoinTeamParameters requestBody,
                                                     RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateJoinTeamRequestRequest(JoinTeamRequestParameters requestBody,
                                                            RequestPriority requestPriority) override;
    CloudRequestOf<LeaderboardsGetResult>
    CreateLeaderboardsGetRequest(LeaderboardsGetParameters requestBody,
                                 RequestPriority requestPriority) override;
    CloudRequestOf<LeaderboardSubmitResult>
    CreateLeaderboardsSubmitRequest(LeaderboardSubmitParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateLeaveTeamRequest(NullParameters requestBody,
                                                      RequestPriority requestPriority) override;
    CloudRequestOf<LevelDashResult> CreateLevelDashJoinRequest(LevelDashJoinParameters requestBody,
                                                               RequestPriority requestPriority) override;
    CloudRequestOf<LevelDashResult>
    CreateLevelDashRewardStatusRequest(LevelDashStatusParameters requestBody,
                                       RequestPriority requestPriority) override;
    // LevelDashStatusParameters also goes to the reward status call, so a caller that needs both
    // can build the body once and copy it into the two requests.
    CloudRequestOf<LevelDashResult> CreateLevelDashStatusRequest(LevelDashStatusParameters requestBody,
                                                                 RequestPriority requestPriority) override;
    CloudRequestOf<LevelDashResult>
    CreateLevelDashSubmitScoreRequest(LevelDashSubmitParameters requestBody,
                                      RequestPriority requestPriority) override;
    CloudRequestOf<LevelRatingGetResult>
    CreateLevelRatingGetRequest(LevelRatingGetParameters requestBody,
                                RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateLogoutFromCurrentDeviceRequest(NullParameters requestBody,
                                                                    RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateLogoutFromDeviceUserRequest(NullParameters requestBody,
                                                                 RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateLogoutFromDeviceUserV2Request(NullParameters requestBody,
                                                                   RequestPriority requestPriority) override;
    CloudRequestOf<PatchTeamSettingsResult>
    CreatePatchTeamSettingsRequest(PatchTeamSettingsParameters requestBody,
                                   RequestPriority requestPriority) override;
    CloudRequestOf<PlayerJourneyEventPostResult>
    CreatePlayerJourneyEventPostRequest(PlayerJourneyEventPostParameters requestBody,
                                        RequestPriority requestPriority) override;
    CloudRequestOf<RejectFriendInviteResult>
    CreateRejectFriendInviteRequest(RejectFriendInviteParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateRejectInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                                               RequestPriority requestPriority) override;
    CloudRequestOf<RejectPartyInviteResult>
    CreateRejectPartyInviteRequest(RejectPartyInviteParameters requestBody,
                                   RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateRejectTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateRemoveTeamMemberRequest(RemoveTeamMemberParameters requestBody,
                                                             RequestPriority requestPriority) override;
    CloudRequestOf<RequestBoostersInTeamResult>
    CreateRequestBoostersInTeamRequest(RequestBoostersInTeamParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<RequestLivesInTeamResult>
    CreateRequestLivesInTeamRequest(RequestLivesInTeamParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<RequestBoostersInTeamResult>
    CreateRequestTierBoostersInTeamRequest(RequestTierBoostersInTeamParameters requestBody,
                                           RequestPriority requestPriority) override;
    CloudRequestOf<ScheduledFeaturesGetResult>
    CreateScheduledFeaturesGetRequest(ScheduledFeaturesGetParameters requestBody,
                                      RequestPriority requestPriority) override;
    CloudRequestOf<SearchProfileResult> CreateSearchProfileRequest(SearchProfileParameters requestBody,
                                                                   RequestPriority requestPriority) override;
    CloudRequestOf<SearchTeamResult> CreateSearchTeamRequest(SearchTeamParameters requestBody,
                                                             RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateSendBoosterInTeamRequest(SendBoosterInTeamParameters requestBody,
                                                              RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateSendLifeInTeamRequest(SendLifeInTeamParameters requestBody,
                                                           RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateSendTeamChatMessageRequest(SendTeamChatMessageParameters requestBody,
                                                                RequestPriority requestPriority) override;
    // Returns RequestBoostersInTeamResult although it is a send, so a field added to that type for
    // the two request operations is seen here as well.
    CloudRequestOf<RequestBoostersInTeamResult>
    CreateSendTierBoosterInTeamRequest(SendTierBoosterInTeamParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<StarTournamentStatusResult>
    CreateStarTournamentJoinRequest(StarTournamentJoinParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<StarTournamentPresentResult>
    CreateStarTournamentPresentRequest(StarTournamentStatusParameters requestBody,
                                       RequestPriority requestPriority) override;
    CloudRequestOf<StarTournamentStatusResult>
    CreateStarTournamentStatusRequest(StarTournamentStatusParameters requestBody,
                                      RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateStarTournamentSubmitScoreRequest(StarTournamentSubmitParameters requestBody,
                                           RequestPriority requestPriority) override;
    CloudRequestOf<ShareTeamGiftRequestResult>
    CreateTeamGiftShareRequestRequest(ShareTeamGiftRequestParameters requestBody,
                                      RequestPriority requestPriority) override;
    // The same TournamentReferenceParameters value can go to CreateTournamentPresentRequest, but
    // that call returns TournamentPresentResult, so the reference can be reused and the code that
    // reads the answer cannot.
    CloudRequestOf<TournamentResult> CreateTournamentGetRequest(TournamentReferenceParameters requestBody,
                                                                RequestPriority requestPriority) override;
    CloudRequestOf<TournamentResult> CreateTournamentJoinRequest(TournamentJoinParameters requestBody,
                                                                 RequestPriority requestPriority) override;
    CloudRequestOf<TournamentPresentResult>
    CreateTournamentPresentRequest(TournamentReferenceParameters requestBody,
                                   RequestPriority requestPriority) override;
    CloudRequestOf<TournamentResult> CreateTournamentStatusRequest(NullParameters requestBody,
                                                                   RequestPriority requestPriority) override;
    // The answer has the type that get, join and status return, so it can go straight to the code
    // that handles a tournament status.
    CloudRequestOf<TournamentResult> CreateTournamentSubmitRequest(TournamentSubmitParameters requestBody,
                                                                   RequestPriority requestPriority) override;
    CloudRequestOf<UnlockUserLoginResult>
    CreateUnlockUserLoginRequest(UnlockUserLoginParameters requestBody,
                                 RequestPriority requestPriority) override;
    // The word Attempt appears in the method name but not in its types,
    // UpdateLevelHelpRequestParameters and UpdateLevelHelpRequestResult.
    CloudRequestOf<UpdateLevelHelpRequestResult>
    CreateUpdateLevelHelpRequestAttemptRequest(UpdateLevelHelpRequestParameters requestBody,
                                               RequestPriority requestPriority) override;
    CloudRequestOf<UpdatePartyPointsResult>
    CreateUpdatePartyPointsRequest(UpdatePartyPointsParameters requestBody,
                                   RequestPriority requestPriority) override;
    CloudRequestOf<ProfileResult> CreateUpdateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                                                             RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateUpdateTeamRequest(UpdateTeamParameters requestBody,
                                                       RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateUseProfileInboxItemRequest(InboxUseItemParameters requestBody,
                                                                RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateUserDeleteRequest(NullParameters requestBody,
                                                       RequestPriority requestPriority) override;
    // Moving a caller over from CreateUserDeleteRequest means building a UserDeleteParameters
    // body, a type that no other operation here takes.
    CloudRequestOf<NullResult> CreateUserDelete2Request(UserDeleteParameters requestBody,
                                                        RequestPriority requestPriority) override;
    // The signature matches CreateUserSettingsUpdateRequest at the end of the settings group, so
    // whether settings are created or updated is not visible in either the argument or the
    // returned handle.
    CloudRequestOf<UserSettingsResult>
    CreateUserSettingsCreateRequest(UserSettingsParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<NullResult> CreateUserSettingsDeleteRequest(NullParameters requestBody,
                                                               RequestPriority requestPriority) override;
    CloudRequestOf<UserSettingsResult> CreateUserSettingsGetRequest(NullParameters requestBody,
                                                                    RequestPriority requestPriority) override;
    CloudRequestOf<UserSettingsResult>
    CreateUserSettingsPatchV3Request(UserSettingsPatchParameters requestBody,
                                     RequestPriority requestPriority) override;
    CloudRequestOf<UserSettingsResult>
    CreateUserSettingsPathRequest(UserSettingsPatchParameters requestBody,
                                  RequestPriority requestPriority) override;
    CloudRequestOf<UserSettingsResult>
    CreateUserSettingsUpdateRequest(UserSettingsParameters requestBody,
                                    RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportConversationCheckUnreadResult>
    CreateUserSupportConversationCheckUnreadRequest(NullParameters requestBody,
                                                    RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportConversationCheckUnreadResult>
    CreateUserSupportConversationCheckUnreadV2Request(NullParameters requestBody,
                                                      RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateUserSupportConversationsApplyBackupRequest(UserSupportBackupParameters requestBody,
                                                     RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResult>
    CreateUserSupportConversationsClaimAllAttachmentsRequest(NullParameters requestBody,
                                                             RequestPriority requestPriority) override;
    // Only the result changes against the first version; the body stays NullParameters. A caller
    // that switches has to replace the result type in its handle and in the code that reads it.
    CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResultV2>
    CreateUserSupportConversationsClaimAllAttachmentsV2Request(NullParameters requestBody,
                                                               RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportConversationsClaimAttachmentsResult>
    CreateUserSupportConversationsClaimAttachmentsRequest(
        UserSupportConversationsClaimAttachmentsParameters requestBody,
        RequestPriority requestPriority) override;
    CloudRequestOf<NullResult>
    CreateUserSupportConversationsDismissBackupRequest(UserSupportBackupParameters requestBody,
                                                       RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportConversationsGeneratePartialUploadRequestResult>
    CreateUserSupportConversationsGeneratePartialUploadRequestRequest(
        NullParameters requestBody, RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportMessagesResult>
    CreateUserSupportConversationsGetAllRequest(NullParameters requestBody,
                                                RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportMessagesResult>
    CreateUserSupportConversationsGetAllV2Request(NullParameters requestBody,
                                                  RequestPriority requestPriority) override;
    // Answers with NullResult, so a caller that shows an unread mark either clears it itself or
    // asks again through one of the check-unread operations.
    CloudRequestOf<NullResult> CreateUserSupportConversationsSetConversationsReadRequest(
        UserSupportConversationsSetConversationsReadParameters requestBody,
        RequestPriority requestPriority) override;
    CloudRequestOf<UserSupportConversationsSubmitResult>
    CreateUserSupportConversationsSubmitRequest(UserSupportConversationsSubmitParameters requestBody,
                                                RequestPriority requestPriority) override;
    CloudRequestOf<GetProductsResult>
    CreateWebshopGetProductsRequest(GetProductsParameters requestBody,
                                    RequestPriority requestPriority) override;
    // A repeated call with an equal body makes a second, separate request object, and nothing in
    // the signature links the two. A caller that wants to refer to one redemption keeps the
    // returned handle instead of calling the method again.
    CloudRequestOf<RedeemProductsResult>
    CreateWebshopRedeemProductsRequest(RedeemProductsParameters requestBody,
                                       RequestPriority requestPriority) override;

private:
    // Shared ownership keeps the runner alive at least as long as this factory, even if the code
    // that supplied it lets go first. It is the one data member and the class declares no setter
    // for it. Copying the factory copies the pointer, so both factories then use the same runner.
    std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner_;
};

} // namespace KorvaneModules::KorvaneCloud::Api
