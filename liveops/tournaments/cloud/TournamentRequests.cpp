/*
 * Turns tournament actions into request objects that a fiber runs and a caller then reads. Run
 * hands a fresh result box to RunRequest, which picks the client call; when that call finishes,
 * the box content becomes Response, and the getters and ClassifyResponse work from that pointer.
 * Results are therefore meaningful only after Run has finished. The factory binds its client to
 * the request types that talk to the cloud, and the resolver judges a request by its error state
 * and raw answer.
 */
#include "liveops/tournaments/cloud/TournamentRequests.h"

#include "platform/system/Guid.h"

namespace KorvaneModules::TournamentCloud::Requests {

namespace {
// These texts are compared whole with the error info of the answer, so a difference of one letter
// or of case makes the match fail and leaves the decision to the return code.
constexpr const char* JoinWindowEndedText = "No tournament is currently running";
constexpr const char* SubmitWindowEndedText = "Tournament has ended";
constexpr const char* EntryMissingText = "Could not find tournament entry for device/user";
} // namespace

// The order of the checks decides the result: the two window texts win over every return code,
// then come the not-found cases, and the other failures collapse into UnknownError. For example,
// code NotFound with the text "Tournament has ended" gives SubmitWindowEnded, not
// TournamentNotFound.
TournamentRequestError ClassifyResponse(const ITournamentResponse* response) {
    if (!response) return TournamentRequestError::UnknownError;
    const std::optional<std::string> info = response->ErrorInfo();
    const ReturnCode code = response->GetReturnCode();
    // An optional without a value compares unequal to the text, so missing error info needs no
    // test of its own.
    if (info == JoinWindowEndedText) return TournamentRequestError::JoinWindowEnded;
    if (info == SubmitWindowEndedText) return TournamentRequestError::SubmitWindowEnded;
    // InvalidOrMissingDataInBody counts as not found only together with the entry text; with
    // another text, or none, it ends as UnknownError below.
    if (code == ReturnCode::NotFound || code == ReturnCode::ProfileMissing ||
        (code == ReturnCode::InvalidOrMissingDataInBody && info == EntryMissingText))
        return TournamentRequestError::TournamentNotFound;
    // Only 0 is a clean tournament answer: "already the latest version" (1) passes the pipeline's
    // success test, yet a tournament call never expects it.
    if (code != ReturnCode::NoError) return TournamentRequestError::UnknownError;
    return TournamentRequestError::NoError;
}

// The analytics id is drawn once per object, so running the same request again keeps its id, while
// two requests built from equal arguments each draw their own.
TournamentRequestBase::TournamentRequestBase(std::shared_ptr<ITournamentCloudInterface> cloud_,
                                             RequestPriority requestPriority_,
                                             TournamentCloudApiVersion apiVersion_)
    : cloud(std::move(cloud_)), requestPriority(requestPriority_), apiVersion(apiVersion_),
      analyticsId_(System::Guid::NewGuid().ToString("D")) {}

// This coroutine uses members after it resumes, so the request object must stay alive until the
// routine has finished.
Fibers::Routine TournamentRequestBase::Run() {
    // Shared ownership lets the client's routine write the box and this one read it afterwards. A
    // second Run gets a new box, and Response keeps the earlier answer until that run completes.
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentResponse>>>();
    co_yield RunRequest(cloud, box, requestPriority, apiVersion);
    // A box that was never filled leaves Response null, which reads as UnknownError.
    Response = box->value;
}

// Without a Response, the getters from here on give null or an empty optional; with one, they pass
// on what the answer holds, even if Error reports a failure.
std::shared_ptr<const ProfileList> TournamentStateRequestBase::Profiles() const {
    return Response ? Response->Profiles() : nullptr;
}
std::shared_ptr<const EntryList> TournamentStateRequestBase::Entries() const {
    return Response ? Response->Entries() : nullptr;
}
std::shared_ptr<TournamentResponseEntry> TournamentStateRequestBase::Entry() const {
    return Response ? Response->Entry() : nullptr;
}
std::optional<std::string> TournamentStateRequestBase::TournamentId() const {
    return Response ? Response->TournamentId() : std::nullopt;
}
std::shared_ptr<const EntryList> TournamentStateRequestBase::TeamsEntries() const {
    return Response ? Response->TeamsEntries() : nullptr;
}
std::shared_ptr<const TeamList> TournamentStateRequestBase::Teams() const {
    return Response ? Response->Teams() : nullptr;
}
std::optional<std::string> TournamentStateRequestBase::TeamTournamentId() const {
    return Response ? Response->TeamTournamentId() : std::nullopt;
}

TournamentJoinRequest::TournamentJoinRequest(std::shared_ptr<ITournamentCloudInterface> cloud_,
                                             std::string id, JSON::Hashtable joinParams_,
                                             JSON::Hashtable scoreParams_, RequestPriority priority,
                                             TournamentCloudApiVersion version)
    : TournamentStateRequestBase(std::move(cloud_), priority, version), featureInstanceID(std::move(id)),
      joinParams(std::move(joinParams_)), scoreParams(std::move(scoreParams_)) {}

// Not a coroutine itself: it returns the client's routine, which Run then yields. The members are
// passed without a move, so a second Run sends the same id and parameters.
Fibers::Routine TournamentJoinRequest::RunRequest(std::shared_ptr<ITournamentCloudInterface> client,
                                                  ResponseBox box, RequestPriority priority,
                                                  TournamentCloudApiVersion version) {
    return client->JoinTournament(featureInstanceID, joinParams, scoreParams, std::move(box), priority,
                                  version);
}

TournamentSubmitScoreRequest::TournamentSubmitScoreRequest(std::shared_ptr<ITournamentCloudInterface> cloud_,
                                                           std::string id, JSON::Hashtable scoreParams_,
                                                           RequestPriority priority,
                                                           TournamentCloudApiVersion version)
    : TournamentRequestBase(std::move(cloud_), priority, version), featureInstanceID(std::move(id)),
      scoreParams(std::move(scoreParams_)) {}

Fibers::Routine TournamentSubmitScoreRequest::RunRequest(std::shared_ptr<ITournamentCloudInterface> client,
                                                         ResponseBox box, RequestPriority priority,
                                                         TournamentCloudApiVersion version) {
    return client->SubmitScore(featureInstanceID, scoreParams, std::move(box), priority, version);
}

TournamentSubmitThenGetStatusRequest::TournamentSubmitThenGetStatusRequest(
    std::shared_ptr<ITournamentCloudInterface> cloud_, std::string id, JSON::Hashtable scoreParams_,
    RequestPriority priority, TournamentCloudApiVersion version)
    : TournamentStateRequestBase(std::move(cloud_), priority, version), featureInstanceID(std::move(id)),
      scoreParams(std::move(scoreParams_)) {}

namespace {
// A free function that takes its parameters by value, so the coroutine frame owns the client, id
// and score while it runs and nothing here depends on the request object.
Fibers::Routine SubmitThenStatus(std::shared_ptr<ITournamentCloudInterface> client, std::string id,
                                 JSON::Hashtable scoreParams, ResponseBox box, RequestPriority priority,
                                 TournamentCloudApiVersion version) {
    // The submit answer gets a box of its own, because the caller's box must end up with the one
    // answer that counts for the pair.
    auto submitted = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentResponse>>>();
    // The id is copied because Status still needs it; the score is used once and can be moved.
    co_yield client->SubmitScore(id, std::move(scoreParams), submitted, priority, version);
    // Success is wider than the test in ClassifyResponse: code 1 passes it, so the status call
    // still goes out and the whole request is then judged on the status answer.
    if (submitted->value && submitted->value->Success()) {
        co_yield client->Status(std::move(id), box, priority, version);
    } else {
        // Passing on the failed submit lets its reason reach the caller: with the error info
        // "Tournament has ended" the request reports SubmitWindowEnded. A missing submit answer
        // leaves the box null.
        box->value = submitted->value;
    }
}
} // namespace

Fibers::Routine
TournamentSubmitThenGetStatusRequest::RunRequest(std::shared_ptr<ITournamentCloudInterface> client,
                                                 ResponseBox box, RequestPriority priority,
                                                 TournamentCloudApiVersion version) {
    return SubmitThenStatus(std::move(client), featureInstanceID, scoreParams, std::move(box), priority,
                            version);
}

TournamentByIdRequest::TournamentByIdRequest(std::shared_ptr<ITournamentCloudInterface> cloud_,
                                             CloudCall call_, std::string id, RequestPriority priority,
                                             TournamentCloudApiVersion version)
    : TournamentStateRequestBase(std::move(cloud_), priority, version), call(call_),
      featureInstanceId(std::move(id)) {}

Fibers::Routine TournamentByIdRequest::RunRequest(std::shared_ptr<ITournamentCloudInterface> client,
                                                  ResponseBox box, RequestPriority priority,
                                                  TournamentCloudApiVersion version) {
    // shared_ptr has no ->* operator, hence the raw pointer. The call still dispatches virtually
    // on the actual client, and the by-value string parameter of CloudCall receives a copy of the
    // id.
    return (client.get()->*call)(featureInstanceId, std::move(box), priority, version);
}

TournamentPresentRequest::TournamentPresentRequest(std::shared_ptr<ITournamentCloudInterface> cloud_,
                                                   std::string id, RequestPriority priority,
                                                   TournamentCloudApiVersion version)
    : TournamentByIdRequest(std::move(cloud_), &ITournamentCloudInterface::Present, std::move(id), priority,
                            version) {}

PresentResponseResult TournamentPresentRequest::PresentResult() const {
    return Response ? Response->PresentResult() : PresentResponseResult::Unknown;
}

// HasError is fixed to true for this class, so a stored NoError would make it contradict Error.
TournamentErrorRequest::TournamentErrorRequest(TournamentRequestError error_)
    : error(error_ == TournamentRequestError::NoError ? TournamentRequestError::UnknownError : error_) {}

// Builds a new object on each call, so pointers from two calls differ. The code is UnexpectedError
// whatever the stored error is; a reason such as JoinWindowEnded can be read only from Error.
std::shared_ptr<ITournamentResponse> TournamentErrorRequest::GetRawResponse() const {
    return std::make_shared<TournamentErrorResponse>(ReturnCode::UnexpectedError);
}

Fibers::Routine TournamentErrorRequest::Run() {
    // This statement makes the function a coroutine that ends without yielding, so callers can run
    // it like the other requests.
    co_return;
}

} // namespace KorvaneModules::TournamentCloud::Requests

