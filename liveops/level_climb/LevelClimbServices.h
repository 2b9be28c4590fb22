/*
 * Provides the runtime services of the level climb: where tournament requests go, how the ranking
 * is rebuilt, and what gets reported. The cloud classes share one interface, so the bot decorator
 * and the mode selector can wrap or stand in for the server and device clouds without callers
 * noticing. Updaters take a cloud, the player's progress and further sources, and share one
 * leaderboard object that holds the current board. Join and submit controllers sit on top, holding
 * a cloud and an updater. Long work is returned as a Fibers::Routine with results placed in a Box,
 * so a routine has to be run to its end before its box is read.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "liveops/level_climb/LevelClimbModel.h"
#include "liveops/tournaments/cloud/TournamentRequestCache.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TimeTracking {
// Forward declarations are enough here because the classes below only hold shared_ptr to these
// types. Code that calls through the pointers, or creates the objects, needs the full headers.
class ITimeTracker;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::TournamentBots {
class ITournamentBots;
}
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
}

// The climb's clouds (server and on the device), its leaderboard with the two updaters and the
// bots, joining and submitting, analytics and logging.
namespace KorvaneModules::LevelClimb {

using RuntimeTools::IKorvaneDateTime;

// ---- Clock.

// The feature manager's server time once it is known; the device clock before that.
class LevelClimbServerClock final : public IKorvaneDateTime {
public:
    // Inside the initializer list the names passed to std::move are the parameters, not the
    // members they shadow. The same pattern is used by the constructors below, so a statement
    // added to such a body would see the moved-from parameter unless it writes this->.
    LevelClimbServerClock(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                          std::shared_ptr<IKorvaneDateTime> deviceClock)
        : featureManager(std::move(featureManager)), deviceClock(std::move(deviceClock)) {}
    // This class keeps no flag for which of the two sources is in use, so there is no switch-over
    // state to reset. Time may jump between two calls when the source changes, so differences
    // taken across that moment are not reliable.
    System::DateTime UtcNow() const override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<IKorvaneDateTime> deviceClock;
};

// The result is 64 bits wide. Narrowing it to the 32-bit form used by EndAt below would limit it
// to 2147483647.
std::int64_t ToUnixSeconds(System::DateTime time);

// ---- Clouds.

class LevelClimbCloudParameterFactory final : public ILevelClimbCloudParameterFactory {
public:
    static constexpr std::int32_t LEVEL_FOR_GROUP_DIVISION = 500;

    LevelClimbCloudParameterFactory(std::shared_ptr<ILevelClimbProgression> progression,
                                    std::shared_ptr<ILevelClimbMainLevelsProgression> mainLevels,
                                    std::shared_ptr<ILevelClimbTier> tier)
        : progression(std::move(progression)), mainLevels(std::move(mainLevels)), tier(std::move(tier)) {}
    // Neither build method takes arguments, so anything that varies between two requests has to
    // come from the three collaborators as they stand at the time of the call. Update progress
    // before building, not after.
    JSON::Hashtable BuildJoinParameters() override;
    JSON::Hashtable BuildScoreParameters() override;

private:
    std::shared_ptr<ILevelClimbProgression> progression;
    std::shared_ptr<ILevelClimbMainLevelsProgression> mainLevels;
    std::shared_ptr<ILevelClimbTier> tier;
};

// The caching settings of the configuration, read on every call.
class LevelClimbRequestCachingConfigGetter final
    : public TournamentCloud::ITournamentRequestCachingSettingsGetter {
public:
    explicit LevelClimbRequestCachingConfigGetter(std::shared_ptr<ILevelClimbConfigProvider> configProvider)
        : configProvider(std::move(configProvider)) {}
    std::shared_ptr<TournamentRequestCachingSettings> Get() override {
        // The provider's pointer is passed on untouched, so a null from the provider reaches the
        // caller as null.
        return configProvider->TournamentRequestCachingSettings();
    }

private:
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
};

// An answer made on the device: one row, the player's, that never ends by time.
class LocalTournamentResponse final : public ITournamentResponse {
public:
    // The score object is not kept as a member. Only the id and the four lists outlive
    // construction, so whatever the answer needs from the score must be put into the entries here.
    LocalTournamentResponse(std::string tournamentId, JSON::Hashtable scoreObject);

    // The getters share the stored list and do not copy it. Repeated calls return the same
    // pointer, and the list stays alive for a caller even after this response is gone.
    std::shared_ptr<const TournamentCloud::EntryList> Entries() const override { return entries; }
    std::shared_ptr<const TournamentCloud::ProfileList> Profiles() const override { return profiles; }
    std::shared_ptr<TournamentCloud::TournamentResponseEntry> Entry() const override {
        // Calling front() on a null or empty list is undefined behaviour, so the one-row rule has
        // to hold from construction onwards. There is no check here.
        return entries->front();
    }
    // This is an optional that holds an empty string, not an empty optional: has_value() is true.
    // Callers must test the text itself to see that nothing is there. ErrorInfo and
    // TeamTournamentId behave the same way.
    std::optional<std::string> FeatureId() const override { return std::string(); }
    std::optional<std::string> ErrorInfo() const override { return std::string(); }
    TournamentCloud::ReturnCode GetReturnCode() const override;
    // This is the largest 32-bit signed value, so a check such as now < EndAt() holds for every
    // smaller time. Compare against it and do not add to it: EndAt() + 1 in 32 bits overflows,
    // which is undefined for signed integers.
    std::int32_t EndAt() const override { return 2147483647; }
    bool Success() const override { return true; }
    std::optional<std::string> TournamentId() const override { return tournamentId; }
    std::shared_ptr<const TournamentCloud::EntryList> TeamsEntries() const override { return teamsEntries; }
    std::shared_ptr<const TournamentCloud::TeamList> Teams() const override { return teams; }
    std::optional<std::string> TeamTournamentId() const override { return std::string(); }
    // A constant, so it tells nothing about whether a screen has really shown this result.
    TournamentCloud::PresentResponseResult PresentResult() const override {
        return TournamentCloud::PresentResponseResult::Presented;
    }

private:
    std::string tournamentId;
    std::shared_ptr<const TournamentCloud::EntryList> entries;
    std::shared_ptr<const TournamentCloud::ProfileList> profiles;
    std::shared_ptr<const TournamentCloud::EntryList> teamsEntries;
    std::shared_ptr<const TournamentCloud::TeamList> teams;
};

// The three local request objects: never an error, done at once.
class LocalTournamentPresentRequest final : public ITournamentPresentRequest {
public:
    // The response must not be null, because almost every getter below dereferences it without a
    // check.
    explicit LocalTournamentPresentRequest(std::shared_ptr<LocalTournamentResponse> response)
        : response(std::move(response)) {}
    // Join, submit, status and present answers all carry this same id, since they share the class.
    // It separates device answers from others but not the kinds of request from each other.
    std::string AnalyticsId() const override { return "local"; }
    bool HasError() const override { return false; }
    TournamentCloud::TournamentRequestError Error() const override {
        return TournamentCloud::TournamentRequestError::NoError;
    }
    // The caller gets shared ownership through the base interface, so the response can outlive the
    // request that carried it.
    std::shared_ptr<ITournamentResponse> GetRawResponse() const override { return response; }
    Fibers::Routine Run() override;
    // There is nothing to release, because the request holds no resource besides the response
    // pointer.
    void OnExit() override {}
    std::shared_ptr<const TournamentCloud::ProfileList> Profiles() const override {
        return response->Profiles();
    }
    std::shared_ptr<const TournamentCloud::EntryList> Entries() const override { return response->Entries(); }
    std::shared_ptr<TournamentCloud::TournamentResponseEntry> Entry() const override {
        return response->Entry();
    }
    std::optional<std::string> TournamentId() const override { return response->TournamentId(); }
    std::shared_ptr<const TournamentCloud::EntryList> TeamsEntries() const override {
        return response->TeamsEntries();
    }
    std::shared_ptr<const TournamentCloud::TeamList> Teams() const override { return response->Teams(); }
    std::optional<std::string> TeamTournamentId() const override { return response->TeamTournamentId(); }
    TournamentCloud::PresentResponseResult PresentResult() const override {
        return response->PresentResult();
    }

private:
    std::shared_ptr<LocalTournamentResponse> response;
};
// Submit, join and status answers read the same; the one class serves all three.
using LocalTournamentStateRequest = LocalTournamentPresentRequest;
using LocalTournamentRequest = LocalTournamentPresentRequest;

// The server side of the cloud interface. Requests come from the request factory and their payload
// from the parameter factory, which keeps the payload rules out of this class. Each call hands its
// request object back through the box, so the caller can inspect errors as well as data.
class LevelClimbTournamentCloud final : public ILevelClimbTournamentCloud {
public:
    LevelClimbTournamentCloud(std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation,
                              std::shared_ptr<TournamentCloud::ITournamentRequestFactory> requestFactory,
                              std::shared_ptr<ILevelClimbCloudParameterFactory> cloudParameterFactory,
                              std::shared_ptr<ILevelClimbAnalytics> analytics)
        : activation(std::move(activation)), requestFactory(std::move(requestFactory)),
          cloudParameterFactory(std::move(cloudParameterFactory)), analytics(std::move(analytics)) {}
    Fibers::Routine Join(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) override;
    Fibers::Routine Submit(Box<std::shared_ptr<ITournamentRequest>> requestResult) override;
    Fibers::Routine Status(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) override;
    Fibers::Routine Present(Box<std::shared_ptr<ITournamentPresentRequest>> requestResult) override;

private:
    // Takes the base request type and a text naming the kind of call, the same pair that
    // ILevelClimbAnalytics::SendError accepts. One helper can therefore serve all four calls.
    void ReportError(const char* requestType, const ITournamentRequest& request);

    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation;
    std::shared_ptr<TournamentCloud::ITournamentRequestFactory> requestFactory;
    std::shared_ptr<ILevelClimbCloudParameterFactory> cloudParameterFactory;
    std::shared_ptr<ILevelClimbAnalytics> analytics;
};

// The device side of the same interface, with neither a request factory nor analytics among its
// collaborators. It answers with the local request objects above, so code that reads a server
// answer can read this one unchanged.
class LevelClimbLocalTournamentCloud final : public ILevelClimbTournamentCloud {
public:
    // The clock may be omitted or passed as null, and a KorvaneDateTime is then created, so the
    // member starts out set in both cases. The condition reads the parameter before it is moved
    // from.
    LevelClimbLocalTournamentCloud(std::shared_ptr<ILevelClimbCloudParameterFactory> cloudParameterFactory,
                                   std::shared_ptr<ILevelClimbTournament> tournament,
                                   std::shared_ptr<IKorvaneDateTime> clock = nullptr)
        : cloudParameterFactory(std::move(cloudParameterFactory)), tournament(std::move(tournament)),
          clock(clock ? std::move(clock) : std::make_shared<RuntimeTools::KorvaneDateTime>()) {}
    Fibers::Routine Join(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) override;
    Fibers::Routine Submit(Box<std::shared_ptr<ITournamentRequest>> requestResult) override;
    Fibers::Routine Status(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) override;
    Fibers::Routine Present(Box<std::shared_ptr<ITournamentPresentRequest>> requestResult) override;

private:
    // Returns the concrete class so that one result can serve join, submit, status and present
    // alike: the state and plain request names are aliases of it.
    std::shared_ptr<LocalTournamentPresentRequest> Build(const std::string& tournamentId);

    std::shared_ptr<ILevelClimbCloudParameterFactory> cloudParameterFactory;
    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<IKorvaneDateTime> clock;
};

// Chooses on every call, so a change of mode between two calls takes effect at once.
class LevelClimbTournamentCloudSelector final : public ILevelClimbTournamentCloud {
public:
    LevelClimbTournamentCloudSelector(std::shared_ptr<ILevelClimbMode> mode,
                                      std::shared_ptr<ILevelClimbTournamentCloud> localCloud,
                                      std::shared_ptr<ILevelClimbTournamentCloud> serverCloud)
        : mode(std::move(mode)), localCloud(std::move(localCloud)), serverCloud(std::move(serverCloud)) {}
    // The mode is read when Join, Submit, Status or Present is called, not while the returned
    // routine runs. A routine obtained in local mode therefore stays with the local cloud even if
    // the mode changes before it finishes. Returning a shared_ptr by value keeps the chosen cloud
    // alive for the duration of the call.
    std::shared_ptr<ILevelClimbTournamentCloud> Selected() {
        return mode->IsLocal() ? localCloud : serverCloud;
    }
    Fibers::Routine Join(Box<std::shared_ptr<ITournamentStateRequest>> r) override {
        return Selected()->Join(r);
    }
    Fibers::Routine Submit(Box<std::shared_ptr<ITournamentRequest>> r) override {
        return Selected()->Submit(r);
    }
    Fibers::Routine Status(Box<std::shared_ptr<ITournamentStateRequest>> r) override {
        return Selected()->Status(r);
    }
    Fibers::Routine Present(Box<std::shared_ptr<ITournamentPresentRequest>> r) override {
        return Selected()->Present(r);
    }

private:
    std::shared_ptr<ILevelClimbMode> mode;
    std::shared_ptr<ILevelClimbTournamentCloud> localCloud;
    std::shared_ptr<ILevelClimbTournamentCloud> serverCloud;
};

// ---- Leaderboard, updaters and bots.

class LevelClimbLeaderboard final : public ILevelClimbLeaderboard {
public:
    static constexpr const char* TIME_TRACKER_ID = "LevelClimbLeaderboardUpdater";

    LevelClimbLeaderboard(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
                          std::shared_ptr<ILevelClimbConfigProvider> configProvider)
        : timeTracker(std::move(timeTracker)), configProvider(std::move(configProvider)) {}
    // Hands out the signal itself so that listeners can subscribe. The reference is valid only as
    // long as this leaderboard object lives.
    Engine::Signal<>& Updated() override { return updated_; }
    // Null until the first board has been set and again after ResetLeaderboard, so callers must
    // check before use.
    std::shared_ptr<ITournamentLeaderboard> Leaderboard() override { return leaderboard; }
    void SetLeaderboard(std::shared_ptr<ITournamentLeaderboard> value) override;
    // The rank is independent of the board pointer. If it is 3 when ResetLeaderboard runs, it is
    // still 3 afterwards while Leaderboard() returns null, so a valid rank does not prove that a
    // board is present.
    std::int32_t LastRank() override { return lastRank; }
    bool ShouldUpdateBasedOnTime() override;
    // Drops only this object's reference, so anyone still holding the board keeps it alive. The
    // signal is not fired, and neither the last rank nor the time tracker is touched; listeners
    // that must react to a reset have to be told in another way.
    void ResetLeaderboard() override { leaderboard.reset(); }
    // A step of its own because ResetLeaderboard leaves the tracker in place. Ending a climb
    // completely takes both calls.
    void ForceRemoveTimeTracker() override;

private:
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker;
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<ITournamentLeaderboard> leaderboard;
    // The value -1 means that no rank has been stored yet. Test for it before using the rank as an
    // index or showing it.
    std::int32_t lastRank = -1;
    Engine::Signal<> updated_;
};

// The updater for server mode. Unlike the local one below, it gets its board through a leaderboard
// factory and takes the configuration, a logger and the fake-user hook as well.
class LevelClimbLeaderboardUpdater final : public ILevelClimbLeaderboardUpdater {
public:
    LevelClimbLeaderboardUpdater(
        std::shared_ptr<ILevelClimbTournament> tournament,
        std::shared_ptr<TournamentCommon::ITournamentLeaderboardFactory> leaderboardFactory,
        std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud,
        std::shared_ptr<ILevelClimbRewards> rewards,
        std::shared_ptr<ILevelClimbPositionResolver> positionResolver,
        std::shared_ptr<ILevelClimbCommandHandlerFakeUsers> commandHandlerFakeUsers,
        std::shared_ptr<ILevelClimbProgression> progression,
        std::shared_ptr<ILevelClimbLeaderboard> leaderboard,
        std::shared_ptr<ILevelClimbConfigProvider> configProvider, std::shared_ptr<ILogger> logger)
        : tournament(std::move(tournament)), leaderboardFactory(std::move(leaderboardFactory)),
          tournamentCloud(std::move(tournamentCloud)), rewards(std::move(rewards)),
          positionResolver(std::move(positionResolver)),
          commandHandlerFakeUsers(std::move(commandHandlerFakeUsers)), progression(std::move(progression)),
          leaderboard(std::move(leaderboard)), configProvider(std::move(configProvider)),
          logger(std::move(logger)) {}
    // A plain bool without a lock or atomic, so it must be read on the same thread that runs the
    // update routines.
    bool IsUpdating() override { return isUpdating; }
    // The two overloads differ in who supplies the state request: this one hands it out through
    // the box, while the other starts from a request that the caller already holds.
    Fibers::Routine
    UpdateLeaderboard(Box<std::shared_ptr<ITournamentStateRequest>> enumeratorResult) override;
    Fibers::Routine UpdateLeaderboard(std::shared_ptr<ITournamentStateRequest> stateRequest) override;

private:
    // Depends on stopwatchStart, which may hold no value, so that case has to be handled before
    // the optional is read. The steady clock never runs backwards, so a change of the device's
    // date cannot distort the measured time.
    std::int64_t ElapsedSeconds() const;

    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<TournamentCommon::ITournamentLeaderboardFactory> leaderboardFactory;
    // Held through the interface, so this may be the server cloud itself, the selector or the bot
    // decorator. Do not rely on a concrete type here.
    std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud;
    std::shared_ptr<ILevelClimbRewards> rewards;
    std::shared_ptr<ILevelClimbPositionResolver> positionResolver;
    std::shared_ptr<ILevelClimbCommandHandlerFakeUsers> commandHandlerFakeUsers;
    std::shared_ptr<ILevelClimbProgression> progression;
    std::shared_ptr<ILevelClimbLeaderboard> leaderboard;
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<ILogger> logger;
    // Measures the time since the last rebuild; stopped until the first.
    std::optional<std::chrono::steady_clock::time_point> stopwatchStart;
    bool isUpdating = false;
};

// Turns the plain data of one bot into a leaderboard row. It has no members and Build is const, so
// a single instance can be shared and reused freely.
class LevelClimbBotEntryBuilder final {
public:
    // The last two arguments are both 32-bit integers, so swapping score and totalLevels compiles
    // without a warning. A bot at level 12 of 40 is passed as 12, 40.
    std::shared_ptr<LevelClimbLeaderboardEntry>
    Build(const std::string& botId, const std::string& botName,
          std::shared_ptr<ProfileSynchronization::Avatar> botAvatar, std::int32_t score,
          std::int32_t totalLevels) const;
};

// Connects the climb to the general tournament bots module. The bots have to be initialised for a
// tournament before their rows are requested, and the cloud decorator below ties that first step
// to the join.
class LevelClimbBots final : public ILevelClimbBots {
public:
    static constexpr const char* BotsFeatureName = "LevelClimb";

    LevelClimbBots(std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots,
                   std::shared_ptr<ILevelClimbActiveFeatureQuerier> activeFeatureQuerier,
                   std::shared_ptr<ILevelClimbTier> tier, std::shared_ptr<IKorvaneDateTime> dateTime,
                   std::shared_ptr<LevelClimbBotEntryBuilder> entryBuilder)
        : tournamentBots(std::move(tournamentBots)), activeFeatureQuerier(std::move(activeFeatureQuerier)),
          tier(std::move(tier)), dateTime(std::move(dateTime)), entryBuilder(std::move(entryBuilder)) {}
    void InitializeForTournament() override;
    // Changes the caller's vector in place. Ranks, sizes or iterators taken from it before the
    // call may no longer hold afterwards, so work out positions once the bots are in.
    void AppendBotEntries(std::vector<std::shared_ptr<TournamentLeaderboardEntry>>& entries,
                          std::int32_t totalLevels) override;

private:
    std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots;
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activeFeatureQuerier;
    std::shared_ptr<ILevelClimbTier> tier;
    std::shared_ptr<IKorvaneDateTime> dateTime;
    std::shared_ptr<LevelClimbBotEntryBuilder> entryBuilder;
};

class NoLevelClimbBots final : public ILevelClimbBots {
public:
    void InitializeForTournament() override {}
    void AppendBotEntries(std::vector<std::shared_ptr<TournamentLeaderboardEntry>>&, std::int32_t) override {}
};

// Seeds the bots when a join succeeds.
class LevelClimbBotsTournamentCloudDecorator final : public ILevelClimbTournamentCloud {
public:
    LevelClimbBotsTournamentCloudDecorator(std::shared_ptr<ILevelClimbTournamentCloud> cloud,
                                           std::shared_ptr<ILevelClimbBots> bots)
        : cloud(std::move(cloud)), bots(std::move(bots)) {}
    // The only call with behaviour of its own; the other three go straight to the wrapped cloud.
    // The inner join has to finish first, because its request in the box is what shows whether the
    // join succeeded.
    Fibers::Routine Join(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) override;
    Fibers::Routine Submit(Box<std::shared_ptr<ITournamentRequest>> r) override { return cloud->Submit(r); }
    Fibers::Routine Status(Box<std::shared_ptr<ITournamentStateRequest>> r) override {
        return cloud->Status(r);
    }
    Fibers::Routine Present(Box<std::shared_ptr<ITournamentPresentRequest>> r) override {
        return cloud->Present(r);
    }

private:
    std::shared_ptr<ILevelClimbTournamentCloud> cloud;
    std::shared_ptr<ILevelClimbBots> bots;
};

// The updater for local mode. It holds the player's progress, the tier, the bots and a user
// factory in place of the board factory, so the ranking can be put together on the device. It
// writes to the same kind of shared leaderboard object as the server updater, so readers need not
// know which one ran.
class LevelClimbLocalLeaderboardUpdater final : public ILevelClimbLeaderboardUpdater {
public:
    LevelClimbLocalLeaderboardUpdater(
        std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud,
        std::shared_ptr<ILevelClimbProgression> progression, std::shared_ptr<ILevelClimbTier> tier,
        std::shared_ptr<ILevelClimbBots> bots, std::shared_ptr<ILevelClimbLeaderboard> leaderboard,
        std::shared_ptr<ILevelClimbTournament> tournament, std::shared_ptr<ILevelClimbRewards> rewards,
        std::shared_ptr<TournamentCommon::ILeaderboardUserFactory> leaderboardUserFactory,
        std::shared_ptr<IKorvaneDateTime> dateTime)
        : tournamentCloud(std::move(tournamentCloud)), progression(std::move(progression)),
          tier(std::move(tier)), bots(std::move(bots)), leaderboard(std::move(leaderboard)),
          tournament(std::move(tournament)), rewards(std::move(rewards)),
          leaderboardUserFactory(std::move(leaderboardUserFactory)), dateTime(std::move(dateTime)) {}
    bool IsUpdating() override { return isUpdating; }
    Fibers::Routine
    UpdateLeaderboard(Box<std::shared_ptr<ITournamentStateRequest>> enumeratorResult) override;
    Fibers::Routine UpdateLeaderboard(std::shared_ptr<ITournamentStateRequest> stateRequest) override;
    // The rebuild itself, with no routine around it.
    void Rebuild();

private:
    std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud;
    std::shared_ptr<ILevelClimbProgression> progression;
    std::shared_ptr<ILevelClimbTier> tier;
    std::shared_ptr<ILevelClimbBots> bots;
    std::shared_ptr<ILevelClimbLeaderboard> leaderboard;
    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<ILevelClimbRewards> rewards;
    std::shared_ptr<TournamentCommon::ILeaderboardUserFactory> leaderboardUserFactory;
    std::shared_ptr<IKorvaneDateTime> dateTime;
    // Each updater has its own flag. A running local update does not show up in the server
    // updater, nor the other way round.
    bool isUpdating = false;
};

// Picks an updater by the same mode object type as the cloud selector. Both selectors should be
// given the same mode instance, otherwise requests and rebuilds could follow different modes.
class LevelClimbLeaderboardUpdaterSelector final : public ILevelClimbLeaderboardUpdater {
public:
    LevelClimbLeaderboardUpdaterSelector(std::shared_ptr<ILevelClimbMode> mode,
                                         std::shared_ptr<ILevelClimbLeaderboardUpdater> localUpdater,
                                         std::shared_ptr<ILevelClimbLeaderboardUpdater> serverUpdater)
        : mode(std::move(mode)), localUpdater(std::move(localUpdater)),
          serverUpdater(std::move(serverUpdater)) {}
    std::shared_ptr<ILevelClimbLeaderboardUpdater> Selected() {
        return mode->IsLocal() ? localUpdater : serverUpdater;
    }
    // Answers for the updater that the mode selects now. After a change of mode it says nothing
    // about a routine still running in the other one, so do not treat false as proof that both are
    // idle.
    bool IsUpdating() override { return Selected()->IsUpdating(); }
    Fibers::Routine UpdateLeaderboard(Box<std::shared_ptr<ITournamentStateRequest>> r) override {
        return Selected()->UpdateLeaderboard(r);
    }
    Fibers::Routine UpdateLeaderboard(std::shared_ptr<ITournamentStateRequest> r) override {
        // The parameter is already a copy owned by this call, so moving it on avoids another
        // change of the reference count.
        return Selected()->UpdateLeaderboard(std::move(r));
    }

private:
    std::shared_ptr<ILevelClimbMode> mode;
    std::shared_ptr<ILevelClimbLeaderboardUpdater> localUpdater;
    std::shared_ptr<ILevelClimbLeaderboardUpdater> serverUpdater;
};

// ---- Join and submit.

struct LevelClimbControllerReferences {
    // The struct has no constructor, so a braced list fills the fields in the order of
    // declaration, and pointers left out are null. Reordering fields can break such code, and a
    // new field must be filled wherever the struct is built.
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation;
    std::shared_ptr<ILevelClimbRequirements> requirements;
    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud;
    std::shared_ptr<ILevelClimbAnalytics> analytics;
    std::shared_ptr<ILevelClimbLeaderboardUpdater> leaderboardUpdater;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus;
    // A local climb needs no network: the offline refusal is for the server's only.
    std::shared_ptr<ILevelClimbMode> mode;
};

// Holds its own copy of the references, so it stays usable after the factory that made it is gone.
// The copy shares the services themselves and does not duplicate them.
class LevelClimbJoinController final : public ILevelClimbJoinController {
public:
    explicit LevelClimbJoinController(LevelClimbControllerReferences references)
        : references(std::move(references)) {}
    // A routine has no return value for its caller, so the outcome comes back in two boxes: a yes
    // or no, and an error text that may be absent. Read both only after the routine has finished.
    Fibers::Routine JoinIfNeeded(Box<bool> didJoinSuccessfully,
                                 Box<std::optional<std::string>> joinError) override;

private:
    LevelClimbControllerReferences references;
};

class LevelClimbCloudControllerFactory final : public ILevelClimbCloudControllerFactory {
public:
    explicit LevelClimbCloudControllerFactory(LevelClimbControllerReferences references)
        : references(std::move(references)) {}
    std::shared_ptr<ILevelClimbJoinController> CreateJoinController() override {
        // The references are copied here, not moved. Moving them would leave the factory with null
        // pointers, and the second controller it creates would fail on first use.
        return std::make_shared<LevelClimbJoinController>(references);
    }

private:
    LevelClimbControllerReferences references;
};

// Takes just the four services it needs, not the whole reference struct. It has no connection
// status and no mode of its own; the choice between device and server is made inside the cloud and
// updater it is given.
class LevelClimbSubmitController final : public ILevelClimbSubmitController {
public:
    LevelClimbSubmitController(std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation,
                               std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud,
                               std::shared_ptr<ILevelClimbLeaderboardUpdater> leaderboardUpdater,
                               std::shared_ptr<ILevelClimbProgression> progression)
        : activation(std::move(activation)), tournamentCloud(std::move(tournamentCloud)),
          leaderboardUpdater(std::move(leaderboardUpdater)), progression(std::move(progression)) {}
    // There is no result box, so callers learn from this call only that the routine has ended, not
    // whether the score was accepted.
    Fibers::Routine Run() override;

private:
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation;
    std::shared_ptr<ILevelClimbTournamentCloud> tournamentCloud;
    std::shared_ptr<ILevelClimbLeaderboardUpdater> leaderboardUpdater;
    std::shared_ptr<ILevelClimbProgression> progression;
};

// ---- Analytics, fake users and logging.

class LevelClimbJoinedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    // EventName returns this text, so changing it renames the event for everything that reads the
    // analytics data.
    static constexpr const char* Name = "levelClimbJoined";
    static constexpr const char* Description = "Sent when the user joins a LevelClimb tournament.";
    // Four of the five arguments are strings, so mixing up the instance id, climb id, skin or
    // source still compiles. Keep to the order shown at every call.
    LevelClimbJoinedEvent(std::string featureInstanceId, std::string climbId, std::int32_t climbTier,
                          std::string skin, std::string source)
        : FeatureInstanceId(std::move(featureInstanceId)), ClimbId(std::move(climbId)), ClimbTier(climbTier),
          Skin(std::move(skin)), Source(std::move(source)) {}
    std::string EventName() const override { return Name; }
    // A field added to the class is sent only if it also appears in the list returned here.
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    KorvaneAnalytics::RequiredParam<std::string> FeatureInstanceId;
    KorvaneAnalytics::RequiredParam<std::string> ClimbId;
    KorvaneAnalytics::RequiredParam<std::int32_t> ClimbTier;
    KorvaneAnalytics::RequiredParam<std::string> Skin;
    KorvaneAnalytics::RequiredParam<std::string> Source;
};

class LevelClimbEndedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "levelClimbEnded";
    static constexpr const char* Description =
        "Sent when the user views their final ranking in the tournament. Ending a tournament requires "
        "successfully "
        "communicating with the game webservice to retrieve the final rankings.";
    // Three integers follow each other: tier, levels completed, position. Someone in tier 2 who
    // finished fifth with 40 levels is passed as 2, 40, 5, and a swap would go unnoticed by the
    // compiler.
    LevelClimbEndedEvent(std::string featureInstanceId, std::string climbId, std::int32_t climbTier,
                         std::int32_t levelsCompleted, std::int32_t position, std::string skin)
        : FeatureInstanceId(std::move(featureInstanceId)), ClimbId(std::move(climbId)), ClimbTier(climbTier),
          LevelsCompleted(levelsCompleted), Position(position), Skin(std::move(skin)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    KorvaneAnalytics::RequiredParam<std::string> FeatureInstanceId;
    KorvaneAnalytics::RequiredParam<std::string> ClimbId;
    KorvaneAnalytics::RequiredParam<std::int32_t> ClimbTier;
    KorvaneAnalytics::RequiredParam<std::int32_t> LevelsCompleted;
    KorvaneAnalytics::RequiredParam<std::int32_t> Position;
    KorvaneAnalytics::RequiredParam<std::string> Skin;
};

// One object behind two interfaces: one side records where a join came from, the other reads it
// when the joined event is built. Both sides must be given the same instance, or the reader only
// ever sees an empty string.
class LevelClimbJoinedEventJoinSource final : public ILevelClimbJoinedEventJoinSourceProvider,
                                              public ILevelClimbJoinedEventJoinSourceSetter {
public:
    std::string Source() override { return source; }
    // The value stays until the next call and is not cleared by reading. A second join without a
    // new source reports the earlier one, so set it before each join.
    void SetSource(std::string value) override { source = std::move(value); }

private:
    std::string source;
};

// Gathers the state of the climb and turns it into analytics events, so callers do not need to
// know the event fields.
class LevelClimbAnalytics final : public ILevelClimbAnalytics {
public:
    LevelClimbAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                        std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation,
                        std::shared_ptr<ILevelClimbTournament> tournament,
                        std::shared_ptr<ILevelClimbProgression> progression,
                        std::shared_ptr<ILevelClimbTier> tier,
                        std::shared_ptr<ILevelClimbLeaderboard> leaderboard,
                        std::shared_ptr<ILevelClimbSkinNameGetter> skinNameGetter,
                        std::shared_ptr<ILevelClimbJoinedEventJoinSourceProvider> joinSourceProvider,
                        std::string featureName, std::shared_ptr<ILevelClimbRewards> rewards)
        : analytics(std::move(analytics)), activation(std::move(activation)),
          tournament(std::move(tournament)), progression(std::move(progression)), tier(std::move(tier)),
          leaderboard(std::move(leaderboard)), skinNameGetter(std::move(skinNameGetter)),
          joinSourceProvider(std::move(joinSourceProvider)), featureName(std::move(featureName)),
          rewards(std::move(rewards)) {}
    // SendJoined and SendEnded take no arguments, so what they report comes from the collaborators
    // as they stand at that moment. Send before progress, tier or leaderboard are reset.
    void SendJoined() override;
    void SendEnded() override;
    // The request is only borrowed for the call, so nothing taken from it by reference may be kept
    // afterwards.
    void SendError(const std::string& requestType, const ITournamentRequest& request) override;

    // The rank rewards as the JSON layer writes them.
    static std::string RewardsText(const std::vector<LevelClimbReward>& rewards);

private:
    std::int32_t Position();

    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activation;
    std::shared_ptr<ILevelClimbTournament> tournament;
    std::shared_ptr<ILevelClimbProgression> progression;
    std::shared_ptr<ILevelClimbTier> tier;
    // The server cloud holds the analytics, and the analytics hold the leaderboard. A shared_ptr
    // from the leaderboard back to that cloud would close a cycle, and none of the three would
    // ever be freed.
    std::shared_ptr<ILevelClimbLeaderboard> leaderboard;
    std::shared_ptr<ILevelClimbSkinNameGetter> skinNameGetter;
    std::shared_ptr<ILevelClimbJoinedEventJoinSourceProvider> joinSourceProvider;
    std::string featureName;
    std::shared_ptr<ILevelClimbRewards> rewards;
};

// The inert fake-user hook that the package composes.
class LevelClimbCommandHandlerFakeUsersDummy final : public ILevelClimbCommandHandlerFakeUsers {
public:
    bool ShouldAddFakeLeaderboardUsers() override { return false; }
    // Zero agrees with the false above, so a caller that looks only at the count also adds nobody.
    std::int32_t FakeLeaderboardUserCount() override { return 0; }
    void AddFakeLeaderboardUsers(ITournamentLeaderboard&) override {}
};

// The values rise with severity, so a comparison such as type >= Warning selects Warning and
// Error. Insert new levels with that order in mind.
enum class LevelClimbLogType { Debug = 0, Warning = 1, Error = 2 };

// The active logger. It holds the analytics service because a client error can be sent as an event
// of its own, with a type next to the message, apart from the three plain log levels.
class Logger final : public ILogger {
public:
    explicit Logger(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void Log(const std::string& message) override;
    void Error(const std::string& message) override;
    void Warning(const std::string& message) override;
    void LogClientErrorEvent(const std::string& type, const std::string& message) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

// Accepts every call and discards it, client error events included. Passing this in place of a
// null logger lets classes such as the server updater log without checking first.
class EmptyLogger final : public ILogger {
public:
    void Log(const std::string&) override {}
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
    void LogClientErrorEvent(const std::string&, const std::string&) override {}
};

} // namespace KorvaneModules::LevelClimb
