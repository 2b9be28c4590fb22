/*
 * Splits the work into layers: the provider builds a caching request factory, commands turn model
 * values into requests, and the cloud runs commands and applies their results. Results travel
 * through shared boxes that the caller creates and reads after the routine has ended. The
 * tournament model links the layers, as the cloud writes the score into it and the commands and
 * the analytics read it from there. These objects must therefore be given the same model instance.
 */
#pragma once

// The tiered tournament's link to the tournament service: join with a tier, submit the whole
// score (offline counts as success), read the standings and end once.

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/tournaments/cloud/TournamentRequestCache.h"
#include "liveops/tournaments/common/TournamentAnalyticsEvents.h"
#include "liveops/tournaments/tiered/TieredTournamentLeaderboard.h"
#include "liveops/tournaments/tiered/TieredTournamentModel.h"

#include <memory>
#include <string>

namespace KorvaneModules::Analytics {
// The classes named here and below are used through shared pointers, so a declaration is enough
// for this header.
class IAnalytics;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}

namespace KorvaneModules::TieredTournament {

using TournamentCloud::ITournamentRequest;
using TournamentCloud::ITournamentRequestFactory;
using TournamentCloud::TournamentRequestError;
using StateRequestResult =
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ITournamentStateRequest>>>;
using LeaderboardResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ITournamentLeaderboard>>>;

// What a submit or status read gives without a connection: no rows, no error, nothing sent.
class TieredTournamentOfflineRequest final : public ITournamentStateRequest {
public:
    std::shared_ptr<const TournamentCloud::ProfileList> Profiles() const override;
    std::shared_ptr<const TournamentCloud::EntryList> Entries() const override;
    std::shared_ptr<TournamentResponseEntry> Entry() const override;
    std::optional<std::string> TournamentId() const override { return ""; }
    std::shared_ptr<const TournamentCloud::EntryList> TeamsEntries() const override;
    std::shared_ptr<const TournamentCloud::TeamList> Teams() const override;
    std::optional<std::string> TeamTournamentId() const override { return ""; }
    std::string AnalyticsId() const override { return ""; }
    // Makes Succeeded accept the request, so an offline submit or status read takes the same path
    // as an answered one.
    bool HasError() const override { return false; }
    TournamentRequestError Error() const override { return TournamentRequestError::NoError; }
    // There is no response to show; LogErrorReceived is written to cope with null.
    std::shared_ptr<TournamentCloud::ITournamentResponse> GetRawResponse() const override { return nullptr; }
    Fibers::Routine Run() override;
    void OnExit() override {}
};

// The tiered tournament adds nothing to the request factory: it is the caching chain as it is.
using ITieredTournamentCloudRequestFactory = ITournamentRequestFactory;

// Adds no behavior and takes over the constructors of the caching decorator; it gives the tiered
// tournament a type of its own.
class TieredTournamentCloudRequestFactory final
    : public TournamentCloud::TournamentRequestFactoryCachingDecorator {
public:
    using TournamentRequestFactoryCachingDecorator::TournamentRequestFactoryCachingDecorator;
};

class ITieredTournamentCloudRequestProvider {
public:
    virtual ~ITieredTournamentCloudRequestProvider() = default;
    virtual std::shared_ptr<ITieredTournamentCloudRequestFactory> CreateTournamentRequestFactory() = 0;
};

// Each factory it makes has a status cache of its own.
class TieredTournamentCloudRequestProvider final : public ITieredTournamentCloudRequestProvider {
public:
    // The clock can be replaced, for example by a fixed one in a test; without one a
    // KorvaneDateTime is made. The parameters share the names of the fields, and inside each pair
    // of parentheses the name means the parameter.
    TieredTournamentCloudRequestProvider(
        std::shared_ptr<ITournamentRequestFactory> baseTournamentFactory,
        std::shared_ptr<TournamentCloud::ICachedTournamentStateRequestValidityChecker> cacheValidityChecker,
        std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock =
            std::make_shared<RuntimeTools::KorvaneDateTime>())
        : baseTournamentFactory(std::move(baseTournamentFactory)),
          cacheValidityChecker(std::move(cacheValidityChecker)), clock(std::move(clock)) {}
    std::shared_ptr<ITieredTournamentCloudRequestFactory> CreateTournamentRequestFactory() override;

private:
    // The factory that each new caching factory wraps.
    std::shared_ptr<ITournamentRequestFactory> baseTournamentFactory;
    std::shared_ptr<TournamentCloud::ICachedTournamentStateRequestValidityChecker> cacheValidityChecker;
    // Handed to each cache together with the validity checker, so the caches measure time by the
    // same clock.
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock;
};

class ITieredTournamentCloudCommand {
public:
    virtual ~ITieredTournamentCloudCommand() = default;
    // The result box must not be null, as it is written without a check. Its value is ready once
    // the routine has ended, and can be a failed request or null.
    virtual Fibers::Routine Execute(StateRequestResult result) = 0;
};

// Holds what the cloud commands share. Model values are read when Execute is called, so a command
// made earlier still sends the current score.
class TieredTournamentCloudCommandBase : public ITieredTournamentCloudCommand {
public:
    TieredTournamentCloudCommandBase(
        std::shared_ptr<ITieredTournamentModel> tournamentModel,
        std::shared_ptr<ITieredTournamentCloudRequestFactory> cloudRequestFactory)
        : tournamentModel(std::move(tournamentModel)), cloudRequestFactory(std::move(cloudRequestFactory)) {}