namespace KorvaneModules::TournamentCloud {

using namespace Requests;

// The request receives its own shared reference to the client, which keeps the client alive even
// after the factory is gone.
std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactory::BuildJoinRequest(std::string id, JSON::Hashtable joinParams,
                                           JSON::Hashtable scoreParams, RequestPriority priority,
                                           TournamentCloudApiVersion version) {
    return std::make_shared<TournamentJoinRequest>(cloud, std::move(id), std::move(joinParams),
                                                   std::move(scoreParams), priority, version);
}
std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactory::BuildSubmitThenGetStatusRequest(std::string id, JSON::Hashtable scoreParams,
                                                          RequestPriority priority,
                                                          TournamentCloudApiVersion version) {
    return std::make_shared<TournamentSubmitThenGetStatusRequest>(cloud, std::move(id),
                                                                  std::move(scoreParams), priority, version);
}
std::shared_ptr<ITournamentRequest>
TournamentRequestFactory::BuildSubmitScoreRequest(std::string id, JSON::Hashtable scoreParams,
                                                  RequestPriority priority,
                                                  TournamentCloudApiVersion version) {
    return std::make_shared<TournamentSubmitScoreRequest>(cloud, std::move(id), std::move(scoreParams),
                                                          priority, version);
}
std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactory::BuildStatusRequest(std::string id, RequestPriority priority,
                                             TournamentCloudApiVersion version) {
    return std::make_shared<TournamentByIdRequest>(cloud, &ITournamentCloudInterface::Status, std::move(id),
                                                   priority, version);
}
std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactory::BuildTeamStatusRequest(std::string id, RequestPriority priority,
                                                 TournamentCloudApiVersion version) {
    return std::make_shared<TournamentByIdRequest>(cloud, &ITournamentCloudInterface::TeamStatus,
                                                   std::move(id), priority, version);
}
std::shared_ptr<ITournamentPresentRequest>
TournamentRequestFactory::BuildPresentRequest(std::string id, RequestPriority priority,
                                              TournamentCloudApiVersion version) {
    return std::make_shared<TournamentPresentRequest>(cloud, std::move(id), priority, version);
}
std::shared_ptr<ITournamentStateRequest>
TournamentRequestFactory::BuildUnclaimedRequest(std::string kind, RequestPriority priority,
                                                TournamentCloudApiVersion version) {
    return std::make_shared<TournamentByIdRequest>(cloud, &ITournamentCloudInterface::Unclaimed,
                                                   std::move(kind), priority, version);
}

bool TournamentResponseResolver::CanPresentReward(const ITournamentStateRequest& request) const {
    return CanShowLeaderboard(request);
}
// Both conditions matter: an answer without an error can still say PreviouslyPresented. A cloud
// request that has not finished fails on HasError, because its missing answer is classed as
// UnknownError.
bool TournamentResponseResolver::CanShowLeaderboard(const ITournamentStateRequest& request) const {
    return !WasAlreadyPresented(request) && !request.HasError();
}
bool TournamentResponseResolver::WasAlreadyPresented(const ITournamentStateRequest& request) const {
    return GetResponseResultAsPresent(request) == PresentResponseResult::PreviouslyPresented;
}
PresentResponseResult
TournamentResponseResolver::GetResponseResultAsPresent(const ITournamentStateRequest& request) const {
    // Asking the raw answer makes this work for state requests in general, not just present
    // requests. A null answer gives Unknown, so it does not count as already presented.
    auto raw = request.GetRawResponse();
    return raw ? raw->PresentResult() : PresentResponseResult::Unknown;
}

} // namespace KorvaneModules::TournamentCloud
