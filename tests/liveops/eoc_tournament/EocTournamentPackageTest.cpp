// The end-of-content package: a won level of a joined player counts once and submits one point,
// the level event carries the new progress, and the cloud raises its events after successes only.

#include "liveops/eoc_tournament/EocTournamentPackage.h"

#include "core/analytics/IAnalytics.h"
#include "levels/abstractions/LevelSession.h"

#include <gtest/gtest.h>

namespace EocTournamentPackageTest {

namespace {

using namespace KorvaneModules::EocTournament;
namespace TT = KorvaneModules::TieredTournament;
namespace LA = KorvaneModules::LevelAbstractions;
namespace Cloud = KorvaneModules::TournamentCloud;

struct Session final : LA::ILevelSessionData {
    explicit Session(bool won) : won(won) {}
    const std::string& SessionId() const override { return id; }
    bool CompletedLevel() const override { return won; }
    const LA::LevelPlayingContext& Context() const override { return context; }
    std::shared_ptr<LA::ICustomLevelSessionData> FindCustomData(std::type_index) const override {
        return nullptr;
    }
    std::string id = "session-7";
    bool won;
    LA::LevelPlayingContext context{std::nullopt, std::nullopt, std::nullopt};
};

struct Query final : IEocTournamentActiveQuery {
    bool IsActive() override { return active; }
    bool CanActivateFeature() override { return true; }
    bool ShouldDeactivate() override { return deactivate; }
    bool active = true;
    bool deactivate = false;
};

// Holds its submission open until released, so a second win can arrive during it.
struct SlowSubmitter final : TT::ITieredTournamentScoreSubmitter {
    Fibers::Routine SubmitScore() override {
        ++started;
        while (!release)
            co_yield nullptr;
        ++finished;
    }
    int started = 0;
    int finished = 0;
    bool release = false;
};

struct Progress final : IEocTournamentLevelProgress {
    Engine::Signal<std::int32_t>& Progressed() override { return progressed; }
    std::int32_t GetCurrentProgress() override { return count; }
    void IncreaseProgress() override {
        ++count;
        progressed.Raise(1);
    }
    Engine::Signal<std::int32_t> progressed;
    std::int32_t count = 0;
};

struct Model final : IEocTournamentModel {
    std::optional<std::string> FeatureId() override { return "eoc-1"; }
    bool JoinedTournament() override { return joined; }
    bool TournamentFinished() override { return false; }
    bool TournamentInProgress() override { return joined; }
    std::optional<std::string> TournamentBucketId() override { return "bucket-3"; }
    std::int64_t JoinTimestamp() override { return 0; }
    std::int32_t Score() override { return 11; }
    void SetScore(std::int32_t) override {}
    std::int32_t LastScore() override { return 0; }
    void SetLastScore(std::int32_t) override {}
    std::int32_t Rank() override { return 0; }
    void SetRank(std::int32_t) override {}
    std::int32_t LastRank() override { return 0; }
    void SetLastRank(std::int32_t) override {}
    bool FinalRankPresented() override { return false; }
    void SetFinalRankPresented(bool) override {}
    void SetJoinedTournament(const std::optional<std::string>&, const std::optional<std::string>&) override {}
    void ResetTournament() override {}
    bool joined = true;
};

struct OnePoint final : IEocTournamentScoreResolver {
    std::int32_t Resolve() override { return 1; }
};

struct Rewards final : IEocTournamentRewardModel {
    bool RankRewardClaimed() override { return false; }
    void SetRankRewardClaimed(bool) override {}
    bool IsLateEntry() override { return true; }
    KorvaneModules::GameItems::GameItemsPackage GetRankReward(std::int32_t) override { return {}; }
    void InitializeLateEntry() override {}
};

class EocPackageTest : public ::testing::Test {
protected:
    EocPackageTest() {
        progress->Progressed().Subscribe([this](std::int32_t step) { steps.push_back(step); }).Detach();
    }
    void Win(bool won = true) {
        events.InvokeFinalResult(std::make_shared<Session>(won));
        progressor.SubmissionFiber().Step();
    }

