/*
 * Gives each moment the feature reports, joining, claiming a milestone and the end of the
 * tournament, its own event type, and puts one client in front of them. The events share a base
 * that passes four common values on to the tournament base class, so a concrete event adds just
 * its name and, for the ended event, two numbers. Callers hold ITeamCollectionAnalyticsClient and
 * hand over plain integers; the client supplies the ids through ReadBase. Joining is also tied to
 * a subscription that the client owns, so the client must stay alive for as long as joins are to
 * be noticed.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "liveops/tournaments/common/TournamentAnalyticsEvents.h"
#include "platform/engine/core/Signal.h"
#include "social/team_collection/TeamCollection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::TeamCollection {

// The team-collection event's own events carry the four parameters every tournament reports.
class TeamCollectionBaseEvent : public TournamentCommon::TournamentBaseEvent {
public:
    // These texts are compile-time constants inherited by the derived events. No constructor here
    // reads them, so changing a text does not change the values an event carries.
    static constexpr const char* FeatureTypeDescription =
        "The scheduled feature type of the tournament, e.g. 'collection-league'.";
    static constexpr const char* TournamentIdDescription =
        "The ID of the tournament bucket this user is participating in for this feature instance, "
        "determined by the game webservice. All players in the same leaderboard have the same "
        "tournament ID. Some tournaments have rules defined by the server that group players "
        "together in buckets based on level progress or league.";
    static constexpr const char* FeatureInstanceIdDescription =
        "The scheduled feature instance ID for this tournament instance, determined by the feature "
        "dashboard.";
    static constexpr const char* TeamIdDescription =
        "The ID of the team the user belongs to. Only present for team-based tournament endpoints "
        "(Qumo API v4+). Not sent for v3 tournaments.";

protected:
    // Protected, so that just a derived event with a name of its own can be built. The tournament
    // id and team id may be absent, while the feature type and instance id must be given.
    TeamCollectionBaseEvent(std::string featureType, std::optional<std::string> tournamentId,
                            std::string featureInstanceId, std::optional<std::string> teamId)
        : TournamentBaseEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                              std::move(teamId)) {}
};

// Adds no parameters to the base values and so leaves Parameters as inherited.
class TeamCollectionJoinedEvent final : public TeamCollectionBaseEvent {
public:
    TeamCollectionJoinedEvent(std::string featureType, std::optional<std::string> tournamentId,
                              std::string featureInstanceId, std::optional<std::string> teamId)
        : TeamCollectionBaseEvent(std::move(featureType), std::move(tournamentId),
                                  std::move(featureInstanceId), std::move(teamId)) {}
    static constexpr const char* Name = "teamCollectionJoined";
    static constexpr const char* Description =
        "Sent when the user has joined a tournament, this requires the player to be in a team.";
    std::string EventName() const override { return Name; }
};

// Has the same shape as the joined event; the two differ in their name and description, not in
// what they carry.
class TeamCollectionMilestoneClaimedEvent final : public TeamCollectionBaseEvent {
public:
    TeamCollectionMilestoneClaimedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                        std::string featureInstanceId, std::optional<std::string> teamId)
        : TeamCollectionBaseEvent(std::move(featureType), std::move(tournamentId),
                                  std::move(featureInstanceId), std::move(teamId)) {}
    static constexpr const char* Name = "teamCollectionMilestoneClaimed";
    static constexpr const char* Description = "Sent when the user collect a milestone reward.";
    std::string EventName() const override { return Name; }
};

// The one event here with data beyond the base values, which is why it alone overrides Parameters.
class TeamCollectionTournamentEndedEvent final : public TeamCollectionBaseEvent {
public:
    static constexpr const char* Name = "teamCollectionTournamentEnded";
    static constexpr const char* Description = "Sent when the tournament ends.";
    static constexpr const char* FinalScoreDescription =
        "The number of tournament points the user had at the end of the tournament.";
    static constexpr const char* FinalRankDescription =
        "The user's rank at the end of the tournament, which determines their reward.";

    // The two numbers share a type, so swapping them compiles without a warning: score comes
    // first, then rank, as in LogTournamentEnd.
    TeamCollectionTournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                       std::string featureInstanceId, std::optional<std::string> teamId,
                                       std::int32_t finalScore, std::int32_t finalRank)
        : TeamCollectionBaseEvent(std::move(featureType), std::move(tournamentId),
                                  std::move(featureInstanceId), std::move(teamId)),
          FinalScore(finalScore), FinalRank(finalRank) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Both fields need a value at construction. A player without a result must therefore be
    // represented by a number, such as the -1 the end flow passes, and not by leaving the field
    // empty.
    KorvaneAnalytics::RequiredParam<std::int32_t> FinalScore;
    KorvaneAnalytics::RequiredParam<std::int32_t> FinalRank;
};

class ITeamCollectionAnalyticsClient {
public:
    virtual ~ITeamCollectionAnalyticsClient() = default;
    virtual void LogJoinedTournament() = 0;
    // The end flow passes -1, -1 when the player has no entry on the final leaderboard.
    virtual void LogTournamentEnd(std::int32_t score, std::int32_t rank) = 0;
    // Four integers of one type, so the order is all that tells them apart. It matches
    // MilestoneClaimedLog: total score, milestone index, required points, tier.
    virtual void LogMilestoneClaimed(std::int32_t score, std::int32_t milestoneIndex, std::int32_t threshold,
                                     std::int32_t currentLeague) = 0;
};

// Every event reads the ids as they are stored when it is logged, not when the client was built.
class TeamCollectionAnalyticsClient final : public ITeamCollectionAnalyticsClient {
public:
    // The first three services are kept as members. The joiner is taken by reference and has no
    // member here, so the client does not share in owning it; what remains is the subscription.
    TeamCollectionAnalyticsClient(std::shared_ptr<Analytics::IAnalytics> analytics,
                                  std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
                                  std::shared_ptr<ITeamCollectionTournamentPersistence> persistence,
                                  const std::shared_ptr<ITeamCollectionTournamentJoiner>& joiner);
    // The join handler holds this object's address.
    TeamCollectionAnalyticsClient(const TeamCollectionAnalyticsClient&) = delete;
    // Deleting the copy operations also stops the compiler from declaring move operations, so the
    // object keeps one address for its whole life.
    TeamCollectionAnalyticsClient& operator=(const TeamCollectionAnalyticsClient&) = delete;

    void LogJoinedTournament() override;
    void LogTournamentEnd(std::int32_t score, std::int32_t rank) override;
    // The milestone's numbers are not part of the event.
    void LogMilestoneClaimed(std::int32_t score, std::int32_t milestoneIndex, std::int32_t threshold,
                             std::int32_t currentLeague) override;

private:
    // All four are plain strings, while the events take the tournament id and team id as
    // optionals. A string converts to an optional that holds a value even when the string is
    // empty, so leaving a parameter out takes an explicit nullopt.
    struct BaseValues {
        std::string featureType;
        std::string tournamentId;
        std::string featureInstanceId;
        std::string teamId;
    };
    // Returns strings of its own, which can be moved into an event without touching the stored
    // ids.
    BaseValues ReadBase() const;

    // Members are destroyed in reverse order of declaration. With the subscription declared last
    // it goes first, while these services still exist for the join handler; keep it below them.
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier;
    std::shared_ptr<ITeamCollectionTournamentPersistence> persistence;
    // Dropped with the client: the joiner outlives it and holds nothing of ours afterwards.
    Engine::Subscription joined;
};

} // namespace KorvaneModules::TeamCollection
