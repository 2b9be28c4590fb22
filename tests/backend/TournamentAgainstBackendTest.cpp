// A tournament feature of the test's own, over the booted game's feature manager, against the
// development server over loopback: it activates the server's test feature, joins its tournament,
// submits and reads its standings; the server's restart keeps the bucket, and the game's restart
// keeps the feature's bots with their time lines.

#include "boot/constants/BuildSecrets.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/tournament_bots/TournamentBots.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "services/account/Account.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace TournamentAgainstBackendTest {

namespace {

using namespace KorvaneModules;
namespace FM = KorvaneModules::FeatureManager;
namespace TC = KorvaneModules::TournamentCommon;
namespace Cloud = KorvaneModules::TournamentCloud;
using BackendTests::BackendProcess;

struct TestTournamentHandler final
    : FM::IFeatureTypeHandlerOf<TC::TournamentFeatureInstanceCustomData, TC::TournamentFeatureMetaData,
                                TC::TournamentCommonTypeCustomData> {
    std::string FeatureType() const override { return "TestFeature"; }
};

class TestTournament final
    : public TC::TournamentFeatureActivationBase<TC::TournamentFeatureMetaData,
                                                 TC::TournamentFeatureInstanceCustomData> {
public:
    using TournamentFeatureActivationBase::TournamentFeatureActivationBase;
    bool FeatureEnabled() override { return true; }

protected:
    bool ShouldActivateFeatureInternal(const TC::TournamentFeatureMetaData*) override { return true; }
    void SetupFeatureInstance(const FM::ActivatedFeature&) override {}
};

class TournamentAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    // The test feature's saved state is the tournament's, so the stored records read back as such.
    TournamentAgainstBackendTest() : ComposedGameAgainstBackend("tournament-against-backend") {
        Codecs::BakeCustomData("TestFeature", JSON::TypeOf<TC::TournamentFeatureInstanceCustomData>(),
                               &JSON::TypeOf<TC::TournamentCommonTypeCustomData>());
    }
    ~TournamentAgainstBackendTest() override {
        Codecs::BakeCustomData("TestFeature", JSON::TypeOf<FM::DataClasses::FeatureInstanceCustomData>(),
                               &JSON::TypeOf<FM::DataClasses::FeatureTypeCustomData>());
    }

    // The game's own services for the feature: its activation and the tournament requests.
    void Compose() {
        auto manager = Get<FM::IFeatureManager>();
        manager->RegisterFeatureHandler(handler);
        activation = std::make_shared<TestTournament>(manager, handler, Get<Korvane::IUserSettings>());
        requests = std::make_shared<Cloud::TournamentRequestFactory>(
            std::make_shared<Cloud::TournamentCloudInterface>(Get<KorvaneCloud::Api::IRequestFactory>(),
                                                              Get<AccountModule::IAccount>()));
    }
    void Release() {
        activation.reset();
        requests.reset();
    }
    void TearDown() override {
        Release();
        ComposedGame::TearDown();
    }
    std::shared_ptr<TC::ITournamentLeaderboard> Standings() {
        auto status = requests->BuildStatusRequest(activation->FeatureID(),
                                                   KorvaneRequest::RequestPriority::Interactive,
                                                   Cloud::TournamentCloudApiVersion::V4);
        EXPECT_TRUE(RunToEnd(status->Run()));
        EXPECT_FALSE(status->HasError()) << static_cast<int>(status->GetRawResponse()->GetReturnCode());
        return factory.BuildLeaderboardFromRequest(*status);
    }

    TestSupport::TempFolder serverFolder{"tournament-backend-data"};
    std::shared_ptr<TestTournamentHandler> handler = std::make_shared<TestTournamentHandler>();
    std::shared_ptr<TestTournament> activation;
    std::shared_ptr<Cloud::TournamentRequestFactory> requests;
    TC::TournamentLeaderboardFactory factory{std::make_shared<TC::ScoreKeyLeaderboardEntryFactory>(),
                                             std::make_shared<TC::LeaderboardUserFactory>(nullptr),
                                             std::make_shared<TC::DefaultRankResolver>()};
};

