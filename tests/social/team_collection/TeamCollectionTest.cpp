// The team-collection event's tournament calls, joining, team check, tier, points and the team's
// standings, over a scripted tournament request factory and a team of the test's own.
#include "social/team_collection/TeamCollection.h"

#include "tests/services/cloud/CloudTestSupport.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace TeamCollectionTest {

using namespace KorvaneModules::TeamCollection;
using namespace KorvaneModules::TournamentCloud;
using namespace KorvaneModules::TournamentCommon;
using namespace KorvaneModules::Teams;
using CloudTests::FiberFrames;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
using KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode;
namespace Profiles = KorvaneModules::ProfileSynchronization;

// ---- scripted tournament -----------------------------------------------------------------------

class Answer final : public ITournamentResponse {
public:
    // The getters return the public fields below, so a test shapes an answer by assigning them.
    // The factory queues the same shared object, so a change made after queuing still reaches the
    // request.
    std::shared_ptr<const EntryList> Entries() const override { return entries; }
    std::shared_ptr<const ProfileList> Profiles() const override { return profiles; }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return entry; }
    std::optional<std::string> FeatureId() const override { return std::nullopt; }
    std::optional<std::string> ErrorInfo() const override { return info; }
    ReturnCode GetReturnCode() const override { return code; }
    std::int32_t EndAt() const override { return 0; }
    // Success follows the sign of the code: zero and above pass, negative values fail.
    // NotAllowedOperation, which the join test sees reported as -18, therefore counts as a
    // failure.
    bool Success() const override { return static_cast<int>(code) >= 0; }
    std::optional<std::string> TournamentId() const override { return tournamentId; }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return nullptr; }
    std::shared_ptr<const TeamList> Teams() const override { return nullptr; }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
    PresentResponseResult PresentResult() const override { return present; }

    ReturnCode code = ReturnCode::NoError;
    std::optional<std::string> info;
    // A default answer names a tournament, because a successful join stores this id and the join
    // test reads "tour-1" back from persistence.
    std::optional<std::string> tournamentId = std::string("tour-1");
    std::shared_ptr<const EntryList> entries;
    std::shared_ptr<const ProfileList> profiles;
    std::shared_ptr<TournamentResponseEntry> entry;
    PresentResponseResult present = PresentResponseResult::Presented;
};

// Answers when run with the answer it was built with; a held request waits until released.
class ScriptedRequest final : public ITournamentPresentRequest {
public:
    // The held flag is shared with the factory rather than copied, so clearing it also releases
    // requests that were built while it was set. The answer is dereferenced without a check and
    // must not be null; Next supplies one for each request.
    ScriptedRequest(std::shared_ptr<Answer> answer, std::shared_ptr<bool> held)
        : answer_(std::move(answer)), held_(std::move(held)) {}
    std::string AnalyticsId() const override { return "req-7"; }
    bool HasError() const override { return Error() != TournamentRequestError::NoError; }
    // The error is worked out on every query instead of being stored. Until Run has finished, a
    // null response is classified, so a request that has not run does not report the result of its
    // scripted answer early.
    TournamentRequestError Error() const override {
        return Requests::ClassifyResponse(ran_ ? answer_.get() : nullptr);
    }
    // The raw response stays null until the run completes, unlike the convenience getters further
    // down, which read the scripted answer at once.
    std::shared_ptr<ITournamentResponse> GetRawResponse() const override { return ran_ ? answer_ : nullptr; }
    // The flag is tested before the first yield, so a request that is not held completes on its
    // first resume. A held one yields null each time it is resumed and marks itself as run only
    // after the flag clears.
    Fibers::Routine Run() override {
        while (*held_)
            co_yield nullptr;
        ran_ = true;
    }
    void OnExit() override {}
    std::shared_ptr<const ProfileList> Profiles() const override { return answer_->profiles; }
    std::shared_ptr<const EntryList> Entries() const override { return answer_->entries; }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return answer_->entry; }
    std::optional<std::string> TournamentId() const override { return answer_->tournamentId; }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return nullptr; }
    std::shared_ptr<const TeamList> Teams() const override { return nullptr; }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
    PresentResponseResult PresentResult() const override { return answer_->present; }

private:
    std::shared_ptr<Answer> answer_;
    std::shared_ptr<bool> held_;
    bool ran_ = false;
};

