// The generic-tournament endpoints of the development server: buckets per feature instance,
// score objects kept verbatim, competitors of the server's own, present once, unclaimed by kind,
// the failure texts the client classifies, and a state that survives a restart.
#include "backend/service/BackendService.h"
#include "backend/service/Tournaments.h"
#include "core/json/JsonText.h"

#include <gtest/gtest.h>
#include <set>

namespace TournamentEndpointsTest {

namespace {

using Backend::BackendService;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// Every time in these tests is an offset from this second. A day is 86400, so cup-1 covers kStart
// up to kStart + 86400 and cup-2 begins at the very second cup-1 ends.
constexpr std::int64_t kStart = 1'700'000'000;

// Returns a copy, because the parsed value is a temporary that dies at the end of the statement.
// The result is dereferenced unchecked, so the text must be valid JSON with an object at its root.
Hashtable Json(const std::string& text) {
    return *JsonText::Read(text)->AsObject();
}

// Each test gets a fresh fixture, so players, buckets and clock changes never leak from one test
// into the next. Requests go straight into Dispatch, without a network in between.
class TournamentEndpointsTest : public ::testing::Test {
protected:
    // The member initialisers run before this body, so the clock already has its starting value
    // when the service is built.
    TournamentEndpointsTest() { Reset(Backend::BackendState()); }

    // Replaces the service with one built on the given state, which is how the tests imitate a
    // restart. The clock value belongs to the fixture and carries over, so answers before and
    // after a restart can be compared at the same moment.
    void Reset(Backend::BackendState state) {
        // The clock captures the fixture and reads the field at each call, so assigning to it
        // moves time for a service that already exists.
        service = std::make_unique<BackendService>(
            BackendService::Options{.sharedSecret = "s", .clock = [this] { return now; }}, std::move(state));
        // A state that already carries a schedule keeps it, so a restart runs on what was stored.
        // Only a state without one gets these three instances: two cups back to back and a team
        // event alongside the first.
        if (!service->State().features)
            service->SetFeatureSchedule(
                {Backend::ScheduledFeature{
                     .id = "cup-1", .type = "cup", .name = "Cup", .startAt = kStart, .endAt = kStart + 86400},
                 Backend::ScheduledFeature{.id = "cup-2",
                                           .type = "cup",
                                           .name = "Cup",
                                           .startAt = kStart + 86400,
                                           .endAt = kStart + 2 * 86400},
                 Backend::ScheduledFeature{.id = "tc-1",
                                           .type = Backend::TeamTournamentKind,
                                           .name = "Team collection",
                                           .startAt = kStart,
                                           .endAt = kStart + 86400}});
    }
    // The body is taken by value so the device context can be added without touching the caller's
    // table; a context already in the body would be overwritten. The uid is the only thing that
    // tells players apart, and leaving it out means uid-1.
    Backend::Answer Call(const std::string& path, Hashtable body, const std::string& uid = "uid-1") {
        body.Set("context", Value(Hashtable{{"deviceUid", Value(uid)}}));
        return service->Dispatch(path, body, "");
    }
    // The key must exist and hold an object, since neither step is checked. The reference points
    // into the given table, so that table has to outlive its use.
    static const Hashtable& Obj(const Hashtable& table, const char* key) {
        return *table.Find(key)->AsObject();
    }
    // The returned rows live inside the answer. Keep the answer in a variable while looping over
    // them; a temporary answer would be gone before the loop body runs.
    static const KorvaneModules::JSON::ArrayList& Rows(const Backend::Answer& a) {
        return *Obj(a.result, "competitors").Find("entries")->AsArray();
    }