    // {"score": score}
    static JSON::Hashtable CreateScoreParams(std::int32_t score);

protected:
    // A model without a feature id yields an empty text here, so the request builders get a string
    // in either case.
    std::string FeatureId() const { return tournamentModel->FeatureId().value_or(""); }
    // Builds one request, lets the fiber run it to its end and hands it back.
    static Fibers::Routine Run(std::shared_ptr<ITournamentStateRequest> request, StateRequestResult result);

    // Must be the model that the cloud writes to, or a submit would send another score than the
    // one just saved.
    std::shared_ptr<ITieredTournamentModel> tournamentModel;
    std::shared_ptr<ITieredTournamentCloudRequestFactory> cloudRequestFactory;
};

// The one command that needs the tier model, because the chosen tier is sent with the join and not
// with later requests.
class TieredTournamentCloudJoinCommand final : public TieredTournamentCloudCommandBase {
public:
    TieredTournamentCloudJoinCommand(
        std::shared_ptr<ITieredTournamentModel> tournamentModel,
        std::shared_ptr<ITieredTournamentCloudRequestFactory> cloudRequestFactory,
        std::shared_ptr<ITieredTournamentTierModel> tierModel)
        : TieredTournamentCloudCommandBase(std::move(tournamentModel), std::move(cloudRequestFactory)),
          tierModel(std::move(tierModel)) {}
    Fibers::Routine Execute(StateRequestResult result) override;
    // {"tier": the stored tier}
    JSON::Hashtable CreateJoinParams() const;

private:
    // Read during Execute, before JoinTournament counts the join and the tier can change.
    std::shared_ptr<ITieredTournamentTierModel> tierModel;
};

// Has no score parameter: the score has to be in the model before Execute is called.
class TieredTournamentCloudSubmitCommand final : public TieredTournamentCloudCommandBase {
public:
    using TieredTournamentCloudCommandBase::TieredTournamentCloudCommandBase;
    Fibers::Routine Execute(StateRequestResult result) override;
};

// Asks for the standings and sends no score, so points that failed to go out stay unsent until the
// next submit.
class TieredTournamentCloudStatusCommand final : public TieredTournamentCloudCommandBase {
public:
    using TieredTournamentCloudCommandBase::TieredTournamentCloudCommandBase;
    Fibers::Routine Execute(StateRequestResult result) override;
};

// Sends the present request, the name under which its errors are logged. Whether it may be sent
// again is decided in EndTournament and not here.
class TieredTournamentCloudEndCommand final : public TieredTournamentCloudCommandBase {
public:
    using TieredTournamentCloudCommandBase::TieredTournamentCloudCommandBase;
    Fibers::Routine Execute(StateRequestResult result) override;
};

// Fills the result with an offline request and ends without waiting for anything. It needs no
// model or factory, so it derives from the interface and not from the base.
class TieredTournamentOfflineCommand final : public ITieredTournamentCloudCommand {
public:
    Fibers::Routine Execute(StateRequestResult result) override;
};

// Separates the choice of command from its use: the cloud runs what it gets and doesn't know if it
// is online.
class ITieredTournamentCloudCommandFactory {
public:
    virtual ~ITieredTournamentCloudCommandFactory() = default;
    virtual std::shared_ptr<ITieredTournamentCloudCommand> CreateJoinCommand() = 0;
    virtual std::shared_ptr<ITieredTournamentCloudCommand> CreateSubmitCommand() = 0;
    virtual std::shared_ptr<ITieredTournamentCloudCommand> CreateStatusCommand() = 0;
    virtual std::shared_ptr<ITieredTournamentCloudCommand> CreateEndCommand() = 0;
};

// Submit and status ask for the connection when they are made; join and end always go out.
class TieredTournamentCloudCommandFactory final : public ITieredTournamentCloudCommandFactory {
public:
    TieredTournamentCloudCommandFactory(
        std::shared_ptr<ITieredTournamentCloudRequestFactory> cloudRequestFactory,
        std::shared_ptr<ITieredTournamentModel> tournamentModel,
        std::shared_ptr<ITieredTournamentTierModel> tierModel,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus)
        : cloudRequestFactory(std::move(cloudRequestFactory)), tournamentModel(std::move(tournamentModel)),
          tierModel(std::move(tierModel)), connectionStatus(std::move(connectionStatus)) {}

