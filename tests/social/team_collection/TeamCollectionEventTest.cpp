// The event against a scripted tournament: activation and auto-join, won levels scoring by
// difficulty, points that wait for the next submission, claims, the end flow, leaving and the
// three-failure rule. Crash points are made by stopping the fiber between steps.
#include "levels/abstractions/LevelPlayingContext.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "social/team_collection/game/TeamCollectionViews.h"
#include "tests/social/team_collection/TeamCollectionFixture.h"

namespace PF = FeaturesCommon::ProgressionFeature;

namespace TeamCollectionEventTest {

using namespace TeamCollectionTesting;
using KorvaneModules::LevelAbstractions::LevelPlayingContext;

// Only the difficulty varies between the tests, since it decides what a win is worth: 10 for
// Normal, 25 for Hard and 60 for SuperHard.
LevelPlayingContext Level(std::string difficulty) {
    return LevelPlayingContext("MainLevels", "Normal", std::move(difficulty));
}

class TeamCollectionEventTest : public TeamCollectionFixture {
protected:
    // A joined member of a team of four: the leaderboard of the fixture, the player second with 40.
    void JoinedWithBoard(std::int32_t ownPoints = 40, std::int32_t othersTotal = 310) {
        // The team exists before the event starts, so activation itself performs the join. The
        // board is placed after that, once there is a tournament to go with it.
        JoinTeam(4);
        StartEvent();
        Frames();
        ASSERT_TRUE(tournament->HasAlreadyJoinedTournament());
        // Bob always holds 30 of the others' points and ann the rest. By default that is 280 + 30
        // + 0 = 310, and 350 for the team with the player's 40.
        leaderboard->current = Board({{"ann", othersTotal - 30}, {"me", ownPoints}, {"bob", 30}, {"cy", 0}});
    }
    // Runs the requirements check to its end and returns its verdict. The limit of 50 frames turns
    // a check that never finishes into a failed expectation instead of an endless loop.
    bool Ensure() {
        auto met = std::make_shared<Fibers::EnumeratorResult<bool>>();
        auto& fiber = frames.Launch(requirements->EnsureAllRequirementsAreMet(met));
        for (int i = 0; i < 50 && !fiber.IsTerminated(); ++i)
            frames.Frame();
        EXPECT_TRUE(fiber.IsTerminated());
        return met->value;
    }
    // Same idea for a whole routine, with more frames because the end flow passes through several
    // steps.
    void RunToEnd(Fibers::Routine routine) {
        auto& fiber = frames.Launch(std::move(routine));
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i)
            frames.Frame();
        ASSERT_TRUE(fiber.IsTerminated());
    }
};

TEST_F(TeamCollectionEventTest, ATeamOfEnoughMembersJoinsSilentlyAndReadsItsTier) {
    tier->tier = 1;
    JoinTeam(2);
    StartEvent();
    Frames();
    EXPECT_EQ(joiner->joins, 0) << "a team below minPlayers does not join";
    EXPECT_FALSE(tournament->HasAlreadyJoinedTournament());

    // The team is removed before the teams are announced again, so this attempt finds nobody to
    // join with.
    account->team = nullptr;
    teamEvents->OnTeamsInitialized();
    Frames();
    EXPECT_EQ(joiner->joins, 0) << "a player without a team never qualifies";

    JoinTeam(3);
    teamEvents->OnPlayerJoinedTeam();
    // The attempt started by the line above is still running, as no frame has passed. A second one
    // must be refused, or the player could join twice.
    EXPECT_FALSE(autoJoin->TryJoin()) << "one join attempt at a time";
    Frames();
    EXPECT_EQ(joiner->joins, 1);
    EXPECT_EQ(tournament->GetJoinedTeamId(), "team-1");
    EXPECT_EQ(tournament->GetJoinedTournamentId(), "tour-1");
    // The tier was set before the join and is stored with the instance at that point.
    EXPECT_EQ(persistence->CurrentTier(), 1);
    teamEvents->OnTeamsInitialized();
    Frames();
    EXPECT_EQ(joiner->joins, 1) << "a joined instance is not joined again";
}