// Records every build as "<kind> <instance> <score params>"; the next answers come from `answers`.
class ScriptedFactory final : public ITournamentRequestFactory {
public:
    // Joining must pass an empty join table. The score table is recorded by Note, which is how the
    // join test can tell that a join submits 0 points.
    std::shared_ptr<ITournamentStateRequest> BuildJoinRequest(std::string id, Hashtable join, Hashtable score,
                                                              RequestPriority priority,
                                                              TournamentCloudApiVersion version) override {
        Note("join", id, score, priority, version);
        EXPECT_TRUE(join.empty());
        return Next();
    }
    // The calls this event has no use for add a test failure but still return a request, so the
    // code under test goes on with a valid object and the failure is reported rather than a crash.
    std::shared_ptr<ITournamentStateRequest>
    BuildSubmitThenGetStatusRequest(std::string, Hashtable, RequestPriority,
                                    TournamentCloudApiVersion) override {
        ADD_FAILURE() << "not a call of this event";
        return Next();
    }
    std::shared_ptr<ITournamentRequest> BuildSubmitScoreRequest(std::string id, Hashtable score,
                                                                RequestPriority priority,
                                                                TournamentCloudApiVersion version) override {
        Note("submit", id, score, priority, version);
        return Next();
    }
    std::shared_ptr<ITournamentStateRequest> BuildStatusRequest(std::string id, RequestPriority priority,
                                                                TournamentCloudApiVersion version) override {
        Note("status", id, {}, priority, version);
        return Next();
    }
    std::shared_ptr<ITournamentStateRequest> BuildTeamStatusRequest(std::string, RequestPriority,
                                                                    TournamentCloudApiVersion) override {
        ADD_FAILURE() << "not a call of this event";
        return Next();
    }
    std::shared_ptr<ITournamentPresentRequest>
    BuildPresentRequest(std::string id, RequestPriority priority,
                        TournamentCloudApiVersion version) override {
        Note("present", id, {}, priority, version);
        return Next();
    }
    std::shared_ptr<ITournamentStateRequest> BuildUnclaimedRequest(std::string, RequestPriority,
                                                                   TournamentCloudApiVersion) override {
        ADD_FAILURE() << "not a call of this event";
        return Next();
    }

    // Queues a failing answer for the next request that is built. The returned pointer is the
    // queued object itself, so a caller can still fill in more fields.
    std::shared_ptr<Answer> Fail(ReturnCode code, std::optional<std::string> info = std::nullopt) {
        auto answer = std::make_shared<Answer>();
        answer->code = code;
        answer->info = std::move(info);
        answers.push_back(answer);
        return answer;
    }

    // Used from the front, one per built request. When the queue is empty the request gets a
    // default Answer, which is a success without entries, so a test scripts only the answers that
    // matter to it.
    std::deque<std::shared_ptr<Answer>> answers;
    std::vector<std::string> calls;
    // One flag for all requests of this factory: setting it suspends whatever runs next, and
    // clearing it lets everything waiting go on.
    std::shared_ptr<bool> held = std::make_shared<bool>(false);

private:
    // Checks that each recorded call is interactive and uses version V3, then writes one line for
    // it. Points of 15 on "tc-1" give "submit tc-1 15", while a call without a score table gives
    // just "status tc-1". The points must be a finite number, since the result is dereferenced
    // unchecked, and fractions are cut off.
    void Note(const std::string& kind, const std::string& id, const Hashtable& score,
              RequestPriority priority, TournamentCloudApiVersion version) {
        EXPECT_EQ(priority, RequestPriority::Interactive);
        EXPECT_EQ(version, TournamentCloudApiVersion::V3);
        std::string line = kind + " " + id;
        if (const Value* points = score.Find("points"))
            line += " " + std::to_string(static_cast<int>(*points->AsFiniteNumber()));
        calls.push_back(line);
    }
    // The answer is tied to the request when it is built, not when it runs. A test that queues
    // several answers must therefore queue them in the order in which the requests are created.
    std::shared_ptr<ScriptedRequest> Next() {
        std::shared_ptr<Answer> answer = std::make_shared<Answer>();
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        return std::make_shared<ScriptedRequest>(answer, held);
    }
};

// ---- the game side's event state ---------------------------------------------------------------

class Querier final : public ITeamCollectionFeatureQuerier {
public:
    Engine::Signal<>& FeatureDeactivated() override { return deactivated; }
    std::string FeatureType() const override { return "team-collection"; }
    bool HasActiveFeature() const override { return active; }
    // The id exists only while the instance is active, so a single flag makes both go away
    // together, as they do when an event ends.
    std::optional<std::string> GetFeatureId() const override {
        return active ? std::optional<std::string>("tc-1") : std::nullopt;
    }
    // Decides which call a refresh makes: the leaderboard tests see "status" while this is false
    // and "present" once it is true.
    bool ShouldFeatureEnd() const override { return shouldEnd; }
    bool FeatureEnabled() const override { return true; }
    Engine::Signal<> deactivated;
    bool active = true, shouldEnd = false;
};

// Keeps the joined team and the pending points in plain fields. Having joined is derived from a
// non-empty team id, so a test can put itself after a join by assigning teamId, with no request
// made.
class Persistence final : public ITeamCollectionTournamentPersistence {
public:
    bool HasAlreadyJoinedTournament() const override { return !teamId.empty(); }
    std::string GetJoinedTeamId() const override { return teamId; }
    std::string GetJoinedTeamName() const override { return teamName; }
    std::string GetJoinedTournamentId() const override { return tournamentId; }
    void SetJoinedTournamentDetails(const std::string& id, const std::string& name,
                                    const std::string& tournament) override {
        teamId = id;
        teamName = name;
        tournamentId = tournament;
    }
    std::int32_t UnsubmittedPoints() const override { return unsubmitted; }
    void SetUnsubmittedPoints(std::int32_t points) override { unsubmitted = points; }
    std::string teamId, teamName, tournamentId;
    std::int32_t unsubmitted = 0;
};

// Holds whatever team the test puts in. It starts with the null team object rather than a null
// pointer, and replacing the team does not raise the change signal, so users of the cache see a
// new team when they next read it.
class FixedTeamCache final : public ITeamCache {
public:
    Engine::Signal<>& TeamCacheChanged() override { return changed; }
    std::shared_ptr<ITeam> GetCachedTeam() const override { return team; }
    void SetCachedTeam(std::shared_ptr<ITeam> t) override { team = std::move(t); }
    Engine::Signal<> changed;
    std::shared_ptr<ITeam> team = Team::Null();
};