    std::shared_ptr<ITieredTournamentCloudCommand> CreateJoinCommand() override;
    std::shared_ptr<ITieredTournamentCloudCommand> CreateSubmitCommand() override;
    std::shared_ptr<ITieredTournamentCloudCommand> CreateStatusCommand() override;
    std::shared_ptr<ITieredTournamentCloudCommand> CreateEndCommand() override;

private:
    // Asked anew for each submit or status command, so the first one made after a reconnect goes
    // out again.
    bool IsConnected() const;

    std::shared_ptr<ITieredTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<ITieredTournamentModel> tournamentModel;
    // Passed on to the join command.
    std::shared_ptr<ITieredTournamentTierModel> tierModel;
    // May be null, which is taken as no connection.
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus;
};

// Carries the score and rank at the time it is created, so later changes to the model don't alter
// an event already logged.
class TieredTournamentScoreSubmittedEvent final : public TournamentCommon::TournamentBaseEvent {
public:
    // The module's AnalyticsEvents list holds the same text; the two have to match.
    static constexpr const char* Name = "tieredTournamentScoreSubmitted";
    TieredTournamentScoreSubmittedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                        std::string featureInstanceId, std::int32_t score, std::int32_t rank);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // Set in the constructor and read through paramValue when the parameters are listed.
    KorvaneAnalytics::RequiredParam<std::int32_t> Score;
    KorvaneAnalytics::RequiredParam<std::int32_t> Rank;
};

// Has the same parameters as the submit event but a name of its own, so reads and submits can be
// told apart.
class TieredTournamentStatusRequestedEvent final : public TournamentCommon::TournamentBaseEvent {
public:
    static constexpr const char* Name = "tieredTournamentStatusRequested";
    TieredTournamentStatusRequestedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                         std::string featureInstanceId, std::int32_t score,
                                         std::int32_t rank);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    KorvaneAnalytics::RequiredParam<std::int32_t> Score;
    KorvaneAnalytics::RequiredParam<std::int32_t> Rank;
};

// The log calls take no values for score or rank, so the caller must update the model before it
// calls them.
class ITieredTournamentAnalytics {
public:
    virtual ~ITieredTournamentAnalytics() = default;
    virtual void LogJoinedTournament() = 0;
    virtual void LogTournamentEnd() = 0;
    virtual void LogScoreSubmitted() = 0;
    virtual void LogStatusRequested() = 0;
    // Takes the request itself, because the error, the response and the analytics id come from it
    // and not from the model.
    virtual void LogErrorReceived(const std::string& requestType, const ITournamentRequest& request) = 0;
};