    // One minute into cup-1 and tc-1, so both are running when a test starts, while cup-2 is not.
    std::int64_t now = kStart + 60;
    std::unique_ptr<BackendService> service;
};

TEST_F(TournamentEndpointsTest, AJoinedPlayersScoreObjectIsKeptVerbatimAmongCompetitorsThatGrow) {
    // The score mixes fields the server ranks by with a free one, "note". The check on the written
    // text below therefore fails if a field is dropped, added or reordered.
    const Backend::Answer joined =
        Call("/game/v3/generic-tournament/join", Json(R"({"featureId":"cup-1","joinparams":{"tier":2},
                                                 "score":{"maxLevel":7,"totalLevels":3,"note":"x"}})"));
    ASSERT_EQ(joined.returnCode, 0) << joined.errorInfo;
    const Hashtable& entry = Obj(joined.result, "entry");
    EXPECT_EQ(JsonText::Write(*entry.Find("score")), R"({"maxLevel":7,"totalLevels":3,"note":"x"})");
    // The tier was sent inside joinparams but comes back as a field of the entry itself.
    EXPECT_EQ(*entry.Find("tournamentTier")->AsFiniteNumber(), 2);
    EXPECT_EQ(*entry.Find("type")->AsString(), "cup");
    EXPECT_EQ(*joined.result.Find("endAt")->AsFiniteNumber(), kStart + 86400);
    EXPECT_NE(joined.result.Find("rawCompetitors"), nullptr);
    const auto rows = Rows(joined);
    ASSERT_EQ(rows.size(), 10u) << "the player and nine competitors";
    // Competitors carry the players' shape; some have no public profile.
    int withoutProfile = 0;
    const auto& profiles = *Obj(joined.result, "competitors").Find("profiles")->AsArray();
    for (const Value& row : rows) {
        const Hashtable& r = *row.AsObject();
        EXPECT_NE(r.Find("score")->AsObject()->Find("maxLevel"), nullptr);
        bool listed = false;
        // Profiles are a separate list joined to the rows by id, so a row is without a profile
        // when no listed _id equals its profile field.
        for (const Value& p : profiles)
            listed = listed || *p.AsObject()->Find("_id")->AsString() == *r.Find("profile")->AsString();
        withoutProfile += listed ? 0 : 1;
    }
    EXPECT_EQ(withoutProfile, 3) << "two competitors and the player, who made no profile";

    // Scores grow with the server's clock, and the rows are ordered by them.
    auto competitorTotal = [&](const Backend::Answer& a) {
        // The player's own row is skipped by its _id, so any growth in the sum comes from the
        // server's competitors and not from the player's 7.
        double total = 0;
        for (const Value& row : Rows(a))
            if (*row.AsObject()->Find("_id")->AsString() != *entry.Find("_id")->AsString())
                total += *row.AsObject()->Find("score")->AsObject()->Find("maxLevel")->AsFiniteNumber();
        return total;
    };
    const double early = competitorTotal(joined);
    // Five hours is long enough for scores to move and still well inside the cup's single day.
    now += 5 * 3600;
    const Backend::Answer later =
        Call("/game/v3/generic-tournament/status", Json(R"({"featureId":"cup-1"})"));
    ASSERT_EQ(later.returnCode, 0);
    EXPECT_GT(competitorTotal(later), early);
    // Starts above any score, so the first row passes. Equal neighbours are allowed; only a rise
    // from one row to the next breaks the order.
    double previous = 1e18;
    for (const Value& row : Rows(later)) {
        const double value = *row.AsObject()->Find("score")->AsObject()->Find("maxLevel")->AsFiniteNumber();
        EXPECT_LE(value, previous);
        previous = value;
    }
}

TEST_F(TournamentEndpointsTest, EachFailureCarriesTheCodeAndTextTheClientClassifies) {
    // One request and the exact code and text expected for it. Both are compared because the code
    // alone is ambiguous: -7 stands with three different texts in the table below.
    struct Case {
        const char* name;
        std::string path, body, uid;
        int code;
        std::string info;
    };
    // uid-1 must hold an entry in cup-1 first. Otherwise the case that submits without a score
    // could fail for lack of an entry instead of for the missing score. uid-2 never joins, which
    // is what its two cases rely on.
    ASSERT_EQ(Call("/game/v4/generic-tournament/join", Json(R"({"featureId":"cup-1","score":{"score":1}})"))
                  .returnCode,
              0);
    // An unknown id gives different answers by request: joining one is -18, as for an instance
    // that has not started, while asking for its status is -404.
    const std::vector<Case> cases{
        {"join before the instance starts", "/game/v3/generic-tournament/join", R"({"featureId":"cup-2"})",
         "uid-1", -18, "No tournament is currently running"},
        {"join of an unscheduled id", "/game/v4/generic-tournament/join", R"({"featureId":"nope"})", "uid-1",
         -18, "No tournament is currently running"},
        {"status of another device", "/game/v3/generic-tournament/status", R"({"featureId":"cup-1"})",
         "uid-2", -7, "Could not find tournament entry for device/user"},
        {"submit of another device", "/game/v4/generic-tournament/submit",
         R"({"featureId":"cup-1","score":{"score":3}})", "uid-2", -7,
         "Could not find tournament entry for device/user"},
        {"status of no tournament", "/game/v4/generic-tournament/status", R"({"featureId":"none"})", "uid-1",
         -404, "No such tournament"},
        {"no feature id", "/game/v3/generic-tournament/present", R"({})", "uid-1", -7, "No feature id"},
        {"submit without a score", "/game/v3/generic-tournament/submit", R"({"featureId":"cup-1"})", "uid-1",
         -7, "No score object"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure reported from this pass, since all cases share the same
        // two checks.
        SCOPED_TRACE(c.name);
        const Backend::Answer a = Call(c.path, Json(c.body), c.uid);
        EXPECT_EQ(a.returnCode, c.code);
        EXPECT_EQ(a.errorInfo, c.info);
    }
    // Exactly the end second. The checks that follow show the end is exclusive: at kStart + 86400
    // the cup already counts as over.
    now = kStart + 86400;
    const Backend::Answer late =
        Call("/game/v3/generic-tournament/submit", Json(R"({"featureId":"cup-1","score":{"score":9}})"));
    // A late submission is not an error by its code. It returns 0, and only the text tells the
    // client that the tournament has ended.
    EXPECT_EQ(late.returnCode, 0);
    EXPECT_EQ(late.errorInfo, "Tournament has ended");
    // A new player gets the same code after the end as before the start.
    EXPECT_EQ(Call("/game/v4/generic-tournament/join", Json(R"({"featureId":"cup-1"})"), "uid-3").returnCode,
              -18);
    // The refusal comes from the version in the path, since uid-1 does have an entry in cup-1; the
    // v4 path answers the same request elsewhere in these tests.
    EXPECT_EQ(
        Call("/game/v3/generic-tournament/teams-leaderboard", Json(R"({"featureId":"cup-1"})")).returnCode,
        -1000)
        << "V3 has no team standings";
}

TEST_F(TournamentEndpointsTest, PresentOnceThenPreviouslyAndUnclaimedByKind) {
    Call("/game/v3/generic-tournament/join", Json(R"({"featureId":"cup-1","score":{"score":5}})"));
    // Returns the presentResult number for cup-1: 0 while it is running, 1 the first time after
    // the end, 2 from then on. The path is a parameter so both versions can be asked about the
    // same entry.
    auto present = [&](const char* path) {
        const Backend::Answer a = Call(path, Json(R"({"featureId":"cup-1"})"));
        return static_cast<int>(*a.result.Find("presentResult")->AsFiniteNumber());
    };
    // Asking too early must not use up the single presentation; the call after the end still has
    // to give 1.
    EXPECT_EQ(present("/game/v3/generic-tournament/present"), 0) << "still running";
    const Backend::Answer none =
        Call("/game/v4/generic-tournament/get-past-unclaimed", Json(R"({"kind":"cup"})"));
    // A running tournament has no result to claim, so the answer carries no entry at all instead
    // of an empty one.
    EXPECT_EQ(none.result.Find("entry"), nullptr);

    now = kStart + 86400 + 5;
    const Backend::Answer unclaimed =
        Call("/game/v4/generic-tournament/get-past-unclaimed", Json(R"({"kind":"cup"})"));
    // Fatal on purpose: the next lines dereference fields of the same answer. Asking for unclaimed
    // results does not present them, as the later present call still returns 1.
    ASSERT_NE(unclaimed.result.Find("entry"), nullptr);
    EXPECT_EQ(*unclaimed.result.Find("featureId")->AsString(), "cup-1");
    EXPECT_NE(unclaimed.result.Find("teamCompetitors"), nullptr);
    // The kind is matched against the instance's type, here "cup", so another kind finds nothing
    // although a result is waiting.
    EXPECT_EQ(Call("/game/v3/generic-tournament/get-past-unclaimed", Json(R"({"kind":"other"})"))
                  .result.Find("entry"),
              nullptr);

    // Presented through v4 first and v3 second. The 2 shows that both versions share one mark on
    // the entry.
    EXPECT_EQ(present("/game/v4/generic-tournament/present"), 1);
    EXPECT_EQ(present("/game/v3/generic-tournament/present"), 2);
    EXPECT_EQ(Call("/game/v3/generic-tournament/get-past-unclaimed", Json(R"({"kind":"cup"})"))
                  .result.Find("entry"),
              nullptr)
        << "a presented result is no longer unclaimed";
}

TEST_F(TournamentEndpointsTest, TeamRowsAndTheStateSurviveARestart) {
    // Two players name the same team in their join parameters. Their scores of 4 and 6 become one
    // team row with 10, as the leaderboard check expects.
    Call("/game/v4/generic-tournament/join",
         Json(R"({"featureId":"cup-1","joinparams":{"team":"t-1"},"score":{"score":4}})"));
    Call("/game/v4/generic-tournament/join",
         Json(R"({"featureId":"cup-1","joinparams":{"team":"t-1"},"score":{"score":6}})"), "uid-2");
    const Backend::Answer teams =
        Call("/game/v4/generic-tournament/teams-leaderboard", Json(R"({"featureId":"cup-1"})"));
    ASSERT_EQ(teams.returnCode, 0);
    // The entry in a team answer is the asking player's own team.
    EXPECT_EQ(*Obj(teams.result, "entry").Find("team")->AsString(), "t-1");
    EXPECT_EQ(JsonText::Write(*Obj(teams.result, "teamCompetitors").Find("leaderboard")),
              R"([{"team":"t-1","score":{"score":10}}])");

    std::string error;
    auto reread = Backend::BackendState::FromJson(service->State().ToJson(), error);
    ASSERT_TRUE(reread.has_value()) << error;
    // Compared before the state is moved into the new service below; afterwards reread no longer
    // holds it.
    EXPECT_EQ(reread->tournaments, service->State().tournaments);
    // Taken from the old service before it is replaced. The clock does not move between the two
    // status calls, so competitors that grow with time cannot make them differ.
    const Backend::Answer before =
        Call("/game/v4/generic-tournament/status", Json(R"({"featureId":"cup-1"})"));
    Reset(std::move(*reread));
    const Backend::Answer after =
        Call("/game/v4/generic-tournament/status", Json(R"({"featureId":"cup-1"})"));
    EXPECT_EQ(JsonText::Write(Value(after.result)), JsonText::Write(Value(before.result)));

    // A broken bucket in the file is refused as a whole, like any other wrong shape.
    Hashtable root = Json(service->State().ToJson());
    // Works on a parsed copy of the state, so the running service is untouched. Putting a number
    // where the list of entries belongs leaves valid JSON with a wrong shape, and the error must
    // name that field.
    root.Find("tournaments")->AsObject()->Find("cup-1")->AsObject()->Set("entries", Value(3));
    EXPECT_FALSE(Backend::BackendState::FromJson(JsonText::Write(Value(root)), error).has_value());
    EXPECT_NE(error.find("entries"), std::string::npos);
}

// A team event's join puts each player with their own team's members, and only them: the standings
// the client reads are the team's. The team is the store's, not a join parameter the client sends.
TEST_F(TournamentEndpointsTest, ATeamEventKeepsEachTeamsMembersInOneBucketOfTheirOwn) {
    // Called on the spot so the ids can be const. They are copied out as strings because the
    // search answer ends with the lambda.
    const auto teamIds = [&] {
        std::vector<std::string> ids;
        const Backend::Answer found = Call("/team/v1/search", Json(R"({"filters":{"type":"open"}})"));
        for (const Value& team : *found.result.Find("teams")->AsArray())
            ids.push_back(*team.AsObject()->Find("_id")->AsString());
        return ids;
    }();
    ASSERT_GE(teamIds.size(), 1u);
    // The first open team asks no level; the third player founds a team of its own.
    for (const char* uid : {"uid-1", "uid-2"})
        ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(teamIds[0])}}, uid).returnCode, 0) << uid;
    // uid-3 founds a team so that there are two teams in the same event, this one without any bot
    // members.
    ASSERT_EQ(Call("/team/v1/create", Json(R"({"team":{"name":"Own","type":"open"}})"), "uid-3").returnCode,
              0);

    const std::string join = "/game/v3/generic-tournament/join";
    // uid-4 joined no team. The event itself is running, so the -18 here is about the missing
    // team, not about the time.
    const Backend::Answer noTeam =
        Call(join, Json(R"({"featureId":"tc-1","joinparams":{},"score":{}})"), "uid-4");
    EXPECT_EQ(noTeam.returnCode, -18) << "a player without a team has no bucket";
    // The join parameters are empty for all three, so the server can only place them by the team
    // it has stored for each.
    for (const char* uid : {"uid-1", "uid-2", "uid-3"}) {
        const Backend::Answer joined =
            Call(join, Json(R"({"featureId":"tc-1","joinparams":{},"score":{"points":0}})"), uid);
        ASSERT_EQ(joined.returnCode, 0) << uid << " " << joined.errorInfo;
    }
    // Gives uid-2 15 points against 0 for uid-1, which fixes the order of the two in the check
    // below.
    ASSERT_EQ(Call("/game/v3/generic-tournament/submit",
                   Json(R"({"featureId":"tc-1","score":{"points":15}})"), "uid-2")
                  .returnCode,
              0);

    // The players' rows, and the sum of every row's points with the server's teammates.
    const auto standingsOf = [&](const char* uid) {
        // The first part holds only the real players, in the order of the board; the second sums
        // the points of every row, bots included.
        std::pair<std::vector<std::string>, double> standings{{}, 0.0};
        const Backend::Answer status =
            Call("/game/v3/generic-tournament/status", Json(R"({"featureId":"tc-1"})"), uid);
        // ASSERT macros return without a value and cannot be used in a lambda that returns one, so
        // the check is non-fatal and the rows are read only if the call succeeded.
        EXPECT_EQ(status.returnCode, 0) << uid;
        if (status.returnCode == 0)
            for (const Value& row : Rows(status)) {
                const std::string profile = *row.AsObject()->Find("profile")->AsString();
                // Players are told from bots by this prefix: the device uid-1 appears as
                // device-uid-1.
                if (profile.starts_with("device-")) standings.first.push_back(profile);
                standings.second += *Obj(*row.AsObject(), "score").Find("points")->AsFiniteNumber();
            }
        return standings;
    };
    const auto profilesOf = [&](const char* uid) { return standingsOf(uid).first; };
    EXPECT_EQ(profilesOf("uid-1"), (std::vector<std::string>{"device-uid-2", "device-uid-1"}))
        << "the team's members by points";
    EXPECT_EQ(profilesOf("uid-3"), std::vector<std::string>{"device-uid-3"});
    // The team's bot members (three of them) collect with the clock; the members' points count in
    // the team's total. A team of players alone has no one else.
    const double before = standingsOf("uid-1").second;
    // 15 from uid-2, 0 from uid-1, and 25, 45 and 65 from the three bots: 150 in all.
    EXPECT_EQ(before, 15 + 25 + 45 + 65);
    now += 2 * 3600;
    // The bots gain 15, 25 and 35 an hour, 75 together. Two hours add 150 to the earlier 150 and
    // give 300, while the players' points stay as submitted.
    EXPECT_EQ(standingsOf("uid-1").second, before + 2 * (15 + 25 + 35));
    EXPECT_EQ(standingsOf("uid-3").second, 0) << "each team its own, and no one from outside it";
    // Joining again is allowed and answers with the entry, which is used here to read the
    // tournament id of each member.
    const Backend::Answer again = Call(join, Json(R"({"featureId":"tc-1","score":{"points":0}})"), "uid-1");
    EXPECT_EQ(
        JsonText::Write(*Obj(again.result, "entry").Find("tournamentId")),
        JsonText::Write(
            *Obj(Call(join, Json(R"({"featureId":"tc-1"})"), "uid-2").result, "entry").Find("tournamentId")))
        << "one tournament per team";

    // A member who leaves keeps their row where their points count; the buckets survive a restart.
    ASSERT_EQ(Call("/team/v1/leave", {}, "uid-1").returnCode, 0);
    // uid-1 can still read the board after leaving, and both player rows are on it.
    EXPECT_EQ(profilesOf("uid-1").size(), 2u);
    std::string error;
    auto reread = Backend::BackendState::FromJson(service->State().ToJson(), error);
    ASSERT_TRUE(reread.has_value()) << error;
    EXPECT_EQ(reread->tournaments, service->State().tournaments);
    // One bucket for the team of uid-1 and uid-2 and one for uid-3's. The refused join of uid-4
    // and the repeated joins added none.
    EXPECT_EQ(reread->tournaments.size(), 2u);
}

