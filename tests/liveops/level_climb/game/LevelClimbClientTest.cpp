// The level climb's game side over small doubles: the lanes' snapshots, the climb's geometry and
// times, the completed view's banner, the join and update operations, and the reward flow's order.

#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/level_climb/game/LevelClimbViewState.h"
#include "liveops/level_climb/game/LevelClimbViews.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/liveops/level_climb/LevelClimbTestSupport.h"

#include <gtest/gtest.h>

namespace LevelClimbClientTest {

namespace LC = KorvaneModules::LevelClimb;
namespace TC = KorvaneModules::TournamentCloud;
namespace TCo = KorvaneModules::TournamentCommon;

using namespace LevelClimbTesting;
using namespace Client::LevelClimbClient;

// The entry type is what marks the local player; the id and the score play no part in that. The
// tests give the flag to "A" wherever it stands in the list.
std::shared_ptr<TCo::TournamentLeaderboardEntry> Entry(const std::string& id, int score, bool local = false) {
    auto user = std::make_shared<TCo::LeaderboardUser>(nullptr, "name-" + id);
    auto entry = std::make_shared<TCo::TournamentLeaderboardEntry>(
        id, score, local ? TCo::EntryType::LocalUserSubmitted : TCo::EntryType::OtherUser, user);
    return entry;
}

// Hands out the very leaderboard object it holds, so a reordering made by one reader is seen by
// the next.
struct Board final : LC::ILevelClimbLeaderboard {
    Engine::Signal<>& Updated() override { return updated; }
    std::shared_ptr<LC::ITournamentLeaderboard> Leaderboard() override { return board; }
    void SetLeaderboard(std::shared_ptr<LC::ITournamentLeaderboard> value) override {
        board = std::move(value);
    }
    std::int32_t LastRank() override { return 0; }
    bool ShouldUpdateBasedOnTime() override { return true; }
    void ResetLeaderboard() override { board.reset(); }
    void ForceRemoveTimeTracker() override {}
    // Builds a new leaderboard in the order given and does not raise the updated signal, so the
    // tests call the view state's update methods themselves.
    void Set(std::vector<std::shared_ptr<TCo::TournamentLeaderboardEntry>> entries) {
        board = std::make_shared<TCo::TournamentLeaderboard>(std::move(entries),
                                                             std::make_shared<TCo::DefaultRankResolver>());
    }
    Engine::Signal<> updated;
    std::shared_ptr<LC::ITournamentLeaderboard> board;
};

// Reduces a snapshot to its ids in lane order, so that a whole arrangement is compared in one
// expectation.
std::vector<std::string> Ids(const LevelClimbProgression& progression) {
    std::vector<std::string> ids;
    for (const auto& player : progression.Players)
        ids.push_back(player.PlayerId());
    return ids;
}

TEST(LevelClimbViewStateTest, TheBaselineKeepsEveryPlayersLaneAndTheLocalPlayerComesFirst) {
    using V = std::vector<std::string>;
    // The first list is the order in which the leaderboard arrives, the second the lanes expected
    // after it is laid over the baseline. In the first row C arrives second but goes back to the
    // third lane, B returns to the second, and the newcomer X takes the fourth.
    struct Case {
        V next;
        V afterBaseline;
    };
    // Baseline A (local), B, C.
    const Case cases[] = {{{"A", "C", "X", "B"}, {"A", "B", "C", "X"}},
                          {{"C", "X", "A", "B"}, {"A", "B", "X", "C"}}};
    for (const Case& c : cases) {
        Board board;
        LevelClimbProgressionViewState state;
        EXPECT_EQ(state.Previous(), state.Current()) << "no baseline reads as the current snapshot";
        board.Set({Entry("A", 1, true), Entry("B", 1), Entry("C", 0)});
        // There is no baseline yet, so this call takes one from the board under the id "t1".
        state.UpdatePreviousIfNull(board, "t1");
        EXPECT_EQ(Ids(*state.Previous()), (V{"A", "B", "C"}));
        std::vector<std::shared_ptr<TCo::TournamentLeaderboardEntry>> entries;
        for (const std::string& id : c.next)
            entries.push_back(Entry(id, 2, id == "A"));
        board.Set(entries);
        // A later update of the same tournament keeps the baseline.
        state.UpdatePreviousIfNull(board, "t1");
        EXPECT_EQ(Ids(*state.Previous()), (V{"A", "B", "C"}));
        // The current snapshot is arranged against the baseline, so a baseline has to be in place
        // before this call for the lanes to carry over.
        state.UpdateCurrent(board);
        EXPECT_EQ(Ids(*state.Current()), c.afterBaseline);
        // The shared leaderboard was reordered in place for every later reader.
        EXPECT_EQ(board.board->Entries().front()->EntryId, "A");
    }
}

TEST(LevelClimbViewStateTest, FewerEntriesThanTheBaselineDropTheBaselineAndANewTournamentTakesANewOne) {
    Board board;
    LevelClimbProgressionViewState state;
    board.Set({Entry("A", 1, true), Entry("B", 1), Entry("C", 0)});
    state.UpdatePreviousIfNull(board, "t1");
    // Two entries against a baseline of three. B also leads on score, 3 to 2, so A in the first
    // lane below comes from being the local player and not from the ranking.
    board.Set({Entry("B", 3), Entry("A", 2, true)});
    state.UpdateCurrent(board);
    EXPECT_FALSE(state.HasBaseline());
    EXPECT_EQ(state.Previous(), state.Current());
    EXPECT_EQ(Ids(*state.Current()), (std::vector<std::string>{"A", "B"}));
    // Gives the state a previous snapshot of A and B again, so the update for "t2" has to replace
    // something rather than fill a gap.
    state.OverwritePreviousWithCurrent();
    board.Set({Entry("A", 0, true), Entry("Y", 0), Entry("Z", 0)});
    // The different tournament id is what makes this call take a new baseline; with the same id it
    // would keep the one it has, as the test above shows.
    state.UpdatePreviousIfNull(board, "t2");
    EXPECT_EQ(Ids(*state.Previous()), (std::vector<std::string>{"A", "Y", "Z"}));
}

TEST(LevelClimbProgressionViewTest, TheStagesOfATierOfTenLevels) {
    Engine::GameObject* parent = Engine::GameObject::Create("Track");
    // Ten levels over a length of 500 put the stages 50 apart. With the start at 0 and the podium
    // at 600 that makes 12 positions, one more at each end than there are levels.
    LevelClimbProgressionViewStages stages(-100, {0, 40, 0}, 500, 600, 10, parent->transform());
    const std::vector<float> expected = {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 600};
    // Compared exactly, without a tolerance, which works because these multiples of 50 have exact
    // float values.
    EXPECT_EQ(stages.Positions(), expected);
    // One child for each position and in the same order, so a child's index is also its index in
    // Positions: Stage_10 is child 10 and the podium child 11.
    ASSERT_EQ(parent->transform()->childCount(), 12);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "Start Position");
    EXPECT_EQ(parent->transform()->GetChild(1)->gameObject()->name(), "Stage_1");
    EXPECT_EQ(parent->transform()->GetChild(10)->gameObject()->name(), "Stage_10");
    EXPECT_EQ(parent->transform()->GetChild(11)->gameObject()->name(), "Final Position");
    EXPECT_FLOAT_EQ(parent->transform()->GetChild(3)->localPosition().y, 40);
    // A player with 4 of 10 travels to 200; 10 or more to the podium (the last position).
    EXPECT_FLOAT_EQ(stages.GetPosition(4), 200);
    // Points outside the tier are clamped: 11 of 10 gives the podium at 600, and -2 gives the
    // start at 0.
    EXPECT_FLOAT_EQ(stages.GetPosition(11), 600);
    EXPECT_FLOAT_EQ(stages.GetPosition(-2), 0);
    // The counter under a vehicle.
    EXPECT_EQ(stages.GetMostRecentStageIndex(120), 3);
    // The podium is index 11 among the positions but reads as 10, so the counter never goes beyond
    // the number of levels. Places off the track, before the start or past the podium, read as 0.
    EXPECT_EQ(stages.GetMostRecentStageIndex(600), 10);
    EXPECT_EQ(stages.GetMostRecentStageIndex(-100), 0);
    EXPECT_EQ(stages.GetMostRecentStageIndex(700), 0);
    // The stage objects are children of this one and go with it, so nothing is left for the next
    // test.
    Engine::Object::DestroyImmediate(parent);
}

