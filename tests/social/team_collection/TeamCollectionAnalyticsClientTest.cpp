// The team-collection event's analytics client: the three events, their shared tournament
// parameters read when each is logged, and the join signal.
#include "social/team_collection/TeamCollectionAnalyticsClient.h"

#include "core/json/JsonText.h"

#include <gtest/gtest.h>

namespace TeamCollectionAnalyticsClientTest {

using namespace KorvaneModules::TeamCollection;
namespace Analytics = KorvaneModules::Analytics;
namespace JSON = KorvaneModules::JSON;

// The active event instance as the client sees it. Clearing instanceId makes the feature inactive
// and its id absent at the same time, as the two answers come from the one field.
class Querier final : public ITeamCollectionFeatureQuerier {
public:
    Engine::Signal<>& FeatureDeactivated() override { return deactivated; }
    std::string FeatureType() const override { return "collection-league"; }
    bool HasActiveFeature() const override { return instanceId.has_value(); }
    std::optional<std::string> GetFeatureId() const override { return instanceId; }
    bool ShouldFeatureEnd() const override { return false; }
    bool FeatureEnabled() const override { return true; }
    Engine::Signal<> deactivated;
    std::optional<std::string> instanceId = std::string("tc-7");
};

// The stored join. Having joined is derived from a non-empty tournament id, so the two cannot
// disagree.
class Persistence final : public ITeamCollectionTournamentPersistence {
public:
    bool HasAlreadyJoinedTournament() const override { return !tournamentId.empty(); }
    std::string GetJoinedTeamId() const override { return teamId; }
    std::string GetJoinedTeamName() const override { return "Owls"; }
    std::string GetJoinedTournamentId() const override { return tournamentId; }
    // The team name is dropped, and GetJoinedTeamName keeps its fixed value; no expected line
    // contains a name.
    void SetJoinedTournamentDetails(const std::string& team, const std::string&,
                                    const std::string& tournament) override {
        teamId = team;
        tournamentId = tournament;
    }
    std::int32_t UnsubmittedPoints() const override { return 0; }
    void SetUnsubmittedPoints(std::int32_t) override {}
    std::string teamId = "team-3", tournamentId = "bucket-9";
};

// Only the signal matters to these tests: raising it by hand stands for a finished join, and the
// routine itself does nothing.
class Joiner final : public ITeamCollectionTournamentJoiner {
public:
    Engine::Signal<>& TournamentJoined() override { return joined; }
    Fibers::Routine JoinTournament(Box<bool>) override { co_return; }
    Engine::Signal<> joined;
};

class TeamCollectionAnalyticsClientTest : public ::testing::Test {
protected:
    // One line per event: its name, then each parameter as name=value, with ! for required ones.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& e : recorded->events) {
            // Parameters are written in the order the event holds them, so the comparisons check
            // order as well. JSON puts quotes around strings and none around numbers, which tells
            // 3 from "3".
            std::string line = e->EventName();
            for (const auto& p : e->Parameters())
                line += " " + p.name + (p.required ? "!=" : "=") + JSON::JsonText::Write(p.value);
            lines.push_back(line);
        }
        return lines;
    }

    std::shared_ptr<Analytics::RecordingAnalytics> recorded =
        std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<Querier> querier = std::make_shared<Querier>();
    std::shared_ptr<Persistence> persistence = std::make_shared<Persistence>();
    std::shared_ptr<Joiner> joiner = std::make_shared<Joiner>();
    // Declared last because it is built from the four members above. Constructing it also
    // subscribes it to the joiner's signal.
    std::unique_ptr<TeamCollectionAnalyticsClient> client =
        std::make_unique<TeamCollectionAnalyticsClient>(recorded, querier, persistence, joiner);
};

// Starts with a space so that it can follow an event name directly. The type and the instance id
// are required parameters; the tournament and team ids are optional.
constexpr const char* kBase = R"( FeatureType!="collection-league" TournamentId="bucket-9")"
                              R"( FeatureInstanceId!="tc-7" TeamId="team-3")";

TEST_F(TeamCollectionAnalyticsClientTest, EachCallLogsItsEventWithTheFourBaseParameters) {
    struct Case {
        const char* what;
        std::function<void(ITeamCollectionAnalyticsClient&)> call;
        std::string line;
    };
    const std::vector<Case> cases{
        {"join", [](auto& c) { c.LogJoinedTournament(); }, std::string("teamCollectionJoined") + kBase},
        // The milestone's numbers stay out of the event.
        {"milestone", [](auto& c) { c.LogMilestoneClaimed(420, 2, 400, 5); },
         std::string("teamCollectionMilestoneClaimed") + kBase},
        {"end", [](auto& c) { c.LogTournamentEnd(1234, 3); },
         std::string("teamCollectionTournamentEnded") + kBase + " FinalScore!=1234 FinalRank!=3"},
        // The end flow's call for a player without an entry on the final leaderboard.
        {"end without entry", [](auto& c) { c.LogTournamentEnd(-1, -1); },
         std::string("teamCollectionTournamentEnded") + kBase + " FinalScore!=-1 FinalRank!=-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one recorder, so the previous case's event has to go first.
        recorded->events.clear();
        c.call(*client);
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(TeamCollectionAnalyticsClientTest, EveryJoinSignalLogsOnceWithTheIdsStoredAtThatMoment) {
    joiner->joined.Raise();
    // Ids are read when an event is logged, not when the client is built, so the second line
    // carries bucket-10 and team-4. The first event is written out after this change and still has
    // the old ids, so it took its values when it was logged.
    persistence->SetJoinedTournamentDetails("team-4", "Larks", "bucket-10");
    querier->instanceId = "tc-8";
    joiner->joined.Raise();

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           std::string("teamCollectionJoined") + kBase,
                           R"(teamCollectionJoined FeatureType!="collection-league" TournamentId="bucket-10")"
                           R"( FeatureInstanceId!="tc-8" TeamId="team-4")"}));
}

TEST_F(TeamCollectionAnalyticsClientTest, UnstoredIdsAreLeftOutAndAMissingInstanceIsSentEmpty) {
    // An optional parameter with an empty id is left out, while the required instance id is sent
    // as an empty string. A score of 0 is a value and stays in the event.
    persistence->teamId.clear();
    persistence->tournamentId.clear();
    querier->instanceId.reset();
    client->LogTournamentEnd(0, 1);
    EXPECT_EQ(Lines(),
              std::vector<std::string>{R"(teamCollectionTournamentEnded FeatureType!="collection-league")"
                                       R"( FeatureInstanceId!="" FinalScore!=0 FinalRank!=1)"});
}

TEST_F(TeamCollectionAnalyticsClientTest, AGoneClientNoLongerHearsTheJoiner) {
    client.reset();
    joiner->joined.Raise();
    EXPECT_TRUE(recorded->events.empty());
    // The count shows that the destructor removed the subscription; an empty record alone could
    // also mean that a handler was still there and did nothing.
    EXPECT_EQ(joiner->joined.Count(), 0u);
}

} // namespace TeamCollectionAnalyticsClientTest
