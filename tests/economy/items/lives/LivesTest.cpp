/*
 * Tests the rules for player lives: filled once on a first run, one taken for a lost or killed
 * attempt, none while lives are unlimited. Attempts are simulated by raising level session events,
 * and a kill by restarting the world between the start and the result. The fixture boots first and
 * subscribes afterwards, so the first fill is not counted as a change. Later tests check the
 * context recorded with each economy change and how two saved states are merged.
 */
#include "economy/items/lives/Lives.h"

#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>

namespace LivesTest {

namespace {

using namespace KorvaneModules;
using TestSupport::FakeLevelSessionData;

// Every test starts with 5 lives, the limit, and with the two analytics events of the first fill
// already recorded.
class LivesTest : public ::testing::Test {
protected:
    LivesTest() {
        world.BootCompleted(); // the first run fills lives
        Subscribe();
    }
    Lives::ILives& Lives() { return *world.lives->Lives; }
    // Called again within a test to replace the subscription and set the counter to 0, which
    // leaves out the changes made by SetLives.
    void Subscribe() {
        changed = 0;
        subscription = Lives().SubscribeLifeCountChanged([this] { ++changed; });
    }
    void StartAttempt() {
        world.levelSessionEvents->InvokeAttemptStarted(std::make_shared<FakeLevelSessionData>(false));
    }
    void End(bool completed) {
        world.levelSessionEvents->InvokeFinalResult(std::make_shared<FakeLevelSessionData>(completed));
    }
    // Sets an exact count by emptying first. Spending 5, the limit, takes whatever is held and
    // never goes below 0, so the grant that follows has full room.
    void SetLives(std::int32_t count) {
        world.items->items->Spend(GameItems::GameItemAmount(GameItems::GameItemId("Inventory", "Life"), 5),
                                  {});
        world.Grant("Life", count);
    }