// No distance still takes one second. A distance of 200 takes two seconds in either direction, so
// the sign does not matter, and the second argument makes no difference between 4 and 1 here.
TEST(LevelClimbProgressionViewTest, TravelTimesOfTheDefaultConfiguration) {
    LevelClimbProgressionViewAnimationConfig config;
    EXPECT_FLOAT_EQ(config.GetTranslationDuration(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(config.GetTranslationDuration(200, 4), 2.0f);
    EXPECT_FLOAT_EQ(config.GetTranslationDuration(-200, 1), 2.0f);
    EXPECT_FLOAT_EQ(LevelClimbProgressionViewController::WaitBeforeAnimation, 0.25f);
}

TEST(LevelClimbCompletedViewTest, TheBannerForAPlace) {
    struct Case {
        // The position counts from 1 and shown is an index from 0. Place 2 shows banner 1; place
        // 7, beyond the 3 winners, shows banner 3, the one after the winners'. With only two
        // banners place 3 falls back to the last, index 1, and a place of -1 shows the first.
        int banners, position, winners, shown;
    };
    const Case cases[] = {{4, 2, 3, 1}, {4, 7, 3, 3}, {2, 3, 3, 1}, {4, -1, 3, 0}};
    for (const Case& c : cases) {
        Engine::GameObject* root = Engine::GameObject::Create("Completed");
        auto* view = root->AddComponent<LevelClimbCompletedView>();
        for (int i = 0; i < c.banners; ++i)
            view->positionPivots.push_back(Engine::GameObject::Create("Banner", root->transform()));
        view->SetPlayerPosition(c.position, c.winners);
        // Each banner is compared, not just the expected one, so the test also fails if a second
        // banner is left active.
        for (int i = 0; i < c.banners; ++i)
            EXPECT_EQ(view->positionPivots[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown)
                << "position " << c.position << ", banner " << i;
        Engine::Object::DestroyImmediate(root);
    }
}

TEST(LevelClimbCompletedViewTest, ARaceOverHidesTheNewRace) {
    Engine::GameObject* root = Engine::GameObject::Create("Completed");
    auto* view = root->AddComponent<LevelClimbCompletedView>();
    view->newRacePivots.push_back(Engine::GameObject::Create("New", root->transform()));
    view->raceOverPivots.push_back(Engine::GameObject::Create("Over", root->transform()));
    view->SetCanStartNew(false);
    EXPECT_FALSE(view->newRacePivots[0]->activeSelf());
    EXPECT_TRUE(view->raceOverPivots[0]->activeSelf());
    // Called again on the same view, so each group has to be switched on as well as off; code that
    // only hid objects would fail here.
    view->SetCanStartNew(true);
    EXPECT_TRUE(view->newRacePivots[0]->activeSelf());
    EXPECT_FALSE(view->raceOverPivots[0]->activeSelf());
    Engine::Object::DestroyImmediate(root);
}

// ---- Operations and the reward flow over recording doubles.

struct Tournament final : LC::ILevelClimbTournament {
    explicit Tournament(std::vector<std::string>& log) : log(log) {}
    bool IsInTournament() override { return !id.empty(); }
    std::string GetTournamentId() override { return id; }
    std::string GetTournamentBucketId() override { return ""; }
    // Logged and then cleared, so from here on IsInTournament answers false.
    void TournamentEnded() override {
        log.push_back("TournamentEnded");
        id.clear();
    }
    void SetJoined(const std::string& value) override { id = value; }
    bool ShouldEnd() override { return shouldEnd; }
    bool ShouldEnd(const LC::ITournamentResponse&) override { return shouldEnd; }
    void MarkTournamentAsShouldEnd(std::int32_t) override { shouldEnd = true; }
    LC::LevelClimbEndState GetEndState() override { return endState; }
    std::vector<std::string>& log;
    std::string id;
    bool shouldEnd = false;
    LC::LevelClimbEndState endState = LC::LevelClimbEndState::New;
};

struct JoinController final : LC::ILevelClimbJoinController {
    // A refusal writes only the error and leaves the tournament alone. A success joins "t1" and
    // sets didBreakFlow, which here accompanies a join that went through. The attempt is counted
    // either way.
    Fibers::Routine JoinIfNeeded(LC::Box<bool> didBreakFlow,
                                 LC::Box<std::optional<std::string>> joinError) override {
        if (refusal)
            joinError->value = *refusal;
        else {
            tournament->SetJoined("t1");
            didBreakFlow->value = true;
        }
        ++joins;
        co_return;
    }
    // Not owned, and null until the test sets it. It has to be set before a join without a
    // refusal, which goes through it.
    Tournament* tournament = nullptr;
    std::optional<std::string> refusal;
    int joins = 0;
};

struct Controllers final : LC::ILevelClimbCloudControllerFactory {
    // The same controller is returned each time, so the refusal set by a test and the count of
    // joins carry over from one run to the next.
    std::shared_ptr<LC::ILevelClimbJoinController> CreateJoinController() override { return controller; }
    std::shared_ptr<JoinController> controller = std::make_shared<JoinController>();
};

struct Profiles final : IProfileCreator {
    Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) override {
        hasProfile->value = result;
        co_return;
    }
    bool result = true;
};

// One operation object is run three times, so each run has to start from a cleared error for the
// last one to come out without any.
TEST(LevelClimbJoinOperationTest, SuccessRefusalAndAPlayerWithoutAProfile) {
    std::vector<std::string> log;
    auto tournament = std::make_shared<Tournament>(log);
    auto controllers = std::make_shared<Controllers>();
    controllers->controller->tournament = tournament.get();
    auto profiles = std::make_shared<Profiles>();
    LevelClimbJoinOperation join(controllers, tournament, profiles);
    EXPECT_EQ(join.Title(), "Joining Tournament");
    EXPECT_EQ(join.SuccessMessage(), "Joined successfully!");

    // This text travels through joinError to the operation's details, while the message above it
    // stays the operation's own fixed sentence.
    controllers->controller->refusal = "Not online";
    RunRoutine(join.Run());
    EXPECT_TRUE(join.HadError());
    EXPECT_EQ(join.ErrorMessage(), "Failed to join tournament");
    EXPECT_EQ(join.ErrorDetails(), "Not online");

    // Without a profile nothing is asked of the server, and it is a failure: no join is heard.
    profiles->result = false;
    // With the refusal gone a join would now succeed, so the error can only come from the missing
    // profile. The count staying at 1, from the first run, confirms that the controller was not
    // reached.
    controllers->controller->refusal.reset();
    RunRoutine(join.Run());
    EXPECT_TRUE(join.HadError());
    EXPECT_EQ(controllers->controller->joins, 1);
    EXPECT_FALSE(tournament->IsInTournament());

    profiles->result = true;
    RunRoutine(join.Run());
    EXPECT_FALSE(join.HadError());
    // The message from the two failed runs must not linger after a success.
    EXPECT_EQ(join.ErrorMessage(), "");
    EXPECT_TRUE(tournament->IsInTournament());
}

// Plays back a scripted list of errors, one for each update. The list must not be empty, because
// its front is read without a check.
struct Updater final : LC::ILevelClimbLeaderboardUpdater {
    bool IsUpdating() override { return false; }
    Fibers::Routine UpdateLeaderboard(LC::Box<std::shared_ptr<LC::ITournamentStateRequest>> result) override {
        result->value = std::make_shared<Ran>(std::make_shared<Answer>(std::vector<Answer::Row>{}, "me", 0),
                                              errors.front());
        // The last error is kept and repeated, so a script of one entry serves any number of
        // updates.
        if (errors.size() > 1) errors.erase(errors.begin());
        co_return;
    }
    Fibers::Routine UpdateLeaderboard(std::shared_ptr<LC::ITournamentStateRequest>) override { co_return; }
    std::vector<TC::TournamentRequestError> errors;
};

TEST(LevelClimbUpdateOperationTest, AFailedUpdateNamesTheErrorAndTheNextRunIsClean) {
    auto updater = std::make_shared<Updater>();
    // The first run fails and the second succeeds, on the same operation object.
    updater->errors = {TC::TournamentRequestError::TournamentNotFound, TC::TournamentRequestError::NoError};
    LevelClimbUpdateOperation update(updater);
    EXPECT_EQ(update.Title(), "Updating Leaderboard");
    EXPECT_EQ(update.SuccessMessage(), "Leaderboard Updated!");
    RunRoutine(update.Run());
    EXPECT_TRUE(update.HadError());
    EXPECT_EQ(update.ErrorMessage(), "Failed to update tournament");
    // The details carry the name of the error value as text, not its number.
    EXPECT_EQ(update.ErrorDetails(), "TournamentNotFound");
    RunRoutine(update.Run());
    EXPECT_FALSE(update.HadError());
    EXPECT_EQ(update.ErrorDetails(), "");
}

struct Rewards final : LC::ILevelClimbRewards {
    explicit Rewards(std::vector<std::string>& log) : log(log) {}
    void ClaimTournamentReward() override {
        log.push_back("Claim");
        claimed = true;
    }
    bool HasClaimedTournamentReward() override { return claimed; }
    // Only first place is paid, with an amount of 150; other ranks get an empty list, although the
    // maximum rewarded rank is given as 3.
    std::vector<LC::LevelClimbReward> GetRankRewards(std::int32_t rank) override {
        if (rank != 1) return {};
        return {LC::LevelClimbReward{std::string("Inventory|Coin"), 150}};
    }
    std::int32_t GetRankRewardIndex(std::int32_t rank) override { return rank - 1; }
    std::int32_t GetMaximumRankToGetReward() override { return 3; }
    std::vector<LC::LevelClimbReward> GetRankRewardsForPreviousTier(std::int32_t) override { return {}; }
    std::vector<LC::LevelClimbReward> GetRankRewardsForTier(std::int32_t, std::int32_t) override {
        return {};
    }
    std::vector<std::string>& log;
    bool claimed = false;
};

// Of the four calls only Present fills in its result; the others end at once and leave theirs
// untouched, so this double serves the reward flow and not the join or the status.
struct Cloud final : LC::ILevelClimbTournamentCloud {
    explicit Cloud(std::vector<std::string>& log) : log(log) {}
    Fibers::Routine Join(LC::Box<std::shared_ptr<LC::ITournamentStateRequest>>) override { co_return; }
    Fibers::Routine Submit(LC::Box<std::shared_ptr<LC::ITournamentRequest>>) override { co_return; }
    Fibers::Routine Status(LC::Box<std::shared_ptr<LC::ITournamentStateRequest>>) override { co_return; }
    Fibers::Routine Present(LC::Box<std::shared_ptr<LC::ITournamentPresentRequest>> result) override {
        log.push_back("Present");
        // An answer is attached even when the error is set, so the flow has to tell a failure by
        // the error and not by a missing answer.
        result->value =
            std::make_shared<Ran>(std::make_shared<Answer>(std::vector<Answer::Row>{}, "me", 0), error);
        co_return;
    }
    std::vector<std::string>& log;
    TC::TournamentRequestError error = TC::TournamentRequestError::NoError;
};

// The invoke methods only write to the log and do not raise the signals, so a listener connected
// to this double would hear nothing.
struct Events final : LC::ILevelClimbTournamentEvents {
    explicit Events(std::vector<std::string>& log) : log(log) {}
    Engine::Signal<>& JoinedTournament() override { return joined; }
    Engine::Signal<>& EndedTournament() override { return ended; }
    void InvokeJoined() override { log.push_back("Joined"); }
    void InvokeEnding() override { log.push_back("Ending"); }
    void InvokeEnded() override { log.push_back("Ended"); }
    std::vector<std::string>& log;
    Engine::Signal<> joined, ended;
};

struct Giver final : KorvaneModules::RewardGiver::IRewardGiver {
    // The list searched for the claim is passed apart from the list written to; the test hands in
    // the same one for both.
    explicit Giver(std::vector<std::string>& log, std::vector<std::string>& claims)
        : log(log), claims(claims) {}
    Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                         KorvaneModules::Items::ItemContext context) override {
        // What a kill during the presentation would leave behind: the claim is saved already.
        claimedAtGrant = std::find(claims.begin(), claims.end(), "Claim") != claims.end();
        log.push_back("Give");
        title = data->Title();
        tag = context.AnalyticsTag.value_or("");
        // Takes the first reward's amount, or 0 when the flow brings no rewards, so a lost reward
        // shows up as a wrong number and not as a crash.
        amount = data->Rewards().empty() ? 0 : data->Rewards().front().Amount;
        // The grant does not finish in one step, so the flow has to cope with a giver that
        // suspends.
        co_yield nullptr;
    }
    Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount>,
                                  KorvaneModules::Items::ItemContext, Engine::Transform*) override {
        co_return;
    }
    std::vector<std::string>& log;
    std::vector<std::string>& claims;
    bool claimedAtGrant = false;
    std::string title, tag;
    int amount = 0;
};