class Synchronizer final : public ITeamSynchronizer {
public:
    explicit Synchronizer(std::shared_ptr<FixedTeamCache> cache) : cache(std::move(cache)) {}
    Engine::Signal<>& TeamSynchronized() override { return synchronized; }
    // Finishes without yielding. The team is picked first, then the hook runs, and only then is
    // the result published, so the hook can change the event state after a successful
    // synchronization but before the caller looks at it. A failure also publishes a result, with
    // the null team in it.
    Fibers::Routine Synchronize(ResultBox<TeamSynchronizationResult> result) override {
        ++calls;
        auto made = std::make_shared<TeamSynchronizationResult>();
        made->WasSuccessful = succeed;
        made->Team = succeed ? cache->team : Team::Null();
        if (whileSynchronizing) whileSynchronizing();
        result->value = made;
        co_return;
    }
    Engine::Signal<> synchronized;
    std::shared_ptr<FixedTeamCache> cache;
    // What happens elsewhere while the synchronization runs.
    std::function<void()> whileSynchronizing;
    bool succeed = true;
    int calls = 0;
};

// The server's copy of the team's settings: reads answer it, patches change it.
class TeamSettingsServer final : public ITeamGetOperations, public ITeamSettingsOperations {
public:
    // The team factory is needed because reads answer with a real team object built from the
    // stored settings, not with the settings table alone.
    explicit TeamSettingsServer(std::shared_ptr<TeamFactory> teams) : teams(std::move(teams)) {}
    Fibers::Routine GetTeam(std::string, std::vector<std::string>, ResultBox<ITeam>) override { co_return; }
    Fibers::Routine GetTeamSettings(ResultBox<Hashtable>) override { co_return; }
    // Logs the first requested field, so the list must not be empty. The box is cleared before
    // anything else, which makes a missing team visible as null instead of leaving an earlier
    // result in place.
    Fibers::Routine GetUserTeam(std::vector<std::string> fields, ResultBox<ITeam> result) override {
        log.push_back("get " + fields.at(0));
        result->value = nullptr;
        if (hasTeam) {
            auto data = TeamData::Null();
            data->Id = "t1";
            // Passes the optional on as it is. A team whose settings were never written and a team
            // with an empty settings table are different cases, and the tier test relies on that
            // difference.
            data->Settings = settings;
            result->value = teams->CreateTeam(data);
        }
        co_return;
    }
    // Merges the given keys into the stored settings and leaves other keys alone. The set table
    // must be present, since it is dereferenced unchecked. The unset table is only noted in the
    // log, so an exact "patch" entry proves that the caller passed none.
    Fibers::Routine PatchSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                  ResultBox<Hashtable> result) override {
        log.push_back(std::string("patch") + (unset ? " with unset" : ""));
        // The first patch creates the table, so a team without settings has some from then on and
        // a later read finds them.
        if (!settings) settings.emplace();
        for (const auto& [key, value] : *set)
            settings->Set(key, value);
        // The reply is a new table with the full settings after the merge, not just the keys that
        // were sent.
        result->value = std::make_shared<Hashtable>(*settings);
        co_return;
    }
    std::shared_ptr<TeamFactory> teams;
    std::optional<Hashtable> settings;
    bool hasTeam = true;
    std::vector<std::string> log;
};

class Connection final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

// Builds leaderboard users with predictable names and no backing object. The team builders return
// null, which is enough because the standings tested here consist of single members.
class Users final : public ILeaderboardUserFactory {
public:
    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalUser() override {
        // The local player is named "me", matching the member id that the fixture's default team
        // uses for the player.
        return std::make_shared<LeaderboardUser>(nullptr, "me");
    }
    std::shared_ptr<ILeaderboardUser> MakeFromProfile(const std::shared_ptr<Profiles::IProfile>& p) override {
        return std::make_shared<LeaderboardUser>(nullptr, p->Name());
    }
    std::shared_ptr<ILeaderboardUser> MakeRandomNamedUser(const std::optional<std::string>&) override {
        return std::make_shared<LeaderboardUser>(nullptr, "bot");
    }
    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalTeam() override { return nullptr; }
    std::shared_ptr<ILeaderboardUser> MakeFromTeam(const TournamentResponseTeam&) override { return nullptr; }
    std::shared_ptr<ILeaderboardUser> MakeRandomNamedTeam(const std::optional<std::string>&) override {
        return nullptr;
    }
};

// Takes the points as a double so that a test can send a fraction, such as 9.7, and see how the
// standings turn it into a whole score.
std::shared_ptr<TournamentResponseEntry> Row(const std::string& profile, double points) {
    auto row = std::make_shared<TournamentResponseEntry>();
    row->ProfileId = profile;
    row->ScoreObject->Set("points", Value(points));
    return row;
}

// Starts from the null record so that the fields not set here have defined values. The name
// follows the same "name " plus id pattern as the members made by SetTeam.
std::shared_ptr<Profiles::IProfile> ProfileOf(const std::string& id) {
    auto data = Profiles::ProfileData::MakeNullRecord();
    data->Id = id;
    data->Name = "name " + id;
    return std::make_shared<Profiles::Profile>(data);
}

