/*
 * Turns plain parameter values into typed request objects for the cloud service, one method for
 * each request class. Control takes the same path in each method: the body arrives by value, is
 * moved into a shared const object, and goes with the factory's runner and the caller's priority
 * into the constructor of a concrete request, which is returned under a CloudRequestOf of its
 * result type. The only state the methods share is cloudRequestRunner_, which they read and never
 * replace, so no order of calls is needed between them. A method's name is Create plus the class
 * it makes, hence doubled words such as CreateCreateTeamRequest.
 */
#include "services/cloud/api/CompetitionRequests.h"
#include "services/cloud/api/ConfigurationFeaturesRequests.h"
#include "services/cloud/api/DeviceUserProfileRequests.h"
#include "services/cloud/api/FriendsPartiesRequests.h"
#include "services/cloud/api/GenericTournamentRequests.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/api/TeamChatRequests.h"
#include "services/cloud/api/TeamRequests.h"
#include "services/cloud/api/UserSupportWebshopRequests.h"

namespace KorvaneModules::KorvaneCloud::Api {

// The body is taken by value so that the caller chooses the cost: a temporary or moved object is
// moved in, while a named object is copied and stays as it was.
CloudRequestOf<AbTestsGetResult> RequestFactory::CreateAbTestsGetRequest(AbTestsGetParameters requestBody,
                                                                         RequestPriority requestPriority) {
    // The runner pointer is copied and not moved because later calls need it from the same member.
    // Moving it would leave the factory with a null runner after its first request.
    return std::make_shared<AbTestsGetRequest>(
        cloudRequestRunner_, std::make_shared<const AbTestsGetParameters>(std::move(requestBody)),
        requestPriority);
}

// The parameter type is spelled AbTestsGetInfoParameters, with a Get that the request and result
// names lack, so a search for AbTestsInfo alone does not find it.
CloudRequestOf<AbTestsInfoResult>
RequestFactory::CreateAbTestsInfoRequest(AbTestsGetInfoParameters requestBody,
                                         RequestPriority requestPriority) {
    // The body is created as a const object, so code that shares it later can read it but has no
    // legal way to change it once the request exists.
    return std::make_shared<AbTestsInfoRequest>(
        cloudRequestRunner_, std::make_shared<const AbTestsGetInfoParameters>(std::move(requestBody)),
        requestPriority);
}

// The return type names the result and not AcceptFriendInviteRequest, so callers do not depend on
// the concrete class and it can be replaced here without changing them.
CloudRequestOf<AcceptFriendInviteResult>
RequestFactory::CreateAcceptFriendInviteRequest(AcceptFriendInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<AcceptFriendInviteRequest>(
        cloudRequestRunner_, std::make_shared<const AcceptFriendInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Shares its parameter type with CreateRejectInviteToTeamRequest. Nothing here writes the answer
// into the body, so the two methods differ by the class they make and by the result:
// AcceptTeamInviteResult here, NullResult there.
CloudRequestOf<AcceptTeamInviteResult>
RequestFactory::CreateAcceptInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<AcceptInviteToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RespondToTeamInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Party invites have separate parameter types for accepting and rejecting, unlike team invites, so
// the caller settles on one answer as soon as it builds the body.
CloudRequestOf<AcceptPartyInviteResult>
RequestFactory::CreateAcceptPartyInviteRequest(AcceptPartyInviteParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<AcceptPartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const AcceptPartyInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Has the same parameter and result types as CreateRejectTeamJoinRequestRequest. Naming the wrong
// class in one of them would still compile and would turn an acceptance into a rejection, so check
// the class name after copying either body.
CloudRequestOf<NullResult>
RequestFactory::CreateAcceptTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<AcceptTeamJoinRequestRequest>(
        cloudRequestRunner_,
        std::make_shared<const RespondToTeamJoinRequestParameters>(std::move(requestBody)), requestPriority);
}

// The body is passed on as received, with no check for empty or missing values, so a caller that
// needs such a check must make it before this call.
CloudRequestOf<AssetBundlesGetResult>
RequestFactory::CreateAssetBundlesGetRequest(AssetBundlesGetParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<AssetBundlesGetRequest>(
        cloudRequestRunner_, std::make_shared<const AssetBundlesGetParameters>(std::move(requestBody)),
        requestPriority);
}

// One of seven methods here that pair NullParameters with NullResult; the others leave a team, log
// out in three ways, delete the user and delete the user settings. The compiler cannot tell a
// mix-up among them, so the class named in the body deserves a second look in an edit.
CloudRequestOf<NullResult> RequestFactory::CreateBackupSaveRequest(NullParameters requestBody,
                                                                   RequestPriority requestPriority) {
    // NullParameters is moved into a shared object like other bodies, so this request class can
    // have the same three-argument constructor shape as those that carry data.
    return std::make_shared<BackupSaveRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The result is NullResult, so a caller that needs the team's new state has to create a separate
// request for it, such as the one from CreateGetTeamRequest.
CloudRequestOf<NullResult> RequestFactory::CreateChangeTeamOwnerRequest(ChangeTeamOwnerParameters requestBody,
                                                                        RequestPriority requestPriority) {
    return std::make_shared<ChangeTeamOwnerRequest>(
        cloudRequestRunner_, std::make_shared<const ChangeTeamOwnerParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the same ClaimBoostersInTeamParameters as the tier booster claim but declares a different
// result, so code that handles one result cannot simply be reused for the other.
CloudRequestOf<ClaimBoostersInTeamResult>
RequestFactory::CreateClaimBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<ClaimBoostersInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimBoostersInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// The parameter type is ClaimReferralRewardParameters, without the Friend that the method and
// request class carry.
CloudRequestOf<NullResult>
RequestFactory::CreateClaimFriendReferralRewardRequest(ClaimReferralRewardParameters requestBody,
                                                       RequestPriority requestPriority) {
    // After std::move the parameter is spent. Code added to this method that needs a value from
    // the body must read it before this statement.
    return std::make_shared<ClaimFriendReferralRewardRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimReferralRewardParameters>(std::move(requestBody)),
        requestPriority);
}

// Claims go through this method, while the list of what is still unclaimed has its own request
// from CreateGetUnclaimedItemTradesRequest. Neither method calls the other, so fetching before
// claiming is up to the caller.
CloudRequestOf<ClaimItemTradesResult>
RequestFactory::CreateClaimItemTradesRequest(ClaimItemTradesParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<ClaimItemTradesRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimItemTradesParameters>(std::move(requestBody)),
        requestPriority);
}

// The parameter and result types are named ClaimLevelHelp, without the Reward found in the method
// and class names; all three belong to this one request.
CloudRequestOf<ClaimLevelHelpResult>
RequestFactory::CreateClaimLevelHelpRewardRequest(ClaimLevelHelpParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<ClaimLevelHelpRewardRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimLevelHelpParameters>(std::move(requestBody)),
        requestPriority);
}

// Reuses the parameter type of the plain booster claim, so a change to
// ClaimBoostersInTeamParameters reaches both requests. The results are separate types, which keeps
// the two apart for callers.
CloudRequestOf<ClaimTierBoostersInTeamResult>
RequestFactory::CreateClaimTierBoostersInTeamRequest(ClaimBoostersInTeamParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<ClaimTierBoostersInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimBoostersInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Shares its parameter type with CreateConfigurationGetModifiedRequest, so a caller can build one
// body and use copies of it for both requests.
CloudRequestOf<ConfigurationGetResult>
RequestFactory::CreateConfigurationGetRequest(ConfigurationGetParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<ConfigurationGetRequest>(
        cloudRequestRunner_, std::make_shared<const ConfigurationGetParameters>(std::move(requestBody)),
        requestPriority);
}

// Differs from CreateConfigurationGetRequest by request class and result only. Callers must handle
// ConfigurationGetModifiedResult here, not ConfigurationGetResult.
CloudRequestOf<ConfigurationGetModifiedResult>
RequestFactory::CreateConfigurationGetModifiedRequest(ConfigurationGetParameters requestBody,
                                                      RequestPriority requestPriority) {
    return std::make_shared<ConfigurationGetModifiedRequest>(
        cloudRequestRunner_, std::make_shared<const ConfigurationGetParameters>(std::move(requestBody)),
        requestPriority);
}

// The first Create in the name belongs to the factory and the second to the request class, so this
// makes a CreateFriendRequest. Its body type is named after a friend edge instead of a friend.
CloudRequestOf<NullResult> RequestFactory::CreateCreateFriendRequest(CreateFriendEdgeParameters requestBody,
                                                                     RequestPriority requestPriority) {
    return std::make_shared<CreateFriendRequest>(
        cloudRequestRunner_, std::make_shared<const CreateFriendEdgeParameters>(std::move(requestBody)),
        requestPriority);
}

// Creating an invite is separate from creating a friend: this method has its own parameters and a
// CreateFriendInviteResult, where CreateCreateFriendRequest declares NullResult.
CloudRequestOf<CreateFriendInviteResult>
RequestFactory::CreateCreateFriendInviteRequest(CreateFriendInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<CreateFriendInviteRequest>(
        cloudRequestRunner_, std::make_shared<const CreateFriendInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Declares NullResult, unlike the friend and party invite methods, which have result types for the
// created invite. A caller cannot treat the three invite kinds alike when it reads the result.
CloudRequestOf<NullResult>
RequestFactory::CreateCreateInviteToTeamRequest(CreateTeamInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<CreateInviteToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const CreateTeamInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// The doubled Request is intended: the thing being created is an item trade request, and the
// request class adds its own suffix. The parameter and result types carry the word once.
CloudRequestOf<CreateItemTradeRequestResult>
RequestFactory::CreateCreateItemTradeRequestRequest(CreateItemTradeRequestParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<CreateItemTradeRequestRequest>(
        cloudRequestRunner_, std::make_shared<const CreateItemTradeRequestParameters>(std::move(requestBody)),
        requestPriority);
}

// Makes the request that opens a level help request. Its later steps have their own methods here,
// for updating an attempt, reading by profile and claiming the reward, and this file does not
// enforce an order among them.
CloudRequestOf<CreateLevelHelpRequestResult>
RequestFactory::CreateCreateLevelHelpRequestRequest(CreateLevelHelpRequestParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<CreateLevelHelpRequestRequest>(
        cloudRequestRunner_, std::make_shared<const CreateLevelHelpRequestParameters>(std::move(requestBody)),
        requestPriority);
}

// One method serves both creating and updating, so the caller does not choose between them here,
// in contrast to profiles, which have one method for each.
CloudRequestOf<CreateOrUpdateDeviceResult>
RequestFactory::CreateCreateOrUpdateDeviceRequest(CreateOrUpdateDeviceParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<CreateOrUpdateDeviceRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateDeviceParameters>(std::move(requestBody)),
        requestPriority);
}

// Has the same parameter and result types as the V5 method below, so a caller can switch between
// the two by changing the method name alone.
CloudRequestOf<CreateOrUpdateUserResult>
RequestFactory::CreateCreateOrUpdateUserRequest(CreateOrUpdateUserParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<CreateOrUpdateUserRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateUserParameters>(std::move(requestBody)),
        requestPriority);
}

// Kept apart from CreateCreateOrUpdateUserRequest only by the class it makes. Since the types
// match, putting the other class here would compile and silently send callers of this method to
// the other variant.
CloudRequestOf<CreateOrUpdateUserResult>
RequestFactory::CreateCreateOrUpdateUserV5Request(CreateOrUpdateUserParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<CreateOrUpdateUserV5Request>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateUserParameters>(std::move(requestBody)),
        requestPriority);
}

// Parties and teams are separate families with their own types, so a CreatePartyResult cannot
// stand in for a CreateTeamResult even though the two methods look alike.
CloudRequestOf<CreatePartyResult> RequestFactory::CreateCreatePartyRequest(CreatePartyParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<CreatePartyRequest>(
        cloudRequestRunner_, std::make_shared<const CreatePartyParameters>(std::move(requestBody)),
        requestPriority);
}

// Its CreatePartyInviteResult is shared with CreateCreateTeamPartyInviteRequest, so a change to
// that result type affects callers of both methods.
CloudRequestOf<CreatePartyInviteResult>
RequestFactory::CreateCreatePartyInviteRequest(CreatePartyInviteParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<CreatePartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const CreatePartyInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the same parameters and returns the same result as CreateUpdateProfileRequest. Only the
// class chosen here makes it a create, so the caller must know whether a profile exists before
// picking a method.
CloudRequestOf<ProfileResult>
RequestFactory::CreateCreateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<CreateProfileRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateProfileParameters>(std::move(requestBody)),
        requestPriority);
}

// This result is returned under CreateTeamResult, while CreateUpdateTeamRequest declares
// NullResult, so code after creating a team cannot be shared unchanged with code after updating
// one.
CloudRequestOf<CreateTeamResult> RequestFactory::CreateCreateTeamRequest(CreateTeamParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<CreateTeamRequest>(
        cloudRequestRunner_, std::make_shared<const CreateTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Returns the same result type as the plain party invite but takes
// ChatInvitePartyCreateParameters, so callers can share the handling of results while building
// different bodies.
CloudRequestOf<CreatePartyInviteResult>
RequestFactory::CreateCreateTeamPartyInviteRequest(ChatInvitePartyCreateParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<CreateTeamPartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const ChatInvitePartyCreateParameters>(std::move(requestBody)),
        requestPriority);
}

// The parameter type is DeleteFriendParameters, without the word Connection used by the method and
// the request class.
CloudRequestOf<NullResult>
RequestFactory::CreateDeleteFriendConnectionRequest(DeleteFriendParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<DeleteFriendConnectionRequest>(
        cloudRequestRunner_, std::make_shared<const DeleteFriendParameters>(std::move(requestBody)),
        requestPriority);
}

// Declares NullResult, so there is no subscription data in a typed result for the caller to keep.
CloudRequestOf<NullResult>
RequestFactory::CreateEmailSubscriptionsSubscribeRequest(EmailSubscriptionsSubscribeParameters requestBody,
                                                         RequestPriority requestPriority) {
    // Evaluation order among these arguments does not matter, because the body is used in only one
    // of them. A further argument that reads requestBody could see it after the move.
    return std::make_shared<EmailSubscriptionsSubscribeRequest>(
        cloudRequestRunner_,
        std::make_shared<const EmailSubscriptionsSubscribeParameters>(std::move(requestBody)),
        requestPriority);
}

// The claim and the get that follows have separate parameter and result types, so a body made for
// reading the reward is not accepted here.
CloudRequestOf<EngagementRewardClaimResult>
RequestFactory::CreateEngagementRewardClaimRequest(EngagementRewardClaimParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<EngagementRewardClaimRequest>(
        cloudRequestRunner_, std::make_shared<const EngagementRewardClaimParameters>(std::move(requestBody)),
        requestPriority);
}

// Reads through its own class and leaves claiming to CreateEngagementRewardClaimRequest; making
// this request does not also prepare a claim.
CloudRequestOf<EngagementRewardGetResult>
RequestFactory::CreateEngagementRewardGetRequest(EngagementRewardGetParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<EngagementRewardGetRequest>(
        cloudRequestRunner_, std::make_shared<const EngagementRewardGetParameters>(std::move(requestBody)),
        requestPriority);
}

// Uses the parameter and result types without a version suffix. The V2 method replaces both, so
// moving a caller over means changing its body and its result handling.
CloudRequestOf<FeaturesGetResult> RequestFactory::CreateFeaturesGetRequest(FeaturesGetParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<FeaturesGetRequest>(
        cloudRequestRunner_, std::make_shared<const FeaturesGetParameters>(std::move(requestBody)),
        requestPriority);
}

// The version sits in different places in the names: the class is FeaturesGetV2Request, while the
// types are FeaturesGetParametersV2 and FeaturesGetResultV2.
CloudRequestOf<FeaturesGetResultV2>
RequestFactory::CreateFeaturesGetV2Request(FeaturesGetParametersV2 requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<FeaturesGetV2Request>(
        cloudRequestRunner_, std::make_shared<const FeaturesGetParametersV2>(std::move(requestBody)),
        requestPriority);
}

// Fulfilling, sending, requesting and claiming an item trade are separate methods with separate
// parameter types, so the body type already fixes which step a caller means.
CloudRequestOf<FulfillItemTradeResult>
RequestFactory::CreateFulfillItemTradeRequest(FulfillItemTradeParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<FulfillItemTradeRequest>(
        cloudRequestRunner_, std::make_shared<const FulfillItemTradeParameters>(std::move(requestBody)),
        requestPriority);
}

// Declares the status result and not a result of its own. Handling written for the join or status
// method, which declare the same type, therefore fits this one too.
CloudRequestOf<GenericTournamentStatusResult> RequestFactory::CreateGenericTournamentGetPastUnclaimedRequest(
    GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) {
    // Three families take this parameter type: the plain, the Profile and the V4 tournaments. The
    // class named here is what selects the plain one.
    return std::make_shared<GenericTournamentGetPastUnclaimedRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentGetPastUnclaimedParameters>(std::move(requestBody)),
        requestPriority);
}

// Declares GenericTournamentStatusResult, so a caller can handle a join and a later status call in
// one place. The V4 join differs, with a result type of its own.
CloudRequestOf<GenericTournamentStatusResult>
RequestFactory::CreateGenericTournamentJoinRequest(GenericTournamentJoinParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentJoinRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes GenericTournamentIdParameters, the body type shared by the present, status and leaderboard
// methods of this group. Adding a field there for one of them changes the body of the rest.
CloudRequestOf<GenericTournamentPresentResult>
RequestFactory::CreateGenericTournamentPresentRequest(GenericTournamentIdParameters requestBody,
                                                      RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentPresentRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Same parameters and result as the method above; the version is carried only by the class made
// here, so a mistaken class name would not be caught by the compiler.
CloudRequestOf<GenericTournamentPresentResult>
RequestFactory::CreateGenericTournamentPresentV2Request(GenericTournamentIdParameters requestBody,
                                                        RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentPresentV2Request>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the same body as the plain method but declares GenericTournamentProfileStatusResult, so
// callers that move to the Profile family keep their body and must change their result handling.
CloudRequestOf<GenericTournamentProfileStatusResult>
RequestFactory::CreateGenericTournamentProfileGetPastUnclaimedRequest(
    GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) {
    // Passing the body as a shared pointer means only the pointer is copied if the request passes
    // it on, not the parameter data.
    return std::make_shared<GenericTournamentProfileGetPastUnclaimedRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentGetPastUnclaimedParameters>(std::move(requestBody)),
        requestPriority);
}

// The join parameters are common to the plain, Profile and V4 joins. The three results differ, so
// the variable that receives the request has to name the right family.
CloudRequestOf<GenericTournamentProfileStatusResult>
RequestFactory::CreateGenericTournamentProfileJoinRequest(GenericTournamentJoinParameters requestBody,
                                                          RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfileJoinRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// Has its own present result instead of the status result used by the Profile join, status and
// past unclaimed methods, so it needs separate handling.
CloudRequestOf<GenericTournamentProfilePresentResult>
RequestFactory::CreateGenericTournamentProfilePresentRequest(GenericTournamentIdParameters requestBody,
                                                             RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfilePresentRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Completes the set of Profile methods that declare GenericTournamentProfileStatusResult, with
// join and past unclaimed. A change to that type must suit all three.
CloudRequestOf<GenericTournamentProfileStatusResult>
RequestFactory::CreateGenericTournamentProfileStatusRequest(GenericTournamentIdParameters requestBody,
                                                            RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfileStatusRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// The plain, Profile and V4 submits have identical parameter and result types. A score body meant
// for one family is accepted by the others without a compile error, so the caller must pick the
// method that matches how the tournament was joined.
CloudRequestOf<NullResult>
RequestFactory::CreateGenericTournamentProfileSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                            RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfileSubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentSubmitParameters>(std::move(requestBody)), requestPriority);
}

// Makes the plain status request. The id body would fit the Profile and V4 status methods too, and
// only the declared result shows a caller that it picked the wrong family.
CloudRequestOf<GenericTournamentStatusResult>
RequestFactory::CreateGenericTournamentStatusRequest(GenericTournamentIdParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentStatusRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Declares NullResult, so a caller that wants the standing after a submit has to create a status
// request as a separate step.
CloudRequestOf<NullResult>
RequestFactory::CreateGenericTournamentSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentSubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentSubmitParameters>(std::move(requestBody)), requestPriority);
}

// The name has no version, but the result is GenericTournamentV4TeamsLeaderboardResult. Treat it
// as part of the V4 group when changing that group's result types.
CloudRequestOf<GenericTournamentV4TeamsLeaderboardResult>
RequestFactory::CreateGenericTournamentTeamsLeaderboardRequest(GenericTournamentIdParameters requestBody,
                                                               RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentTeamsLeaderboardRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Unlike the plain and Profile versions, which reuse a status result, this one has
// GenericTournamentV4GetPastUnclaimedResult, so handling of V4 status does not cover it.
CloudRequestOf<GenericTournamentV4GetPastUnclaimedResult>
RequestFactory::CreateGenericTournamentV4GetPastUnclaimedRequest(
    GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4GetPastUnclaimedRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentGetPastUnclaimedParameters>(std::move(requestBody)),
        requestPriority);
}

// Here the join result is a type of its own. Code that treats a join result as a status, as the
// plain family allows, has to be split when it moves to V4.
CloudRequestOf<GenericTournamentV4JoinResult>
RequestFactory::CreateGenericTournamentV4JoinRequest(GenericTournamentJoinParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4JoinRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// There is a V2 of the plain present request as well as this V4 one. Those two share a result
// type, but this one does not, so it cannot replace either without changes in the caller.
CloudRequestOf<GenericTournamentV4PresentResult>
RequestFactory::CreateGenericTournamentV4PresentRequest(GenericTournamentIdParameters requestBody,
                                                        RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4PresentRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the shared id body, so the tournament can be queried with the same value that was used for
// the present request; each call still needs its own copy or a moved value.
CloudRequestOf<GenericTournamentV4StatusResult>
RequestFactory::CreateGenericTournamentV4StatusRequest(GenericTournamentIdParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4StatusRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Last of the three submits that take the same body. Since NullResult is common to them, the
// return type gives no hint when the wrong family is used.
CloudRequestOf<NullResult>
RequestFactory::CreateGenericTournamentV4SubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4SubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentSubmitParameters>(std::move(requestBody)), requestPriority);
}

// The method and class speak of a chat count, while the types are named TeamChatGetNewRequests;
// the chat meant is the team chat.
CloudRequestOf<TeamChatGetNewRequestsResult>
RequestFactory::CreateGetChatNewRequestsCountRequest(TeamChatGetNewRequestsParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GetChatNewRequestsCountRequest>(
        cloudRequestRunner_, std::make_shared<const TeamChatGetNewRequestsParameters>(std::move(requestBody)),
        requestPriority);
}

// The caller still has to supply a NullParameters value, although it names no filter, because the
// method gives no default in its definition.
CloudRequestOf<GetFriendInvitesResult>
RequestFactory::CreateGetFriendInvitesRequest(NullParameters requestBody, RequestPriority requestPriority) {
    // std::move on NullParameters keeps this method in the form of its neighbours, so giving the
    // request a real body later means changing the type and not the logic.
    return std::make_shared<GetFriendInvitesRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Takes a body of its own, unlike the friend list and friend data methods, which take
// NullParameters, so it cannot be called through the same generic code without building that body.
CloudRequestOf<GetFriendSuggestionsResult>
RequestFactory::CreateGetFriendSuggestionsRequest(GetFriendSuggestionsParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<GetFriendSuggestionsRequest>(
        cloudRequestRunner_, std::make_shared<const GetFriendSuggestionsParameters>(std::move(requestBody)),
        requestPriority);
}

// Differs from CreateGetFriendsDataRequest by class and result. The parameters are the same, so
// the expected result type decides which method a caller needs.
CloudRequestOf<GetFriendsResult> RequestFactory::CreateGetFriendsRequest(NullParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<GetFriendsRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Returns GetFriendsDataResult, not GetFriendsResult; the names differ by one word and the bodies
// are equal, so take care when completing the name in an editor.
CloudRequestOf<GetFriendsDataResult>
RequestFactory::CreateGetFriendsDataRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GetFriendsDataRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Despite the general name, the types are TeamInboxGetNewCount. The profile inbox is read through
// CreateGetProfileInboxRequest instead.
CloudRequestOf<TeamInboxGetNewCountResult>
RequestFactory::CreateGetInboxNewItemsCountRequest(TeamInboxGetNewCountParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<GetInboxNewItemsCountRequest>(
        cloudRequestRunner_, std::make_shared<const TeamInboxGetNewCountParameters>(std::move(requestBody)),
        requestPriority);
}

// The result type is GetTeamInvitesResult, with the words in another order than in the method and
// class names.
CloudRequestOf<GetTeamInvitesResult>
RequestFactory::CreateGetInvitesToTeamRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GetInvitesToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Lists join requests, while accepting and rejecting them are separate methods that take
// RespondToTeamJoinRequestParameters. The caller builds that body itself, as nothing here converts
// a listed entry.
CloudRequestOf<GetJoinTeamRequestsResult>
RequestFactory::CreateGetJoinTeamRequestsRequest(NullParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<GetJoinTeamRequestsRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The name says by profile, yet the body is NullParameters, so a caller has no field here for
// naming a profile.
CloudRequestOf<GetLevelHelpRequestByProfileResult>
RequestFactory::CreateGetLevelHelpRequestByProfileRequest(NullParameters requestBody,
                                                          RequestPriority requestPriority) {
    return std::make_shared<GetLevelHelpRequestByProfileRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Outgoing invites have their own parameter and result types, apart from those of
// CreateGetPartyInvitesRequest, so the two lists cannot be mixed up without a type mismatch.
CloudRequestOf<GetOutgoingPartyInvitesResult>
RequestFactory::CreateGetOutgoingPartyInvitesRequest(GetOutgoingPartyInvitesParameters requestBody,
                                                     RequestPriority requestPriority) {
    // If allocating the request fails after the body was made, the temporary pointer releases the
    // body and the exception reaches the caller; no half-built request is returned.
    return std::make_shared<GetOutgoingPartyInvitesRequest>(
        cloudRequestRunner_,
        std::make_shared<const GetOutgoingPartyInvitesParameters>(std::move(requestBody)), requestPriority);
}

// Unlike the friend list, the party list needs a body, so the caller has to prepare
// GetPartiesParameters even for a plain read.
CloudRequestOf<GetPartiesResult> RequestFactory::CreateGetPartiesRequest(GetPartiesParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<GetPartiesRequest>(
        cloudRequestRunner_, std::make_shared<const GetPartiesParameters>(std::move(requestBody)),
        requestPriority);
}

// Accepting or rejecting an entry from this list goes through other methods with their own
// parameter types.
CloudRequestOf<GetPartyInvitesResult>
RequestFactory::CreateGetPartyInvitesRequest(GetPartyInvitesParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<GetPartyInvitesRequest>(
        cloudRequestRunner_, std::make_shared<const GetPartyInvitesParameters>(std::move(requestBody)),
        requestPriority);
}

// Returns ProfileResult like the create and update methods, so one handler can serve all three.
// This one takes no data from the caller.
CloudRequestOf<ProfileResult> RequestFactory::CreateGetProfileRequest(NullParameters requestBody,
                                                                      RequestPriority requestPriority) {
    return std::make_shared<GetProfileRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The result is named InboxGetResult, without Profile. Using an item from this inbox is a separate
// request from CreateUseProfileInboxItemRequest, with its own body.
CloudRequestOf<InboxGetResult> RequestFactory::CreateGetProfileInboxRequest(NullParameters requestBody,
                                                                            RequestPriority requestPriority) {
    return std::make_shared<GetProfileInboxRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Looks up a team through GetTeamParameters. When the caller starts from a member instead,
// CreateGetTeamByMemberRequest has the matching body and a different result type.
CloudRequestOf<GetTeamResult> RequestFactory::CreateGetTeamRequest(GetTeamParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<GetTeamRequest>(cloudRequestRunner_,
                                            std::make_shared<const GetTeamParameters>(std::move(requestBody)),
                                            requestPriority);
}

// GetTeamByMemberResult is separate from GetTeamResult, so a caller that accepts either way of
// finding a team needs handling for both.
CloudRequestOf<GetTeamByMemberResult>
RequestFactory::CreateGetTeamByMemberRequest(GetTeamByMemberParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<GetTeamByMemberRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamByMemberParameters>(std::move(requestBody)),
        requestPriority);
}

// Reading the chat and counting what is new are two requests. This one takes
// GetTeamChatParameters, which the counting method does not accept.
CloudRequestOf<GetTeamChatResult> RequestFactory::CreateGetTeamChatRequest(GetTeamChatParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<GetTeamChatRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamChatParameters>(std::move(requestBody)),
        requestPriority);
}

// Ranks are split over two methods: this one has the GetTeamLeaderboard types, and the next has
// the GetTeamUserLeaderboard types. The single word User in the name selects between them.
CloudRequestOf<GetTeamLeaderboardResult>
RequestFactory::CreateGetTeamLeaderboardRequest(GetTeamLeaderboardParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<GetTeamLeaderboardRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamLeaderboardParameters>(std::move(requestBody)),
        requestPriority);
}

// Its own types keep this result from being assigned where the team leaderboard result is
// expected.
CloudRequestOf<GetTeamUserLeaderboardResult>
RequestFactory::CreateGetTeamUserLeaderboardRequest(GetTeamUserLeaderboardParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<GetTeamUserLeaderboardRequest>(
        cloudRequestRunner_, std::make_shared<const GetTeamUserLeaderboardParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes NullParameters, while the claim method takes ClaimItemTradesParameters, so the caller must
// build the claim body from what it learned here.
CloudRequestOf<GetUnclaimedItemTradesResult>
RequestFactory::CreateGetUnclaimedItemTradesRequest(NullParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<GetUnclaimedItemTradesRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The words are ordered differently in the types: ClaimGiftRequestParameters and
// ClaimGiftRequestResult belong to the GiftClaimRequest names used here.
CloudRequestOf<ClaimGiftRequestResult>
RequestFactory::CreateGiftClaimRequestRequest(ClaimGiftRequestParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<GiftClaimRequestRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimGiftRequestParameters>(std::move(requestBody)),
        requestPriority);
}

// Here too the class is ItemTradeSend but the types are SendItemTrade. Searching for only one
// order of the words misses part of the code.
CloudRequestOf<SendItemTradeResult>
RequestFactory::CreateItemTradeSendRequest(SendItemTradeParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<ItemTradeSendRequest>(
        cloudRequestRunner_, std::make_shared<const SendItemTradeParameters>(std::move(requestBody)),
        requestPriority);
}

// Makes the class JoinTeamRequest, where Request is the suffix. It is not the request for
// permission to join, which is the next method.
CloudRequestOf<NullResult> RequestFactory::CreateJoinTeamRequest(JoinTeamParameters requestBody,
                                                                 RequestPriority requestPriority) {
    return std::make_shared<JoinTeamRequest>(
        cloudRequestRunner_, std::make_shared<const JoinTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Note the extra suffix: JoinTeamRequestRequest asks to join, and JoinTeamRequest joins. Both
// declare NullResult, so the parameter type is what stops a caller from confusing them.
CloudRequestOf<NullResult> RequestFactory::CreateJoinTeamRequestRequest(JoinTeamRequestParameters requestBody,
                                                                        RequestPriority requestPriority) {
    return std::make_shared<JoinTeamRequestRequest>(
        cloudRequestRunner_, std::make_shared<const JoinTeamRequestParameters>(std::move(requestBody)),
        requestPriority);
}

// Leaderboards is plural in the class and in these types, while the types of the submit method
// below use the singular.
CloudRequestOf<LeaderboardsGetResult>
RequestFactory::CreateLeaderboardsGetRequest(LeaderboardsGetParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<LeaderboardsGetRequest>(
        cloudRequestRunner_, std::make_shared<const LeaderboardsGetParameters>(std::move(requestBody)),
        requestPriority);
}

// Returns a LeaderboardSubmitResult, unlike the generic tournament submits with NullResult, so the
// caller can read the outcome of a submit without a second request.
CloudRequestOf<LeaderboardSubmitResult>
RequestFactory::CreateLeaderboardsSubmitRequest(LeaderboardSubmitParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<LeaderboardsSubmitRequest>(
        cloudRequestRunner_, std::make_shared<const LeaderboardSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes no team from the caller, as the body is NullParameters. A mistaken call therefore has
// nothing in its arguments that would reveal it.
CloudRequestOf<NullResult> RequestFactory::CreateLeaveTeamRequest(NullParameters requestBody,
                                                                  RequestPriority requestPriority) {
    return std::make_shared<LeaveTeamRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// All four LevelDash methods declare LevelDashResult, so one handler fits them and a change to
// that type touches join, reward status, status and submit together.
CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashJoinRequest(LevelDashJoinParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<LevelDashJoinRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// Identical in types to the status method below. The two can be swapped without a compile error,
// so the class name is the only guard for which status is asked for.
CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashRewardStatusRequest(LevelDashStatusParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<LevelDashRewardStatusRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashStatusParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the same LevelDashStatusParameters as the reward status, so one body value can be copied
// into both calls.
CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashStatusRequest(LevelDashStatusParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<LevelDashStatusRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashStatusParameters>(std::move(requestBody)),
        requestPriority);
}

// Its result is the LevelDashResult that the status method also declares, so a caller may not need
// a separate status call just to obtain that type.
CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashSubmitScoreRequest(LevelDashSubmitParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<LevelDashSubmitScoreRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

// Only a get is built here for level ratings; this factory has no matching method that submits
// one.
CloudRequestOf<LevelRatingGetResult>
RequestFactory::CreateLevelRatingGetRequest(LevelRatingGetParameters requestBody,
                                            RequestPriority requestPriority) {
    return std::make_shared<LevelRatingGetRequest>(
        cloudRequestRunner_, std::make_shared<const LevelRatingGetParameters>(std::move(requestBody)),
        requestPriority);
}

// First of three logout methods with the same signature apart from the name. The scope of the
// logout is fixed by the class made here, not by a value the caller passes.
CloudRequestOf<NullResult>
RequestFactory::CreateLogoutFromCurrentDeviceRequest(NullParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<LogoutFromCurrentDeviceRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Says DeviceUser where the method above says CurrentDevice. With equal types, only the name
// protects a caller from choosing the other logout.
CloudRequestOf<NullResult>
RequestFactory::CreateLogoutFromDeviceUserRequest(NullParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<LogoutFromDeviceUserRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The V2 class takes the same inputs as the one above, so switching a caller between versions
// needs no change to its body or result handling.
CloudRequestOf<NullResult>
RequestFactory::CreateLogoutFromDeviceUserV2Request(NullParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<LogoutFromDeviceUserV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Returns PatchTeamSettingsResult, whereas CreateUpdateTeamRequest takes UpdateTeamParameters and
// declares NullResult, so the two ways to change a team are not interchangeable.
CloudRequestOf<PatchTeamSettingsResult>
RequestFactory::CreatePatchTeamSettingsRequest(PatchTeamSettingsParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<PatchTeamSettingsRequest>(
        cloudRequestRunner_, std::make_shared<const PatchTeamSettingsParameters>(std::move(requestBody)),
        requestPriority);
}

// Calling this twice with equal bodies makes two separate requests. Nothing here detects
// duplicates, so a caller that must report an event once has to ensure that itself.
CloudRequestOf<PlayerJourneyEventPostResult>
RequestFactory::CreatePlayerJourneyEventPostRequest(PlayerJourneyEventPostParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<PlayerJourneyEventPostRequest>(
        cloudRequestRunner_, std::make_shared<const PlayerJourneyEventPostParameters>(std::move(requestBody)),
        requestPriority);
}

// Has its own parameters and result, so it mirrors CreateAcceptFriendInviteRequest in form but
// shares no type name with it.
CloudRequestOf<RejectFriendInviteResult>
RequestFactory::CreateRejectFriendInviteRequest(RejectFriendInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<RejectFriendInviteRequest>(
        cloudRequestRunner_, std::make_shared<const RejectFriendInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the same body type as the accepting method, so code that builds an answer can prepare the
// body first and choose the method afterwards.
CloudRequestOf<NullResult>
RequestFactory::CreateRejectInviteToTeamRequest(RespondToTeamInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<RejectInviteToTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RespondToTeamInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Returns RejectPartyInviteResult, while rejecting a team invite gives NullResult, so handling for
// a rejected invite depends on its kind.
CloudRequestOf<RejectPartyInviteResult>
RequestFactory::CreateRejectPartyInviteRequest(RejectPartyInviteParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<RejectPartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const RejectPartyInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// Matches the accepting method in both types. If a third answer is ever added with these types,
// its class name again needs checking by eye.
CloudRequestOf<NullResult>
RequestFactory::CreateRejectTeamJoinRequestRequest(RespondToTeamJoinRequestParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<RejectTeamJoinRequestRequest>(
        cloudRequestRunner_,
        std::make_shared<const RespondToTeamJoinRequestParameters>(std::move(requestBody)), requestPriority);
}

// Removal takes RemoveTeamMemberParameters, unlike leaving a team, which takes NullParameters.
// This keeps the two from being swapped by accident.
CloudRequestOf<NullResult>
RequestFactory::CreateRemoveTeamMemberRequest(RemoveTeamMemberParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<RemoveTeamMemberRequest>(
        cloudRequestRunner_, std::make_shared<const RemoveTeamMemberParameters>(std::move(requestBody)),
        requestPriority);
}

// Its result type is also declared by the tier booster request and the tier booster send, so a
// change to it must fit those two methods as well.
CloudRequestOf<RequestBoostersInTeamResult>
RequestFactory::CreateRequestBoostersInTeamRequest(RequestBoostersInTeamParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<RequestBoostersInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RequestBoostersInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Requesting lives has its own result type, so a handler written for booster requests does not
// accept it.
CloudRequestOf<RequestLivesInTeamResult>
RequestFactory::CreateRequestLivesInTeamRequest(RequestLivesInTeamParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<RequestLivesInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const RequestLivesInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Has tier-specific parameters but returns the plain RequestBoostersInTeamResult. The claim
// methods do the reverse: they share the parameters and differ in the result.
CloudRequestOf<RequestBoostersInTeamResult>
RequestFactory::CreateRequestTierBoostersInTeamRequest(RequestTierBoostersInTeamParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<RequestTierBoostersInTeamRequest>(
        cloudRequestRunner_,
        std::make_shared<const RequestTierBoostersInTeamParameters>(std::move(requestBody)), requestPriority);
}

// Scheduled features have types of their own, apart from both versions of
// CreateFeaturesGetRequest, so results of the two kinds have to be combined by the caller.
CloudRequestOf<ScheduledFeaturesGetResult>
RequestFactory::CreateScheduledFeaturesGetRequest(ScheduledFeaturesGetParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<ScheduledFeaturesGetRequest>(
        cloudRequestRunner_, std::make_shared<const ScheduledFeaturesGetParameters>(std::move(requestBody)),
        requestPriority);
}

// Searches have a body of their own, while CreateGetProfileRequest takes none, so the search is
// the method to use when the caller has something to look for.
CloudRequestOf<SearchProfileResult>
RequestFactory::CreateSearchProfileRequest(SearchProfileParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<SearchProfileRequest>(
        cloudRequestRunner_, std::make_shared<const SearchProfileParameters>(std::move(requestBody)),
        requestPriority);
}

// Returns SearchTeamResult and not GetTeamResult, so a hit cannot be passed directly to code that
// expects the answer of CreateGetTeamRequest.
CloudRequestOf<SearchTeamResult> RequestFactory::CreateSearchTeamRequest(SearchTeamParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<SearchTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SearchTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Declares NullResult, unlike the tier version, which returns a result. Moving a caller from this
// method to that one adds a result to handle.
CloudRequestOf<NullResult>
RequestFactory::CreateSendBoosterInTeamRequest(SendBoosterInTeamParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<SendBoosterInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SendBoosterInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// The priority comes from the caller unchanged; this method does not raise or lower it for gifts
// to team members.
CloudRequestOf<NullResult> RequestFactory::CreateSendLifeInTeamRequest(SendLifeInTeamParameters requestBody,
                                                                       RequestPriority requestPriority) {
    return std::make_shared<SendLifeInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SendLifeInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Sending declares NullResult, so a caller that wants to see the message among the others creates
// a chat request afterwards.
CloudRequestOf<NullResult>
RequestFactory::CreateSendTeamChatMessageRequest(SendTeamChatMessageParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<SendTeamChatMessageRequest>(
        cloudRequestRunner_, std::make_shared<const SendTeamChatMessageParameters>(std::move(requestBody)),
        requestPriority);
}

// Although it sends, its result type is RequestBoostersInTeamResult, shared with the methods that
// ask for boosters. Do not expect a Send type of that name here.
CloudRequestOf<RequestBoostersInTeamResult>
RequestFactory::CreateSendTierBoosterInTeamRequest(SendTierBoosterInTeamParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<SendTierBoosterInTeamRequest>(
        cloudRequestRunner_, std::make_shared<const SendTierBoosterInTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// Returns StarTournamentStatusResult, so a join and a status call can feed the same handler, as in
// the plain generic tournaments.
CloudRequestOf<StarTournamentStatusResult>
RequestFactory::CreateStarTournamentJoinRequest(StarTournamentJoinParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<StarTournamentJoinRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the status parameters, not a type named after Present. Changing
// StarTournamentStatusParameters for the status method therefore affects this one too.
CloudRequestOf<StarTournamentPresentResult>
RequestFactory::CreateStarTournamentPresentRequest(StarTournamentStatusParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<StarTournamentPresentRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentStatusParameters>(std::move(requestBody)),
        requestPriority);
}

// The body type fits the present method as well, and the result type is shared with the join. Only
// the two together identify this method.
CloudRequestOf<StarTournamentStatusResult>
RequestFactory::CreateStarTournamentStatusRequest(StarTournamentStatusParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<StarTournamentStatusRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentStatusParameters>(std::move(requestBody)),
        requestPriority);
}

// The one star tournament method here that declares NullResult, so a fresh status has to be
// fetched separately after a score is sent.
CloudRequestOf<NullResult>
RequestFactory::CreateStarTournamentSubmitScoreRequest(StarTournamentSubmitParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<StarTournamentSubmitScoreRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

// The method and class put TeamGift before Share, while the types read ShareTeamGiftRequest. The
// trailing RequestRequest is the gift request followed by the class suffix.
CloudRequestOf<ShareTeamGiftRequestResult>
RequestFactory::CreateTeamGiftShareRequestRequest(ShareTeamGiftRequestParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<TeamGiftShareRequestRequest>(
        cloudRequestRunner_, std::make_shared<const ShareTeamGiftRequestParameters>(std::move(requestBody)),
        requestPriority);
}

// Needs a TournamentReferenceParameters body, while the status method returns the same
// TournamentResult without any. A caller that has no reference must use the status method.
CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentGetRequest(TournamentReferenceParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<TournamentGetRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentReferenceParameters>(std::move(requestBody)),
        requestPriority);
}

// Shares TournamentResult with get, status and submit, so one update path in the caller can take
// the answer of each of these four.
CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentJoinRequest(TournamentJoinParameters requestBody,
                                            RequestPriority requestPriority) {
    return std::make_shared<TournamentJoinRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the same reference as the get but declares TournamentPresentResult, which the shared
// handling of TournamentResult does not cover.
CloudRequestOf<TournamentPresentResult>
RequestFactory::CreateTournamentPresentRequest(TournamentReferenceParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<TournamentPresentRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentReferenceParameters>(std::move(requestBody)),
        requestPriority);
}

// The star and generic tournament status methods take a body that callers fill in; this one takes
// NullParameters, so the caller cannot name a tournament here.
CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentStatusRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<TournamentStatusRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Returns TournamentResult, so unlike the star and generic submits it gives the caller a typed
// tournament answer directly.
CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentSubmitRequest(TournamentSubmitParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<TournamentSubmitRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

// Returns a new request object on success; make_shared throws when memory runs out and does not
// give back a null pointer, so callers need no null check for that case.
CloudRequestOf<UnlockUserLoginResult>
RequestFactory::CreateUnlockUserLoginRequest(UnlockUserLoginParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<UnlockUserLoginRequest>(
        cloudRequestRunner_, std::make_shared<const UnlockUserLoginParameters>(std::move(requestBody)),
        requestPriority);
}

// Attempt appears in the method and class names only. The types are named UpdateLevelHelpRequest,
// so a search for the full name misses them.
CloudRequestOf<UpdateLevelHelpRequestResult>
RequestFactory::CreateUpdateLevelHelpRequestAttemptRequest(UpdateLevelHelpRequestParameters requestBody,
                                                           RequestPriority requestPriority) {
    return std::make_shared<UpdateLevelHelpRequestAttemptRequest>(
        cloudRequestRunner_, std::make_shared<const UpdateLevelHelpRequestParameters>(std::move(requestBody)),
        requestPriority);
}

// Two updates made one after another are independent objects, and this method does not merge their
// points. The order in which they take effect is not decided here.
CloudRequestOf<UpdatePartyPointsResult>
RequestFactory::CreateUpdatePartyPointsRequest(UpdatePartyPointsParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<UpdatePartyPointsRequest>(
        cloudRequestRunner_, std::make_shared<const UpdatePartyPointsParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes CreateOrUpdateProfileParameters like the create method, and the same ProfileResult comes
// back. Swapping the two classes would compile, so a copied body needs its class name changed with
// care.
CloudRequestOf<ProfileResult>
RequestFactory::CreateUpdateProfileRequest(CreateOrUpdateProfileParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<UpdateProfileRequest>(
        cloudRequestRunner_, std::make_shared<const CreateOrUpdateProfileParameters>(std::move(requestBody)),
        requestPriority);
}

// Declares NullResult, so the changed team is not part of a typed answer; a caller that shows it
// must fetch it or apply the change itself.
CloudRequestOf<NullResult> RequestFactory::CreateUpdateTeamRequest(UpdateTeamParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<UpdateTeamRequest>(
        cloudRequestRunner_, std::make_shared<const UpdateTeamParameters>(std::move(requestBody)),
        requestPriority);
}

// The body type is InboxUseItemParameters, with other words and another order than the method
// name.
CloudRequestOf<NullResult>
RequestFactory::CreateUseProfileInboxItemRequest(InboxUseItemParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<UseProfileInboxItemRequest>(
        cloudRequestRunner_, std::make_shared<const InboxUseItemParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes NullParameters, so its arguments carry nothing that confirms the deletion. Other methods
// with the same two types, such as the backup save, would accept this class without a compile
// error.
CloudRequestOf<NullResult> RequestFactory::CreateUserDeleteRequest(NullParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<UserDeleteRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Takes UserDeleteParameters, while the method above takes none. The body type is named without
// the 2, so it is easy to link it to the wrong one of the pair.
CloudRequestOf<NullResult> RequestFactory::CreateUserDelete2Request(UserDeleteParameters requestBody,
                                                                    RequestPriority requestPriority) {
    return std::make_shared<UserDelete2Request>(
        cloudRequestRunner_, std::make_shared<const UserDeleteParameters>(std::move(requestBody)),
        requestPriority);
}

// Has the same types as CreateUserSettingsUpdateRequest. Whether settings are created or updated
// depends on the class made here, so the caller has to choose according to whether settings exist.
CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsCreateRequest(UserSettingsParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<UserSettingsCreateRequest>(
        cloudRequestRunner_, std::make_shared<const UserSettingsParameters>(std::move(requestBody)),
        requestPriority);
}

// The only user settings method here that does not return UserSettingsResult; after it, code that
// keeps the settings must clear its own copy without data from a result.
CloudRequestOf<NullResult> RequestFactory::CreateUserSettingsDeleteRequest(NullParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<UserSettingsDeleteRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Returns the same type as create, update and both patch variants, so the caller can replace its
// stored settings from one handler.
CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsGetRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSettingsGetRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Takes UserSettingsPatchParameters, not the UserSettingsParameters of create and update, so a
// body made for a full update is not accepted as a patch.
CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsPatchV3Request(UserSettingsPatchParameters requestBody,
                                                 RequestPriority requestPriority) {
    return std::make_shared<UserSettingsPatchV3Request>(
        cloudRequestRunner_, std::make_shared<const UserSettingsPatchParameters>(std::move(requestBody)),
        requestPriority);
}

// Path is the spelling used in both the method and the class, although the body is
// UserSettingsPatchParameters. Search for Path, not Patch, to find its callers.
CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsPathRequest(UserSettingsPatchParameters requestBody,
                                              RequestPriority requestPriority) {
    // The types equal those of the V3 method above, so naming that class here would compile and
    // change which variant existing callers use.
    return std::make_shared<UserSettingsPathRequest>(
        cloudRequestRunner_, std::make_shared<const UserSettingsPatchParameters>(std::move(requestBody)),
        requestPriority);
}

// Mirrors the create method in both types. The two must change together when
// UserSettingsParameters or UserSettingsResult changes.
CloudRequestOf<UserSettingsResult>
RequestFactory::CreateUserSettingsUpdateRequest(UserSettingsParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<UserSettingsUpdateRequest>(
        cloudRequestRunner_, std::make_shared<const UserSettingsParameters>(std::move(requestBody)),
        requestPriority);
}

// Both versions of this check have equal parameter and result types, so a caller can move from one
// to the other without changing its handling.
CloudRequestOf<UserSupportConversationCheckUnreadResult>
RequestFactory::CreateUserSupportConversationCheckUnreadRequest(NullParameters requestBody,
                                                                RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationCheckUnreadRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The V2 sits before the suffix in the class name but is absent from the result type. Contrast the
// V2 claim of all attachments, whose result type is versioned.
CloudRequestOf<UserSupportConversationCheckUnreadResult>
RequestFactory::CreateUserSupportConversationCheckUnreadV2Request(NullParameters requestBody,
                                                                  RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationCheckUnreadV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Applying and dismissing a backup take the same body and declare the same NullResult. Mixing up
// the classes would compile and do the opposite of what the caller asked.
CloudRequestOf<NullResult>
RequestFactory::CreateUserSupportConversationsApplyBackupRequest(UserSupportBackupParameters requestBody,
                                                                 RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsApplyBackupRequest>(
        cloudRequestRunner_, std::make_shared<const UserSupportBackupParameters>(std::move(requestBody)),
        requestPriority);
}

// Claims without naming a conversation, since the body is NullParameters. For a chosen set,
// CreateUserSupportConversationsClaimAttachmentsRequest takes a body.
CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResult>
RequestFactory::CreateUserSupportConversationsClaimAllAttachmentsRequest(NullParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsClaimAllAttachmentsRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Here the version changes the result: callers get
// UserSupportConversationsClaimAllAttachmentsResultV2 and cannot reuse handling written for the
// type without the suffix.
CloudRequestOf<UserSupportConversationsClaimAllAttachmentsResultV2>
RequestFactory::CreateUserSupportConversationsClaimAllAttachmentsV2Request(NullParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsClaimAllAttachmentsV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Has a result type of its own, so its answer and those of the two claim-all methods need three
// separate handlers or an explicit conversion.
CloudRequestOf<UserSupportConversationsClaimAttachmentsResult>
RequestFactory::CreateUserSupportConversationsClaimAttachmentsRequest(
    UserSupportConversationsClaimAttachmentsParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsClaimAttachmentsRequest>(
        cloudRequestRunner_,
        std::make_shared<const UserSupportConversationsClaimAttachmentsParameters>(std::move(requestBody)),
        requestPriority);
}

// The counterpart of the apply method, with the same body type. A caller can build the backup body
// once and decide afterwards which of the two to call.
CloudRequestOf<NullResult>
RequestFactory::CreateUserSupportConversationsDismissBackupRequest(UserSupportBackupParameters requestBody,
                                                                   RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsDismissBackupRequest>(
        cloudRequestRunner_, std::make_shared<const UserSupportBackupParameters>(std::move(requestBody)),
        requestPriority);
}

// What is generated is itself a partial upload request, hence the doubled suffix in the class. The
// caller receives it through the result; this method starts no upload.
CloudRequestOf<UserSupportConversationsGeneratePartialUploadRequestResult>
RequestFactory::CreateUserSupportConversationsGeneratePartialUploadRequestRequest(
    NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsGeneratePartialUploadRequestRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The result type is UserSupportMessagesResult, named after messages although the method speaks of
// conversations.
CloudRequestOf<UserSupportMessagesResult>
RequestFactory::CreateUserSupportConversationsGetAllRequest(NullParameters requestBody,
                                                            RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsGetAllRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Shares the result type with the first version, so both can feed one handler, and a wrong class
// name here would go unnoticed by the compiler.
CloudRequestOf<UserSupportMessagesResult>
RequestFactory::CreateUserSupportConversationsGetAllV2Request(NullParameters requestBody,
                                                              RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsGetAllV2Request>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Marking conversations as read declares NullResult, so the unread state has to be asked for again
// through one of the two check methods if the caller needs it.
CloudRequestOf<NullResult> RequestFactory::CreateUserSupportConversationsSetConversationsReadRequest(
    UserSupportConversationsSetConversationsReadParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsSetConversationsReadRequest>(
        cloudRequestRunner_,
        std::make_shared<const UserSupportConversationsSetConversationsReadParameters>(
            std::move(requestBody)),
        requestPriority);
}

// Has a result type of its own and not UserSupportMessagesResult, so a submitted message cannot be
// merged through the handler for the full list.
CloudRequestOf<UserSupportConversationsSubmitResult>
RequestFactory::CreateUserSupportConversationsSubmitRequest(
    UserSupportConversationsSubmitParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<UserSupportConversationsSubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const UserSupportConversationsSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

// Reading products and redeeming them are separate requests, and this one has no effect on a later
// redeem; the caller carries the chosen products over itself.
CloudRequestOf<GetProductsResult>
RequestFactory::CreateWebshopGetProductsRequest(GetProductsParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<WebshopGetProductsRequest>(
        cloudRequestRunner_, std::make_shared<const GetProductsParameters>(std::move(requestBody)),
        requestPriority);
}

// Each call makes a new request, even for an equal body. Nothing here prevents a second redeem of
// the same products, so callers must not call this again just to look at an earlier request.
CloudRequestOf<RedeemProductsResult>
RequestFactory::CreateWebshopRedeemProductsRequest(RedeemProductsParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<WebshopRedeemProductsRequest>(
        cloudRequestRunner_, std::make_shared<const RedeemProductsParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