// A team event's client sends the points won since its last submission: a member's points add up,
// and a member with more than the server's teammates stands above them.
TEST_F(TournamentEndpointsTest, ATeamEventsSubmissionsAddUpAndRankTheMemberByTheSum) {
    const Backend::Answer found = Call("/team/v1/search", Json(R"({"filters":{"type":"open"}})"));
    const std::string teamId =
        *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(teamId)}}).returnCode, 0);
    ASSERT_EQ(Call("/game/v3/generic-tournament/join",
                   Json(R"({"featureId":"tc-1","joinparams":{},"score":{"points":0}})"))
                  .returnCode,
              0);
    // Two submissions of 30 and 40 on top of the 0 sent with the join. The entry must show 70;
    // keeping only the last one would show 40.
    for (const char* points :
         {R"({"featureId":"tc-1","score":{"points":30}})", R"({"featureId":"tc-1","score":{"points":40}})"})
        ASSERT_EQ(Call("/game/v3/generic-tournament/submit", Json(points)).returnCode, 0);
    const Backend::Answer status =
        Call("/game/v3/generic-tournament/status", Json(R"({"featureId":"tc-1"})"));
    ASSERT_EQ(status.returnCode, 0);
    EXPECT_EQ(JsonText::Write(*Obj(status.result, "entry").Find("score")), R"({"points":70})");
    const Hashtable& first = *Rows(status).front().AsObject();
    EXPECT_EQ(*first.Find("profile")->AsString(), "device-uid-1")
        << "70 points above teammates of 65 and less";

    // Other tournaments keep a submitted score as it is sent.
    ASSERT_EQ(Call("/game/v3/generic-tournament/join", Json(R"({"featureId":"cup-1","score":{"score":4}})"))
                  .returnCode,
              0);
    // The second score is lower on purpose. A result of 3 rules out both adding up, which would
    // give 7, and keeping the best, which would give 4.
    ASSERT_EQ(Call("/game/v3/generic-tournament/submit", Json(R"({"featureId":"cup-1","score":{"score":3}})"))
                  .returnCode,
              0);
    EXPECT_EQ(
        JsonText::Write(
            *Obj(Call("/game/v3/generic-tournament/status", Json(R"({"featureId":"cup-1"})")).result, "entry")
                 .Find("score")),
        R"({"score":3})");
}

