// The event's main roads over the in-process fake back end: the auto-join goes out as a generic
// tournament join, won levels are submitted as their points, and points a refused submission kept
// ride with the next one, which the server's standings then hold; at the end the payout follows
// the server's final standings, once.
#include "core/json/JsonText.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "services/account/Account.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/social/team_collection/TeamCollectionFixture.h"

#include <functional>

namespace TeamCollectionLoopbackTest {

namespace KTC = KorvaneModules::TeamCollection;
namespace TC = KorvaneModules::TournamentCommon;
namespace Teams = KorvaneModules::Teams;

using namespace TeamCollectionTesting;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::LevelAbstractions::LevelPlayingContext;
using Fault = TestSupport::FakeBackend::Fault;
namespace Cloud = KorvaneModules::TournamentCloud;
namespace Acc = KorvaneModules::AccountModule;

constexpr std::int64_t kNow = 1'700'000'000;

// Only a registered device matters to the tournament calls.
class DeviceOnlyAccount final : public Acc::IAccount {
public:
    KorvaneModules::UserSynchronization::UserEvent& UserChanged() override { return userEvent_; }
    KorvaneModules::UserSynchronization::UserEvent& UserUpdated() override { return userEvent_; }
    Engine::Signal<>& LoggedIn() override { return signal_; }
    Engine::Signal<>& LoggedOut() override { return signal_; }
    Engine::Signal<>& ProfileSynced() override { return signal_; }
    bool HasValidCloudDevice() override { return true; }
    std::shared_ptr<KorvaneModules::DeviceSynchronization::CloudDevice> GetCloudDevice() override {
        return nullptr;
    }
    bool HasValidCloudUser() override { return false; }
    std::shared_ptr<KorvaneModules::UserSynchronization::CloudUser> GetCloudUser() override {
        return nullptr;
    }
    bool HasValidExternalUser() override { return false; }
    bool IsInDetachedMode() override { return false; }
    std::shared_ptr<KorvaneModules::Analytics::ExternalUser> GetExternalUser() override { return nullptr; }
    Fibers::Routine SynchronizeProfile(Acc::ProfileBox) override { co_return; }
    Fibers::Routine EnsureProfileExists(Acc::ProfileBox) override { co_return; }
    bool HasValidProfile() override { return false; }
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile> GetProfile() override {
        return KorvaneModules::ProfileSynchronization::Profile::Null();
    }
    Fibers::Routine SetProfileInformation(std::string,
                                          std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar>,
                                          Acc::ProfileRequestBox) override {
        co_return;
    }
    bool IsUserLoggedIn() override { return false; }
    bool IsLoggedInToPlatform(const std::string&) override { return false; }
    bool IsPlatformSupported(const std::string&) override { return false; }
    Fibers::Routine Clear() override { co_return; }
    Fibers::Routine DoLogin(std::string, std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    Fibers::Routine DoLogout(std::shared_ptr<Fibers::EnumeratorResult<bool>>,
                             std::optional<Acc::LogoutOptions>) override {
        co_return;
    }
    Fibers::Routine DoMigrateAccount(std::string,
                                     std::shared_ptr<Fibers::EnumeratorResult<Acc::MigrateResult>>) override {
        co_return;
    }
    Fibers::Routine
    DeleteUser(std::shared_ptr<Fibers::EnumeratorResult<Acc::Models::DeleteUserResponse>>) override {
        co_return;
    }
    bool IsAccountTypeEnabled(const std::string&) override { return false; }
    std::optional<std::string> GetFirstName() override { return std::nullopt; }
    std::optional<std::string> GetDisplayName() override { return std::nullopt; }

private:
    KorvaneModules::UserSynchronization::UserEvent userEvent_;
    Engine::Signal<> signal_;
};

class NoAnalytics final : public KTC::ITeamCollectionAnalytics {
public:
    void LogScoreSubmitted(std::int32_t score) override { submitted.push_back(score); }
    void LogStatusRequested(std::int32_t, std::int32_t, std::int32_t) override {}
    void LogErrorReceived(const std::string& type, const Cloud::ITournamentRequest&) override {
        errors.push_back(type);
    }
    std::vector<std::int32_t> submitted;
    std::vector<std::string> errors;
};

// The real cloud and joiner need the querier and persistence the fixture builds with the rest:
// they are made at their first use, once it has.
class Later final : public KTC::ITeamCollectionCloud, public KTC::ITeamCollectionTournamentJoiner {
public:
    std::function<void(Later&)> make;
    void Made() {
        if (!cloud) make(*this);
    }
    Fibers::Routine JoinTournament(Box<std::shared_ptr<Cloud::ITournamentStateRequest>> r) override {
        Made();
        return cloud->JoinTournament(r);
    }
    Fibers::Routine GetStatus(Box<std::shared_ptr<Cloud::ITournamentStateRequest>> r) override {
        Made();
        return cloud->GetStatus(r);
    }
    Fibers::Routine SubmitScore(KTC::TeamCollectionScore s,
                                Box<std::shared_ptr<Cloud::ITournamentRequest>> r) override {
        Made();
        return cloud->SubmitScore(s, r);
    }
    Fibers::Routine Present(Box<std::shared_ptr<Cloud::ITournamentPresentRequest>> r) override {
        Made();
        return cloud->Present(r);
    }
    Engine::Signal<>& TournamentJoined() override {
        Made();
        return joiner->TournamentJoined();
    }
    Fibers::Routine JoinTournament(Box<bool> hasError) override {
        Made();
        return joiner->JoinTournament(hasError);
    }

