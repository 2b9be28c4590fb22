// The composed game's level climb against the development server over loopback: the seeded
// server-mode climb activates for a player past its unlock level, the player joins a bucket of
// its tier, three levels counted become three submits, the top ends the bucket by its "endAt",
// the player has won, the end moves the tier, and the record survives a restart.
#include "boot/constants/BuildSecrets.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/level_climb/LevelClimbServices.h"
#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace LevelClimbAgainstBackendTest {

namespace {

namespace FM = KorvaneModules::FeatureManager;
namespace LC = KorvaneModules::LevelClimb;
using BackendTests::BackendProcess;

// The test starts the servers itself, since it needs two runs with different options on one
// folder. The folder belongs to the fixture and so outlives both processes.
class LevelClimbAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    LevelClimbAgainstBackendTest() : ComposedGameAgainstBackend("level-climb-against-backend") {}

    TestSupport::TempFolder serverFolder{"level-climb-backend-data"};
};

TEST_F(LevelClimbAgainstBackendTest, AServerClimbIsJoinedClimbedToTheTopWonAndKeptOverARestart) {
    {
        // This run only fills the data folder, on the ordinary clock, and ends before the next one
        // opens it.
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty()) << "the server did not start";
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    // The same data with the server's clock 120 seconds on, so the climb seeded a moment ago is
    // two minutes further into its schedule when the game asks for it.
    auto server = std::make_unique<BackendProcess>(serverFolder / "data",
                                                   std::vector<std::string>{"--time-shift", "120"});
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    PointTheGameAt(server->Url());
    Start();
    // A fatal failure inside Start() returns only from Start(), so the test has to leave by
    // itself.
    if (HasFatalFailure()) return;
    auto feature = Get<LC::LevelClimbFeatureSystemComposer>();
    ASSERT_NE(feature, nullptr);
    ASSERT_EQ(UpdateFeatureLists(), std::nullopt);
    // The lists are fetched first, then the level is raised past the unlock level, and only then
    // does the activator run, which needs both.
    Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(6);
    feature->activator->Run();
    ASSERT_TRUE(feature->activation->HasActiveFeature()) << "the seeded climb did not start at level 6";
    EXPECT_FALSE(feature->dataRetriever->LocalMode());
    ASSERT_EQ(feature->dataRetriever->Tiers().size(), 3u);

    auto aggregate = Get<LC::ILevelClimbTournamentAggregate>();
    auto progression = Get<LC::ILevelClimbProgression>();
    auto rewards = Get<LC::ILevelClimbRewards>();
    ASSERT_TRUE(aggregate && progression && rewards);
    auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto error = std::make_shared<Fibers::EnumeratorResult<std::optional<std::string>>>();
    // The controller is a temporary that lives until the end of the full expression, and so for
    // the whole of RunToEnd, while its routine runs.
    ASSERT_TRUE(
        RunToEnd(aggregate->CloudControllerFactory()->CreateJoinController()->JoinIfNeeded(joined, error)));
    ASSERT_TRUE(joined->value) << error->value.value_or("");
    ASSERT_TRUE(aggregate->Leaderboard()->Leaderboard());
    EXPECT_EQ(aggregate->Leaderboard()->Leaderboard()->Entries().size(), 5u)
        << "the player and four climbers";
    EXPECT_EQ(aggregate->Tier()->GetLevelsInCurrentTier(), 3);

    // Three levels counted, each submitted by the submit controller's rule.
    auto submit = std::make_shared<LC::LevelClimbSubmitController>(
        feature->activeFeatureQuerier, aggregate->TournamentCloud(), aggregate->LeaderboardUpdater(),
        progression);
    // Each level is counted and submitted by itself, so the progress goes 1, 2, 3 in three
    // submits, and nothing may be left unsubmitted before the next is counted.
    for (int level = 1; level <= 3; ++level) {
        progression->IncrementProgression(1, aggregate->Tier()->GetLevelsInCurrentTier());
        ASSERT_TRUE(RunToEnd(submit->Run()));
        EXPECT_FALSE(progression->HasUnsubmittedProgression()) << level;
    }
    // Lets the standings be fetched right after the submits, without waiting out the minimum time
    // between updates.
    aggregate->Leaderboard()->ForceRemoveTimeTracker();
    auto status = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LC::ITournamentStateRequest>>>();
    ASSERT_TRUE(RunToEnd(aggregate->LeaderboardUpdater()->UpdateLeaderboard(status)));
    ASSERT_TRUE(status->value && !status->value->HasError());
    EXPECT_EQ(aggregate->Leaderboard()->Leaderboard()->GetUserScore(), 3);
    // A score of 3 in a tier of three levels is the top, so the bucket ends now rather than when
    // the climb's time runs out.
    EXPECT_TRUE(aggregate->Tournament()->ShouldEnd()) << "the top ended the bucket";
    EXPECT_EQ(aggregate->Tournament()->GetEndState(), LC::LevelClimbEndState::Won);
    // Positions count from 0, so this is first place.
    EXPECT_EQ(feature->persistedState->PositionOnTournamentEnd(), 0);

    // The reward belongs to the tier just climbed, so it is claimed before TournamentEnded() moves
    // the tier from 0 to 1.
    rewards->ClaimTournamentReward();
    aggregate->Tournament()->TournamentEnded();
    EXPECT_EQ(feature->persistedState->Tier(), 1);
    // A copy, as the objects it comes from are released before the restart.
    const std::string instance = feature->activation->FeatureID();

    // The test's shared pointers would keep parts of the first game alive past Stop(), so they are
    // let go here. `submit` counts too, as it holds the querier and the progression.
    feature.reset();
    aggregate.reset();
    progression.reset();
    rewards.reset();
    submit.reset();
    status.reset();
    Stop();
    // The server has kept running and the game's settings still name its URL, so only the game
    // starts again.
    Start();
    if (HasFatalFailure()) return;
    auto again = Get<LC::LevelClimbFeatureSystemComposer>();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->activation->HasActiveFeature());
    EXPECT_EQ(again->activation->FeatureID(), instance);
    EXPECT_EQ(again->persistedState->Tier(), 1);
    // The tier just left is kept beside the new one: 0 before, 1 now.
    EXPECT_EQ(again->persistedState->PreviousTier(), 0);
    EXPECT_EQ(again->persistedState->EndState(), LC::LevelClimbEndState::Won);
    EXPECT_EQ(again->persistedState->CurrentTournamentId(), "");
    again.reset();
    // The game goes first, so that it is not left talking to a server that has ended.
    Stop();
    EXPECT_EQ(server->Stop(), std::optional<int>(0));
}

} // namespace

} // namespace LevelClimbAgainstBackendTest
