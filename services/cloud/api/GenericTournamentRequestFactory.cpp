/*
 * Creates the request objects for the generic tournament endpoints in three families: plain,
 * Profile and V4. Every method moves its by-value body into a shared const record and constructs
 * the concrete request with the shared runner and the caller's priority. The families reuse the
 * same parameter records for looking up, joining, presenting and submitting, and differ mainly in
 * the request class and the result type that comes back. Choosing the family is therefore the
 * caller's decision, made by method name.
 */
#include "services/cloud/api/GenericTournamentRequests.h"
#include "services/cloud/api/IRequestFactory.h"

namespace KorvaneModules::KorvaneCloud::Api {

// Returns the ordinary status result, so code that displays a running tournament can read a past
// unclaimed one through the same type.
CloudRequestOf<GenericTournamentStatusResult> RequestFactory::CreateGenericTournamentGetPastUnclaimedRequest(
    GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentGetPastUnclaimedRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentGetPastUnclaimedParameters>(std::move(requestBody)),
        requestPriority);
}

// Join answers with the status result, which means the caller gets entry, competitors and endAt
// fields from the join itself.
CloudRequestOf<GenericTournamentStatusResult>
RequestFactory::CreateGenericTournamentJoinRequest(GenericTournamentJoinParameters requestBody,
                                                   RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentJoinRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// The outcome is read from presentResult, which separates, for example, TournamentActive from
// PreviouslyPresented.
CloudRequestOf<GenericTournamentPresentResult>
RequestFactory::CreateGenericTournamentPresentRequest(GenericTournamentIdParameters requestBody,
                                                      RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentPresentRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes the same body and returns the same result type as the method above; only the request class
// differs. Swapping one for the other compiles without complaint, so the method name is the only
// guard.
CloudRequestOf<GenericTournamentPresentResult>
RequestFactory::CreateGenericTournamentPresentV2Request(GenericTournamentIdParameters requestBody,
                                                        RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentPresentV2Request>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// The body type is shared with the plain and V4 versions, so a change to
// GenericTournamentGetPastUnclaimedParameters affects three requests.
CloudRequestOf<GenericTournamentProfileStatusResult>
RequestFactory::CreateGenericTournamentProfileGetPastUnclaimedRequest(
    GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfileGetPastUnclaimedRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentGetPastUnclaimedParameters>(std::move(requestBody)),
        requestPriority);
}

// Accepts the same GenericTournamentJoinParameters as the plain join. The compiler cannot catch a
// call to the wrong family from the body; only the result type gives it away.
CloudRequestOf<GenericTournamentProfileStatusResult>
RequestFactory::CreateGenericTournamentProfileJoinRequest(GenericTournamentJoinParameters requestBody,
                                                          RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfileJoinRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GenericTournamentProfilePresentResult>
RequestFactory::CreateGenericTournamentProfilePresentRequest(GenericTournamentIdParameters requestBody,
                                                             RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfilePresentRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<GenericTournamentProfileStatusResult>
RequestFactory::CreateGenericTournamentProfileStatusRequest(GenericTournamentIdParameters requestBody,
                                                            RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfileStatusRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// NullResult carries no standings. A caller who wants the ranking after submitting a score needs a
// status request as well.
CloudRequestOf<NullResult>
RequestFactory::CreateGenericTournamentProfileSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                            RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentProfileSubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentSubmitParameters>(std::move(requestBody)), requestPriority);
}

CloudRequestOf<GenericTournamentStatusResult>
RequestFactory::CreateGenericTournamentStatusRequest(GenericTournamentIdParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentStatusRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Same body and result types as the Profile and V4 submits, so nothing in the signature reveals
// the family; picking the wrong method is not a compile error.
CloudRequestOf<NullResult>
RequestFactory::CreateGenericTournamentSubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentSubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentSubmitParameters>(std::move(requestBody)), requestPriority);
}

// The method name has no V4, but the result does: it returns
// GenericTournamentV4TeamsLeaderboardResult and so belongs with the V4 records.
CloudRequestOf<GenericTournamentV4TeamsLeaderboardResult>
RequestFactory::CreateGenericTournamentTeamsLeaderboardRequest(GenericTournamentIdParameters requestBody,
                                                               RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentTeamsLeaderboardRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Has a result type of its own, where the older families reuse their status result. Code moving
// from those versions must do without endAt and rawCompetitors.
CloudRequestOf<GenericTournamentV4GetPastUnclaimedResult>
RequestFactory::CreateGenericTournamentV4GetPastUnclaimedRequest(
    GenericTournamentGetPastUnclaimedParameters requestBody, RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4GetPastUnclaimedRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentGetPastUnclaimedParameters>(std::move(requestBody)),
        requestPriority);
}

// V4 separates join from status: this returns GenericTournamentV4JoinResult, which is not
// interchangeable with the V4 status result although they share four keys.
CloudRequestOf<GenericTournamentV4JoinResult>
RequestFactory::CreateGenericTournamentV4JoinRequest(GenericTournamentJoinParameters requestBody,
                                                     RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4JoinRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentJoinParameters>(std::move(requestBody)),
        requestPriority);
}

// Its presentResult uses the enum nested in the V4 result, so a comparison needs that type's
// enumerators, not the identically named ones of the older families.
CloudRequestOf<GenericTournamentV4PresentResult>
RequestFactory::CreateGenericTournamentV4PresentRequest(GenericTournamentIdParameters requestBody,
                                                        RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4PresentRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

// Takes only the id record, the same body as the teams leaderboard request, so one set of
// parameters can be copied into both calls.
CloudRequestOf<GenericTournamentV4StatusResult>
RequestFactory::CreateGenericTournamentV4StatusRequest(GenericTournamentIdParameters requestBody,
                                                       RequestPriority requestPriority) {
    return std::make_shared<GenericTournamentV4StatusRequest>(
        cloudRequestRunner_, std::make_shared<const GenericTournamentIdParameters>(std::move(requestBody)),
        requestPriority);
}

CloudRequestOf<NullResult>
RequestFactory::CreateGenericTournamentV4SubmitRequest(GenericTournamentSubmitParameters requestBody,
                                                       RequestPriority requestPriority) {
    // The body is moved into a new record for each call, so repeating a submission means calling
    // the method again with a fresh or copied GenericTournamentSubmitParameters.
    return std::make_shared<GenericTournamentV4SubmitRequest>(
        cloudRequestRunner_,
        std::make_shared<const GenericTournamentSubmitParameters>(std::move(requestBody)), requestPriority);
}

} // namespace KorvaneModules::KorvaneCloud::Api