// Both rounds expect the same log. The claim and the end of the tournament stand before the grant,
// so an interruption during the presentation cannot lead to a second payment. A failed Present
// must not keep the player from the reward either.
TEST(LevelClimbRewardFlowTest, TheClaimAndTheEndAreSavedBeforeTheGrantAndAFailedPresentGoesOn) {
    for (const bool presentFails : {false, true}) {
        std::vector<std::string> log;
        auto rewards = std::make_shared<Rewards>(log);
        auto tournament = std::make_shared<Tournament>(log);
        // Set directly rather than through SetJoined; the flow starts from a player who is in a
        // tournament.
        tournament->id = "t1";
        auto cloud = std::make_shared<Cloud>(log);
        if (presentFails) cloud->error = TC::TournamentRequestError::UnknownError;
        auto giver = std::make_shared<Giver>(log, log);
        LevelClimbRewardFlow flow(rewards, giver, tournament, cloud, std::make_shared<Events>(log));
        // Rank 1 is the one rank the rewards double pays, which is where the 150 checked below
        // comes from.
        RunRoutine(flow.GiveRewardsForRank(1));
        EXPECT_EQ(log, (std::vector<std::string>{"Present", "Ending", "Claim", "TournamentEnded", "Give",
                                                 "Ended"}));
        // The order in the log already implies this; here it is the giver's own view at the moment
        // it was called.
        EXPECT_TRUE(giver->claimedAtGrant);
        EXPECT_EQ(giver->title, "Level Climb");
        EXPECT_EQ(giver->tag, "level-climb");
        EXPECT_EQ(giver->amount, 150);
    }
}