// A member who leaves after entering the team event has left it, also once back in the team: every
// member's board marks that row ("leftTeam"), so none promises it the event's reward; rows of the
// members who stayed, and of one who joined the team before entering, are not marked.
TEST_F(TournamentEndpointsTest, AMemberWhoLeftAfterEnteringIsMarkedOnEveryMembersBoard) {
    const Backend::Answer found = Call("/team/v1/search", Json(R"({"filters":{"type":"open"}})"));
    const std::string teamId =
        *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    // Both join the team before they enter the event, so at this point neither row has a reason to
    // be marked.
    for (const char* uid : {"uid-1", "uid-2"}) {
        ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(teamId)}}, uid).returnCode, 0) << uid;
        ASSERT_EQ(Call("/game/v3/generic-tournament/join",
                       Json(R"({"featureId":"tc-1","joinparams":{},"score":{"points":0}})"), uid)
                      .returnCode,
                  0)
            << uid;
    }
    ASSERT_EQ(Call("/game/v3/generic-tournament/submit",
                   Json(R"({"featureId":"tc-1","score":{"points":25}})"), "uid-1")
                  .returnCode,
              0);
    ASSERT_EQ(Call("/game/v3/generic-tournament/submit",
                   Json(R"({"featureId":"tc-1","score":{"points":20}})"), "uid-2")
                  .returnCode,
              0);
    // Collects the profiles marked as having left, on the board that the given reader sees. A row
    // without the flag, or with any value other than true, counts as not marked. The version
    // selects which path serves the board.
    const auto marked = [&](const char* reader, const std::string& version = "v3") {
        std::set<std::string> left;
        const Backend::Answer status =
            Call("/game/" + version + "/generic-tournament/status", Json(R"({"featureId":"tc-1"})"), reader);
        EXPECT_EQ(status.returnCode, 0) << reader;
        if (status.returnCode == 0)
            for (const Value& row : Rows(status))
                if (const Value* flag = row.AsObject()->Find("leftTeam"); flag && *flag == Value(true))
                    left.insert(*row.AsObject()->Find("profile")->AsString());
        return left;
    };
    EXPECT_TRUE(marked("uid-1").empty()) << "no one has left";
    // Puts the leaving a minute after the entry. The clock then stands still, so leaving and
    // rejoining fall in the same second.
    now += 60;
    ASSERT_EQ(Call("/team/v1/leave", {}, "uid-2").returnCode, 0);
    // uid-2's row stays on the board of those who remain; it is marked, not removed.
    EXPECT_EQ(marked("uid-1"), std::set<std::string>{"device-uid-2"}) << "out of the team";
    // Back within the same second: still another stay.
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(teamId)}}, "uid-2").returnCode, 0);
    // Read by both, because the returning member has to see the mark on their own row as well. The
    // exact set also proves that uid-1, who stayed, is not marked.
    for (const char* reader : {"uid-1", "uid-2"})
        EXPECT_EQ(marked(reader), std::set<std::string>{"device-uid-2"})
            << "back in the team, read by " << reader;
    EXPECT_EQ(marked("uid-1", "v4"), std::set<std::string>{"device-uid-2"}) << "the v4 board too";
}

} // namespace

