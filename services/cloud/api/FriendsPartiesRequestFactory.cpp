/*
 * Builds the request objects for the friend, party and item-trade endpoints. A caller passes a
 * parameter record by value plus a priority; the method moves the record into a shared immutable
 * object, hands it to the concrete request class along with the factory's cloudRequestRunner_, and
 * returns the new object under its CloudRequestOf result type. The method bodies make no further
 * call on the request, so using it is up to the caller. The runner is the only factory state they
 * read, and none of them changes it by assignment, so no call depends on an earlier one.
 */
#include "services/cloud/api/FriendsPartiesRequests.h"
#include "services/cloud/api/IRequestFactory.h"

namespace KorvaneModules::KorvaneCloud::Api {

// Taking the record by value lets the caller decide the cost: a temporary or a std::move avoids a
// copy, while a named record is copied and the caller can go on editing it without touching this
// request.
CloudRequestOf<AcceptFriendInviteResult>
RequestFactory::CreateAcceptFriendInviteRequest(AcceptFriendInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    // The pointee is const from the moment it is created, so every holder of the pointer sees the
    // same unchanging body. cloudRequestRunner_ is passed without std::move on purpose: moving it
    // would leave the member unusable for the next request this factory builds.
    return std::make_shared<AcceptFriendInviteRequest>(
        cloudRequestRunner_, std::make_shared<const AcceptFriendInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// The returned pointer hides the concrete class, so callers depend on the result type alone. The
// conversion is checked at compile time: if AcceptPartyInviteRequest were declared with a
// different result, this return would stop compiling.
CloudRequestOf<AcceptPartyInviteResult>
RequestFactory::CreateAcceptPartyInviteRequest(AcceptPartyInviteParameters requestBody,
                                               RequestPriority requestPriority) {
    // Two allocations happen here, one for the body and one for the request. If either throws, the
    // exception reaches the caller, and a body that was already allocated is released by its
    // shared_ptr.
    return std::make_shared<AcceptPartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const AcceptPartyInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// NullResult means the response type has no reward record for the caller to read, unlike the
// item-trade claim, which has a result type of its own.
CloudRequestOf<NullResult>
RequestFactory::CreateClaimFriendReferralRewardRequest(ClaimReferralRewardParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<ClaimFriendReferralRewardRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimReferralRewardParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<ClaimItemTradesResult>
RequestFactory::CreateClaimItemTradesRequest(ClaimItemTradesParameters requestBody,
                                             RequestPriority requestPriority) {
    // requestBody is moved from exactly once and is not read afterwards. Any check or logging of
    // the body has to come before this statement, because the local record may be emptied by the
    // move.
    return std::make_shared<ClaimItemTradesRequest>(
        cloudRequestRunner_, std::make_shared<const ClaimItemTradesParameters>(std::move(requestBody)),
        requestPriority);
}

// The doubled verb is regular: the factory prefix Create is followed by the class name
// CreateFriendRequest. The parameter type does not follow that pattern; it is
// CreateFriendEdgeParameters.
CloudRequestOf<NullResult> RequestFactory::CreateCreateFriendRequest(CreateFriendEdgeParameters requestBody,
                                                                     RequestPriority requestPriority) {
    return std::make_shared<CreateFriendRequest>(
        cloudRequestRunner_, std::make_shared<const CreateFriendEdgeParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreateFriendInviteResult>
RequestFactory::CreateCreateFriendInviteRequest(CreateFriendInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<CreateFriendInviteRequest>(
        cloudRequestRunner_, std::make_shared<const CreateFriendInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// The same naming rule gives Create + CreateItemTradeRequestRequest. The inner "Request" belongs
// to the trade request being created on the service, the last one to the cloud request object.
CloudRequestOf<CreateItemTradeRequestResult>
RequestFactory::CreateCreateItemTradeRequestRequest(CreateItemTradeRequestParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<CreateItemTradeRequestRequest>(
        cloudRequestRunner_, std::make_shared<const CreateItemTradeRequestParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreatePartyResult> RequestFactory::CreateCreatePartyRequest(CreatePartyParameters requestBody,
                                                                           RequestPriority requestPriority) {
    return std::make_shared<CreatePartyRequest>(
        cloudRequestRunner_, std::make_shared<const CreatePartyParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<CreatePartyInviteResult>
RequestFactory::CreateCreatePartyInviteRequest(CreatePartyInviteParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<CreatePartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const CreatePartyInviteParameters>(std::move(requestBody)),
        requestPriority);
}

// The parameter type is DeleteFriendParameters although the request class says FriendConnection,
// so a search for one name will not find the other.
CloudRequestOf<NullResult>
RequestFactory::CreateDeleteFriendConnectionRequest(DeleteFriendParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<DeleteFriendConnectionRequest>(
        cloudRequestRunner_, std::make_shared<const DeleteFriendParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<FulfillItemTradeResult>
RequestFactory::CreateFulfillItemTradeRequest(FulfillItemTradeParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<FulfillItemTradeRequest>(
        cloudRequestRunner_, std::make_shared<const FulfillItemTradeParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetFriendInvitesResult>
RequestFactory::CreateGetFriendInvitesRequest(NullParameters requestBody, RequestPriority requestPriority) {
    // A request without input still gets a real NullParameters object rather than a null pointer,
    // so the constructor receives a body in the same form as for the other endpoints.
    return std::make_shared<GetFriendInvitesRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<GetFriendSuggestionsResult>
RequestFactory::CreateGetFriendSuggestionsRequest(GetFriendSuggestionsParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<GetFriendSuggestionsRequest>(
        cloudRequestRunner_, std::make_shared<const GetFriendSuggestionsParameters>(std::move(requestBody)),
        requestPriority);
}

// Has the same signature shape as CreateGetFriendInvitesRequest, and both take NullParameters, so
// only the method name and the result type tell the two calls apart.
CloudRequestOf<GetFriendsResult> RequestFactory::CreateGetFriendsRequest(NullParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<GetFriendsRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// Separate from CreateGetPartyInvitesRequest in parameter type, result type and endpoint, so the
// compiler rejects a mix-up of the two.
CloudRequestOf<GetOutgoingPartyInvitesResult>
RequestFactory::CreateGetOutgoingPartyInvitesRequest(GetOutgoingPartyInvitesParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GetOutgoingPartyInvitesRequest>(
        cloudRequestRunner_,
        std::make_shared<const GetOutgoingPartyInvitesParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<GetPartiesResult> RequestFactory::CreateGetPartiesRequest(GetPartiesParameters requestBody,
                                                                         RequestPriority requestPriority) {
    return std::make_shared<GetPartiesRequest>(
        cloudRequestRunner_, std::make_shared<const GetPartiesParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetPartyInvitesResult>
RequestFactory::CreateGetPartyInvitesRequest(GetPartyInvitesParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<GetPartyInvitesRequest>(
        cloudRequestRunner_, std::make_shared<const GetPartyInvitesParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GetUnclaimedItemTradesResult>
RequestFactory::CreateGetUnclaimedItemTradesRequest(NullParameters requestBody,
                                                    RequestPriority requestPriority) {
    return std::make_shared<GetUnclaimedItemTradesRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

// The word order differs between the names: the class is ItemTradeSendRequest, while its records
// are SendItemTradeParameters and SendItemTradeResult.
CloudRequestOf<SendItemTradeResult>
RequestFactory::CreateItemTradeSendRequest(SendItemTradeParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<ItemTradeSendRequest>(
        cloudRequestRunner_, std::make_shared<const SendItemTradeParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<RejectFriendInviteResult>
RequestFactory::CreateRejectFriendInviteRequest(RejectFriendInviteParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<RejectFriendInviteRequest>(
        cloudRequestRunner_, std::make_shared<const RejectFriendInviteParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<RejectPartyInviteResult>
RequestFactory::CreateRejectPartyInviteRequest(RejectPartyInviteParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<RejectPartyInviteRequest>(
        cloudRequestRunner_, std::make_shared<const RejectPartyInviteParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<UpdatePartyPointsResult>
RequestFactory::CreateUpdatePartyPointsRequest(UpdatePartyPointsParameters requestBody,
                                               RequestPriority requestPriority) {
    // The priority is forwarded unchanged, with no default or adjustment for this endpoint, so the
    // caller's choice is what the request is built with.
    return std::make_shared<UpdatePartyPointsRequest>(
        cloudRequestRunner_, std::make_shared<const UpdatePartyPointsParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