// Joining is told before the team cache holds the new team: the join waits for the cache's next
// change, and only a join leaves such a wait behind.
TEST_F(TeamCollectionEventTest, AJoinToldBeforeTheCacheHasTheTeamJoinsOnceTheCacheHasIt) {
    StartEvent();
    Frames();
    // A change of the cache with no join before it must not start anything.
    account->changed.Raise();
    teamEvents->OnPlayerJoinedTeam();
    Frames();
    EXPECT_EQ(joiner->joins, 0) << "no team in the cache yet";

    // This change ends the wait left by the join above, although a team of two cannot take part.
    // The team of three that follows therefore finds no wait and does not join.
    JoinTeam(2);
    account->changed.Raise();
    Frames();
    EXPECT_EQ(joiner->joins, 0) << "the new team is below minPlayers";
    JoinTeam(3);
    account->changed.Raise();
    Frames();
    EXPECT_EQ(joiner->joins, 0) << "one wait per join: a later change of the team is no join";

    // The same order again, but now the first change after the join brings a team that is large
    // enough.
    account->team = nullptr;
    teamEvents->OnPlayerJoinedTeam();
    JoinTeam(3);
    account->changed.Raise();
    Frames();
    EXPECT_EQ(joiner->joins, 1);
    EXPECT_EQ(tournament->GetJoinedTeamId(), "team-1");
}

TEST_F(TeamCollectionEventTest, WonLevelsScoreByDifficultyAndALossClearsTheTokens) {
    JoinedWithBoard();
    // The lower-case spelling scores the same 25 as "Hard", so the difficulty is matched without
    // regard to case.
    client->OnLevelWon(Level("hard"));
    EXPECT_EQ(points->Points(), 25);
    Frames();
    EXPECT_EQ(cloud->submitted, (std::vector<std::int32_t>{25}));
    // The loss takes back the tokens meant for the animation. The 25 points already submitted stay
    // submitted.
    client->OnLevelLost(Level("Hard"));
    EXPECT_EQ(points->Points(), 0);

    client->OnLevelWon(Level("Unknown"));
    Frames();
    EXPECT_EQ(cloud->submitted.size(), 1u) << "a win worth 0 with nothing waiting sends nothing";
}

TEST_F(TeamCollectionEventTest, PointsThatCouldNotGoOutArriveWithTheNextSubmission) {
    JoinedWithBoard();
    // Without a leaderboard a win cannot be submitted yet, so its 10 points are stored and a
    // refresh is started.
    leaderboard->current = nullptr;
    client->OnLevelWon(Level("Normal"));
    EXPECT_TRUE(client->IsRefreshingLeaderboard()) << "a win before the first refresh starts one";
    EXPECT_EQ(tournament->UnsubmittedPoints(), 10);
    leaderboard->answers.push_back(Board({{"me", 40}, {"ann", 10}}));
    Frames();
    // The refresh arriving does not send the stored points by itself; they go with the next win.
    EXPECT_TRUE(cloud->submitted.empty());

    // Makes the next submission fail. The waiting points are then 10 + 25 = 35, none of them lost.
    cloud->fail = {true};
    client->OnLevelWon(Level("Hard"));
    Frames();
    EXPECT_TRUE(cloud->submitted.empty());
    EXPECT_EQ(tournament->UnsubmittedPoints(), 35) << "a failed submission keeps its points";

    // Refused while another runs: waits in "up", and the running one's success keeps it there.
    cloud->frames = 4;
    client->OnLevelWon(Level("Normal"));
    // One frame starts the submission of 35 + 10 = 45 and leaves it unfinished, so the next win
    // meets a running one.
    frames.Frame();
    client->OnLevelWon(Level("SuperHard"));
    Frames();
    EXPECT_EQ(cloud->submitted, (std::vector<std::int32_t>{45}));
    // Success removes just the 45 that were sent. The 60 of the SuperHard win stay and go out with
    // the next Normal win as 70.
    EXPECT_EQ(tournament->UnsubmittedPoints(), 60);
    client->OnLevelWon(Level("Normal"));
    Frames();
    EXPECT_EQ(cloud->submitted, (std::vector<std::int32_t>{45, 70}));
    EXPECT_EQ(tournament->UnsubmittedPoints(), 0);
}