// Builds each event from the current state of both models and passes it on at once; nothing is
// collected here.
class TieredTournamentAnalytics final : public ITieredTournamentAnalytics {
public:
    TieredTournamentAnalytics(std::string featureName, std::shared_ptr<Analytics::IAnalytics> analytics,
                              std::shared_ptr<ITieredTournamentModel> tournamentModel,
                              std::shared_ptr<ITieredTournamentTierModel> tierModel)
        : featureName(std::move(featureName)), analytics(std::move(analytics)),
          tournamentModel(std::move(tournamentModel)), tierModel(std::move(tierModel)) {}

    void LogJoinedTournament() override;
    void LogTournamentEnd() override;
    void LogScoreSubmitted() override;
    void LogStatusRequested() override;
    void LogErrorReceived(const std::string& requestType, const ITournamentRequest& request) override;

private:
    // Goes into each event as its feature type.
    std::string featureName;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    // The cloud's own model instance, so that the events show the values it has just stored.
    std::shared_ptr<ITieredTournamentModel> tournamentModel;
    std::shared_ptr<ITieredTournamentTierModel> tierModel;
};

// Each call returns a routine that has to be run to its end before the result is read. A failure
// shows in the result, as a request with an error or as a missing value; no call returns a success
// flag.
class ITieredTournamentCloud {
public:
    virtual ~ITieredTournamentCloud() = default;
    virtual Fibers::Routine JoinTournament(StateRequestResult requestResult) = 0;
    // Takes the points to add to the stored score.
    virtual Fibers::Routine SubmitScore(std::int32_t score, StateRequestResult requestResult) = 0;
    // Leaves the box untouched on failure, so the caller should start with an empty one to notice
    // it.
    virtual Fibers::Routine GetLeaderboard(LeaderboardResult requestResult) = 0;
    // Does nothing once the final rank has been presented, and the box then stays as it was.
    virtual Fibers::Routine EndTournament(StateRequestResult requestResult) = 0;
};

// The place where the service's answers reach the models. Its routines use these fields after each
// wait, so the object must outlive any routine still running.
class TieredTournamentCloud final : public ITieredTournamentCloud {
public:
    TieredTournamentCloud(std::shared_ptr<ITieredTournamentCloudCommandFactory> commandFactory,
                          std::shared_ptr<ITieredTournamentTierModel> tierModel,
                          std::shared_ptr<ITieredTournamentModel> tournamentModel,
                          std::shared_ptr<ITieredTournamentLeaderboardCache> leaderboardCache,
                          std::shared_ptr<ITieredTournamentAnalytics> analytics)
        : commandFactory(std::move(commandFactory)), tierModel(std::move(tierModel)),
          tournamentModel(std::move(tournamentModel)), leaderboardCache(std::move(leaderboardCache)),
          analytics(std::move(analytics)) {}

    Fibers::Routine JoinTournament(StateRequestResult requestResult) override;
    Fibers::Routine SubmitScore(std::int32_t score, StateRequestResult requestResult) override;
    Fibers::Routine GetLeaderboard(LeaderboardResult requestResult) override;
    Fibers::Routine EndTournament(StateRequestResult requestResult) override;

private:
    // False, and the error logged when there is a request to report, for no request or an error.
    bool Succeeded(const char* requestType, const std::shared_ptr<ITournamentStateRequest>& request);

    std::shared_ptr<ITieredTournamentCloudCommandFactory> commandFactory;
    // Counts joins and collects final ranks; it changes only after the service has accepted the
    // join or the end.
    std::shared_ptr<ITieredTournamentTierModel> tierModel;
    // The score is stored here before a submit is sent, the ranks after the answer has come.
    std::shared_ptr<ITieredTournamentModel> tournamentModel;
    // Turns an answered request into the board that the ranks are read from, so Update comes
    // before Leaderboard. A successful join clears it.
    std::shared_ptr<ITieredTournamentLeaderboardCache> leaderboardCache;
    std::shared_ptr<ITieredTournamentAnalytics> analytics;
};

} // namespace KorvaneModules::TieredTournament