    std::shared_ptr<KTC::ITeamCollectionCloud> cloud;
    std::shared_ptr<KTC::ITeamCollectionTournamentJoiner> joiner;
};

// The team the server keeps for the player, as the fixture's account holds it.
class AccountTeam final : public Teams::ITeamSynchronizer {
public:
    explicit AccountTeam(std::shared_ptr<Account> a) : account_(std::move(a)) {}
    Engine::Signal<>& TeamSynchronized() override { return synchronized_; }
    Fibers::Routine Synchronize(Teams::ResultBox<Teams::TeamSynchronizationResult> result) override {
        result->value = std::make_shared<Teams::TeamSynchronizationResult>();
        result->value->WasSuccessful = account_->team != nullptr;
        result->value->Team = account_->team;
        co_return;
    }

private:
    std::shared_ptr<Account> account_;
    Engine::Signal<> synchronized_;
};

// The real standings over the wire, made at their first use as the cloud is.
class LaterStandings final : public KTC::ITeamCollectionLocalLeaderboard {
public:
    std::function<std::shared_ptr<KTC::ITeamCollectionLocalLeaderboard>()> make;
    Fibers::Routine UpdateLocalLeaderboard() override { return Made().UpdateLocalLeaderboard(); }
    std::shared_ptr<TC::ITournamentLeaderboard> GetLeaderboard() override { return Made().GetLeaderboard(); }
    const KTC::TeamCollectionLeaderboardError& LeaderboardError() const override {
        return real ? real->LeaderboardError() : none;
    }
    std::shared_ptr<KTC::ITeamCollectionLocalLeaderboard> real;

private:
    KTC::ITeamCollectionLocalLeaderboard& Made() {
        if (!real) real = make();
        return *real;
    }
    KTC::TeamCollectionLeaderboardError none;
};

class TeamCollectionLoopbackTest : public TeamCollectionFixture {
protected:
    TeamCollectionLoopbackTest() {
        world.backend.SetTime(kNow);
        world.backend.ScheduleFeature("tc-1", "team-collection", kNow - 60, kNow + 3600);
        EXPECT_TRUE(world.Pass()) << "the device registers";
        wire = later;
        joinWith = later;
        later->make = [this](Later& l) {
            l.cloud = std::make_shared<KTC::TeamCollectionCloud>(requests, querier, analytics);
            l.joiner = std::make_shared<KTC::TeamCollectionTournamentJoiner>(l.cloud, account, tournament);
        };
    }
    // The standings the event reads come from the server's tournament too.
    void ReadTheServersStandings() {
        board = standings;
        standings->make = [this] {
            auto entries = std::make_shared<TC::TournamentLeaderboardFactory>(
                std::make_shared<KTC::TeamCollectionLeaderboardEntryFactory>(),
                std::make_shared<TC::LeaderboardUserFactory>(nullptr),
                std::make_shared<TC::DefaultRankResolver>());
            later->Made();
            auto retriever = std::make_shared<KTC::TeamCollectionLeaderboardRetriever>(
                account, std::make_shared<AccountTeam>(account), later->cloud, analytics, entries, querier,
                std::make_shared<Cloud::TournamentResponseResolver>());
            return std::make_shared<KTC::TeamCollectionLocalLeaderboard>(connection, querier, checker,
                                                                         retriever, scoreStorage);
        };
    }
    // Starts the event with the real tournament calls in place of the scripted ones.
    void StartOverTheWire(std::int64_t end = 1'900'000'000) {
        // The server joins a team event only for a player in a team of its own books.
        KorvaneModules::KorvaneCloud::Api::CreateTeamParameters create;
        create.Team = std::make_shared<KorvaneModules::KorvaneCloud::Api::CreateTeamParametersTeam>();
        create.Team->Name = "Otters";
        create.Team->Type = "open";
        auto created = world.factory->CreateCreateTeamRequest(
            create, KorvaneModules::KorvaneRequest::RequestPriority::Interactive);
        EXPECT_TRUE(world.Run(created->Execute()));
        EXPECT_EQ(world.Paths().back(), "/team/v1/create");
        JoinTeam(4);
        StartEvent(end);
    }
    bool Until(const std::function<bool()>& done) { return world.frames.Until(done); }
    // Runs the routine on the frames until it ends (or the bounded wait does).
    bool RunToEnd(Fibers::Routine routine) {
        auto ended = std::make_shared<bool>(false);
        world.frames.Launch([](Fibers::Routine r, std::shared_ptr<bool> e) -> Fibers::Routine {
            co_yield std::move(r);
            *e = true;
        }(std::move(routine), ended));
        return Until([&] { return *ended; });
    }
    // The generic-tournament calls since `from`: path tail and body.
    std::vector<std::pair<std::string, std::string>> Calls(std::size_t from = 0) const {
        std::vector<std::pair<std::string, std::string>> calls;
        const auto logged = world.backend.Requests();
        for (std::size_t i = from; i < logged.size(); ++i)
            if (const auto at = logged[i].path.find("generic-tournament/"); at != std::string::npos) {
                const auto body = JsonText::Read(logged[i].body);
                const auto* score = body && body->AsObject() ? body->AsObject()->Find("score") : nullptr;
                calls.emplace_back(logged[i].path.substr(at + 19), score ? JsonText::Write(*score) : "");
            }
        return calls;
    }
    bool SubmissionDone() const { return !scoreStorage->IsSubmitting(); }