class TeamCollectionTest : public ::testing::Test {
protected:
    // Every test starts in a team of five that includes the player. The size matters to the
    // leaderboard tests, where an answer covers only some of the members.
    TeamCollectionTest() { SetTeam("t1", "Otters", {"me", "b", "c", "d", "e"}); }

    // Builds a new team and swaps it into the cache, so a rename or a change of team is simulated
    // by calling this again. An empty id stands for having no team. The member count is taken from
    // the list to keep the two in agreement.
    void SetTeam(const std::string& id, const std::string& name, const std::vector<std::string>& members) {
        auto data = TeamData::Null();
        data->Id = id;
        data->Name = name;
        data->MemberCount = static_cast<std::int32_t>(members.size());
        for (const auto& member : members) {
            TeamUserData user;
            user.Id = member;
            user.Name = "name " + member;
            data->Members->push_back(user);
        }
        cache->team = teams->CreateTeam(data);
    }
    // Runs one routine to its end on the test's frames. The assertion ends only this helper when
    // the fiber does not terminate within the limit; the calling test carries on and may then read
    // results that were never filled in.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber& fiber = frames.Launch(std::move(routine));
        ASSERT_TRUE(frames.Until([&] { return fiber.IsTerminated(); }, 200));
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events)
            names.push_back(e->EventName());
        return names;
    }
    // Returns nothing for a missing parameter, which lets a test assert that one is absent. Where
    // a test dereferences the result at once, the parameter has to be there.
    static std::optional<Value> Param(const KorvaneAnalytics::AnalyticsEvent& e, const std::string& name) {
        for (const auto& p : e.Parameters())
            if (p.name == name) return p.value;
        return std::nullopt;
    }

    // The members below are initialized in declaration order and several initializers use earlier
    // ones: the cache must exist before the account, and the cloud before the storage. Keep that
    // order when adding or moving a member.
    FiberFrames frames;
    std::shared_ptr<TeamUserFactory> users = std::make_shared<TeamUserFactory>(
        std::make_shared<ProfileProgressProvider>(), std::make_shared<HumanNumberConverter>());
    std::shared_ptr<TeamFactory> teams =
        std::make_shared<TeamFactory>(users, std::make_shared<HumanNumberConverter>());
    std::shared_ptr<FixedTeamCache> cache = std::make_shared<FixedTeamCache>();
    // Works over the same cache that SetTeam writes to, which is why a change of team reaches the
    // joiner, the checker and the storage without rebuilding them.
    std::shared_ptr<TeamUserAccount> account = std::make_shared<TeamUserAccount>(nullptr, users, cache);
    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    std::shared_ptr<Querier> querier = std::make_shared<Querier>();
    std::shared_ptr<Persistence> persistence = std::make_shared<Persistence>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TeamCollectionAnalytics> collectionAnalytics =
        std::make_shared<TeamCollectionAnalytics>(analytics, querier, persistence);
    std::shared_ptr<TeamCollectionCloud> cloud =
        std::make_shared<TeamCollectionCloud>(factory, querier, collectionAnalytics);
    std::shared_ptr<TeamCollectionScoreStorage> storage =
        std::make_shared<TeamCollectionScoreStorage>(cloud, account, querier, persistence);
};

// Goes through three joins on one joiner: the first is refused by the server, the second succeeds,
// and the third is stopped before any request because a joined team is already stored.
TEST_F(TeamCollectionTest, JoinedOncePerInstanceWithTheTeamAsItWas) {
    TeamCollectionTournamentJoiner joiner(cloud, account, persistence);
    int joined = 0;
    auto sub = joiner.TournamentJoined().Subscribe([&] { ++joined; });

    // Only one answer is queued. The first join uses it up, and the second finds the queue empty
    // and gets the default success.
    factory->Fail(ReturnCode::NotAllowedOperation, "No tournament is currently running");
    auto hasError = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Run(joiner.JoinTournament(hasError));
    // A refused join must leave no trace in persistence, otherwise the second attempt would be
    // taken for a repeated join and never be sent.
    EXPECT_TRUE(hasError->value);
    EXPECT_FALSE(persistence->HasAlreadyJoinedTournament());
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& error = *analytics->events[0];
    EXPECT_EQ(error.EventName(), "tournamentRequestError");
    EXPECT_EQ(Param(error, "RequestType")->AsString()[0], "join");
    EXPECT_EQ(*Param(error, "ClientErrorCategory")->AsFiniteNumber(), 3) << "join window ended";
    EXPECT_EQ(*Param(error, "ServerErrorCode")->AsFiniteNumber(), -18);
    EXPECT_EQ(Param(error, "RequestId")->AsString()[0], "req-7");
    EXPECT_FALSE(Param(error, "TeamId")) << "the error event names no team";

    Run(joiner.JoinTournament(hasError));
    EXPECT_FALSE(hasError->value);
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(persistence->teamId, "t1");
    EXPECT_EQ(persistence->teamName, "Otters");
    EXPECT_EQ(persistence->tournamentId, "tour-1");
    // The name was stored at the time of the join, so a later rename of the current team does not
    // alter it.
    SetTeam("t1", "Renamed Otters", {"me"});
    EXPECT_EQ(persistence->teamName, "Otters");

    Run(joiner.JoinTournament(hasError));
    EXPECT_TRUE(hasError->value) << "a second join is refused here";
    // Two lines for three attempts: the third join reports an error without reaching the factory.
    // Both requests carry a score of 0.
    EXPECT_EQ(factory->calls, (std::vector<std::string>{"join tc-1 0", "join tc-1 0"}));
    EXPECT_EQ(joined, 1);
}