TEST_F(TeamCollectionEventTest, AWinAfterLeavingTheJoinedTeamScoresNothing) {
    JoinedWithBoard();
    // The team is still in the account here; the stored left flag alone stops the win from
    // scoring.
    teamEvents->OnPlayerLeftTeam();
    EXPECT_TRUE(persistence->PlayerLeftTeam());
    client->OnLevelWon(Level("Hard"));
    Frames();
    EXPECT_TRUE(cloud->submitted.empty());
    EXPECT_EQ(points->Points(), 0);
}

TEST_F(TeamCollectionEventTest, AReachedMilestoneIsClaimedOnceAndSavedWithItsGrant) {
    JoinedWithBoard(); // team total 350
    const int saves = settings->saves;
    claimer->ClaimRewards(100);
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].items, (std::vector<GameItemAmount>{Coin(100)}));
    EXPECT_EQ(items->given[0].source, "TeamCollectionRewardClaimer");
    EXPECT_EQ(*Instance()->MilestonesClaimed, (std::vector<std::int32_t>{100}));
    EXPECT_GT(settings->saves, saves);
    EXPECT_EQ(claimLog, (std::vector<std::vector<std::int32_t>>{{350, 0, 100, 0}}));
    // A total of 350 reaches the milestones at 100 and 300 but not the one at 600, so 300 is what
    // remains to be claimed.
    EXPECT_EQ(pending->UnclaimedMilestonesCount(), 1);

    const int savesAfter = settings->saves;
    for (std::int32_t id : {100, 600, 250}) // claimed, above the total, no such milestone
        claimer->ClaimRewards(id);
    EXPECT_EQ(items->given.size(), 1u);
    EXPECT_EQ(settings->saves, savesAfter) << "a refused claim saves nothing";

    // The total is still 350, so 300 is reached. The claim is refused because the player's own
    // share is 0.
    leaderboard->current = Board({{"ann", 350}, {"me", 0}});
    claimer->ClaimRewards(300);
    EXPECT_EQ(items->given.size(), 1u) << "a member without points claims nothing";
}

TEST_F(TeamCollectionEventTest, TheEndFlowPaysOnceMovesTheTierAndEndsTheEvent) {
    tier->tier = 1;
    JoinedWithBoard(40, 560); // team total 600: every milestone reached
    // Claimed before the end, so this milestone must be missing from the final payout.
    claimer->ClaimRewards(100);
    // Moves the device time past the event's end, which is what makes the tournament finished.
    deviceNow = 1'950'000'000;
    EXPECT_TRUE(requirements->TournamentFinished());
    RunToEnd(endFlow->Run());

    // The flag belongs to the instance, and the instance is gone once the event has ended, so
    // either outcome shows that the rank was dealt with.
    EXPECT_TRUE(persistence->FinalRankPresented() || !Instance());
    // The player's own score and rank: 40 points behind ann's 530.
    EXPECT_EQ(endLog, (std::vector<std::pair<std::int32_t, std::int32_t>>{{40, 2}}));
    ASSERT_EQ(items->given.size(), 2u);
    EXPECT_EQ(items->given[1].source, "team-collection");
    // Rank 2's reward first, then the unclaimed 300 and 600, merged by id.
    EXPECT_EQ(items->given[1].items, (std::vector<GameItemAmount>{Coin(120 + 50 + 300), Booster(1)}));
    ASSERT_EQ(presentations->shown.size(), 1u);
    EXPECT_EQ(presentations->shown[0]->Title(), "Team Collection Ended!");
    // Rank 2 moves the player from tier 1 to tier 2.
    EXPECT_EQ(tier->updates, (std::vector<std::int32_t>{2}));
    EXPECT_FALSE(querier->HasActiveFeature());
    EXPECT_EQ(refresher->refreshes, 1);
    EXPECT_TRUE(TypeData()->UnclaimedRewardsData->empty());
}

