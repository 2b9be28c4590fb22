#pragma once

#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudRequest.h"

namespace KorvaneModules::KorvaneCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::EndpointRequest;

class StarTournamentJoinRequest final
    : public EndpointRequest<StarTournamentJoinParameters, StarTournamentStatusResult,
                             "/game/v2/star-tournament/join", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class StarTournamentSubmitScoreRequest final
    : public EndpointRequest<StarTournamentSubmitParameters, NullResult,
                             "/game/v2/star-tournament/submit-score", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class StarTournamentStatusRequest final
    : public EndpointRequest<StarTournamentStatusParameters, StarTournamentStatusResult,
                             "/game/v1/star-tournament/status", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class StarTournamentPresentRequest final
    : public EndpointRequest<StarTournamentStatusParameters, StarTournamentPresentResult,
                             "/game/v1/star-tournament/present", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class TournamentJoinRequest final
    : public EndpointRequest<TournamentJoinParameters, TournamentResult, "/game/v1/tournament/join",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class TournamentSubmitRequest final
    : public EndpointRequest<TournamentSubmitParameters, TournamentResult, "/game/v1/tournament/submit",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class TournamentStatusRequest final
    : public EndpointRequest<NullParameters, TournamentResult, "/game/v1/tournament/status",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class TournamentGetRequest final
    : public EndpointRequest<TournamentReferenceParameters, TournamentResult, "/game/v1/tournament/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class TournamentPresentRequest final
    : public EndpointRequest<TournamentReferenceParameters, TournamentPresentResult,
                             "/game/v1/tournament/present", AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class LeaderboardsGetRequest final
    : public EndpointRequest<LeaderboardsGetParameters, LeaderboardsGetResult, "/game/v1/leaderboards/get",
                             AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class LeaderboardsSubmitRequest final
    : public EndpointRequest<LeaderboardSubmitParameters, LeaderboardSubmitResult,
                             "/game/v1/leaderboards/submit", AuthenticationMode::User> {
public:
    using EndpointRequest::EndpointRequest;
};
class LevelDashJoinRequest final
    : public EndpointRequest<LevelDashJoinParameters, LevelDashResult, "/game/v1/level-dash/join",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class LevelDashSubmitScoreRequest final
    : public EndpointRequest<LevelDashSubmitParameters, LevelDashResult, "/game/v1/level-dash/submit-score",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class LevelDashStatusRequest final
    : public EndpointRequest<LevelDashStatusParameters, LevelDashResult, "/game/v1/level-dash/status",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class LevelDashRewardStatusRequest final
    : public EndpointRequest<LevelDashStatusParameters, LevelDashResult, "/game/v1/level-dash/reward-status",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};
class LevelRatingGetRequest final
    : public EndpointRequest<LevelRatingGetParameters, LevelRatingGetResult, "/game/v1/level-rating/get",
                             AuthenticationMode::Device> {
public:
    using EndpointRequest::EndpointRequest;
};

} // namespace KorvaneModules::KorvaneCloud::Api
