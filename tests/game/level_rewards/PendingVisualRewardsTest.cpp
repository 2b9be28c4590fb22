/*
 * Tests how rewards won in a level wait for the home screen, are flown there and are dropped when
 * the player moves on. One repository keeps the merged pending list together with a hold on the
 * reward targets. The action shows that list and then clears it, while the clearer empties it on
 * leaving home, on a session start or on skipped home actions. Both work on the fixture's
 * repository, so a test adds rewards, drives one path and checks the list and the holds. Fibers
 * are stepped by hand, which lets a test look at the state in mid-flight.
 */
#include "game/level_rewards/PendingVisualRewards.h"

#include "core/fibers/Fiber.h"
#include "core/fullscreen/FullScreenManager.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/view/RewardView.h"
#include "game/main_flow/IMainFlow.h"
#include "levels/abstractions/LevelSession.h"
#include "tests/game/level_rewards/LevelRewardsTestSupport.h"

#include <gtest/gtest.h>

namespace PendingVisualRewardsTest {
namespace {

using namespace Client::LevelRewards;
using namespace LevelRewardsTestSupport;
using namespace KorvaneModules::PuzzleGames::GameCore;

class Screen : public virtual IFullScreenOwner {
public:
    Fibers::Routine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
class HomeScreen final : public Screen, public Client::MainFlow::IMainFlow {};
class NoTransition final : public IFullScreenTransition {
public:
    Fibers::Routine TransitionOut() override { co_return; }
    Fibers::Routine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

// A presentation that lasts until the test lets it end.
class Flows final : public Client::RewardGiver::IStyledRewardFlowFactory {
public:
    class Flow final : public KorvaneModules::RewardGiver::IRewardFlow {
    public:
        explicit Flow(Flows& owner) : owner_(owner) {}
        // The coroutine is static and gets the factory's pointer by value, so it does not touch
        // the Flow object after this call. The factory must outlive the wait.
        Fibers::Routine Run() override { return Wait(&owner_); }

    private:
        static Fibers::Routine Wait(Flows* owner) {
            while (!owner->finished)
                co_yield nullptr;
        }
        Flows& owner_;
    };
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
               KorvaneModules::Rewards::RewardFlightStyle style) override {
        // The data is kept as a shared pointer, so a test can still inspect it after the action
        // has finished and cleared the repository.
        shown.push_back(data);
        styles.push_back(style);
        return std::make_shared<Flow>(*this);
    }
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> shown;
    std::vector<KorvaneModules::Rewards::RewardFlightStyle> styles;
    bool finished = false;
};

class PendingVisualRewardsTest : public ::testing::Test {
protected:
    // Runs a screen change to its end within the call. The Manual bucket means no player has to be
    // stepped, so this suits routines that finish without waiting for anything outside the fiber.
    void Change(Fibers::Routine change) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(change));
        fiber.StepUntilTerminated();
    }