TEST_F(TeamCollectionTest, TheTeamCheckWantsTheJoinedTeam) {
    TeamCollectionTournamentTeamChecker checker(account, persistence);
    struct Case {
        std::string currentTeam, joinedTeam;
        bool same;
    };
    // The case of two empty ids is the one to watch: they are equal, yet the answer must be false,
    // because without a joined team there is nothing to match. A plain comparison of the ids would
    // get it wrong.
    for (const Case& c : std::vector<Case>{{"t1", "t1", true},
                                           {"t2", "t1", false},
                                           {"", "t1", false},
                                           {"", "", false},
                                           {"t1", "", false}}) {
        SetTeam(c.currentTeam, "x", {"me"});
        persistence->teamId = c.joinedTeam;
        EXPECT_EQ(checker.IsCurrentTeamSameAsTournamentTeam(), c.same)
            << c.currentTeam << "/" << c.joinedTeam;
    }
}

// Covers the four states a read can find: a stored tier, no settings at all, settings without a
// tier, and no team. Only the second leads to a write.
TEST_F(TeamCollectionTest, TheTierIsReadFromTheTeamSettingsAndWrittenWhenAbsent) {
    auto server = std::make_shared<TeamSettingsServer>(teams);
    TeamCollectionTier tier(server, server);
    auto read = std::make_shared<Fibers::EnumeratorResult<std::int32_t>>();

    server->settings.emplace();
    // The tier is kept under the key "tct". With 2 stored, a single read is enough and no patch
    // may follow.
    server->settings->Set("tct", Value(std::int32_t{2}));
    Run(tier.GetTeamTier(read));
    EXPECT_EQ(read->value, 2);
    EXPECT_EQ(server->log, (std::vector<std::string>{"get settings"})) << "no write";

    server->log.clear();
    // Dropping the table altogether, rather than emptying it, is what triggers the write. The
    // expected log shows the sequence: a read that finds no settings, a patch storing 0, and a
    // second read.
    server->settings.reset();
    Run(tier.GetTeamTier(read));
    EXPECT_EQ(read->value, 0);
    EXPECT_EQ(server->log, (std::vector<std::string>{"get settings", "patch", "get settings"}));
    ASSERT_TRUE(server->settings && server->settings->Find("tct"));
    EXPECT_EQ(*server->settings->Find("tct")->AsFiniteNumber(), 0);

    // Settings of other features but no tier read as 0 and write nothing.
    server->log.clear();
    server->settings = Hashtable{};
    server->settings->Set("other", Value(true));
    Run(tier.GetTeamTier(read));
    EXPECT_EQ(read->value, 0);
    EXPECT_EQ(server->log.size(), 1u);

    // A read that brings no team never writes.
    server->log.clear();
    server->hasTeam = false;
    // Plants a value that cannot be the right answer, so the 0 expected below proves that the read
    // overwrote the box and did not merely leave it alone.
    read->value = 9;
    Run(tier.GetTeamTier(read));
    EXPECT_EQ(read->value, 0);
    EXPECT_EQ(server->log, (std::vector<std::string>{"get settings"}));

    server->hasTeam = true;
    // An explicit update replaces the stored tier, here the 0 written earlier, with 3.
    Run(tier.UpdateTeamTier(3));
    EXPECT_EQ(*server->settings->Find("tct")->AsFiniteNumber(), 3);
}

// Follows the pending points through three submissions: 10 fails and 10 is kept, 5 more makes one
// request of 15 that also fails and keeps 15, and the retry sends 15 and leaves 0.
TEST_F(TeamCollectionTest, PointsOfAFailedSubmissionGoWithTheNextOne) {
    // Sets the joined state directly instead of running a join, which keeps join requests and
    // their events out of the expected lists.
    persistence->tournamentId = "tour-1";
    persistence->teamId = "t1";
    factory->Fail(ReturnCode::ClientConnectionError);
    ASSERT_TRUE(storage->TrySubmitScore({10}));
    // TrySubmitScore returns while the submission is still running, so the stored points may only
    // be checked after IsSubmitting turns false.
    ASSERT_TRUE(frames.Until([&] { return !storage->IsSubmitting(); }, 200));
    EXPECT_EQ(persistence->unsubmitted, 10);

    // The next 5 go as one request of 15; a second failure keeps all 15.
    factory->Fail(ReturnCode::ClientConnectionError);
    ASSERT_TRUE(storage->TrySubmitScore({5}));
    ASSERT_TRUE(frames.Until([&] { return !storage->IsSubmitting(); }, 200));
    EXPECT_EQ(persistence->unsubmitted, 15);
    // Sends what is pending without new points. No answer is queued any more, so this one succeeds
    // and the pending amount goes back to 0.
    ASSERT_TRUE(storage->TrySubmitUnsubmittedScore());
    ASSERT_TRUE(frames.Until([&] { return !storage->IsSubmitting(); }, 200));
    EXPECT_EQ(persistence->unsubmitted, 0);
    EXPECT_EQ(factory->calls,
              (std::vector<std::string>{"submit tc-1 10", "submit tc-1 15", "submit tc-1 15"}));
    // Each failure reports only a request error. The score event comes once, after the success,
    // and carries the whole 15, so points that were retried are not counted twice in analytics.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"tournamentRequestError", "tournamentRequestError",
                                                      "teamCollectionScoreSubmitted"}));
    const auto& submitted = *analytics->events[2];
    EXPECT_EQ(*Param(submitted, "ScoreCommitted")->AsFiniteNumber(), 15);
    EXPECT_EQ(Param(submitted, "TeamId")->AsString()[0], "t1");
    EXPECT_EQ(Param(submitted, "TournamentId")->AsString()[0], "tour-1");
    EXPECT_EQ(Param(submitted, "FeatureInstanceId")->AsString()[0], "tc-1");
    EXPECT_EQ(Param(submitted, "FeatureType")->AsString()[0], "team-collection");

    // Nothing pending and nothing won: started, but nothing is sent.
    factory->calls.clear();
    // A true result means that the submission was not refused, not that a request went out. With
    // nothing to send, both calls return true and the factory records nothing.
    EXPECT_TRUE(storage->TrySubmitUnsubmittedScore());
    EXPECT_TRUE(storage->TrySubmitScore({0}));
    EXPECT_TRUE(factory->calls.empty());
}

