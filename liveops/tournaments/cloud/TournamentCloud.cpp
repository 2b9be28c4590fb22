/*
 * Sends tournament requests through one of two API versions and leaves the answer in the caller's
 * response box. TournamentCloudInterface first checks the account's device, then builds the
 * request body and asks the registry for the API of the wanted version. That API creates the
 * matching request, and RunV3 or RunV4 executes it and wraps the result. A refusal also arrives as
 * a response in the box, so callers read both outcomes from the same place.
 */
#include "liveops/tournaments/cloud/TournamentCloud.h"

#include "services/account/Account.h"

#include <type_traits>

namespace Api = KorvaneModules::KorvaneCloud::Api;

namespace KorvaneModules::TournamentCloud {

namespace {

using Api::CloudRequestOf;

// The response object goes into the box before the request runs and is filled in afterwards, so a
// caller can meet it while it has no data yet. Request and box are taken by value because the
// coroutine outlives the call that made it.
template <class R> Fibers::Routine RunV3(CloudRequestOf<R> request, ResponseBox box) {
    auto response = std::make_shared<TournamentResponse>();
    box->value = response;
    co_yield request->Execute();
    auto cloudResponse = request->GetResponse();
    // A NullResult request has no data to hand on, so a typed null pointer takes its place.
    if constexpr (std::is_same_v<R, Api::NullResult>) {
        response->SetData(std::shared_ptr<Api::GenericTournamentProfileBaseResponseDTO>(),
                          std::move(cloudResponse));
    } else {
        // Read the result before the next line moves cloudResponse away; inside that call the
        // order of the two arguments would be unspecified. Without a cloud response, SetData still
        // runs, with null for both.
        std::shared_ptr<R> result = cloudResponse ? cloudResponse->GetResult() : nullptr;
        response->SetData(std::move(result), std::move(cloudResponse));
    }
}

// Unlike RunV3, this leaves the box untouched until the request has finished, so a caller must not
// expect a response object earlier.
template <class R> Fibers::Routine RunV4(CloudRequestOf<R> request, ResponseBox box) {
    co_yield request->Execute();
    auto cloudResponse = request->GetResponse();
    if constexpr (std::is_same_v<R, Api::NullResult>) {
        box->value = std::make_shared<TournamentResponseV4>(cloudResponse);
    } else {
        // cloudResponse is copied and not moved, since the second argument reads it too.
        box->value = std::make_shared<TournamentResponseV4>(
            cloudResponse, cloudResponse ? cloudResponse->GetResult() : nullptr);
    }
}

// The co_return makes this a coroutine although it waits for nothing, so TeamStatus can return a
// routine on both of its paths.
Fibers::Routine AnswerIncompatible(ResponseBox box) {
    box->value = std::make_shared<TournamentErrorResponse>(ReturnCode::Incompatible);
    co_return;
}

} // namespace

// ---- the two API families --------------------------------------------------------------------------

Fibers::Routine TournamentCloudApi::JoinTournament(ResponseBox box, RequestPriority priority,
                                                   Api::GenericTournamentJoinParameters body) {
    // This method is no coroutine itself: the request is created during the call, but executed
    // only by the routine that is returned. The other methods of this class follow the same
    // pattern.
    if (IsV4())
        return RunV4(requestFactory->CreateGenericTournamentV4JoinRequest(std::move(body), priority), box);
    return RunV3(requestFactory->CreateGenericTournamentProfileJoinRequest(std::move(body), priority), box);
}
Fibers::Routine TournamentCloudApi::SubmitScore(ResponseBox box, RequestPriority priority,
                                                Api::GenericTournamentSubmitParameters body) {
    if (IsV4())
        return RunV4(requestFactory->CreateGenericTournamentV4SubmitRequest(std::move(body), priority), box);
    return RunV3(requestFactory->CreateGenericTournamentProfileSubmitRequest(std::move(body), priority), box);
}
Fibers::Routine TournamentCloudApi::Status(ResponseBox box, RequestPriority priority,
                                           Api::GenericTournamentIdParameters body) {
    if (IsV4())
        return RunV4(requestFactory->CreateGenericTournamentV4StatusRequest(std::move(body), priority), box);
    return RunV3(requestFactory->CreateGenericTournamentProfileStatusRequest(std::move(body), priority), box);
}
Fibers::Routine TournamentCloudApi::TeamStatus(ResponseBox box, RequestPriority priority,
                                               Api::GenericTournamentIdParameters body) {
    if (IsV4())
        return RunV4(
            requestFactory->CreateGenericTournamentTeamsLeaderboardRequest(std::move(body), priority), box);
    // V3 has no team leaderboard request, so nothing is sent and the box gets an Incompatible
    // error.
    return AnswerIncompatible(std::move(box));
}
Fibers::Routine TournamentCloudApi::Present(ResponseBox box, RequestPriority priority,
                                            Api::GenericTournamentIdParameters body) {
    if (IsV4())
        return RunV4(requestFactory->CreateGenericTournamentV4PresentRequest(std::move(body), priority), box);
    return RunV3(requestFactory->CreateGenericTournamentProfilePresentRequest(std::move(body), priority),
                 box);
}
Fibers::Routine TournamentCloudApi::Unclaimed(ResponseBox box, RequestPriority priority,
                                              Api::GenericTournamentGetPastUnclaimedParameters body) {
    if (IsV4())
        return RunV4(
            requestFactory->CreateGenericTournamentV4GetPastUnclaimedRequest(std::move(body), priority), box);
    return RunV3(
        requestFactory->CreateGenericTournamentProfileGetPastUnclaimedRequest(std::move(body), priority),
        box);
}

// ---- registry and client ---------------------------------------------------------------------------

TournamentCloudApiRegistry::TournamentCloudApiRegistry(
    const std::shared_ptr<Api::IRequestFactory>& requestFactory) {
    // Both versions are created up front; GetApiForVersion relies on the V3 entry being there.
    for (auto version : {TournamentCloudApiVersion::V3, TournamentCloudApiVersion::V4})
        apiVersions[version] = std::make_shared<TournamentCloudApi>(requestFactory, version);
}

std::shared_ptr<ITournamentCloudApi>
TournamentCloudApiRegistry::GetApiForVersion(TournamentCloudApiVersion version) const {
    auto it = apiVersions.find(version);
    // A version without an entry falls back to V3. at() would throw if V3 were missing, which the
    // constructor rules out.
    return it != apiVersions.end() ? it->second : apiVersions.at(TournamentCloudApiVersion::V3);
}

TournamentCloudInterface::TournamentCloudInterface(
    const std::shared_ptr<Api::IRequestFactory>& requestFactory,
    std::shared_ptr<AccountModule::IAccount> account_)
    : account(std::move(account_)), apiRegistry(requestFactory) {}

// True means refused: the box then holds the error already, and the caller must stop without
// sending.
bool TournamentCloudInterface::RefuseWithoutDevice(const ResponseBox& box) const {
    // A missing account counts the same as one without a valid device.
    if (account && account->HasValidCloudDevice()) return false;
    box->value = std::make_shared<TournamentErrorResponse>(ReturnCode::InvalidDeviceInContext);
    return true;
}

// Shared path of Status, TeamStatus and Present, whose bodies carry nothing but the feature id;
// call selects which of them runs.
Fibers::Routine TournamentCloudInterface::SendById(CallById call, std::string featureInstanceId,
                                                   ResponseBox box, RequestPriority priority,
                                                   TournamentCloudApiVersion version) {
    if (RefuseWithoutDevice(box)) co_return;
    Api::GenericTournamentIdParameters body;
    body.FeatureId = std::move(featureInstanceId);
    // get() is needed because shared_ptr has no ->* operator. The registry goes on owning the API
    // object while the routine waits. The member pointer names the interface method, so the call
    // still reaches the implementation.
    co_yield (apiRegistry.GetApiForVersion(version).get()->*call)(box, priority, std::move(body));
}

Fibers::Routine TournamentCloudInterface::Status(std::string featureInstanceId, ResponseBox box,
                                                 RequestPriority priority,
                                                 TournamentCloudApiVersion version) {
    return SendById(&ITournamentCloudApi::Status, std::move(featureInstanceId), std::move(box), priority,
                    version);
}

Fibers::Routine TournamentCloudInterface::TeamStatus(std::string featureInstanceId, ResponseBox box,
                                                     RequestPriority priority,
                                                     TournamentCloudApiVersion version) {
    // The device check comes before the version matters: on V3 without a valid device the answer
    // is InvalidDeviceInContext, and only with one is it Incompatible.
    return SendById(&ITournamentCloudApi::TeamStatus, std::move(featureInstanceId), std::move(box), priority,
                    version);
}

Fibers::Routine TournamentCloudInterface::Present(std::string featureInstanceId, ResponseBox box,
                                                  RequestPriority priority,
                                                  TournamentCloudApiVersion version) {
    return SendById(&ITournamentCloudApi::Present, std::move(featureInstanceId), std::move(box), priority,
                    version);
}

Fibers::Routine TournamentCloudInterface::JoinTournament(std::string featureInstanceId,
                                                         JSON::Hashtable joinParams,
                                                         JSON::Hashtable scoreParams, ResponseBox box,
                                                         RequestPriority priority,
                                                         TournamentCloudApiVersion version) {
    // Join and submit repeat the check that SendById makes, because their bodies also carry
    // parameter tables and don't fit its signature.
    if (RefuseWithoutDevice(box)) co_return;
    Api::GenericTournamentJoinParameters body;
    body.FeatureId = std::move(featureInstanceId);
    body.Joinparams = std::move(joinParams);
    // A join already carries score parameters, in the same body field that SubmitScore fills.
    body.Score = std::move(scoreParams);
    co_yield apiRegistry.GetApiForVersion(version)->JoinTournament(box, priority, std::move(body));
}

Fibers::Routine TournamentCloudInterface::SubmitScore(std::string featureInstanceId,
                                                      JSON::Hashtable scoreParams, ResponseBox box,
                                                      RequestPriority priority,
                                                      TournamentCloudApiVersion version) {
    if (RefuseWithoutDevice(box)) co_return;
    Api::GenericTournamentSubmitParameters body;
    body.FeatureId = std::move(featureInstanceId);
    body.Score = std::move(scoreParams);
    // The box is passed on as a handle to the same value, so the answer written by the inner
    // routine is the one the caller sees.
    co_yield apiRegistry.GetApiForVersion(version)->SubmitScore(box, priority, std::move(body));
}

Fibers::Routine TournamentCloudInterface::Unclaimed(std::string featureInstanceId, ResponseBox box,
                                                    RequestPriority priority,
                                                    TournamentCloudApiVersion version) {
    if (RefuseWithoutDevice(box)) co_return;
    Api::GenericTournamentGetPastUnclaimedParameters body;
    // The id travels as Kind here, since this body is a different type from the one SendById
    // fills.
    body.Kind = std::move(featureInstanceId);
    co_yield apiRegistry.GetApiForVersion(version)->Unclaimed(box, priority, std::move(body));
}

} // namespace KorvaneModules::TournamentCloud