TEST_F(TournamentAgainstBackendTest, ATestFeatureJoinsSubmitsReadsItsStandingsAndKeepsItsBotsOverRestarts) {
    // A fresh server seeds its schedule; on again with its clock two minutes on, its test feature runs.
    {
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty()) << "the server did not start";
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    auto server = std::make_unique<BackendProcess>(serverFolder / "data",
                                                   std::vector<std::string>{"--time-shift", "120"});
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    const int port = server->Port();
    PointTheGameAt(server->Url());
    Start();
    if (HasFatalFailure()) return;
    Compose();
    ASSERT_EQ(UpdateFeatureLists(), std::nullopt);
    ASSERT_TRUE(activation->ShouldActivateFeature());
    activation->ActivateFeature();
    ASSERT_TRUE(activation->HasActiveFeature());
    const std::string instance = activation->FeatureID();

    auto join = requests->BuildJoinRequest(
        instance, JSON::Hashtable{{"tier", JSON::Value(0)}}, JSON::Hashtable{{"score", JSON::Value(0)}},
        KorvaneRequest::RequestPriority::Interactive, Cloud::TournamentCloudApiVersion::V4);
    ASSERT_TRUE(RunToEnd(join->Run()));
    ASSERT_FALSE(join->HasError()) << static_cast<int>(join->GetRawResponse()->GetReturnCode());
    activation->SetHasJoinedTournament(join->TournamentId().value_or(""));
    EXPECT_TRUE(activation->HasJoinedTournament());
    EXPECT_FALSE(activation->TournamentBucketID().empty());

    auto submitted = requests->BuildSubmitThenGetStatusRequest(
        instance, JSON::Hashtable{{"score", JSON::Value(777)}}, KorvaneRequest::RequestPriority::Interactive,
        Cloud::TournamentCloudApiVersion::V4);
    ASSERT_TRUE(RunToEnd(submitted->Run()));
    ASSERT_FALSE(submitted->HasError());
    auto board = factory.BuildLeaderboardFromRequest(*submitted);
    EXPECT_EQ(board->GetUserScore(), 777);
    EXPECT_EQ(board->GetUserRank(), 1);
    EXPECT_EQ(board->Entries().size(), 10u) << "the player and the server's competitors";

    auto bots = Get<TournamentBots::ITournamentBots>();
    ASSERT_NE(bots, nullptr);
    bots->InitializeBotsForFeature(
        instance, {TournamentBots::BotDistribution{"steady", 3}, TournamentBots::BotDistribution{"eager", 2}},
        activation->GetSecondsLeft());
    ASSERT_NE(bots->GetBotsForFeature(instance), nullptr);
    const TournamentBots::BotList before = *bots->GetBotsForFeature(instance);
    ASSERT_EQ(before.size(), 5u);
    const std::int32_t joinedAt = bots->GetJoinTimeStampForFeature(instance);
    std::vector<std::int32_t> scoresBefore;
    for (const auto& bot : before)
        scoresBefore.push_back(bots->GetBotScore(instance, bot.Id.value_or("")));

    // The server restarts on its data: the bucket and the player's score are still there. Nothing of
    // the first run may outlive it: the game's Stop restarts the engine, so requests of the first run
    // that still hold its services (its feature manager among them) meet none of the second boot's.
    bots.reset();
    join.reset();
    submitted.reset();
    Release();
    Stop();
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
    server = std::make_unique<BackendProcess>(
        serverFolder / "data",
        std::vector<std::string>{"--port", std::to_string(port), "--time-shift", "120"});
    ASSERT_EQ(server->Port(), port);

    // The game restarts on its folder: the instance, its join and its bots come back.
    Start();
    if (HasFatalFailure()) return;
    Compose();
    ASSERT_EQ(UpdateFeatureLists(), std::nullopt);
    ASSERT_TRUE(activation->HasActiveFeature());
    EXPECT_EQ(activation->FeatureID(), instance);
    EXPECT_TRUE(activation->HasJoinedTournament());
    auto after = Standings();
    EXPECT_EQ(after->GetUserScore(), 777);
    EXPECT_EQ(after->Entries().size(), 10u);

    bots = Get<TournamentBots::ITournamentBots>();
    ASSERT_NE(bots->GetBotsForFeature(instance), nullptr);
    const TournamentBots::BotList& reloaded = *bots->GetBotsForFeature(instance);
    ASSERT_EQ(reloaded.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].Id.value_or("no id"));
        EXPECT_EQ(reloaded[i].Id, before[i].Id);
        EXPECT_EQ(reloaded[i].BotModelId, before[i].BotModelId);
        EXPECT_EQ(reloaded[i].Seed, before[i].Seed);
        ASSERT_EQ(reloaded[i].ProjectedScores->size(), before[i].ProjectedScores->size());
        for (std::size_t j = 0; j < before[i].ProjectedScores->size(); ++j) {
            EXPECT_EQ((*reloaded[i].ProjectedScores)[j].TimeStamp, (*before[i].ProjectedScores)[j].TimeStamp);
            EXPECT_EQ((*reloaded[i].ProjectedScores)[j].Score, (*before[i].ProjectedScores)[j].Score);
        }
        // Scored on the server clock, which only moved on.
        EXPECT_GE(bots->GetBotScore(instance, before[i].Id.value_or("")), scoresBefore[i]);
    }
    EXPECT_EQ(bots->GetJoinTimeStampForFeature(instance), joinedAt);

    bots.reset();
    Release();
    Stop();
    ASSERT_EQ(server->Stop(), std::optional<int>(0));
}

} // namespace

} // namespace TournamentAgainstBackendTest