TEST_F(TeamCollectionTest, RefusedPointsAreDropped) {
    // While one submission runs, a new score is refused and stored nowhere.
    *factory->held = true;
    // The held flag keeps this submission in progress, so the next call meets a storage that is
    // still busy.
    ASSERT_TRUE(storage->TrySubmitScore({4}));
    EXPECT_FALSE(storage->TrySubmitScore({6}));
    *factory->held = false;
    ASSERT_TRUE(frames.Until([&] { return !storage->IsSubmitting(); }, 200));
    // Neither amount is pending: the 4 were delivered, and the 6 were dropped instead of being
    // saved for a later submission as failed points are.
    EXPECT_EQ(persistence->unsubmitted, 0);

    // An empty team id is treated as having no team. The team is put back before the next check so
    // that the missing event instance is the only possible cause of that refusal.
    SetTeam("", "", {});
    EXPECT_FALSE(storage->TrySubmitScore({3})) << "no team";
    SetTeam("t1", "Otters", {"me"});
    querier->active = false;
    EXPECT_FALSE(storage->TrySubmitScore({3})) << "no event instance";
    // The three refused scores left no request behind; only the accepted 4 did.
    EXPECT_EQ(factory->calls, (std::vector<std::string>{"submit tc-1 4"}));

    // The consumer of "Teams" takes only the points item, and only during an instance.
    TeamCollectionGameItemConsumer consumer(storage, querier);
    using KorvaneModules::GameItems::GameItemAmount;
    EXPECT_EQ(consumer.DomainId(), "Teams");
    // Refused because the instance is still inactive at this point; the same item is accepted
    // below once it is active again.
    EXPECT_FALSE(consumer.TryConsumeGameItem(
        GameItemAmount(TeamCollectionItemsFactory::CreateTeamCollectionPoints(), 5), std::nullopt));
    querier->active = true;
    // The item belongs to the right domain but is not the points item, so matching the domain
    // alone is not enough for the consumer to take it.
    EXPECT_FALSE(consumer.TryConsumeGameItem(GameItemAmount({"Teams", "OtherThing"}, 5), std::nullopt));
    EXPECT_TRUE(consumer.TryConsumeGameItem(
        GameItemAmount(TeamCollectionItemsFactory::CreateTeamCollectionPoints(), 5),
        std::string("anything")));
    ASSERT_TRUE(frames.Until([&] { return !storage->IsSubmitting(); }, 200));
    // The amount of the consumed item becomes the submitted score: five points items give a
    // submission of 5.
    EXPECT_EQ(factory->calls.back(), "submit tc-1 5");
    // The consumer passes points on to the storage and holds none itself, so its list stays empty
    // even just after it took some.
    EXPECT_TRUE(consumer.GetAllGameItems().empty());
    EXPECT_EQ(TeamCollectionItemsFactory::CreateTeamCollectionPoints().SerializedId(),
              "Teams|TeamCollectionPoints");
}

// Puts the player after a successful join with team "t1", the same id as the default team, so the
// team check passes until a test changes one side.
class LeaderboardTest : public TeamCollectionTest {
protected:
    LeaderboardTest() {
        persistence->teamId = "t1";
        persistence->tournamentId = "tour-1";
    }
    // An answer that covers two of the five members, leaving "me", "d" and "e" without an entry.
    // The 9.7 is fractional on purpose: the standings are expected to show 9.
    std::shared_ptr<Answer> TwoOfFive() {
        auto answer = std::make_shared<Answer>();
        answer->entries = std::make_shared<EntryList>(EntryList{Row("b", 9.7), Row("c", 5)});
        answer->profiles = std::make_shared<ProfileList>(ProfileList{ProfileOf("b"), ProfileOf("c")});
        return answer;
    }
    std::shared_ptr<Synchronizer> synchronizer = std::make_shared<Synchronizer>(cache);
    std::shared_ptr<TeamCollectionLeaderboardRetriever> retriever =
        std::make_shared<TeamCollectionLeaderboardRetriever>(
            account, synchronizer, cloud, collectionAnalytics,
            std::make_shared<TournamentLeaderboardFactory>(
                std::make_shared<TeamCollectionLeaderboardEntryFactory>(), std::make_shared<Users>(),
                std::make_shared<DefaultRankResolver>()),
            querier, std::make_shared<TournamentResponseResolver>());
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    // Combines the pieces that decide on a refresh: the connection, the event state, the team
    // check, the retriever, and the storage whose pending points go out first. All share the
    // fixture's objects, so tests steer it through those.
    std::shared_ptr<TeamCollectionLocalLeaderboard> local = std::make_shared<TeamCollectionLocalLeaderboard>(
        connection, querier, std::make_shared<TeamCollectionTournamentTeamChecker>(account, persistence),
        retriever, storage);
};