TEST_F(TeamCollectionEventTest, APayoutStoppedDuringItsPresentationIsNeverPaidAgain) {
    JoinedWithBoard();
    // The reward view stays open until clicked, which stops the payout's fiber at the point where
    // the items are given but the routine has not ended.
    presentations->holdUntilClicked = true;
    auto& fiber = frames.Launch(pending->GivePendingRewards());
    Frames(3);
    ASSERT_EQ(presentations->shown.size(), 1u);
    fiber.Terminate(); // the app is closed while the reward view shows
    // The flag, the emptied list and the claimed milestones are all stored before the view is
    // shown. If any were written after it, closing the app here would pay the reward a second
    // time.
    EXPECT_TRUE(persistence->RankRewardClaimed());
    EXPECT_TRUE(TypeData()->UnclaimedRewardsData->empty());
    EXPECT_EQ(*Instance()->MilestonesClaimed, (std::vector<std::int32_t>{100, 300}));

    RunToEnd(pending->GivePendingRewards());
    EXPECT_EQ(items->given.size(), 1u);
    EXPECT_EQ(pending->UnclaimedMilestonesCount(), 0);
    EXPECT_EQ(pending->RewardCount(), 0);
}

TEST_F(TeamCollectionEventTest, AStoredPayoutWithTheFlagUnsetIsPaidAtTheNextRun) {
    JoinedWithBoard();
    // The state left by an app closed after the list was stored and before it was paid.
    TypeData()->UnclaimedRewardsData = std::vector<GameItemAmount>{Coin(70)};
    leaderboard->current = nullptr; // the next start has no leaderboard yet: the stored list stays
    RunToEnd(pending->GivePendingRewards());
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].items, (std::vector<GameItemAmount>{Coin(70)}));
    EXPECT_TRUE(Logged("keeps the stored state"));
    // The first run emptied the stored list, so the second finds nothing to pay.
    RunToEnd(pending->GivePendingRewards());
    EXPECT_EQ(items->given.size(), 1u);
}

TEST_F(TeamCollectionEventTest, LeavingTheJoinedTeamEndsTheEventForThePlayer) {
    JoinedWithBoard();
    // Same size, other id: the joined tournament belongs to team-1, and the comparison is by team.
    JoinTeam(4, "team-2");
    teamEvents->OnTeamChangedSinceLastSync();
    EXPECT_TRUE(persistence->PlayerLeftTeam()) << "another team counts as leaving";
    EXPECT_TRUE(client->ReadyToDeactivate());
    // The failed check also does the leaving: it shows the view once, deactivates the event and
    // closes its spinner.
    EXPECT_FALSE(Ensure());
    EXPECT_EQ(viewsHelper->shown, 1);
    EXPECT_EQ(activator->deactivations, 1);
    EXPECT_FALSE(querier->HasActiveFeature());
    EXPECT_EQ(spinners->open, 0);
}

TEST_F(TeamCollectionEventTest, NoTeamAfterASyncMarksTheJoinedInstanceLeft) {
    JoinedWithBoard();
    account->team = nullptr;
    teamEvents->OnTeamChangedSinceLastSync();
    EXPECT_TRUE(persistence->PlayerLeftTeam());
}

TEST_F(TeamCollectionEventTest, ThreeFailedRefreshesInARowPayOutAndLeave) {
    JoinedWithBoard();
    leaderboard->keep = false;
    leaderboard->current = nullptr;
    EXPECT_FALSE(Ensure());
    EXPECT_FALSE(Ensure());
    // Two failures, then one success. The count goes back to 0, so the next two failures do not
    // show the view although four have happened in all; the third in a row does.
    leaderboard->answers.push_back(Board({{"me", 40}, {"ann", 60}}));
    EXPECT_TRUE(Ensure()) << "a success resets the count";
    EXPECT_EQ(requirements->FailedSyncs(), 0);
    EXPECT_FALSE(Ensure());
    EXPECT_FALSE(Ensure());
    EXPECT_EQ(viewsHelper->shown, 0);
    EXPECT_FALSE(Ensure());
    EXPECT_EQ(requirements->FailedSyncs(), 3);
    EXPECT_TRUE(Logged("failed to load 3 times in a row"));
    EXPECT_EQ(viewsHelper->shown, 1);
    EXPECT_EQ(activator->deactivations, 1);
    // Leaving after failures ends the event but is kept apart from leaving the team, which is what
    // this flag records.
    EXPECT_FALSE(persistence->PlayerLeftTeam()) << "the left flag itself is not set";
    EXPECT_EQ(spinners->open, 0);
}