    SyncTests::SyncWorld world;
    std::shared_ptr<DeviceOnlyAccount> device = std::make_shared<DeviceOnlyAccount>();
    std::shared_ptr<Cloud::TournamentRequestFactory> requests =
        std::make_shared<Cloud::TournamentRequestFactory>(
            std::make_shared<Cloud::TournamentCloudInterface>(world.factory, device));
    std::shared_ptr<NoAnalytics> analytics = std::make_shared<NoAnalytics>();
    std::shared_ptr<Later> later = std::make_shared<Later>();
    std::shared_ptr<LaterStandings> standings = std::make_shared<LaterStandings>();
};

LevelPlayingContext Level(std::string difficulty) {
    return LevelPlayingContext("MainLevels", "Normal", std::move(difficulty));
}

TEST_F(TeamCollectionLoopbackTest, JoinScoreAndARefusedSubmissionReachTheServer) {
    StartOverTheWire();
    ASSERT_TRUE(Until([&] { return tournament->HasAlreadyJoinedTournament(); })) << "the team of four joins";
    EXPECT_EQ(tournament->GetJoinedTeamId(), "team-1");
    EXPECT_EQ(Calls(), (std::vector<std::pair<std::string, std::string>>{{"join", R"({"points":0})"}}));
    leaderboard->current = Board({{"ann", 120}, {"me", 0}});

    std::size_t from = world.backend.Requests().size();
    client->OnLevelWon(Level("Hard"));
    ASSERT_TRUE(Until([&] { return !Calls(from).empty() && SubmissionDone(); }));
    EXPECT_EQ(Calls(from),
              (std::vector<std::pair<std::string, std::string>>{{"submit", R"({"points":25})"}}));
    EXPECT_EQ(tournament->UnsubmittedPoints(), 0);

    // The server refuses one: its points wait and go out with the next win's.
    world.backend.FailPath("/game/v3/generic-tournament/submit", {Fault::Kind::ReturnCode, -7}, 1);
    from = world.backend.Requests().size();
    client->OnLevelWon(Level("Normal"));
    ASSERT_TRUE(Until([&] { return !Calls(from).empty() && SubmissionDone(); }));
    EXPECT_EQ(tournament->UnsubmittedPoints(), 10);
    EXPECT_EQ(analytics->errors, (std::vector<std::string>{"submit"}));
    from = world.backend.Requests().size();
    client->OnLevelWon(Level("Hard"));
    ASSERT_TRUE(Until([&] { return !Calls(from).empty() && SubmissionDone(); }));
    EXPECT_EQ(Calls(from),
              (std::vector<std::pair<std::string, std::string>>{{"submit", R"({"points":35})"}}));
    EXPECT_EQ(tournament->UnsubmittedPoints(), 0);
    EXPECT_EQ(analytics->submitted, (std::vector<std::int32_t>{25, 35}));

    // What the server now holds for the player: the sum of what reached it (the refused 10 came
    // with the 35).
    auto status =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Cloud::ITournamentStateRequest>>>();
    bool ended = false;
    world.frames.Launch([](Later& l, decltype(status) s, bool& e) -> Fibers::Routine {
        co_yield l.GetStatus(s);
        e = true;
    }(*later, status, ended));
    ASSERT_TRUE(Until([&] { return ended; }));
    ASSERT_TRUE(status->value && !status->value->HasError());
    ASSERT_NE(status->value->GetRawResponse()->Entry(), nullptr);
    EXPECT_EQ(
        JsonText::Write(KorvaneModules::JSON::Value(*status->value->GetRawResponse()->Entry()->ScoreObject)),
        R"({"points":60})");
}

// An hour of the event in the player's own new team: the standings are its members, the player
// alone, whose 60 points reach no chest (the first needs 100). The player ends first: the first
// rank's 200 coins are paid, and never again.
TEST_F(TeamCollectionLoopbackTest, TheEndPaysTheRankOfTheServersFinalStandingsOnce) {
    constexpr std::int64_t kEnd = kNow + 3600; // as the fixture schedules it
    ReadTheServersStandings();
    StartOverTheWire(kEnd);
    ASSERT_TRUE(Until([&] { return tournament->HasAlreadyJoinedTournament(); }));
    std::size_t from = world.backend.Requests().size();
    client->OnLevelWon(Level("SuperHard"));
    ASSERT_TRUE(Until([&] { return !Calls(from).empty() && SubmissionDone(); }));
    ASSERT_EQ(tournament->UnsubmittedPoints(), 0);

    // The event is over on the server, the device and the feature's clock alike.
    world.backend.SetTime(kEnd + 120);
    deviceNow = kEnd + 120;
    clock->now = static_cast<std::int32_t>(kEnd + 120);
    ASSERT_TRUE(requirements->TournamentFinished());
    from = world.backend.Requests().size();
    ASSERT_TRUE(RunToEnd(endFlow->Run()));
    std::vector<std::string> paths;
    for (const auto& [path, score] : Calls(from))
        paths.push_back(path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "present"), paths.end())
        << "the final standings are the ones presented";

    // The player's points and final rank as the end read them (the standings go with the event).
    EXPECT_EQ(endLog, (std::vector<std::pair<std::int32_t, std::int32_t>>{{60, 1}}))
        << "no one from outside the team stands in its standings";
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].source, "team-collection");
    EXPECT_EQ(items->given[0].items, (std::vector<GameItemAmount>{Coin(200)}));
    ASSERT_EQ(presentations->shown.size(), 1u);
    EXPECT_EQ(presentations->shown[0]->Title(), "Team Collection Ended!");
    EXPECT_TRUE(persistence->RankRewardClaimed() || !Instance()) << "paid, or the event has gone";

    // Whatever runs the payout again, the server's standings pay no second time.
    EXPECT_TRUE(RunToEnd(pending->GivePendingRewards()));
    EXPECT_TRUE(RunToEnd(endFlow->Run()));
    EXPECT_EQ(items->given.size(), 1u);
}

} // namespace TeamCollectionLoopbackTest