// The server names only members who have scores, and the standings must still list the whole team.
// Members without an entry are added with 0 points, and events that need the player's own entry
// report -1 when there is none.
TEST_F(LeaderboardTest, EveryMemberIsRankedAndTheUnrankedPlayerReadsMinusOne) {
    factory->answers.push_back(TwoOfFive());
    auto result =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TeamCollectionLeaderboardResult>>>();
    Run(retriever->GetLeaderboard(result));
    ASSERT_TRUE(result->value && result->value->Leaderboard);
    EXPECT_FALSE(result->value->LeaderboardError.HasError);
    auto& entries = result->value->Leaderboard->Entries();
    struct Expected {
        std::string id;
        int score, rank;
        EntryType type;
    };
    // Scores of 9 and 5 take ranks 1 and 2. The three members at 0 share rank 3 and keep their
    // order in the team. The player's row is also typed OtherUser here, as the answer has no entry
    // of the player's own.
    const std::vector<Expected> expected{{"b", 9, 1, EntryType::OtherUser},
                                         {"c", 5, 2, EntryType::OtherUser},
                                         {"me", 0, 3, EntryType::OtherUser},
                                         {"d", 0, 3, EntryType::OtherUser},
                                         {"e", 0, 3, EntryType::OtherUser}};
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i]->EntryId, expected[i].id);
        EXPECT_EQ(entries[i]->Score, expected[i].score) << expected[i].id;
        EXPECT_EQ(entries[i]->Rank, expected[i].rank) << expected[i].id;
        EXPECT_EQ(entries[i]->Type, expected[i].type) << expected[i].id;
    }
    // The answer holds no profile for "d", so this name can only come from the team's member list.
    EXPECT_EQ(entries[3]->LeaderboardUser->Name(), "name d");
    EXPECT_EQ(factory->calls, (std::vector<std::string>{"status tc-1"}));
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"teamCollectionTournamentsStatusRequested"}));
    const auto& status = *analytics->events[0];
    // The leaderboard shows the player with 0 points at rank 3, but the event uses -1 for both
    // values, which keeps a player without an entry apart from one who scored 0.
    EXPECT_EQ(*Param(status, "IndividualScore")->AsFiniteNumber(), -1);
    EXPECT_EQ(*Param(status, "Rank")->AsFiniteNumber(), -1);
    // The team's score is the sum of its members: 9 + 5 + 0 + 0 + 0 = 14.
    EXPECT_EQ(*Param(status, "TeamScore")->AsFiniteNumber(), 14);

    // The player's own submitted entry counts; an answer without profiles leaves the team at 0.
    auto own = TwoOfFive();
    own->entries = std::make_shared<EntryList>(EntryList{Row("b", 3), Row("me", 3)});
    // There is a profile for "b" only; the player's row is recognized through the answer's own
    // entry instead. Both have 3 points, so they tie and the player's rank is 1, not 2.
    own->profiles = std::make_shared<ProfileList>(ProfileList{ProfileOf("b")});
    own->entry = Row("me", 3);
    auto bare = std::make_shared<Answer>();
    // The same rows as before but with neither profiles nor an own entry. None of the points can
    // be assigned to a member, so the five rows remain and the total is 0.
    bare->entries = own->entries;
    // Assigning the queue replaces whatever was left in it. The two refreshes below take these
    // answers in this order.
    factory->answers = {own, bare};
    Run(retriever->GetLeaderboard(result));
    EXPECT_EQ(result->value->Leaderboard->GetUserScore(), 3);
    EXPECT_EQ(result->value->Leaderboard->GetUserRank(), 1);
    Run(retriever->GetLeaderboard(result));
    ASSERT_EQ(result->value->Leaderboard->Entries().size(), 5u);
    EXPECT_EQ(result->value->Leaderboard->GetTotalScore(), 0);
}