TEST_F(TeamCollectionEventTest, TheSpinnerClosesWhenTheCheckIsCutOff) {
    JoinedWithBoard();
    // Keeps the refresh running for several frames, so that the check can be stopped while its
    // spinner is open.
    leaderboard->delay = 5;
    auto met = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto& fiber = frames.Launch(requirements->EnsureAllRequirementsAreMet(met));
    frames.Frame();
    ASSERT_EQ(spinners->open, 1);
    EXPECT_EQ(spinners->messages, (std::vector<std::string>{"Loading"}));
    // The routine never reaches its normal end, so the spinner has to be closed by cleanup that
    // runs when the fiber is terminated.
    fiber.Terminate();
    EXPECT_EQ(spinners->open, 0);
}

TEST_F(TeamCollectionEventTest, OfflineOrWithoutAnInstanceTheCheckFails) {
    Build();
    EXPECT_TRUE(requirements->TournamentFinished()) << "finished when no instance is active";
    EXPECT_FALSE(Ensure());
    JoinedWithBoard();
    // The player is joined and has a board, so the missing connection alone makes the check fail.
    connection->connected = false;
    EXPECT_FALSE(Ensure());
    EXPECT_EQ(spinners->open, 0);
}

// The side button's controller: a win leaves tokens to fly home, a loss takes them back, and the
// points are reset however the animation ends.
TEST_F(TeamCollectionEventTest, TheButtonAnimatesAWinsPointsOnlyForAJoinedMember) {
    JoinedWithBoard();
    auto sessions = std::make_shared<KorvaneModules::LevelAbstractions::LevelSessionEvents>();
    auto buttonEvents = std::make_shared<PF::ProgressionFeatureButtonEvents>();
    auto controller = std::make_shared<TeamCollectionFeatureButtonController>(
        account, points, pending, claimer, requirements, joiner, sessions, buttonEvents);
    controller->Init(activator);
    auto* object = Engine::GameObject::Create("Button");
    auto* button = object->AddComponent<TeamCollectionFeatureButton>();
    controller->ButtonCreated(button, "TeamCollection");
    ASSERT_EQ(controller->Button(), button);

    client->OnLevelWon(Level("Hard"));
    // The controller learns of a finished level through this signal, so it follows each win or
    // loss before the animations are asked about.
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_TRUE(controller->HasAnimationsToPlay());
    client->OnLevelLost(Level("Hard"));
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_FALSE(controller->HasAnimationsToPlay()) << "a loss before home plays no tokens";

    client->OnLevelWon(Level("Normal"));
    sessions->InvokeSessionEnded(nullptr);
    ASSERT_TRUE(controller->HasAnimationsToPlay());
    // The button's own animation fiber steps with its frames.
    auto& played = frames.Launch(controller->PlayAnimations());
    // The button is not driven by the frame loop here, so each round steps the fiber and then the
    // button. The limit keeps a stuck animation from hanging the test.
    for (int i = 0; i < 20 && !played.IsTerminated(); ++i) {
        frames.Frame();
        button->StepAnimation();
    }
    ASSERT_TRUE(played.IsTerminated());
    EXPECT_EQ(points->Points(), 0);
    EXPECT_FALSE(controller->HasAnimationsToPlay());

    // Cut off mid-way, the exit handler still resets the points.
    client->OnLevelWon(Level("Normal"));
    sessions->InvokeSessionEnded(nullptr);
    auto& fiber = frames.Launch(controller->PlayAnimations());
    // Terminated with no frame in between, so the points are reset by the exit handler and not by
    // a finished animation.
    fiber.Terminate();
    EXPECT_EQ(points->Points(), 0);
    EXPECT_FALSE(controller->HasAnimationsToPlay());

    account->team = nullptr;
    // Points are set directly because a win without a team would leave none to test with.
    points->SetPoints(25);
    RunToEnd(controller->PlayAnimations());
    EXPECT_EQ(points->Points(), 0) << "a player without a team sees no tokens and the points go";
    // The controller holds a raw pointer to the button, so it is told before the object is
    // destroyed.
    controller->ButtonDestroyed();
    Engine::Object::DestroyImmediate(object);
}

} // namespace TeamCollectionEventTest