namespace {

// The level climb's buckets: by tier and level group, competitors that climb with the hours, an
// arrival time on every row, and a bucket over once its player reached the top.
TEST_F(TournamentEndpointsTest, ALevelClimbBucketsByTierAndLevelGroupAndEndsAtTheTop) {
    service->SetFeatureSchedule({Backend::ScheduledFeature{.id = "climb-1",
                                                           .type = "level-climb-tournament",
                                                           .name = "Climb",
                                                           .startAt = kStart,
                                                           .endAt = kStart + 4 * 86400}});
    // Builds the body from text pieces. Tier 1 and group 0 give joinparams
    // {"tier":1,"levelGroup":0}, always with a score of 0 out of 3 levels.
    const auto join = [&](const std::string& uid, int tier, int group) {
        return Call("/game/v3/generic-tournament/join",
                    Json(R"({"featureId":"climb-1","joinparams":{"tier":)" + std::to_string(tier) +
                         R"(,"levelGroup":)" + std::to_string(group) +
                         R"(},"score":{"maxLevel":0,"totalLevels":3}})"),
                    uid);
    };
    // The tournament id identifies the bucket, so equal numbers mean that two players share one.
    const auto bucketOf = [](const Backend::Answer& a) {
        return *Obj(a.result, "entry").Find("tournamentId")->AsFiniteNumber();
    };
    const Backend::Answer first = join("uid-1", 0, 0);
    ASSERT_EQ(first.returnCode, 0) << first.errorInfo;
    ASSERT_EQ(Rows(first).size(), 5u) << "the player and four competitors";
    for (const Value& row : Rows(first)) {
        const Hashtable& score = *row.AsObject()->Find("score")->AsObject();
        EXPECT_EQ(*score.Find("totalLevels")->AsFiniteNumber(), 3);
        EXPECT_NE(score.Find("timestamp"), nullptr);
        // One minute after the start no competitor may be more than one level up, which leaves
        // room for the growth checked later.
        EXPECT_LE(*score.Find("maxLevel")->AsFiniteNumber(), 1);
    }
    EXPECT_EQ(bucketOf(join("uid-3", 0, 0)), bucketOf(first)) << "same tier and group";
    // Changes only the tier, and the next line only the level group, so each of the two is shown
    // to separate buckets by itself.
    EXPECT_NE(bucketOf(join("uid-2", 1, 0)), bucketOf(first));
    EXPECT_NE(bucketOf(join("uid-4", 0, 1)), bucketOf(first));

    // The players' rows are summed too, but they still stand at 0 levels, so a larger total can
    // only come from the competitors.
    const auto climbed = [&](const Backend::Answer& a) {
        double total = 0;
        for (const Value& row : Rows(a))
            total += *row.AsObject()->Find("score")->AsObject()->Find("maxLevel")->AsFiniteNumber();
        return total;
    };
    now += 10 * 3600;
    const Backend::Answer later =
        Call("/game/v3/generic-tournament/status", Json(R"({"featureId":"climb-1"})"));
    ASSERT_EQ(later.returnCode, 0);
    EXPECT_GT(climbed(later), climbed(first));
    // Time alone does not end the bucket early: with the player below the top, its end is still
    // that of the scheduled instance.
    EXPECT_EQ(*later.result.Find("endAt")->AsFiniteNumber(), kStart + 4 * 86400);

    // Moves the clock so that the second of the submission differs from every earlier one, which
    // makes the end and arrival times below unmistakable.
    now += 60;
    ASSERT_EQ(Call("/game/v3/generic-tournament/submit",
                   Json(R"({"featureId":"climb-1","score":{"maxLevel":3,"totalLevels":3}})"))
                  .returnCode,
              0);
    const Backend::Answer over =
        Call("/game/v3/generic-tournament/status", Json(R"({"featureId":"climb-1"})"));
    // The clock has not moved since the submission of 3 out of 3, so this is the second in which
    // the top was reached, days before the scheduled end.
    EXPECT_EQ(*over.result.Find("endAt")->AsFiniteNumber(), now) << "the player's top ends the bucket";
    EXPECT_EQ(*Obj(Obj(over.result, "entry"), "score").Find("timestamp")->AsFiniteNumber(), now);

    // The finished bucket now lies in the past while climb-1 itself is still running, so the same
    // player can join it again.
    now += 60;
    EXPECT_NE(bucketOf(join("uid-1", 1, 0)), bucketOf(first)) << "the next climb opens a new bucket";
    const Backend::Answer mine =
        Call("/game/v3/generic-tournament/status", Json(R"({"featureId":"climb-1"})"));
    // uid-1 has now entered two buckets of climb-1. Status answers for the later one, whose end is
    // the scheduled end again and not the early end of the first.
    EXPECT_EQ(*mine.result.Find("endAt")->AsFiniteNumber(), kStart + 4 * 86400);
}

} // namespace

