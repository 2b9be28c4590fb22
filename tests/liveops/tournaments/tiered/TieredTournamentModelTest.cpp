// The tiered tournament's saved model and tier history over the real feature manager.

#include "tests/liveops/tournaments/tiered/TieredTournamentTestSupport.h"

namespace TieredTournamentModelTest {

namespace Cloud = KorvaneModules::TournamentCloud;

namespace {

using namespace TieredTournamentTesting;

// Start is not called, so the provider has no instance to read. Callers get null, nullopt or 0
// instead of a failure, and the tournament counts as finished so that nothing tries to play in it.
TEST_F(TieredFixture, WithoutAnInstanceNothingIsJoinedAndTheTournamentCountsAsFinished) {
    EXPECT_EQ(provider->GetInstanceCustomData(), nullptr);
    EXPECT_EQ(provider->GetFeatureId(), std::nullopt);
    EXPECT_EQ(provider->GetFeatureEndTimestamp(), 0);
    EXPECT_FALSE(model->JoinedTournament());
    EXPECT_TRUE(model->TournamentFinished());
    EXPECT_FALSE(model->TournamentInProgress());
}

TEST_F(TieredFixture, JoiningStampsTheServerTimeAndResetKeepsTheScoreAndRanks) {
    Start("t1", clock->now + 3600);
    EXPECT_EQ(model->FeatureId(), "t1");
    model->SetScore(7);
    model->SetRank(3);
    // Sets the two clocks 999 seconds apart; with equal clocks the join time would not show which
    // one was read.
    wall->now = clock->now + 999; // the device clock runs ahead
    // Taken after the score and rank are set. The bucket, the time and the joined state must be
    // written together with a single save.
    const int saves = settings->saves;
    model->SetJoinedTournament(std::string("t1"), std::string("bucket-9"));
    EXPECT_EQ(settings->saves, saves + 1);
    EXPECT_TRUE(model->JoinedTournament());
    EXPECT_TRUE(model->TournamentInProgress());
    EXPECT_EQ(model->TournamentBucketId(), "bucket-9");
    EXPECT_EQ(model->JoinTimestamp(), clock->now) << "the server's clock, not the device's";

    model->ResetTournament();
    EXPECT_FALSE(model->JoinedTournament());
    EXPECT_EQ(model->TournamentBucketId(), "");
    EXPECT_EQ(model->JoinTimestamp(), 0);
    // The score and rank outlive the reset, so code that wants a clean start has to clear them
    // itself.
    EXPECT_EQ(model->Score(), 7);
    EXPECT_EQ(model->Rank(), 3);
}

// The end compares with the server's clock where the manager has one: a device clock set ahead
// does not end the tournament early; without a server time the wall clock counts.
TEST_F(TieredFixture, TheEndIsReadOnTheServersClockWhereKnown) {
    Start("t1", clock->now + 100);
    model->SetJoinedTournament(std::string("t1"), std::string("b"));
    struct Case {
        std::int32_t server;
        std::int64_t wall;
        bool finished;
    };
    const std::int64_t end = clock->now + 100;
    // The end second itself still counts as running: at end the tournament goes on, at end + 1 it
    // is finished. The wall clock is set 5000 seconds to the wrong side in each case, so reading
    // it by mistake would turn every result around.
    for (const Case& c : {Case{static_cast<std::int32_t>(end - 1), end + 5000, false},
                          Case{static_cast<std::int32_t>(end), end + 5000, false},
                          Case{static_cast<std::int32_t>(end + 1), end - 5000, true}}) {
        SCOPED_TRACE(testing::Message() << "server " << c.server << " wall " << c.wall);
        clock->now = c.server;
        wall->now = c.wall;
        EXPECT_EQ(model->TournamentFinished(), c.finished);
        EXPECT_EQ(model->TournamentInProgress(), !c.finished);
    }
    // A server time of 0 means that it is not known, not that it is 1970, so the provider falls
    // back to the wall clock.
    clock->now = 0;
    wall->now = 1'234;
    EXPECT_EQ(provider->GetCurrentUnixTime(), 1'234) << "without a server time the wall clock counts";
}

TEST_F(TieredFixture, AnUnsetEndNeverFinishesAndRemovalFromTheDashboardEndsAtOnce) {
    // An end of 0 stands for "no end set". Taken as a plain timestamp it would lie in the past and
    // finish the tournament at once.
    auto instance = Start("t1", 0);
    model->SetJoinedTournament(std::string("t1"), std::string("b"));
    clock->now += 10'000'000;
    EXPECT_FALSE(model->TournamentFinished());
    // The removal has to end the tournament by itself, because no timestamp would ever do so here.
    tiered->FeatureRemovedFromDashboard(*instance);
    EXPECT_TRUE(model->TournamentFinished());
    EXPECT_FALSE(model->TournamentInProgress());
    EXPECT_FALSE(tiered->AllowMultipleFeatureInstances());
}

TEST_F(TieredFixture, TheTierIsReResolvedAfterEachJoinAndFinalRankAndFiveRanksAreKept) {
    Start("t1", clock->now + 3600);
    // The tier stays 0 after this line, as a new value of next counts only when the model resolves
    // again.
    resolver->next = 4;
    EXPECT_EQ(tierModel->Tier(), 0);
    tierModel->IncrementTimesJoined();
    EXPECT_EQ(provider->GetTypeCustomData()->TimesJoined, 1);
    EXPECT_EQ(tierModel->Tier(), 4);
    for (int rank : {1, 2, 3, 4, 5, 6})
        tierModel->AddFinalRank(rank);
    // Six ranks go into a list of five, so the oldest, 1, drops out and the order of arrival is
    // kept.
    EXPECT_EQ(*provider->GetTypeCustomData()->FinalRanks, (std::vector<std::int32_t>{2, 3, 4, 5, 6}));
    // One resolve for the join and one for each of the six ranks. Reading Tier does not resolve,
    // or the count would be higher.
    EXPECT_EQ(resolver->calls, 7);
}

TEST_F(TieredFixture, OnlyAnActivationOfItsOwnTypeClearsTheProvidersCache) {
    auto other = std::make_shared<TestHandler>("other");
    Manager().RegisterFeatureHandler(other);
    auto first = Start("t1", clock->now + 3600);
    // Kept to compare the pointer later: the same pointer means that the provider still answers
    // from its cache, a different one that it read the record anew.
    auto record = provider->GetInstanceCustomData();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(provider->GetFeatureId(), "t1");
    // The tiered type is deactivated first, so the next activation is purely that of the other
    // type. The provider must still answer with t1.
    Manager().DeactivateFeature(tiered);
    ASSERT_NE(Manager().ActivateFeature(other, *List("o1", clock->now - 10, clock->now + 3600, 1, "other")),
              nullptr);
    EXPECT_EQ(provider->GetInstanceCustomData(), record) << "another type's activation keeps the cache";
    EXPECT_EQ(provider->GetFeatureId(), "t1");
    // An activation of the provider's own type clears the cache; otherwise the models would go on
    // writing to the record of t1.
    ASSERT_NE(Start("t2", clock->now + 3600), nullptr);
    EXPECT_NE(provider->GetInstanceCustomData(), record);
    EXPECT_EQ(provider->GetFeatureId(), "t2");
}

// Points are set by the test; 0 stands for a game that earned nothing.
struct FixedScore final : ITieredTournamentScoreResolver {
    std::int32_t Resolve() override { return points; }
    std::int32_t points = 1;
};

// Cloud that records the submitted points and hands back a prepared answer. While answer is null
// it behaves like a call that produced no request, which the submitter has to treat as an error.
struct ScriptedCloud final : ITieredTournamentCloud {
    Fibers::Routine JoinTournament(StateRequestResult) override { co_return; }
    Fibers::Routine SubmitScore(std::int32_t score, StateRequestResult result) override {
        submitted.push_back(score);
        result->value = answer;
        co_return;
    }
    Fibers::Routine GetLeaderboard(LeaderboardResult) override { co_return; }
    Fibers::Routine EndTournament(StateRequestResult) override { co_return; }
    std::vector<std::int32_t> submitted;
    std::shared_ptr<ITournamentStateRequest> answer;
};

// Writes both outcomes into one list, so the test sees their order as well as a hook called twice
// or not at all.
struct HookedSubmitter final : TieredTournamentScoreSubmitterBase {
    using TieredTournamentScoreSubmitterBase::TieredTournamentScoreSubmitterBase;
    void OnSubmitSuccess(std::int32_t score) override { hooks.push_back("ok " + std::to_string(score)); }
    void OnSubmitError(std::int32_t score) override { hooks.push_back("error " + std::to_string(score)); }
    std::vector<std::string> hooks;
};

TEST_F(TieredFixture, TheSubmitterSendsOnlyPointsOfARunningJoinedTournamentAndCallsOneHook) {
    Start("t1", clock->now + 3600);
    auto cloud = std::make_shared<ScriptedCloud>();
    auto points = std::make_shared<FixedScore>();
    HookedSubmitter submitter(cloud, points, model);

    RunToEnd(submitter.SubmitScore());
    // The points are 1 by default, so it is the state of the tournament that stops this submit.
    EXPECT_TRUE(cloud->submitted.empty()) << "not joined";
    model->SetJoinedTournament(std::string("t1"), std::string("b"));
    points->points = 0;
    RunToEnd(submitter.SubmitScore());
    EXPECT_TRUE(cloud->submitted.empty()) << "no points";
    // A skipped submit is neither a success nor an error, so no hook may run.
    EXPECT_TRUE(submitter.hooks.empty());

    points->points = 1;
    // The answer is still null here. The next two submits get a failed request and a good one,
    // which gives error, error, ok, with exactly one hook for each submit.
    RunToEnd(submitter.SubmitScore()); // no request comes back
    auto failed = std::make_shared<FakeRequest>();
    failed->error = Cloud::TournamentRequestError::UnknownError;
    cloud->answer = failed;
    RunToEnd(submitter.SubmitScore());
    cloud->answer = std::make_shared<FakeRequest>();
    RunToEnd(submitter.SubmitScore());
    EXPECT_EQ(cloud->submitted, (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(submitter.hooks, (std::vector<std::string>{"error 1", "error 1", "ok 1"}));
}

} // namespace

} // namespace TieredTournamentModelTest
