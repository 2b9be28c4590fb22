/*
 * Binds the generic-tournament endpoints of the game web service to C++ types: each class fixes,
 * as template arguments of EndpointRequest, the body type, the result type, the URL path and
 * Device authentication. The classes add no state or behaviour and just inherit the base
 * constructors, so one request differs from another by type alone. The version in the path decides
 * the contract, and the class name does not always show it: unmarked names use v1, PresentV2 uses
 * v2, Profile names use v3 and V4 names use v4, with the teams leaderboard as an unmarked v4 case.
 */
#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

// A v1 join yields the same GenericTournamentStatusResult as the v1 status call, so one reader can
// serve both answers.
class GenericTournamentJoinRequest final
    : public EndpointRequest<GenericTournamentJoinParameters, GenericTournamentStatusResult,
                             "/game/v1/generic-tournament/join", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Submit has no result type of its own; code that wants a GenericTournamentStatusResult afterwards
// has to issue the status request.
class GenericTournamentSubmitRequest final
    : public EndpointRequest<GenericTournamentSubmitParameters, NullResult,
                             "/game/v1/generic-tournament/submit", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentStatusRequest final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentStatusResult,
                             "/game/v1/generic-tournament/status", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentPresentRequest final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentPresentResult,
                             "/game/v1/generic-tournament/present", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Differs from GenericTournamentPresentRequest in the v2 path alone; body and result types are the
// same in both.
class GenericTournamentPresentV2Request final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentPresentResult,
                             "/game/v2/generic-tournament/present", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Shares its result type with v1 join and status, so a field added to that type for one of them
// shows up in all three.
class GenericTournamentGetPastUnclaimedRequest final
    : public EndpointRequest<GenericTournamentGetPastUnclaimedParameters, GenericTournamentStatusResult,
                             "/game/v1/generic-tournament/get-past-unclaimed", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Begins the v3 set: the bodies stay those of v1, while join, status and get-past-unclaimed switch
// to GenericTournamentProfileStatusResult.
class GenericTournamentProfileJoinRequest final
    : public EndpointRequest<GenericTournamentJoinParameters, GenericTournamentProfileStatusResult,
                             "/game/v3/generic-tournament/join", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// Body and result types equal those of the v1 and v4 submits, so the path literal is what selects
// the version.
class GenericTournamentProfileSubmitRequest final
    : public EndpointRequest<GenericTournamentSubmitParameters, NullResult,
                             "/game/v3/generic-tournament/submit", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentProfileStatusRequest final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentProfileStatusResult,
                             "/game/v3/generic-tournament/status", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentProfilePresentRequest final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentProfilePresentResult,
                             "/game/v3/generic-tournament/present", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentProfileGetPastUnclaimedRequest final
    : public EndpointRequest<GenericTournamentGetPastUnclaimedParameters,
                             GenericTournamentProfileStatusResult,
                             "/game/v3/generic-tournament/get-past-unclaimed", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// In the v4 set join, status and get-past-unclaimed each have a separate result type, so code
// written for the shared v1 or v3 status result does not carry over.
class GenericTournamentV4JoinRequest final
    : public EndpointRequest<GenericTournamentJoinParameters, GenericTournamentV4JoinResult,
                             "/game/v4/generic-tournament/join", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentV4SubmitRequest final
    : public EndpointRequest<GenericTournamentSubmitParameters, NullResult,
                             "/game/v4/generic-tournament/submit", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentV4StatusRequest final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentV4StatusResult,
                             "/game/v4/generic-tournament/status", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentV4PresentRequest final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentV4PresentResult,
                             "/game/v4/generic-tournament/present", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class GenericTournamentV4GetPastUnclaimedRequest final
    : public EndpointRequest<GenericTournamentGetPastUnclaimedParameters,
                             GenericTournamentV4GetPastUnclaimedResult,
                             "/game/v4/generic-tournament/get-past-unclaimed", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
// The path is v4 although the class name carries no version; the body is the id type that status
// and present also take.
class GenericTournamentTeamsLeaderboardRequest final
    : public EndpointRequest<GenericTournamentIdParameters, GenericTournamentV4TeamsLeaderboardResult,
                             "/game/v4/generic-tournament/teams-leaderboard", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
