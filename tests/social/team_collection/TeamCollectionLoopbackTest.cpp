// The event's main roads over the in-process fake back end: the auto-join goes out as a generic
// tournament join, won levels are submitted as their points, and points a refused submission kept
// ride with the next one, which the server's standings then hold.
#include "core/json/JsonText.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "services/account/Account.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/social/team_collection/TeamCollectionFixture.h"

#include <functional>

namespace {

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
    Fibers::Routine SynchronizeProfile() override { co_return; }
    bool HasValidProfile() override { return false; }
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
    // Starts the event with the real tournament calls in place of the scripted ones.
    void StartOverTheWire() {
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
        StartEvent();
    }
    bool Until(const std::function<bool()>& done) { return world.frames.Until(done); }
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

    // What the server now holds for the player: the last submission's score object.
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
        R"({"points":35})");
}

} // namespace