    LA::LevelSessionEvents events;
    std::shared_ptr<Query> query = std::make_shared<Query>();
    std::shared_ptr<SlowSubmitter> submitter = std::make_shared<SlowSubmitter>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> recorded =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    EocTournamentLevelCompleteProgressor progressor{events,   query, submitter,
                                                    progress, model, Fibers::FiberBucket::Manual};
    EocTournamentLevelAnalyticsLogger logger{
        events,
        std::make_shared<EocTournamentAnalytics>(recorded, model, std::make_shared<OnePoint>(),
                                                 std::make_shared<Rewards>(), progress),
        model};
    std::vector<std::int32_t> steps;
};

TEST_F(EocPackageTest, AWonLevelOfAJoinedPlayerCountsSubmitsAndIsLoggedWithTheNewProgress) {
    Win();
    EXPECT_EQ(progress->count, 1);
    EXPECT_EQ(steps, std::vector<std::int32_t>{1});
    EXPECT_EQ(submitter->started, 1);
    ASSERT_EQ(recorded->events.size(), 1u);
    auto* event = dynamic_cast<const EocTournamentLevelEndedEvent*>(recorded->events[0].get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->EventName(), "eocTournamentLevelEnded");
    EXPECT_EQ(event->LevelSessionId.paramValue, "session-7");
    EXPECT_EQ(event->Result.paramValue, "True");
    EXPECT_EQ(event->EocLevelProgression.paramValue, 1) << "the progressor ran first";
    EXPECT_EQ(event->PotentialTokenReward.paramValue, 1);
    EXPECT_EQ(event->TokenInventoryTotal.paramValue, 11);
    EXPECT_EQ(event->RewardSegment.paramValue, 1);
    EXPECT_EQ(event->TournamentId.paramValue, "bucket-3");

    Win(); // the first submission still runs
    EXPECT_EQ(progress->count, 1);
    EXPECT_EQ(submitter->started, 1);
    submitter->release = true;
    progressor.SubmissionFiber().Step();
    Win();
    EXPECT_EQ(progress->count, 2);
    EXPECT_EQ(submitter->started, 2);
}

TEST_F(EocPackageTest, LossesUnjoinedPlayersAndAFeatureOnItsWayOutCountNothing) {
    Win(false);
    model->joined = false;
    Win();
    model->joined = true;
    query->deactivate = true;
    Win();
    query->deactivate = false;
    query->active = false;
    Win();
    EXPECT_EQ(progress->count, 0);
    EXPECT_EQ(submitter->started, 0);
    EXPECT_EQ(recorded->events.size(), 2u) << "only the joined wins are logged";
}

struct Answering final : TT::ITieredTournamentCloud {
    Fibers::Routine JoinTournament(TT::StateRequestResult result) override {
        result->value = answer;
        co_return;
    }
    Fibers::Routine SubmitScore(std::int32_t, TT::StateRequestResult result) override {
        result->value = answer;
        co_return;
    }
    Fibers::Routine GetLeaderboard(TT::LeaderboardResult) override { co_return; }
    Fibers::Routine EndTournament(TT::StateRequestResult result) override {
        result->value = answer;
        co_return;
    }
    std::shared_ptr<Cloud::ITournamentStateRequest> answer;
};

void RunRoutine(Fibers::Routine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20 && fiber.Step(); ++i) {
    }
}

TEST(EocCloud, AJoinRaisesJoinedThenUpdatedAndFailuresRaiseNothing) {
    auto inner = std::make_shared<Answering>();
    EocTournamentCloud cloud(inner);
    std::vector<std::string> raised;
    auto joined = cloud.Joined().Subscribe([&] { raised.push_back("joined"); });
    auto updated = cloud.LeaderboardUpdated().Subscribe([&] { raised.push_back("updated"); });
    auto box = [] {
        return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Cloud::ITournamentStateRequest>>>();
    };

    RunRoutine(cloud.JoinTournament(box()));
    RunRoutine(cloud.SubmitScore(1, box()));
    RunRoutine(cloud.EndTournament(box()));
    RunRoutine(cloud.GetLeaderboard(
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentLeaderboard>>>()));
    EXPECT_TRUE(raised.empty()) << "no answer, no event";

    inner->answer = std::make_shared<TT::TieredTournamentOfflineRequest>();
    RunRoutine(cloud.JoinTournament(box()));
    EXPECT_EQ(raised, (std::vector<std::string>{"joined", "updated"}));
    RunRoutine(cloud.SubmitScore(1, box()));
    RunRoutine(cloud.EndTournament(box()));
    EXPECT_EQ(raised.size(), 4u);
}

} // namespace

} // namespace EocTournamentPackageTest