// A plain counter. The second argument of IncrementProgression is ignored, and the tests set the
// value directly.
struct Progression final : LC::ILevelClimbProgression {
    bool HasUnsubmittedProgression() override { return false; }
    void SetHasUnsubmittedProgression(bool) override {}
    void IncrementProgression(std::int32_t delta, std::int32_t) override { value += delta; }
    std::int32_t GetProgression() override { return value; }
    void ResetProgression() override { value = 0; }
    int value = 0;
};

// Only the tournament is supplied and the other parts are null, so the code under test can use
// nothing else from the aggregate without dereferencing null.
struct Aggregate final : LC::ILevelClimbTournamentAggregate {
    std::shared_ptr<LC::ILevelClimbTournament> Tournament() override { return tournament; }
    std::shared_ptr<LC::ILevelClimbTournamentCloud> TournamentCloud() override { return nullptr; }
    std::shared_ptr<LC::ILevelClimbLeaderboardUpdater> LeaderboardUpdater() override { return nullptr; }
    std::shared_ptr<LC::ILevelClimbLeaderboard> Leaderboard() override { return nullptr; }
    std::shared_ptr<LC::ILevelClimbTier> Tier() override { return nullptr; }
    std::shared_ptr<LC::ILevelClimbTournamentLevel> TournamentLevel() override { return nullptr; }
    std::shared_ptr<LC::ILevelClimbCloudControllerFactory> CloudControllerFactory() override {
        return nullptr;
    }
    std::shared_ptr<LC::ILevelClimbRequirements> Requirements() override { return nullptr; }
    std::shared_ptr<LC::ILevelClimbTournament> tournament;
};