    TestSupport::EconomyWorld world;
    Engine::Subscription subscription;
    int changed = 0;
};

TEST_F(LivesTest, AFirstRunFillsLivesOnce) {
    EXPECT_EQ(Lives().GetLivesCount(), 5);
    EXPECT_EQ(world.analytics->events.size(), 2u) << "one give: its economy change and item event";
    SetLives(1);
    world.Restart();
    world.BootCompleted();
    // Without the remembered first run, this boot would bring the count back to 5.
    EXPECT_EQ(world.Count("Life"), 1) << "later starts do not fill";
}

TEST_F(LivesTest, ALostLevelCostsOneLifeAndAWonLevelNothing) {
    SetLives(3);
    Subscribe();
    StartAttempt();
    End(false);
    EXPECT_EQ(Lives().GetLivesCount(), 2);
    // Counts the loss alone, since Subscribe ran after SetLives.
    EXPECT_EQ(changed, 1);
    StartAttempt();
    End(true);
    EXPECT_EQ(Lives().GetLivesCount(), 2);
    // The won result has closed the attempt, so this lost one finds none in progress.
    End(false);
    EXPECT_EQ(Lives().GetLivesCount(), 2) << "a result without an attempt costs nothing";
}

TEST_F(LivesTest, AKillDuringAnAttemptCostsOneLifeOnce) {
    SetLives(3);
    StartAttempt();
    // No result is raised before the restart. The open attempt is remembered in the save and
    // charged at the next boot: 3 - 1 = 2.
    world.Restart();
    world.BootCompleted();
    EXPECT_EQ(world.Count("Life"), 2);
    world.Restart();
    world.BootCompleted();
    // The charge has cleared the remembered attempt, so another restart takes nothing.
    EXPECT_EQ(world.Count("Life"), 2);
}

TEST_F(LivesTest, UnlimitedLivesAreNeverCharged) {
    SetLives(1);
    world.Grant("Life_Unlimited", 600);
    EXPECT_EQ(Lives().GetLivesCount(), 5) << "unlimited lives fill to the limit";
    // Shows that having no lives does not count as being out of them while the unlimited period
    // runs.
    SetLives(0);
    EXPECT_FALSE(Lives().IsOutOfLives());
    EXPECT_TRUE(Lives().HasUnlimitedLives());
    EXPECT_EQ(Lives().GetTimeLeftForUnlimitedLives(), 600);
    StartAttempt();
    // The period ends in the middle of the attempt. The 602 s are well under the 1800 s a life
    // needs to grow back, so the count stays at 0.
    world.Advance(601);
    world.Advance(1);
    EXPECT_FALSE(Lives().HasUnlimitedLives());
    End(false);
    EXPECT_EQ(Lives().GetLivesCount(), 0);
    EXPECT_TRUE(Lives().IsOutOfLives());
    Subscribe();
    // A null context is accepted here, as it is by FillAllLives.
    Lives().ConsumeOneLife(nullptr);
    EXPECT_EQ(Lives().GetLivesCount(), 0);
    EXPECT_EQ(changed, 1) << "taking a life with none held still reports a change";
}

TEST_F(LivesTest, RegenerationTimeLeftIsZeroAtTheLimit) {
    EXPECT_EQ(Lives().LifeRegenerationMaxCount(), 5);
    EXPECT_EQ(Lives().GetRegenerationTimeLeft(), 0);
    SetLives(4);
    // Dropping below the limit starts a full period; at the limit no timer runs and the time left
    // reads 0.
    EXPECT_EQ(Lives().GetRegenerationTimeLeft(), 1800);
    world.Advance(100);
    EXPECT_EQ(Lives().GetRegenerationTimeLeft(), 1700);
    Lives().FillAllLives(nullptr);
    EXPECT_EQ(Lives().GetLivesCount(), 5);
    EXPECT_EQ(Lives().GetRegenerationTimeLeft(), 0);
    EXPECT_EQ(world.lives->LivesConfigGetter->Get()->CostAmount, 1200);
}

// The context of the last economy change of lives: source, details, location and tag.
std::string LastChange(const TestSupport::EconomyWorld& world) {
    // Searches from the newest event backwards, so the first match is the latest change.
    for (auto it = world.analytics->events.rbegin(); it != world.analytics->events.rend(); ++it) {
        const auto* change = dynamic_cast<
            const KorvaneModules::Purchasing::Analytics::AnalyticsEvents::GameEconomy::EconomyChangedEvent*>(
            it->get());
        // Passes over other event types and over changes without a context or from another source,
        // such as coin grants, so they may lie in between.
        if (change != nullptr && change->ChangeContext && change->ChangeContext->SourceCategory == "Lives") {
            const auto& c = *change->ChangeContext;
            // A missing tag is written as a dash, and empty details leave two slashes in a row, as
            // in Lives//UseLife.
            return change->TransactionType.value_or("") + " " + c.SourceCategory + "/" + c.SourceDetails +
                   "/" + c.Location + "/" + c.AnalyticsTag.value_or("-");
        }
    }
    return "none";
}

TEST_F(LivesTest, EveryLifeChangeCarriesItsTagAndLocation) {
    // This change comes from the boot in the fixture, before the test body runs.
    EXPECT_EQ(LastChange(world), "Deposit Lives/FillAllLives/FirstTimePlaying/-");
    StartAttempt();
    End(false);
    EXPECT_EQ(LastChange(world), "Withdrawal Lives//UseLife/LevelLost");
    StartAttempt();
    // Restarting with the attempt still open gives the same withdrawal as a loss, but under its
    // own tag.
    world.Restart();
    world.BootCompleted();
    EXPECT_EQ(LastChange(world), "Withdrawal Lives//UseLife/LevelForceQuit");
    world.Grant("Life_Unlimited", 60);
    EXPECT_EQ(LastChange(world), "Deposit Lives/FillAllLives/UnlimitedActivated/-")
        << "filled inside the grant";
    Lives::LivesContext refill{"RefillLives", "Shop", "Refill"};
    world.Advance(61);
    world.Advance(1);
    // The unlimited grant had filled lives to 5. Taking 2 makes room again, so that the refill has
    // something to deposit.
    world.items->items->Spend(GameItems::GameItemAmount(GameItems::GameItemId("Inventory", "Life"), 2), {});
    world.lives->Lives->FillAllLives(&refill);
    // The first two context values appear as details and location; the third, Refill, does not
    // reach the recorded change.
    EXPECT_EQ(LastChange(world), "Deposit Lives/RefillLives/Shop/-") << "a fill carries no tag of its own";
}

// Neither merge needs the last synchronized copy, so null is passed for it, whereas the item
// counts do not merge without one.
TEST(LivesStateMergeTest, FlagsMergeByTheirRules) {
    LivesForInventoryItems::LivesFirstTimePlayingState first, otherFirst;
    otherFirst.FirstTimeHandled = true;
    first.MergeFromOther(&otherFirst, nullptr);
    EXPECT_TRUE(first.FirstTimeHandled);
    otherFirst.FirstTimeHandled = false;
    // The other copy is now false while this one is true: the flag merges as a logical or, so
    // lives are not filled a second time.
    first.MergeFromOther(&otherFirst, nullptr);
    EXPECT_TRUE(first.FirstTimeHandled) << "handled once stays handled";

    LivesForInventoryItems::LivesLevelSessionState session, otherSession;
    session.AttemptInProgress = true;
    // Here a false from the other copy wins over a local true, so an attempt open on this side is
    // dropped by the merge.
    session.MergeFromOther(&otherSession, nullptr);
    EXPECT_FALSE(session.AttemptInProgress) << "the other copy replaces the local one";
}

} // namespace

} // namespace LivesTest
