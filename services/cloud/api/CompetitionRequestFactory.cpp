#include "services/cloud/api/CompetitionRequests.h"
#include "services/cloud/api/IRequestFactory.h"

namespace KorvaneModules::KorvaneCloud::Api {

CloudRequestOf<LeaderboardsGetResult>
RequestFactory::CreateLeaderboardsGetRequest(LeaderboardsGetParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<LeaderboardsGetRequest>(
        cloudRequestRunner_, std::make_shared<const LeaderboardsGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<LeaderboardSubmitResult>
RequestFactory::CreateLeaderboardsSubmitRequest(LeaderboardSubmitParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<LeaderboardsSubmitRequest>(
        cloudRequestRunner_, std::make_shared<const LeaderboardSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashJoinRequest(LevelDashJoinParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<LevelDashJoinRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashJoinParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashRewardStatusRequest(LevelDashStatusParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<LevelDashRewardStatusRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashStatusParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashStatusRequest(LevelDashStatusParameters requestBody,
                                             RequestPriority requestPriority) {
    return std::make_shared<LevelDashStatusRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashStatusParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<LevelDashResult>
RequestFactory::CreateLevelDashSubmitScoreRequest(LevelDashSubmitParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<LevelDashSubmitScoreRequest>(
        cloudRequestRunner_, std::make_shared<const LevelDashSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<LevelRatingGetResult>
RequestFactory::CreateLevelRatingGetRequest(LevelRatingGetParameters requestBody,
                                            RequestPriority requestPriority) {
    return std::make_shared<LevelRatingGetRequest>(
        cloudRequestRunner_, std::make_shared<const LevelRatingGetParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<StarTournamentStatusResult>
RequestFactory::CreateStarTournamentJoinRequest(StarTournamentJoinParameters requestBody,
                                                RequestPriority requestPriority) {
    return std::make_shared<StarTournamentJoinRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<StarTournamentPresentResult>
RequestFactory::CreateStarTournamentPresentRequest(StarTournamentStatusParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<StarTournamentPresentRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentStatusParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<StarTournamentStatusResult>
RequestFactory::CreateStarTournamentStatusRequest(StarTournamentStatusParameters requestBody,
                                                  RequestPriority requestPriority) {
    return std::make_shared<StarTournamentStatusRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentStatusParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateStarTournamentSubmitScoreRequest(StarTournamentSubmitParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<StarTournamentSubmitScoreRequest>(
        cloudRequestRunner_, std::make_shared<const StarTournamentSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentGetRequest(TournamentReferenceParameters requestBody,
                                           RequestPriority requestPriority) {
    return std::make_shared<TournamentGetRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentReferenceParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentJoinRequest(TournamentJoinParameters requestBody,
                                            RequestPriority requestPriority) {
    return std::make_shared<TournamentJoinRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<TournamentPresentResult>
RequestFactory::CreateTournamentPresentRequest(TournamentReferenceParameters requestBody,
                                               RequestPriority requestPriority) {
    return std::make_shared<TournamentPresentRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentReferenceParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentStatusRequest(NullParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<TournamentStatusRequest>(
        cloudRequestRunner_, std::make_shared<const NullParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<TournamentResult>
RequestFactory::CreateTournamentSubmitRequest(TournamentSubmitParameters requestBody,
                                              RequestPriority requestPriority) {
    return std::make_shared<TournamentSubmitRequest>(
        cloudRequestRunner_, std::make_shared<const TournamentSubmitParameters>(std::move(requestBody)),
        requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
