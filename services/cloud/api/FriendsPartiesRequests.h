/*
 * Binds each friend, party and item-trade endpoint to a distinct request type. The base template's
 * arguments fix the parameter record, the result record, the URL path and the authentication mode
 * at compile time, and the classes add nothing but the inherited constructors. The factory
 * supplies what varies per call: the runner, the shared body and the priority. Every class here
 * uses AuthenticationMode::Device, and passing the path as a string literal template argument
 * needs C++20.
 */
#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

// The inherited constructors are what let the factory pass the runner, body and priority straight
// through; without the using-declaration in the class, only the default, copy and move
// constructors could exist. Inside the class the bare name EndpointRequest means this exact
// specialization, so the arguments need not be repeated.
class GetFriendsRequest final : public EndpointRequest<NullParameters, GetFriendsResult, "/friends/v1/get",
                                                       AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// The path is part of the base type, but it is only text to the compiler: a misspelled path still
// builds and shows up only when the request is used.
class CreateFriendRequest final : public EndpointRequest<CreateFriendEdgeParameters, NullResult,
                                                         "/friends/v1/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class DeleteFriendConnectionRequest final
    : public EndpointRequest<DeleteFriendParameters, NullResult, "/friends/v1/delete",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Unlike the plain friend list, suggestions take a parameter record, and the path has an extra
// segment: /friends/v1/suggestions/get.
class GetFriendSuggestionsRequest final
    : public EndpointRequest<GetFriendSuggestionsParameters, GetFriendSuggestionsResult,
                             "/friends/v1/suggestions/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreateFriendInviteRequest final
    : public EndpointRequest<CreateFriendInviteParameters, CreateFriendInviteResult,
                             "/friends/v1/invites/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetFriendInvitesRequest final
    : public EndpointRequest<NullParameters, GetFriendInvitesResult, "/friends/v1/invites/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Accept and reject have separate parameter and result types, so one cannot be built with the body
// of the other even though their paths differ only in the last segment.
class AcceptFriendInviteRequest final
    : public EndpointRequest<AcceptFriendInviteParameters, AcceptFriendInviteResult,
                             "/friends/v1/invites/accept", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RejectFriendInviteRequest final
    : public EndpointRequest<RejectFriendInviteParameters, RejectFriendInviteResult,
                             "/friends/v1/invites/reject", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Lives under the /friends/v1 path, while its parameter type, ClaimReferralRewardParameters, does
// not mention friends.
class ClaimFriendReferralRewardRequest final
    : public EndpointRequest<ClaimReferralRewardParameters, NullResult, "/friends/v1/referral-reward/claim",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreatePartyRequest final : public EndpointRequest<CreatePartyParameters, CreatePartyResult,
                                                        "/parties/v1/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetPartiesRequest final : public EndpointRequest<GetPartiesParameters, GetPartiesResult,
                                                       "/parties/v1/get", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class CreatePartyInviteRequest final
    : public EndpointRequest<CreatePartyInviteParameters, CreatePartyInviteResult,
                             "/parties/v1/invites/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// The path ends in /get here and in /get-outgoing for GetOutgoingPartyInvitesRequest; the two
// endpoints do not share record types.
class GetPartyInvitesRequest final
    : public EndpointRequest<GetPartyInvitesParameters, GetPartyInvitesResult, "/parties/v1/invites/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GetOutgoingPartyInvitesRequest final
    : public EndpointRequest<GetOutgoingPartyInvitesParameters, GetOutgoingPartyInvitesResult,
                             "/parties/v1/invites/get-outgoing", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class AcceptPartyInviteRequest final
    : public EndpointRequest<AcceptPartyInviteParameters, AcceptPartyInviteResult,
                             "/parties/v1/invites/accept", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class RejectPartyInviteRequest final
    : public EndpointRequest<RejectPartyInviteParameters, RejectPartyInviteResult,
                             "/parties/v1/invites/reject", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// The only party endpoint here under an /actions/ segment, so its path cannot be derived from the
// pattern of its neighbours.
class UpdatePartyPointsRequest final
    : public EndpointRequest<UpdatePartyPointsParameters, UpdatePartyPointsResult,
                             "/parties/v1/actions/update-points", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ItemTradeSendRequest final
    : public EndpointRequest<SendItemTradeParameters, SendItemTradeResult, "/item-trades/v1/send",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Trade requests use the singular segment /request/, shared with FulfillItemTradeRequest, whereas
// sending, listing and claiming trades sit directly under /item-trades/v1.
class CreateItemTradeRequestRequest final
    : public EndpointRequest<CreateItemTradeRequestParameters, CreateItemTradeRequestResult,
                             "/item-trades/v1/request/create", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class FulfillItemTradeRequest final
    : public EndpointRequest<FulfillItemTradeParameters, FulfillItemTradeResult,
                             "/item-trades/v1/request/fulfill", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Takes NullParameters, so the caller cannot narrow the list; the matching claim below takes a
// parameter record of its own.
class GetUnclaimedItemTradesRequest final
    : public EndpointRequest<NullParameters, GetUnclaimedItemTradesResult, "/item-trades/v1/get-unclaimed",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class ClaimItemTradesRequest final
    : public EndpointRequest<ClaimItemTradesParameters, ClaimItemTradesResult, "/item-trades/v1/claim",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