    std::shared_ptr<RecordingHolds> holds = std::make_shared<RecordingHolds>();
    // The repository and the action are built from members declared above them, so the declaration
    // order has to stay: holds, repository, flows, action.
    std::shared_ptr<PendingVisualRewardsRepository> repository =
        std::make_shared<PendingVisualRewardsRepository>(holds);
    std::shared_ptr<Flows> flows = std::make_shared<Flows>();
    PendingVisualRewardsAction action{repository, flows};
    std::shared_ptr<KorvaneModules::LevelAbstractions::LevelSessionEvents> sessionEvents =
        std::make_shared<KorvaneModules::LevelAbstractions::LevelSessionEvents>();
};

TEST_F(PendingVisualRewardsTest, AddsMergeAndEachAddHoldsTheWholeListAnew) {
    repository->Add({Coins(50)});
    repository->Add({Coins(10), GameItemAmount(GameItemId("Inventory", "Star"), 1)});
    EXPECT_TRUE(repository->HasPendingRewards());
    // Amounts of the same item are summed in place and a new item goes to the end: 50 and 10 coins
    // become 60, followed by one star. The comparison is by order as well as by content.
    EXPECT_EQ(repository->Get(),
              (std::vector<GameItemAmount>{Coins(60), GameItemAmount(GameItemId("Inventory", "Star"), 1)}));
    ASSERT_EQ(holds->holds.size(), 2u);
    EXPECT_TRUE(holds->holds[0]->released) << "one hold at a time";
    EXPECT_EQ(holds->holds[1]->rewards, repository->Get());
    EXPECT_EQ(holds->Held(), 1u);

    repository->Clear();
    EXPECT_FALSE(repository->HasPendingRewards());
    EXPECT_EQ(holds->Held(), 0u) << "the counters show the full balance again";
}

TEST_F(PendingVisualRewardsTest, LeavingTheHomeScreenDropsWhatIsPendingComingBackDoesNot) {
    FullScreenManager screens(std::make_shared<NoTransition>());
    // The manager lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // clearer is declared after it and is therefore destroyed first, while the manager still
    // exists.
    PendingVisualRewardsRepositoryClearer clearer(
        repository, std::shared_ptr<IFullScreenManager>(&screens, [](auto*) {}), sessionEvents);
    auto home = std::make_shared<HomeScreen>();
    // Home has to be on the stack before the rewards are added, so that the Push below counts as
    // leaving it.
    screens.PrepareStackWithoutNotifications({home});

    repository->Add({Coins(5)});
    Change(screens.Push(std::make_shared<Screen>()));
    EXPECT_FALSE(repository->HasPendingRewards())
        << "a level started straight from home drops the last one's";

    // Added while the other screen is on top, so the Pop is an arrival at home; the 7 coins must
    // survive it.
    repository->Add({Coins(7)});
    Change(screens.Pop());
    EXPECT_EQ(repository->Get(), (std::vector<GameItemAmount>{Coins(7)}))
        << "back home from the board screen";

    clearer.HandleHomeScreenActionsSkipped();
    EXPECT_FALSE(repository->HasPendingRewards());
    EXPECT_EQ(holds->Held(), 0u);
}

// A level tapped from home before its actions flew the win's rewards (or after a run was cut short
// before them) opens its pre-level view over home: the counters there show the balance the player
// has, and the flight is not played later.
TEST_F(PendingVisualRewardsTest, ALevelSessionStartingDropsWhatIsPending) {
    // No screen manager is passed, so the drop seen below can come only from the session event.
    PendingVisualRewardsRepositoryClearer clearer(repository, nullptr, sessionEvents);
    repository->Add({Coins(24), GameItemAmount(GameItemId("Inventory", "Star"), 1)});
    ASSERT_EQ(holds->Held(), 1u);

    sessionEvents->InvokeSessionStarted(Session(false));
    EXPECT_FALSE(repository->HasPendingRewards());
    EXPECT_EQ(holds->Held(), 0u) << "the counters under the pre-level view keep the old balance";

    repository->Add({Coins(10)});
    // The rewards are added after the start event, as a running session would add them. The final
    // result and the end event must both leave them alone.
    sessionEvents->InvokeFinalResult(Session(true));
    sessionEvents->InvokeSessionEnded(Session(true));
    EXPECT_EQ(repository->Get(), (std::vector<GameItemAmount>{Coins(10)}))
        << "what the session itself earns waits for home";
}

TEST_F(PendingVisualRewardsTest, TheActionFliesTheMergedListInTheLevelWinStyleThenClears) {
    repository->Add({Coins(50)});
    repository->Add({Coins(10)});
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(action.Run());
    // One step brings the action as far as the flow's wait, since finished is still false. The
    // flow has been created by then, but nothing has been cleared.
    fiber.Step();
    ASSERT_EQ(flows->shown.size(), 1u);
    EXPECT_EQ(flows->shown[0]->Rewards(), (std::vector<GameItemAmount>{Coins(60)}));
    EXPECT_EQ(flows->shown[0]->Title(), "");
    EXPECT_FALSE(flows->shown[0]->ShouldDarkenBackground());
    EXPECT_FALSE(flows->shown[0]->RequireClick());
    EXPECT_EQ(flows->styles[0], KorvaneModules::Rewards::RewardFlightStyle::LevelWin);
    EXPECT_TRUE(repository->HasPendingRewards()) << "held while the rewards fly";

    flows->finished = true;
    fiber.StepUntilTerminated();
    EXPECT_FALSE(repository->HasPendingRewards());
    EXPECT_EQ(holds->Held(), 0u);
    EXPECT_EQ(action.Id(), "Pending Visual Rewards");
}

TEST_F(PendingVisualRewardsTest, AnInterruptedActionStillClears) {
    repository->Add({Coins(3)});
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(action.Run());
    fiber.Step();
    fiber.Step();
    // The flow's finished flag stays false, so code placed after the wait would not be reached.
    // The clearing has to happen as the fiber is torn down, or the hold would outlive the action.
    fiber.Terminate();
    EXPECT_FALSE(repository->HasPendingRewards());
    EXPECT_EQ(holds->Held(), 0u);
}

TEST_F(PendingVisualRewardsTest, NothingPendingShowsNoFlow) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(action.Run());
    fiber.Step();
    // With an empty list the action ends within its first step, without creating a flow that would
    // wait on the finished flag.
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(flows->shown.empty());
}

} // namespace
} // namespace PendingVisualRewardsTest