// The points to animate are the progression minus what was last marked as seen. The first query
// inside a tournament sets that mark, so a player is not shown old gains as new.
TEST(LevelClimbFeatureButtonTest, TheFirstQueryMarksTheProgressionAsSeenAndGainsWaitToBeAnimated) {
    std::vector<std::string> log;
    auto tournament = std::make_shared<Tournament>(log);
    auto aggregate = std::make_shared<Aggregate>();
    aggregate->tournament = tournament;
    auto progression = std::make_shared<Progression>();
    progression->value = 3;
    LevelClimbFeatureButtonAnimationState state(progression, aggregate);
    EXPECT_EQ(state.PointsToAnimate(), 0) << "not in a tournament";
    // The tournament is shared with the aggregate, so setting its id here is enough for the state
    // to find the player inside one.
    tournament->id = "t1";
    EXPECT_EQ(state.PointsToAnimate(), 0) << "the first query marks what there is as seen";
    progression->value = 5;
    // 5 now less the 3 marked by the first query. Asking does not move the mark once it is set;
    // MarkAsSeen does, and brings the difference back to 0.
    EXPECT_EQ(state.PointsToAnimate(), 2);
    state.MarkAsSeen();
    EXPECT_EQ(state.PointsToAnimate(), 0);
    // Leaves one point to animate although the progression has not moved from 5.
    state.SetDebugState();
    EXPECT_EQ(state.PointsToAnimate(), 1);
}

} // namespace LevelClimbClientTest
