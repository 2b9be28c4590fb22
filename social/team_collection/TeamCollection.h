/*
 * Carries team collection points from the game's item system to a tournament and brings the team's
 * standings back. Points reach the score storage through the item consumer for the domain "Teams",
 * and the storage submits them through the cloud interface, one submission at a time. The joined
 * team, the tournament and any points still waiting sit in one persistence object, which the
 * joiner, team checker, score storage and analytics share. For reading, the local leaderboard
 * caches what the retriever builds from the tournament's answer and the team's member list. Work
 * that waits for an answer is a fiber routine that writes its outcome into a shared box.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "economy/game_items/GameItemConsumers.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "liveops/tournaments/cloud/TournamentRequestCache.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "platform/engine/core/Signal.h"
#include "social/team_collection/TeamCollectionRecords.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::AccountModule {
// A forward declaration is enough here, since the header only passes a shared_ptr to the account
// and never looks inside it.
class IAccount;
}

namespace KorvaneModules::TeamCollection {

using TournamentCloud::ITournamentPresentRequest;
using TournamentCloud::ITournamentRequest;
using TournamentCloud::ITournamentRequestFactory;
using TournamentCloud::ITournamentResponseResolver;
using TournamentCloud::ITournamentStateRequest;
using TournamentCloud::TournamentRequestError;
using TournamentCommon::ITournamentLeaderboard;
using TournamentCommon::ITournamentLeaderboardFactory;
// Out parameter of a routine: a routine's return value is the routine itself, so its outcome needs
// a place of its own. Caller and routine both hold the box, so it stays alive even if one of them
// ends early. Its content means something only once the routine has run to its end.
template <class T> using Box = std::shared_ptr<Fibers::EnumeratorResult<T>>;

// ---- the event state the game side gives ---------------------------------------------------------

class ITeamCollectionFeatureQuerier {
public:
    virtual ~ITeamCollectionFeatureQuerier() = default;
    // Handed out by reference, so the signal has to live in the implementing object and last as
    // long as anybody may still subscribe.
    virtual Engine::Signal<>& FeatureDeactivated() = 0;
    virtual std::string FeatureType() const = 0;
    virtual bool HasActiveFeature() const = 0;
    // No value means that there is no instance to name. TeamCollectionCloud::FeatureId() and the
    // analytics client's ReadBase() turn that case into an empty string, so past those points a
    // missing id and an empty one look the same.
    virtual std::optional<std::string> GetFeatureId() const = 0;
    virtual bool ShouldFeatureEnd() const = 0;
    virtual bool FeatureEnabled() const = 0;
};

class ITeamCollectionTournamentPersistence {
public:
    virtual ~ITeamCollectionTournamentPersistence() = default;
    // The getters below return plain strings, which have no separate state for "not joined"; this
    // is the call that answers that question.
    virtual bool HasAlreadyJoinedTournament() const = 0;
    virtual std::string GetJoinedTeamId() const = 0;
    virtual std::string GetJoinedTeamName() const = 0;
    virtual std::string GetJoinedTournamentId() const = 0;
    // Team and tournament are stored in one call so that the saved values belong to the same join.
    // All three arguments are strings, so a swapped pair compiles without a warning: the order is
    // team id, team name, tournament id.
    virtual void SetJoinedTournamentDetails(const std::string& teamId, const std::string& teamName,
                                            const std::string& tournamentId) = 0;
    virtual std::int32_t UnsubmittedPoints() const = 0;
    // Takes the whole new amount. The interface has no call for adding, so a caller with more
    // points reads UnsubmittedPoints() and sets the sum: 30 waiting and 20 new are stored as 50.
    virtual void SetUnsubmittedPoints(std::int32_t points) = 0;
};

// ---- records -----------------------------------------------------------------------------------

// The event's entry in the team's server settings.
struct TeamCollectionSettings {
    // Part of the stored format. Under a different key, a tier saved as "tct" would no longer be
    // found and the team would read as tier 0.
    static constexpr const char* TIER_KEY = "tct";
    std::int32_t TeamCollectionTier = 0;

    // A missing or non-numeric "tct" reads as tier 0.
    static TeamCollectionSettings FromSettings(const JSON::Hashtable& settings);
    JSON::Hashtable ToTable() const;
};

struct TeamCollectionScore {
    static constexpr const char* POINTS_KEY = "points";
    // The 0 default matters beyond initialisation: TrySubmitUnsubmittedScore() relies on
    // TeamCollectionScore{} meaning "no new points".
    std::int32_t Points = 0;
    JSON::Hashtable ToTable() const;
};

struct TeamCollectionItemsFactory {
    // TeamCollectionGameItemConsumer takes its own DOMAIN_ID from this constant, so the items made
    // here and the domain it answers for cannot drift apart.
    static constexpr const char* DOMAIN_ID = "Teams";
    static constexpr const char* POINTS_ITEM = "TeamCollectionPoints";
    static GameItems::GameItemId CreateTeamCollectionPoints() { return {DOMAIN_ID, POINTS_ITEM}; }
};

// ---- analytics ---------------------------------------------------------------------------------

struct TournamentBaseValues {
    std::string FeatureType;
    // This id and TeamId are optional, so an event can say that there is none, which an empty
    // string would not show. FeatureType and FeatureInstanceId have no such state.
    std::optional<std::string> TournamentId;
    std::string FeatureInstanceId;
    std::optional<std::string> TeamId;
};

// Holds the values that the score, status and error events have in common. An override of
// Parameters() replaces this one completely, so a derived event has to call the base version
// itself if the shared values are to appear in its list.
class TournamentBaseEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    explicit TournamentBaseEvent(TournamentBaseValues base) : Base(std::move(base)) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    TournamentBaseValues Base;
};

class TeamCollectionScoreCommittedEvent final : public TournamentBaseEvent {
public:
    TeamCollectionScoreCommittedEvent(TournamentBaseValues base, std::int32_t scoreCommitted)
        : TournamentBaseEvent(std::move(base)), ScoreCommitted(scoreCommitted) {}
    // The logged name says "Submitted" where the type and its field say "Committed". Anything that
    // reads the logged events depends on this string, so renaming the class must leave it alone.
    std::string EventName() const override { return "teamCollectionScoreSubmitted"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::int32_t ScoreCommitted = 0;
};

class TeamCollectionStatusRequestEvent final : public TournamentBaseEvent {
public:
    TeamCollectionStatusRequestEvent(TournamentBaseValues base, std::int32_t individualScore,
                                     std::int32_t teamScore, std::int32_t rank)
        : TournamentBaseEvent(std::move(base)), IndividualScore(individualScore), TeamScore(teamScore),
          Rank(rank) {}
    // Here too the logged name differs from the class name, with "Tournaments" in the plural; it
    // has to be searched for exactly as written.
    std::string EventName() const override { return "teamCollectionTournamentsStatusRequested"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::int32_t IndividualScore = 0, TeamScore = 0, Rank = 0;
};

class TournamentRequestErrorEvent final : public TournamentBaseEvent {
public:
    // The client's category and the server's code are neighbouring integers of the same type, and
    // the message and request id are neighbouring strings, so the compiler cannot catch a swap
    // within either pair.
    TournamentRequestErrorEvent(TournamentBaseValues base, std::string requestType,
                                std::int32_t clientErrorCategory, std::int32_t serverErrorCode,
                                std::string serverErrorMessage, std::string requestId)
        : TournamentBaseEvent(std::move(base)), RequestType(std::move(requestType)),
          ClientErrorCategory(clientErrorCategory), ServerErrorCode(serverErrorCode),
          ServerErrorMessage(std::move(serverErrorMessage)), RequestId(std::move(requestId)) {}
    std::string EventName() const override { return "tournamentRequestError"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string RequestType;
    std::int32_t ClientErrorCategory = 0, ServerErrorCode = 0;
    std::string ServerErrorMessage, RequestId;
};

class ITeamCollectionAnalytics {
public:
    virtual ~ITeamCollectionAnalytics() = default;
    virtual void LogScoreSubmitted(std::int32_t score) = 0;
    virtual void LogStatusRequested(std::int32_t individualScore, std::int32_t teamScore,
                                    std::int32_t rank) = 0;
    // The request is borrowed for the length of the call. An implementation that wants its details
    // later has to copy them out before it returns.
    virtual void LogErrorReceived(const std::string& requestType, const ITournamentRequest& request) = 0;
};

// Callers pass only the figures of the event at hand. The feature, tournament and team around them
// come from the querier and the persistence held here, so callers need not know them.
class TeamCollectionAnalytics final : public ITeamCollectionAnalytics {
public:
    // Parameters and members share their names, here and in the constructors below. In the
    // initialiser list the outer name is the member and the inner one the parameter; inside a
    // constructor body the bare name would mean the parameter, which has already been moved from
    // and is null.
    TeamCollectionAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
                            std::shared_ptr<ITeamCollectionTournamentPersistence> persistence)
        : analytics(std::move(analytics)), featureQuerier(std::move(featureQuerier)),
          persistence(std::move(persistence)) {}
    void LogScoreSubmitted(std::int32_t score) override;
    void LogStatusRequested(std::int32_t individualScore, std::int32_t teamScore, std::int32_t rank) override;
    void LogErrorReceived(const std::string& requestType, const ITournamentRequest& request) override;

private:
    TournamentBaseValues Base(bool withTeam) const;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier;
    std::shared_ptr<ITeamCollectionTournamentPersistence> persistence;
};

// ---- tournament calls --------------------------------------------------------------------------

class ITeamCollectionCloud {
public:
    virtual ~ITeamCollectionCloud() = default;
    virtual Fibers::Routine JoinTournament(Box<std::shared_ptr<ITournamentStateRequest>> result) = 0;
    virtual Fibers::Routine GetStatus(Box<std::shared_ptr<ITournamentStateRequest>> result) = 0;
    // The box receives an ITournamentRequest, the type that LogErrorReceived() takes, so a failed
    // submission can be logged together with its request.
    virtual Fibers::Routine SubmitScore(TeamCollectionScore score,
                                        Box<std::shared_ptr<ITournamentRequest>> result) = 0;
    virtual Fibers::Routine Present(Box<std::shared_ptr<ITournamentPresentRequest>> result) = 0;
};

// Every call is for the active event instance, interactive and on the v3 paths.
class TeamCollectionCloud final : public ITeamCollectionCloud {
public:
    TeamCollectionCloud(std::shared_ptr<ITournamentRequestFactory> requestFactory,
                        std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
                        std::shared_ptr<ITeamCollectionAnalytics> analytics)
        : requestFactory(std::move(requestFactory)), featureQuerier(std::move(featureQuerier)),
          analytics(std::move(analytics)) {}
    Fibers::Routine JoinTournament(Box<std::shared_ptr<ITournamentStateRequest>> result) override;
    Fibers::Routine GetStatus(Box<std::shared_ptr<ITournamentStateRequest>> result) override;
    Fibers::Routine SubmitScore(TeamCollectionScore score,
                                Box<std::shared_ptr<ITournamentRequest>> result) override;
    Fibers::Routine Present(Box<std::shared_ptr<ITournamentPresentRequest>> result) override;

private:
    // Asks the querier on each use instead of keeping a copy, so the id follows a change of event
    // instance during this object's life. Without an instance the result is an empty string, not
    // an error, so a caller that must not go ahead in that case has to check beforehand.
    std::string FeatureId() const { return featureQuerier->GetFeatureId().value_or(""); }
    std::shared_ptr<ITournamentRequestFactory> requestFactory;
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier;
    std::shared_ptr<ITeamCollectionAnalytics> analytics;
};

// ---- joining, the team check and the tier --------------------------------------------------------

class ITeamCollectionTournamentJoiner {
public:
    virtual ~ITeamCollectionTournamentJoiner() = default;
    // The signal carries no arguments, so a listener has to fetch the details itself. The
    // analytics client reads the joined tournament and team from the persistence in its handler,
    // which means they must be stored before the signal is raised.
    virtual Engine::Signal<>& TournamentJoined() = 0;
    // True on failure, also when the instance was joined before.
    virtual Fibers::Routine JoinTournament(Box<bool> hasError) = 0;
};

class TeamCollectionTournamentJoiner final : public ITeamCollectionTournamentJoiner {
public:
    TeamCollectionTournamentJoiner(std::shared_ptr<ITeamCollectionCloud> cloud,
                                   std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
                                   std::shared_ptr<ITeamCollectionTournamentPersistence> persistence)
        : cloud(std::move(cloud)), teamUserAccount(std::move(teamUserAccount)),
          persistence(std::move(persistence)) {}
    // Refers to a member of this object, so the reference is valid only while the joiner lives.
    Engine::Signal<>& TournamentJoined() override { return tournamentJoined; }
    Fibers::Routine JoinTournament(Box<bool> hasError) override;

private:
    Engine::Signal<> tournamentJoined;
    std::shared_ptr<ITeamCollectionCloud> cloud;
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount;
    std::shared_ptr<ITeamCollectionTournamentPersistence> persistence;
};

// Joining ties the event to one team, but the player can change teams while the event runs. This
// check tells whether the two are still the same.
class ITeamCollectionTournamentTeamChecker {
public:
    virtual ~ITeamCollectionTournamentTeamChecker() = default;
    virtual bool IsCurrentTeamSameAsTournamentTeam() const = 0;
};

// Needs one source for each side of the comparison: the account for the team the player is in now,
// the persistence for the team recorded at the join.
class TeamCollectionTournamentTeamChecker final : public ITeamCollectionTournamentTeamChecker {
public:
    TeamCollectionTournamentTeamChecker(std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
                                        std::shared_ptr<ITeamCollectionTournamentPersistence> persistence)
        : teamUserAccount(std::move(teamUserAccount)), persistence(std::move(persistence)) {}
    bool IsCurrentTeamSameAsTournamentTeam() const override;

private:
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount;
    std::shared_ptr<ITeamCollectionTournamentPersistence> persistence;
};

class ITeamCollectionTier {
public:
    virtual ~ITeamCollectionTier() = default;
    virtual Fibers::Routine GetTeamTier(Box<std::int32_t> result) = 0;
    // There is no result box, so the routine gives its caller no word on whether the write
    // succeeded. A caller that depends on the stored tier has to read it with GetTeamTier().
    virtual Fibers::Routine UpdateTeamTier(std::int32_t newTier) = 0;
};

// The tier lives in the team's server settings; a team without settings gets tier 0 written.
class TeamCollectionTier final : public ITeamCollectionTier {
public:
    TeamCollectionTier(std::shared_ptr<Teams::ITeamGetOperations> teamGetOperations,
                       std::shared_ptr<Teams::ITeamSettingsOperations> teamSettingsOperations)
        : teamGetOperations(std::move(teamGetOperations)),
          teamSettingsOperations(std::move(teamSettingsOperations)) {}
    Fibers::Routine GetTeamTier(Box<std::int32_t> result) override;
    Fibers::Routine UpdateTeamTier(std::int32_t newTier) override;

private:
    std::shared_ptr<Teams::ITeamGetOperations> teamGetOperations;
    std::shared_ptr<Teams::ITeamSettingsOperations> teamSettingsOperations;
};

// ---- points ------------------------------------------------------------------------------------

class ITeamCollectionScoreStorage {
public:
    virtual ~ITeamCollectionScoreStorage() = default;
    // Whether a submission was started.
    virtual bool TrySubmitScore(TeamCollectionScore score) = 0;
    // Means the same as for TrySubmitScore(): true says that a submission was started, not that
    // the server has accepted it.
    virtual bool TrySubmitUnsubmittedScore() = 0;
};

// One submission at a time; what failed to go out waits as unsubmitted points for the next one.
// A lost answer to a submission that the server did count sends those points again: the submit
// call takes no submission id to tell a repeat.
class TeamCollectionScoreStorage final : public ITeamCollectionScoreStorage {
public:
    TeamCollectionScoreStorage(std::shared_ptr<ITeamCollectionCloud> cloud,
                               std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
                               std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
                               std::shared_ptr<ITeamCollectionTournamentPersistence> persistence)
        : cloud(std::move(cloud)), teamUserAccount(std::move(teamUserAccount)),
          featureQuerier(std::move(featureQuerier)), persistence(std::move(persistence)) {}
    bool TrySubmitScore(TeamCollectionScore score) override;
    // Goes through the normal submission with no new points, so that only what is waiting gets
    // sent: with 30 unsubmitted points, 30 + 0 go out. Sharing the path also puts this call under
    // the same limit of one submission at a time.
    bool TrySubmitUnsubmittedScore() override { return TrySubmitScore(TeamCollectionScore{}); }
    // Asks the fiber itself instead of keeping a flag, so there is nothing to reset on the
    // different ways a submission can end.
    bool IsSubmitting() const { return !submitFiber.IsTerminated(); }

private:
    // Takes the score by value because the routine goes on after TrySubmitScore() has returned; a
    // reference to the caller's score could be dangling by then.
    Fibers::Routine Submit(TeamCollectionScore score);

    std::shared_ptr<ITeamCollectionCloud> cloud;
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount;
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier;
    std::shared_ptr<ITeamCollectionTournamentPersistence> persistence;
    // Declared last and therefore destroyed first, while the cloud and persistence pointers that
    // the submission works with still exist. Keep it below them. The limit of one submission at a
    // time rests on this member, so it holds for one storage object: two objects could submit side
    // by side.
    Fibers::Fiber submitFiber{Fibers::FiberBucket::Update};
};

// The domain "Teams" keeps no balance: its points go straight to the tournament.
class TeamCollectionGameItemConsumer final : public GameItems::IGameItemConsumer {
public:
    static constexpr const char* DOMAIN_ID = TeamCollectionItemsFactory::DOMAIN_ID;
    TeamCollectionGameItemConsumer(std::shared_ptr<ITeamCollectionScoreStorage> scoreStorage,
                                   std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier)
        : scoreStorage(std::move(scoreStorage)), featureQuerier(std::move(featureQuerier)) {}
    const std::string& DomainId() const override { return domainId; }
    bool TryConsumeGameItem(const GameItems::GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
    // Always empty, since there is no balance to list. Points that are still waiting to go out are
    // in the persistence and do not show up here as items.
    std::vector<GameItems::GameItemAmount> GetAllGameItems() override { return {}; }

private:
    // DomainId() returns a reference to a std::string. Returning the character constant directly
    // would bind that reference to a temporary that is gone on return, so the text is kept as a
    // member.
    const std::string domainId = DOMAIN_ID;
    std::shared_ptr<ITeamCollectionScoreStorage> scoreStorage;
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier;
};

class ITeamCollectionItemDistributor {
public:
    virtual ~ITeamCollectionItemDistributor() = default;
    virtual void GiveTeamCollectionPoints(std::int32_t amount) = 0;
};

// Holds the general item distributor and no score storage, so points given here travel as items of
// the domain "Teams" and reach the tournament by way of that domain's consumer.
class TeamCollectionItemDistributor final : public ITeamCollectionItemDistributor {
public:
    explicit TeamCollectionItemDistributor(std::shared_ptr<GameItems::IGameItemsDistributor> distributor)
        : distributor(std::move(distributor)) {}
    void GiveTeamCollectionPoints(std::int32_t amount) override;

private:
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor;
};

// ---- the team's standings ----------------------------------------------------------------------

struct TeamCollectionLeaderboardError {
    // The defaults together describe a state without errors, so a freshly made object can be shown
    // before a first request has finished.
    bool HasError = false;
    TournamentRequestError Error = TournamentRequestError::NoError;
    std::optional<std::string> FeatureId;
    // This flag and HasLeftTeamError are not arguments of the TeamCollectionLeaderboardResult
    // constructor. They start as false, and code that detects one of these cases has to set the
    // flag on the finished result.
    bool AlreadyPresentedError = false;
    bool HasLeftTeamError = false;
};

// Carries success and failure in one object. Check LeaderboardError before using the leaderboard.
// The constructor stores hasError and error as given and does not compare them, so keeping the two
// consistent is up to the caller.
struct TeamCollectionLeaderboardResult {
    TeamCollectionLeaderboardResult(std::shared_ptr<TournamentCloud::ITournamentResponse> rawResponse,
                                    bool hasError, TournamentRequestError error,
                                    std::optional<std::string> featureId)
        : RawResponse(std::move(rawResponse)) {
        LeaderboardError.HasError = hasError;
        LeaderboardError.Error = error;
        LeaderboardError.FeatureId = std::move(featureId);
    }
    void SetLeaderboard(std::shared_ptr<ITournamentLeaderboard> leaderboard) {
        Leaderboard = std::move(leaderboard);
    }

    // Null from construction until SetLeaderboard() is called, so a result made for a failed
    // request can stay without one.
    std::shared_ptr<ITournamentLeaderboard> Leaderboard;
    TeamCollectionLeaderboardError LeaderboardError;
    std::shared_ptr<TournamentCloud::ITournamentResponse> RawResponse;
};

// A member's row of the team's standings; one whose player left the team after entering the event
// keeps its points there but is paid nothing of it.
class TeamCollectionLeaderboardEntry final : public TournamentCommon::TournamentLeaderboardEntry {
public:
    using TournamentLeaderboardEntry::TournamentLeaderboardEntry;
    // The inherited constructors know nothing of this field, so each entry begins as a present
    // member and has to be marked after it is built.
    bool LeftTheEvent = false;
};

// Entry id from "profile", score from the score object's "points".
class TeamCollectionLeaderboardEntryFactory final
    : public TournamentCommon::ITournamentLeaderboardEntryFactory {
public:
    // The result is typed as the base entry, so code that needs LeftTheEvent has to cast it to
    // TeamCollectionLeaderboardEntry.
    std::shared_ptr<TournamentCommon::TournamentLeaderboardEntry>
    BuildLeaderboardEntryFromResponseEntry(const TournamentCloud::TournamentResponseEntry& responseEntry,
                                           TournamentCommon::EntryType entryType,
                                           std::shared_ptr<TournamentCommon::ILeaderboardUser> user) override;
};

class ITeamCollectionLeaderboardRetriever {
public:
    virtual ~ITeamCollectionLeaderboardRetriever() = default;
    virtual Fibers::Routine GetLeaderboard(Box<std::shared_ptr<TeamCollectionLeaderboardResult>> result) = 0;
};

// The tournament's answer lists only those who have entered, while the standings should show the
// whole team. The retriever therefore combines the answer with the member list: if three members
// of a team of five are in the answer, those three entries come first and the other two follow at
// 0 points.
class TeamCollectionLeaderboardRetriever final : public ITeamCollectionLeaderboardRetriever {
public:
    TeamCollectionLeaderboardRetriever(std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
                                       std::shared_ptr<Teams::ITeamSynchronizer> teamSynchronizer,
                                       std::shared_ptr<ITeamCollectionCloud> cloud,
                                       std::shared_ptr<ITeamCollectionAnalytics> analytics,
                                       std::shared_ptr<ITournamentLeaderboardFactory> leaderboardFactory,
                                       std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
                                       std::shared_ptr<ITournamentResponseResolver> responseResolver)
        : teamUserAccount(std::move(teamUserAccount)), teamSynchronizer(std::move(teamSynchronizer)),
          cloud(std::move(cloud)), analytics(std::move(analytics)),
          leaderboardFactory(std::move(leaderboardFactory)), featureQuerier(std::move(featureQuerier)),
          responseResolver(std::move(responseResolver)) {}
    // A failure reaches the caller inside the result object, in its LeaderboardError, since the
    // routine has no other channel for it.
    Fibers::Routine GetLeaderboard(Box<std::shared_ptr<TeamCollectionLeaderboardResult>> result) override;

    // The answer's entries, then every member of the player's team not among them at 0 points.
    std::shared_ptr<ITournamentLeaderboard>
    PatchTeamLeaderboardWithMembersNotAlreadyInTournament(const ITournamentStateRequest& request) const;

private:
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount;
    std::shared_ptr<Teams::ITeamSynchronizer> teamSynchronizer;
    std::shared_ptr<ITeamCollectionCloud> cloud;
    std::shared_ptr<ITeamCollectionAnalytics> analytics;
    std::shared_ptr<ITournamentLeaderboardFactory> leaderboardFactory;
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier;
    std::shared_ptr<ITournamentResponseResolver> responseResolver;
};

class ITeamCollectionLocalLeaderboard {
public:
    virtual ~ITeamCollectionLocalLeaderboard() = default;
    virtual Fibers::Routine UpdateLocalLeaderboard() = 0;
    // The cached leaderboard, or null while the first refresh runs.
    virtual std::shared_ptr<ITournamentLeaderboard> GetLeaderboard() = 0;
    // Tells why the leaderboard may be missing or out of date, which the pointer from
    // GetLeaderboard() cannot express, so callers should look at both.
    virtual const TeamCollectionLeaderboardError& LeaderboardError() const = 0;
};

class TeamCollectionLocalLeaderboard final : public ITeamCollectionLocalLeaderboard {
public:
    TeamCollectionLocalLeaderboard(std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection,
                                   std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
                                   std::shared_ptr<ITeamCollectionTournamentTeamChecker> teamChecker,
                                   std::shared_ptr<ITeamCollectionLeaderboardRetriever> retriever,
                                   std::shared_ptr<ITeamCollectionScoreStorage> scoreStorage);
    Fibers::Routine UpdateLocalLeaderboard() override;
    // Does not wait for a refresh. A caller has to accept null and ask again later.
    std::shared_ptr<ITournamentLeaderboard> GetLeaderboard() override;
    // The reference is to the live member, so its content can change with a later refresh. Copy it
    // to keep one particular state.
    const TeamCollectionLeaderboardError& LeaderboardError() const override { return leaderboardError; }

private:
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection;
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier;
    std::shared_ptr<ITeamCollectionTournamentTeamChecker> teamChecker;
    std::shared_ptr<ITeamCollectionLeaderboardRetriever> retriever;
    std::shared_ptr<ITeamCollectionScoreStorage> scoreStorage;
    TeamCollectionLeaderboardError leaderboardError;
    // A shared pointer, so a caller that still holds an earlier leaderboard keeps it alive after
    // this member has moved on to another.
    std::shared_ptr<ITournamentLeaderboard> cachedLeaderboard;
    Fibers::Fiber updateFiber{Fibers::FiberBucket::Update};
    // Members are destroyed in reverse order, so the subscription goes first, then the fiber, and
    // only then the cache, the error and the services. Moving either one up would let it outlive
    // data that its code may still touch.
    Engine::Subscription deactivated;
};

// ---- composition -------------------------------------------------------------------------------

class TeamCollectionSystem final : public SystemComposition::ISystemComposer {
public:
    // The feature querier and the persistence are passed in because the game side owns the event's
    // state. The clock is the only argument that may be left out, and it is then null.
    TeamCollectionSystem(
        std::shared_ptr<AccountModule::IAccount> account,
        std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<Teams::ITeamOperations> teamOperations,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
        std::shared_ptr<Teams::ITeamSynchronizer> teamSynchronizer,
        std::shared_ptr<GameItems::IGameItemsDistributor> gameItemsDistributor,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
        std::shared_ptr<GameItems::IGameItemConsumerRegistry> gameItemConsumerRegistry,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
        std::shared_ptr<ITeamCollectionTournamentPersistence> tournamentPersistence,
        std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock = nullptr);

    // These are the parts that other systems use, each exposed through its interface. The cloud
    // calls and the retriever are not among them; they are reached only through the parts that
    // hold them.
    std::shared_ptr<ITeamCollectionTournamentTeamChecker> tournamentTeamChecker;
    std::shared_ptr<ITeamCollectionLocalLeaderboard> localLeaderboard;
    std::shared_ptr<ITeamCollectionItemDistributor> itemDistributor;
    std::shared_ptr<ITeamCollectionTournamentJoiner> tournamentJoiner;
    // Submissions should all go through this one object, because its limit of one at a time does
    // not reach across storages. IsSubmitting() belongs to the concrete class and is not available
    // through this pointer.
    std::shared_ptr<ITeamCollectionScoreStorage> scoreStorage;
    std::shared_ptr<ITeamCollectionTier> teamCollectionTier;
};

} // namespace KorvaneModules::TeamCollection
