/*
 * Declares the request objects through which tournament calls are run and read, the factory that
 * builds them and the resolver that interprets them. TournamentRequestBase owns the flow from the
 * client to Response, its concrete subclasses supply the call in RunRequest, and
 * TournamentStateRequestBase adds getters over the same Response. The expected order is to build a
 * request, run it to the end, then look at Error before using the data. TournamentErrorRequest
 * fits the same interface without a client, so callers need no separate path for early failures.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "liveops/tournaments/cloud/TournamentCloud.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::TournamentCloud::Requests {

// Every value except NoError counts as a failure in HasError. The two window values come from
// error texts alone, TournamentNotFound from return codes, in one case paired with a text, and
// UnknownError is the catch-all that also covers a missing answer.
enum class TournamentRequestError : std::int32_t {
    NoError = 0,
    UnknownError = 1,
    SubmitWindowEnded = 2,
    JoinWindowEnded = 3,
    TournamentNotFound = 4
};

// A tournament call that a fiber runs and its caller then reads.
class ITournamentRequest : public Fibers::IFiberRunnable {
public:
    // Identifies the request object, not the answer, so it can be read before Run.
    virtual std::string AnalyticsId() const = 0;
    virtual bool HasError() const = 0;
    // Must agree with HasError: NoError exactly when HasError is false.
    virtual TournamentRequestError Error() const = 0;
    // May be null, as it is for a cloud request that has not finished, so test the pointer before
    // use.
    virtual std::shared_ptr<ITournamentResponse> GetRawResponse() const = 0;
};

// Virtual inheritance lets TournamentStateRequestBase join this interface with
// TournamentRequestBase and still contain a single ITournamentRequest. One consequence is that
// going from ITournamentRequest down to this type takes a dynamic_cast, as static_cast cannot
// cross a virtual base.
class ITournamentStateRequest : public virtual ITournamentRequest {
public:
    // Null can mean that no answer has arrived or that the answer carries no such data; the
    // getters alone do not tell the two apart.
    virtual std::shared_ptr<const ProfileList> Profiles() const = 0;
    virtual std::shared_ptr<const EntryList> Entries() const = 0;
    virtual std::shared_ptr<TournamentResponseEntry> Entry() const = 0;
    virtual std::optional<std::string> TournamentId() const = 0;
    virtual std::shared_ptr<const EntryList> TeamsEntries() const = 0;
    virtual std::shared_ptr<const TeamList> Teams() const = 0;
    virtual std::optional<std::string> TeamTournamentId() const = 0;
};

// Inherits virtually again, so that TournamentPresentRequest, which also reaches
// ITournamentStateRequest through TournamentByIdRequest, converts to it without ambiguity.
class ITournamentPresentRequest : public virtual ITournamentStateRequest {
public:
    virtual PresentResponseResult PresentResult() const = 0;
};

// How the request objects classify an answer; a request that has not run reads as UnknownError.
TournamentRequestError ClassifyResponse(const ITournamentResponse* response);

// Holds what a cloud call needs and the answer it leaves behind. Response is the one member that
// the code here changes after construction. A subclass supplies RunRequest and must see that the
// box it receives gets the answer, or the request stays in error.
class TournamentRequestBase : public virtual ITournamentRequest {
public:
    TournamentRequestBase(std::shared_ptr<ITournamentCloudInterface> cloud, RequestPriority requestPriority,
                          TournamentCloudApiVersion apiVersion);

    std::string AnalyticsId() const override { return analyticsId_; }
    // Goes through the virtual Error, so a subclass that overrides Error changes this result with
    // it.
    bool HasError() const override { return Error() != TournamentRequestError::NoError; }
    // Worked out anew on each call, so it follows Response: UnknownError before Run, the class of
    // the answer afterwards.
    TournamentRequestError Error() const override { return ClassifyResponse(Response.get()); }
    std::shared_ptr<ITournamentResponse> GetRawResponse() const override { return Response; }
    Fibers::Routine Run() override;
    void OnExit() override {}

    // Null until the first Run completes. Error, HasError and the state getters keep no copy, so
    // replacing this pointer changes them all at once.
    std::shared_ptr<ITournamentResponse> Response;

protected:
    // Returns the routine that Run yields. Implementations get the stored client, priority and
    // version as arguments and must deliver through the box, not through Response, which Run
    // overwrites when the routine ends.
    virtual Fibers::Routine RunRequest(std::shared_ptr<ITournamentCloudInterface> cloud, ResponseBox box,
                                       RequestPriority priority, TournamentCloudApiVersion version) = 0;

    std::shared_ptr<ITournamentCloudInterface> cloud;
    RequestPriority requestPriority;
    TournamentCloudApiVersion apiVersion;

private:
    std::string analyticsId_;
};

// The standings of the answer, read through.
class TournamentStateRequestBase : public TournamentRequestBase, public virtual ITournamentStateRequest {
public:
    using TournamentRequestBase::TournamentRequestBase;
    // The overrides from here to OnExit add no behaviour of their own. ITournamentRequest is one
    // shared virtual base, so a call through either parent lands here and gives the same answer.
    std::string AnalyticsId() const override { return TournamentRequestBase::AnalyticsId(); }
    bool HasError() const override { return TournamentRequestBase::HasError(); }
    TournamentRequestError Error() const override { return TournamentRequestBase::Error(); }
    std::shared_ptr<ITournamentResponse> GetRawResponse() const override {
        return TournamentRequestBase::GetRawResponse();
    }
    Fibers::Routine Run() override { return TournamentRequestBase::Run(); }
    void OnExit() override {}

    std::shared_ptr<const ProfileList> Profiles() const override;
    std::shared_ptr<const EntryList> Entries() const override;
    std::shared_ptr<TournamentResponseEntry> Entry() const override;
    std::optional<std::string> TournamentId() const override;
    std::shared_ptr<const EntryList> TeamsEntries() const override;
    std::shared_ptr<const TeamList> Teams() const override;
    std::optional<std::string> TeamTournamentId() const override;
};

class TournamentJoinRequest final : public TournamentStateRequestBase {
public:
    TournamentJoinRequest(std::shared_ptr<ITournamentCloudInterface> cloud, std::string featureInstanceId,
                          JSON::Hashtable joinParams, JSON::Hashtable scoreParams, RequestPriority priority,
                          TournamentCloudApiVersion version);

protected:
    Fibers::Routine RunRequest(std::shared_ptr<ITournamentCloudInterface> cloud, ResponseBox box,
                               RequestPriority priority, TournamentCloudApiVersion version) override;

private:
    std::string featureInstanceID;
    // Both tables have the same type, so the compiler would not notice a swap: the order must stay
    // join first, score second from the factory through the constructor to JoinTournament.
    JSON::Hashtable joinParams, scoreParams;
};

// Derives from TournamentRequestBase directly, so it offers the error and the raw answer but no
// standings getters; TournamentSubmitThenGetStatusRequest serves callers that need them.
class TournamentSubmitScoreRequest final : public TournamentRequestBase {
public:
    TournamentSubmitScoreRequest(std::shared_ptr<ITournamentCloudInterface> cloud,
                                 std::string featureInstanceId, JSON::Hashtable scoreParams,
                                 RequestPriority priority, TournamentCloudApiVersion version);

protected:
    Fibers::Routine RunRequest(std::shared_ptr<ITournamentCloudInterface> cloud, ResponseBox box,
                               RequestPriority priority, TournamentCloudApiVersion version) override;

private:
    std::string featureInstanceID;
    JSON::Hashtable scoreParams;
};

// Submits, then asks for the standings only when the submit succeeded.
class TournamentSubmitThenGetStatusRequest final : public TournamentStateRequestBase {
public:
    TournamentSubmitThenGetStatusRequest(std::shared_ptr<ITournamentCloudInterface> cloud,
                                         std::string featureInstanceId, JSON::Hashtable scoreParams,
                                         RequestPriority priority, TournamentCloudApiVersion version);

protected:
    Fibers::Routine RunRequest(std::shared_ptr<ITournamentCloudInterface> cloud, ResponseBox box,
                               RequestPriority priority, TournamentCloudApiVersion version) override;

private:
    // Serves both calls, so the standings are asked for under the same id as the score that was
    // just submitted.
    std::string featureInstanceID;
    JSON::Hashtable scoreParams;
};

// Status, team status, present and unclaimed: one id and one call of the client. For the unclaimed
// rewards the id is the feature type, sent as "kind".
class TournamentByIdRequest : public TournamentStateRequestBase {
public:
    using CloudCall = Fibers::Routine (ITournamentCloudInterface::*)(std::string, ResponseBox,
                                                                     RequestPriority,
                                                                     TournamentCloudApiVersion);
    // A client method with the CloudCall signature can be wrapped here without a new class. The
    // pointer must not be null, since RunRequest calls through it without a test.
    TournamentByIdRequest(std::shared_ptr<ITournamentCloudInterface> cloud, CloudCall call,
                          std::string featureInstanceId, RequestPriority priority,
                          TournamentCloudApiVersion version);

protected:
    Fibers::Routine RunRequest(std::shared_ptr<ITournamentCloudInterface> cloud, ResponseBox box,
                               RequestPriority priority, TournamentCloudApiVersion version) override;

private:
    CloudCall call;
    std::string featureInstanceId;
};

// One answer serves two readers: the outcome of the present call is read here, the standings
// through the inherited state getters.
class TournamentPresentRequest final : public TournamentByIdRequest, public ITournamentPresentRequest {
public:
    TournamentPresentRequest(std::shared_ptr<ITournamentCloudInterface> cloud, std::string featureInstanceId,
                             RequestPriority priority, TournamentCloudApiVersion version);
    PresentResponseResult PresentResult() const override;
};

// A failure known before anything is sent. NoError is no failure: it is stored as UnknownError.
class TournamentErrorRequest final : public ITournamentStateRequest {
public:
    explicit TournamentErrorRequest(TournamentRequestError error);

    // A fixed text shared by all instances, so unlike the ids of cloud requests it cannot tell two
    // requests apart.
    std::string AnalyticsId() const override { return "TournamentErrorRequest"; }
    // Constant from construction on, so the failure can be read without a Run, and a Run does not
    // change it.
    bool HasError() const override { return true; }
    TournamentRequestError Error() const override { return error; }
    std::shared_ptr<ITournamentResponse> GetRawResponse() const override;
    Fibers::Routine Run() override;
    void OnExit() override {}

    // Nothing was fetched, so the standings are absent throughout; code that reads a state request
    // has to accept null and empty optionals.
    std::shared_ptr<const ProfileList> Profiles() const override { return nullptr; }
    std::shared_ptr<const EntryList> Entries() const override { return nullptr; }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return nullptr; }
    std::optional<std::string> TournamentId() const override { return std::nullopt; }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return nullptr; }
    std::shared_ptr<const TeamList> Teams() const override { return nullptr; }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }

private:
    // Cannot be NoError, because the constructor replaces that value; HasError relies on this.
    TournamentRequestError error;
};

} // namespace KorvaneModules::TournamentCloud::Requests

namespace KorvaneModules::TournamentCloud {

using Requests::ITournamentPresentRequest;
using Requests::ITournamentRequest;
using Requests::ITournamentStateRequest;
using Requests::TournamentRequestError;

// Hands out shared pointers to interfaces, so callers do not depend on the concrete request
// classes. A present request also converts to ITournamentStateRequest and can be given to the
// resolver.
class ITournamentRequestFactory {
public:
    virtual ~ITournamentRequestFactory() = default;
    virtual std::shared_ptr<ITournamentStateRequest>
    BuildJoinRequest(std::string featureInstanceId, JSON::Hashtable joinParams, JSON::Hashtable scoreParams,
                     RequestPriority requestPriority, TournamentCloudApiVersion apiVersion) = 0;
    virtual std::shared_ptr<ITournamentStateRequest>
    BuildSubmitThenGetStatusRequest(std::string featureInstanceId, JSON::Hashtable scoreParams,
                                    RequestPriority requestPriority,
                                    TournamentCloudApiVersion apiVersion) = 0;
    virtual std::shared_ptr<ITournamentRequest>
    BuildSubmitScoreRequest(std::string featureInstanceId, JSON::Hashtable scoreParams,
                            RequestPriority requestPriority, TournamentCloudApiVersion apiVersion) = 0;
    virtual std::shared_ptr<ITournamentStateRequest>
    BuildStatusRequest(std::string featureInstanceId, RequestPriority requestPriority,
                       TournamentCloudApiVersion apiVersion) = 0;
    virtual std::shared_ptr<ITournamentStateRequest>
    BuildTeamStatusRequest(std::string featureInstanceId, RequestPriority requestPriority,
                           TournamentCloudApiVersion apiVersion) = 0;
    virtual std::shared_ptr<ITournamentPresentRequest>
    BuildPresentRequest(std::string featureInstanceId, RequestPriority requestPriority,
                        TournamentCloudApiVersion apiVersion) = 0;
    virtual std::shared_ptr<ITournamentStateRequest>
    BuildUnclaimedRequest(std::string featureInstanceId, RequestPriority requestPriority,
                          TournamentCloudApiVersion apiVersion) = 0;
};

// Builds each request over the client; building sends nothing.
class TournamentRequestFactory final : public ITournamentRequestFactory {
public:
    // In the initializer the inner name is the parameter and the outer one the member. Code added
    // to the body would see the moved-from parameter under the plain name and would need
    // this->cloud for the member.
    explicit TournamentRequestFactory(std::shared_ptr<ITournamentCloudInterface> cloud)
        : cloud(std::move(cloud)) {}

    std::shared_ptr<ITournamentStateRequest>
    BuildJoinRequest(std::string featureInstanceId, JSON::Hashtable joinParams, JSON::Hashtable scoreParams,
                     RequestPriority priority, TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentStateRequest>
    BuildSubmitThenGetStatusRequest(std::string featureInstanceId, JSON::Hashtable scoreParams,
                                    RequestPriority priority, TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentRequest> BuildSubmitScoreRequest(std::string featureInstanceId,
                                                                JSON::Hashtable scoreParams,
                                                                RequestPriority priority,
                                                                TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentStateRequest> BuildStatusRequest(std::string featureInstanceId,
                                                                RequestPriority priority,
                                                                TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentStateRequest>
    BuildTeamStatusRequest(std::string featureInstanceId, RequestPriority priority,
                           TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentPresentRequest>
    BuildPresentRequest(std::string featureInstanceId, RequestPriority priority,
                        TournamentCloudApiVersion version) override;
    std::shared_ptr<ITournamentStateRequest>
    BuildUnclaimedRequest(std::string featureInstanceId, RequestPriority priority,
                          TournamentCloudApiVersion version) override;

private:
    // Must not be null: building a request does not touch it, but running one dereferences it.
    std::shared_ptr<ITournamentCloudInterface> cloud;
};

// Reads the answer of a finished state request for the reward and leaderboard screens.
class ITournamentResponseResolver {
public:
    virtual ~ITournamentResponseResolver() = default;
    // Follows the same rule as CanShowLeaderboard by calling it, so a change to that rule changes
    // both answers.
    virtual bool CanPresentReward(const ITournamentStateRequest& request) const = 0;
    virtual bool CanShowLeaderboard(const ITournamentStateRequest& request) const = 0;
    virtual bool WasAlreadyPresented(const ITournamentStateRequest& request) const = 0;
    virtual PresentResponseResult
    GetResponseResultAsPresent(const ITournamentStateRequest& request) const = 0;
};

// Has no state, so one instance can serve many requests. The results depend on the request passed
// in and can differ before and after its Run.
class TournamentResponseResolver final : public ITournamentResponseResolver {
public:
    bool CanPresentReward(const ITournamentStateRequest& request) const override;
    bool CanShowLeaderboard(const ITournamentStateRequest& request) const override;
    bool WasAlreadyPresented(const ITournamentStateRequest& request) const override;
    PresentResponseResult GetResponseResultAsPresent(const ITournamentStateRequest& request) const override;
};

} // namespace KorvaneModules::TournamentCloud
