/*
 * Declares how a generic tournament call gets from a feature instance id to one API version of the
 * service. Callers use the client interface, which takes an id, plain tables, a priority and a
 * version; the version selects an API object from the registry, and that object takes a ready-made
 * parameter body. The calls return fiber routines, so the answer comes back through the shared
 * response box passed in, not as a return value. The caller must keep its own pointer to that box
 * to read the answer after the routine has run.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/tournaments/cloud/TournamentResponses.h"
#include "services/cloud/api/IRequestFactory.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::AccountModule {
// A forward declaration is enough because this header only stores and passes shared pointers to
// the account. A source file that calls its members needs the full type.
class IAccount;
}

namespace KorvaneModules::TournamentCloud {

using KorvaneModules::KorvaneRequest::RequestPriority;
using ResponseBox = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ITournamentResponse>>>;

// One API version of the generic tournament service.
class ITournamentCloudApi {
public:
    virtual ~ITournamentCloudApi() = default;
    // The box and the body are taken by value because a routine can suspend and resume after the
    // calling expression has ended. A reference parameter could then point at a temporary that is
    // gone, so keep new calls in this form.
    virtual Fibers::Routine
    JoinTournament(ResponseBox responseResult, RequestPriority requestPriority,
                   KorvaneModules::KorvaneCloud::Api::GenericTournamentJoinParameters body) = 0;
    virtual Fibers::Routine
    SubmitScore(ResponseBox responseResult, RequestPriority requestPriority,
                KorvaneModules::KorvaneCloud::Api::GenericTournamentSubmitParameters body) = 0;
    // Status, TeamStatus and Present must keep exactly the same signature: the client's CallById
    // pointer type can hold any of the three, and changing one of them would stop it from fitting.
    virtual Fibers::Routine Status(ResponseBox responseResult, RequestPriority requestPriority,
                                   KorvaneModules::KorvaneCloud::Api::GenericTournamentIdParameters body) = 0;
    virtual Fibers::Routine
    TeamStatus(ResponseBox responseResult, RequestPriority requestPriority,
               KorvaneModules::KorvaneCloud::Api::GenericTournamentIdParameters body) = 0;
    virtual Fibers::Routine
    Present(ResponseBox responseResult, RequestPriority requestPriority,
            KorvaneModules::KorvaneCloud::Api::GenericTournamentIdParameters body) = 0;
    // Has a body type of its own, because the lookup is not for a single tournament id. For that
    // reason it does not fit CallById and cannot go through SendById.
    virtual Fibers::Routine
    Unclaimed(ResponseBox responseResult, RequestPriority requestPriority,
              KorvaneModules::KorvaneCloud::Api::GenericTournamentGetPastUnclaimedParameters body) = 0;
};

// One API version of the service. The v3 family's box holds an empty answer from before the call
// until it is filled; the v4 family's box is filled only when the answer has arrived.
class TournamentCloudApi final : public ITournamentCloudApi {
public:
    // The version is chosen once, here, and serves for the life of the object. Supporting two
    // versions therefore takes two objects, which can share one request factory.
    TournamentCloudApi(std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory,
                       TournamentCloudApiVersion version)
        : requestFactory(std::move(requestFactory)), version(version) {}
    Fibers::Routine
    JoinTournament(ResponseBox responseResult, RequestPriority requestPriority,
                   KorvaneModules::KorvaneCloud::Api::GenericTournamentJoinParameters body) override;
    Fibers::Routine
    SubmitScore(ResponseBox responseResult, RequestPriority requestPriority,
                KorvaneModules::KorvaneCloud::Api::GenericTournamentSubmitParameters body) override;
    Fibers::Routine Status(ResponseBox responseResult, RequestPriority requestPriority,
                           KorvaneModules::KorvaneCloud::Api::GenericTournamentIdParameters body) override;
    // The v3 family has no team standings: it answers Incompatible.
    Fibers::Routine
    TeamStatus(ResponseBox responseResult, RequestPriority requestPriority,
               KorvaneModules::KorvaneCloud::Api::GenericTournamentIdParameters body) override;
    Fibers::Routine Present(ResponseBox responseResult, RequestPriority requestPriority,
                            KorvaneModules::KorvaneCloud::Api::GenericTournamentIdParameters body) override;
    Fibers::Routine
    Unclaimed(ResponseBox responseResult, RequestPriority requestPriority,
              KorvaneModules::KorvaneCloud::Api::GenericTournamentGetPastUnclaimedParameters body) override;

    // Shared ownership, so the factory stays alive for as long as an API object still refers to
    // it.
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory;
    // Being const, it cannot change between two calls or while a routine is suspended. It also
    // means that one of these objects cannot be assigned to another.
    const TournamentCloudApiVersion version;

private:
    // Splits the versions in two: V4 is one family and any other value counts as the v3 family. A
    // new enum value would thus behave like v3 until this test is extended.
    bool IsV4() const { return version == TournamentCloudApiVersion::V4; }
};

// Turns the version given with a call into the object that speaks it. The lookup hands out a
// shared pointer, so a caller that holds on to it keeps the API object alive while its routine is
// suspended.
class TournamentCloudApiRegistry {
public:
    explicit TournamentCloudApiRegistry(
        const std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory>& requestFactory);
    // A version that is not registered is served by V3.
    std::shared_ptr<ITournamentCloudApi> GetApiForVersion(TournamentCloudApiVersion version) const;

    // Holds at most one API object for a version. The fallback for unregistered versions depends
    // on the V3 entry, so that entry has to stay in the map.
    std::map<TournamentCloudApiVersion, std::shared_ptr<ITournamentCloudApi>> apiVersions;
};

// Differs from ITournamentCloudApi in what the caller supplies: ids and tables instead of request
// bodies, plus a version with each call. One client can therefore serve features that are on
// different versions.
class ITournamentCloudInterface {
public:
    virtual ~ITournamentCloudInterface() = default;
    virtual Fibers::Routine Status(std::string featureInstanceId, ResponseBox responseResult,
                                   RequestPriority requestPriority, TournamentCloudApiVersion apiVersion) = 0;
    virtual Fibers::Routine TeamStatus(std::string featureInstanceId, ResponseBox responseResult,
                                       RequestPriority requestPriority,
                                       TournamentCloudApiVersion apiVersion) = 0;
    virtual Fibers::Routine Present(std::string featureInstanceId, ResponseBox responseResult,
                                    RequestPriority requestPriority,
                                    TournamentCloudApiVersion apiVersion) = 0;
    virtual Fibers::Routine JoinTournament(std::string featureInstanceId, JSON::Hashtable joinParams,
                                           JSON::Hashtable scoreParams, ResponseBox responseResult,
                                           RequestPriority requestPriority,
                                           TournamentCloudApiVersion apiVersion) = 0;
    virtual Fibers::Routine SubmitScore(std::string featureInstanceId, JSON::Hashtable scoreParams,
                                        ResponseBox responseResult, RequestPriority requestPriority,
                                        TournamentCloudApiVersion apiVersion) = 0;
    // `featureInstanceId` names the feature type here; it is sent as "kind".
    virtual Fibers::Routine Unclaimed(std::string featureInstanceId, ResponseBox responseResult,
                                      RequestPriority requestPriority,
                                      TournamentCloudApiVersion apiVersion) = 0;
};

// The one way into the generic tournament service; nothing is sent without a registered device.
class TournamentCloudInterface final : public ITournamentCloudInterface {
public:
    // The class has no field for the request factory, which is what the registry's constructor
    // takes. The account is the dependency it keeps itself.
    TournamentCloudInterface(
        const std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory>& requestFactory,
        std::shared_ptr<AccountModule::IAccount> account);

    Fibers::Routine Status(std::string featureInstanceId, ResponseBox responseResult,
                           RequestPriority requestPriority, TournamentCloudApiVersion apiVersion) override;
    Fibers::Routine TeamStatus(std::string featureInstanceId, ResponseBox responseResult,
                               RequestPriority requestPriority,
                               TournamentCloudApiVersion apiVersion) override;
    Fibers::Routine Present(std::string featureInstanceId, ResponseBox responseResult,
                            RequestPriority requestPriority, TournamentCloudApiVersion apiVersion) override;
    Fibers::Routine JoinTournament(std::string featureInstanceId, JSON::Hashtable joinParams,
                                   JSON::Hashtable scoreParams, ResponseBox responseResult,
                                   RequestPriority requestPriority,
                                   TournamentCloudApiVersion apiVersion) override;
    Fibers::Routine SubmitScore(std::string featureInstanceId, JSON::Hashtable scoreParams,
                                ResponseBox responseResult, RequestPriority requestPriority,
                                TournamentCloudApiVersion apiVersion) override;
    Fibers::Routine Unclaimed(std::string featureInstanceId, ResponseBox responseResult,
                              RequestPriority requestPriority, TournamentCloudApiVersion apiVersion) override;

private:
    // The const reference protects only the caller's pointer, not the result it points to, so the
    // box can still be filled through it.
    bool RefuseWithoutDevice(const ResponseBox& responseResult) const;
    // Status, team status and present: the same body, one tournament's id.
    using CallById = Fibers::Routine (ITournamentCloudApi::*)(
        ResponseBox, RequestPriority, KorvaneModules::KorvaneCloud::Api::GenericTournamentIdParameters);
    // Because `call` points to a virtual member of the interface, invoking it runs the override of
    // whichever object the version selected. With &ITournamentCloudApi::Status and a registered
    // V4, that is the V4 object's Status.
    Fibers::Routine SendById(CallById call, std::string featureInstanceId, ResponseBox responseResult,
                             RequestPriority requestPriority, TournamentCloudApiVersion apiVersion);

    // Shared with whoever passed it in, so the client's lifetime does not decide the account's.
    std::shared_ptr<AccountModule::IAccount> account;
    // Held by value: the registry is created and destroyed with the client, and two clients never
    // share one.
    TournamentCloudApiRegistry apiRegistry;
};

} // namespace KorvaneModules::TournamentCloud