TEST_F(LeaderboardTest, ErrorStatesOfTheRefresh) {
    // A failed team synchronization: no call, an unknown error.
    synchronizer->succeed = false;
    auto result =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TeamCollectionLeaderboardResult>>>();
    Run(retriever->GetLeaderboard(result));
    // The result object exists even on failure: it carries the error and the event's id, while its
    // leaderboard is null. Callers must check the leaderboard itself before using it.
    EXPECT_TRUE(result->value->LeaderboardError.HasError);
    EXPECT_EQ(result->value->LeaderboardError.Error, TournamentRequestError::UnknownError);
    EXPECT_EQ(result->value->LeaderboardError.FeatureId, "tc-1");
    EXPECT_FALSE(result->value->Leaderboard);
    EXPECT_TRUE(factory->calls.empty());
    synchronizer->succeed = true;

    // At the end the present call runs; standings presented by an earlier call are said so, and
    // are still the final standings: the end can be shown, and paid, after another refresh took
    // the first presentation.
    querier->shouldEnd = true;
    auto presented = TwoOfFive();
    presented->present = PresentResponseResult::PreviouslyPresented;
    factory->answers.push_back(presented);
    Run(retriever->GetLeaderboard(result));
    EXPECT_FALSE(result->value->LeaderboardError.HasError);
    // Already presented is a flag of its own and does not set HasError, so code that checks only
    // HasError still treats these standings as valid.
    EXPECT_TRUE(result->value->LeaderboardError.AlreadyPresentedError);
    ASSERT_TRUE(result->value->Leaderboard);
    EXPECT_EQ(result->value->Leaderboard->Entries().size(), 5u);
    EXPECT_EQ(factory->calls.back(), "present tc-1");
    querier->shouldEnd = false;

    // An instance that ends while the team is synchronized gets no call: none goes out without an id.
    const std::size_t calls = factory->calls.size();
    // The hook runs once the team is already available, so the synchronization succeeds while the
    // instance vanishes. A check made only before synchronizing would miss this; the event id has
    // to be looked at again before the request is built.
    synchronizer->whileSynchronizing = [&] { querier->active = false; };
    Run(retriever->GetLeaderboard(result));
    EXPECT_TRUE(result->value->LeaderboardError.HasError);
    EXPECT_FALSE(result->value->Leaderboard);
    EXPECT_EQ(factory->calls.size(), calls);
    // The hook must be removed before the next refresh, otherwise it would deactivate the instance
    // again and the scripted failure would never be reached.
    synchronizer->whileSynchronizing = nullptr;
    querier->active = true;

    factory->Fail(ReturnCode::ProfileMissing);
    Run(retriever->GetLeaderboard(result));
    // A missing profile in the server's answer is reported to the caller as a tournament that was
    // not found, and the already-presented flag is off again.
    EXPECT_EQ(result->value->LeaderboardError.Error, TournamentRequestError::TournamentNotFound);
    EXPECT_FALSE(result->value->LeaderboardError.AlreadyPresentedError);
    EXPECT_EQ(EventNames().back(), "tournamentRequestError");
}

TEST_F(LeaderboardTest, TheLocalLeaderboardRefreshesOnceAtATimeAndKeepsItsStateWhenItCannot) {
    // Gives the refresh pending points to deliver first. The submit is built before the status
    // request, so the empty answer must be queued ahead of the one with the standings.
    persistence->unsubmitted = 7;
    *factory->held = true;
    factory->answers.push_back(std::make_shared<Answer>()); // the pending points' submit
    factory->answers.push_back(TwoOfFive());
    // Asking for the leaderboard returns at once, with null as long as there is none, and starts
    // the refresh in the background. The repeated asks in the loop meet a refresh that is being
    // held and must not start another.
    EXPECT_EQ(local->GetLeaderboard(), nullptr);
    for (int i = 0; i < 3; ++i) {
        frames.Frame();
        EXPECT_EQ(local->GetLeaderboard(), nullptr);
    }
    *factory->held = false;
    ASSERT_TRUE(frames.Until([&] { return local->GetLeaderboard() != nullptr; }, 200));
    // The points go out before the standings are requested, so the status can already include
    // them. Two lines in total show that the four asks led to one refresh.
    EXPECT_EQ(factory->calls, (std::vector<std::string>{"submit tc-1 7", "status tc-1"})) << "one refresh";
    EXPECT_EQ(persistence->unsubmitted, 0);
    // Kept as a pointer so that the checks below compare identity: the very same leaderboard
    // object must survive, not an equal new one.
    auto kept = local->GetLeaderboard();

    // Offline or after leaving the team: the leaderboard stays, the error is marked.
    connection->connected = false;
    // Without a connection the refresh ends early with a general error. The left-team flag stays
    // off, so the two causes can be told apart.
    Run(local->UpdateLocalLeaderboard());
    EXPECT_EQ(local->GetLeaderboard(), kept);
    EXPECT_TRUE(local->LeaderboardError().HasError);
    EXPECT_FALSE(local->LeaderboardError().HasLeftTeamError);
    connection->connected = true;
    // The joined team is still "t1", so being in "t2" makes the team check fail and sets the
    // left-team flag.
    SetTeam("t2", "Herons", {"me"});
    Run(local->UpdateLocalLeaderboard());
    EXPECT_TRUE(local->LeaderboardError().HasLeftTeamError);
    EXPECT_EQ(local->GetLeaderboard(), kept);
    // Still the two calls from the first refresh: neither the offline attempt nor the one from
    // another team sent anything.
    EXPECT_EQ(factory->calls.size(), 2u);

    // A failed refresh drops it; the end of the instance clears everything.
    SetTeam("t1", "Otters", {"me"});
    factory->Fail(ReturnCode::ProfileMissing);
    Run(local->UpdateLocalLeaderboard());
    EXPECT_EQ(local->LeaderboardError().Error, TournamentRequestError::TournamentNotFound);
    // Only the signal is raised; the querier still reports an active instance. The reset of the
    // error state therefore comes from the subscription to the signal, not from a later look at
    // the event.
    querier->deactivated.Raise();
    EXPECT_FALSE(local->LeaderboardError().HasError);
    EXPECT_EQ(local->LeaderboardError().Error, TournamentRequestError::NoError);
}

} // namespace TeamCollectionTest