namespace {

// A team event's standings are the team's members: the player and the team's own bots, no one from
// outside the team.
TEST_F(TournamentEndpointsTest, ATeamEventsRowsAreTheTeamsMembersOnly) {
    const auto search = Call("/team/v1/search", Json(R"({"maxResults":100})"));
    ASSERT_EQ(search.returnCode, 0) << search.errorInfo;
    std::string teamId;
    std::set<std::string> members;
    for (const Value& team : *search.result.Find("teams")->AsArray()) {
        const Hashtable& t = *team.AsObject();
        // At least three members before the player joins, so the board has teammates to show
        // besides the player.
        if (*t.Find("type")->AsString() != "open" || *t.Find("membersCount")->AsFiniteNumber() < 3) continue;
        teamId = *t.Find("_id")->AsString();
        break;
    }
    ASSERT_FALSE(teamId.empty()) << "a seeded open team with bot members";
    // Must come before the team is read below: the member list has to include the player, whose
    // own row is checked against it too.
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(teamId)}}).returnCode, 0);
    const auto team = Call("/team/v1/get", Hashtable{{"teamId", Value(teamId)}});
    for (const Value& member : *team.result.Find("team")->AsObject()->Find("members")->AsArray())
        members.insert(*member.AsObject()->Find("_id")->AsString());

    const auto joined = Call("/game/v3/generic-tournament/join", Json(R"({"featureId":"tc-1","score":{}})"));
    ASSERT_EQ(joined.returnCode, 0) << joined.errorInfo;
    const auto& rows = Rows(joined);
    EXPECT_GE(rows.size(), 2u) << "the player and the team's bots";
    for (const Value& row : rows) {
        const Hashtable& r = *row.AsObject();
        // A row without a profile is given an empty id instead of being dereferenced, so it shows
        // up as a failed check and not as a crash.
        const std::string profile = r.Find("profile") ? *r.Find("profile")->AsString() : std::string();
        EXPECT_TRUE(members.count(profile)) << profile << " is not in the team";
    }
    // The names shown are the members' own.
    for (const Value& profile : *Obj(joined.result, "competitors").Find("profiles")->AsArray())
        EXPECT_TRUE(members.count(*profile.AsObject()->Find("_id")->AsString()));
}

} // namespace

} // namespace TournamentEndpointsTest
