/*
 * Checks how items grow back over time, first with the calculator alone on fixed counts and
 * limits, then in the whole economy world. The calculator turns the time since a timer's start
 * into an amount to pay and the seconds left until the next item. In the world tests, boot or a
 * spend below the limit starts a timer, advancing the clock makes it pay, and reaching the limit
 * stops it.
 */
#include "economy/items/inventory/TimedItems.h"
#include "foundation/timers/Timer.h"
#include "platform/system/TimeSpan.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>

namespace RegenerationTest {

namespace {

using namespace KorvaneModules;
using InventoryItems::ItemToRegenerate;
using InventoryItems::TimerRegenerationCalculator;

// A quantified inventory and limits of fixed values, for the calculator alone.
struct Fixed final : InventoryItems::IQuantifiedInventory, InventoryItems::IMaxItems {
    Engine::Subscription SubscribeInventoryChanged(InventoryItems::InventoryChangedHandler) override {
        return {};
    }
    // The calculator returns an amount and leaves paying to its caller, so changes can be ignored
    // and the count stays as the case set it.
    void Add(const std::string&, std::int32_t) override {}
    void Consume(const std::string&, std::int32_t) override {}
    std::int32_t GetAmount(const std::string&) override { return count; }
    std::int32_t MaxAllowed(const std::string&) override { return limit; }
    std::int32_t count = 0, limit = 5;
};

TEST(TimerRegenerationCalculatorTest, PaysEveryPassedPeriodUpToTheLimit) {
    struct Case {
        std::int32_t count, limit, t, n, duration;
        std::int64_t passed;
        std::int32_t amount, next;
    };
    // The finished timer pays one period, and the time after its end adds more. First row: 2700 -
    // 1800 = 900 s over, no further period, so 1 item and 1800 - 900 = 900 s to go. Second row:
    // 5400 s over make 3 more periods, 4 in all, cut to the room of 5 - 2 = 3.
    const Case cases[] = {
        {0, 5, 1800, 1, 1800, 2700, 1, 900},  // back 900 s after the timer ran out
        {2, 5, 1800, 1, 1800, 7200, 3, 1800}, // three periods passed, room for three
        {4, 5, 1800, 1, 1800, 7200, 1, 1800}, // count + n reaches the limit: n alone
        {0, 100, 60, 2, 60, 60 + 59, 2, 1},   // just short of another period
        {0, 100, 10, 5, 10, 10 + 1000000, 100, 10},
        {0, 5, 0, 1, 30, 90, 1, 0}, // a period under 1 s pays once, generates nothing
        {0, 2147483647, 1, 2147483646, 1, 10000000001, 2147483647, 1}, // no wrap-around: clamped to the room
    };
    auto clock = std::make_shared<System::FakeClock>();
    auto time = std::make_shared<TimeTracking::Time>(clock);
    for (const Case& c : cases) {
        auto data = std::make_shared<TimeTracking::TimerData>();
        data->Identifier = "Life_Regeneration";
        data->Duration = c.duration;
        // Placing the start in the past stands in for waiting, so one clock serves every case
        // without being advanced.
        data->StartTimeStamp = time->GetNow() - c.passed;
        TimeTracking::Timer timer(data, time);
        Fixed fixed;
        fixed.count = c.count;
        fixed.limit = c.limit;
        const ItemToRegenerate entry{"Life", c.t, c.n, true};
        // The same object is passed twice, once as the inventory and once as the limits. In the
        // last case the unclamped amount is about 2.1e19, too large even for 64 bits, so clamping
        // after multiplying would come too late.
        EXPECT_EQ(TimerRegenerationCalculator::CalculateAmountOfItemsToRegenerate(timer, fixed, entry, fixed),
                  c.amount)
            << c.count << "/" << c.passed;
        EXPECT_EQ(TimerRegenerationCalculator::GetRemainingTimeForNextItem(timer, entry), c.next)
            << c.count << "/" << c.passed;
    }
}

class RegenerationTest : public ::testing::Test {
protected:
    InventoryItems::IInventoryItems& Inventory() { return *world.inventory->inventoryItems; }
    void Spend(const std::string& item, std::int32_t amount) {
        world.items->items->Spend(GameItems::GameItemAmount(GameItems::GameItemId("Inventory", item), amount),
                                  {});
    }
    // The limit and the period are set before a test calls BootCompleted, which needs them to
    // decide on a timer. Heart starts at 0, whereas a first boot would fill Life to its limit and
    // leave no timer to test.
    RegenerationTest() {
        world.SetLimit("Heart", 5);
        world.SetRegeneration("Heart", 1800, 1, true);
    }
    TestSupport::EconomyWorld world;
};

TEST_F(RegenerationTest, ItemsGrowBackWhileTheAppIsClosed) {
    world.BootCompleted();
    EXPECT_TRUE(Inventory().IsItemRegenerating("Heart")) << "boot starts the timer below the limit";
    EXPECT_EQ(Inventory().GetSecondsLeftUntilItemRegenerate("Heart"), 1800);

    world.Restart(); // closed for 2700 s since the timer started
    // Moves the bare clock while nothing runs, unlike world.Advance. Of the 2700 s, 1800 pay one
    // heart and 900 count towards the next; the single second after boot leaves 899.
    world.clock->Advance(System::TimeSpan::FromSeconds(2700));
    world.BootCompleted();
    world.Advance(1);
    EXPECT_EQ(world.Count("Heart"), 1);
    EXPECT_EQ(Inventory().GetSecondsLeftUntilItemRegenerate("Heart"), 899) << "the passed part carries over";

    world.SetRegeneration("Heart", 1800, 1, false);
    // Ends the timer exactly, so no excess time remains that could shorten the next period.
    world.Advance(899);
    EXPECT_EQ(world.Count("Heart"), 2);
    EXPECT_EQ(Inventory().GetSecondsLeftUntilItemRegenerate("Heart"), 1800)
        << "without restart a full period";

    world.Restart();
    // 100000 s hold 55 full periods, but with 2 hearts held there is room for 3.
    world.clock->Advance(System::TimeSpan::FromSeconds(100000));
    world.BootCompleted();
    world.Advance(1);
    EXPECT_EQ(world.Count("Heart"), 5) << "never above the limit";
    EXPECT_FALSE(Inventory().IsItemRegenerating("Heart"));
}

TEST_F(RegenerationTest, TheLimitStopsTheTimerAndSpendingRestartsIt) {
    world.BootCompleted();
    world.Advance(600);
    world.Grant("Heart", 5);
    EXPECT_FALSE(Inventory().IsItemRegenerating("Heart"));
    // The 600 s that had passed before the grant are not remembered: the new timer starts at 1800
    // s, not 1200 s.
    Spend("Heart", 1);
    EXPECT_TRUE(Inventory().IsItemRegenerating("Heart"));
    EXPECT_EQ(Inventory().GetSecondsLeftUntilItemRegenerate("Heart"), 1800);
}

TEST_F(RegenerationTest, ClockSetBackRestartsTheTimerAtFullLength) {
    world.BootCompleted();
    world.Advance(1200);
    EXPECT_EQ(Inventory().GetSecondsLeftUntilItemRegenerate("Heart"), 600);
    // The timer's start now lies 2400 s in the future. Left alone it would show 600 + 3600 = 4200
    // s, so returning to the foreground restarts it from the present time.
    world.clock->Advance(System::TimeSpan::FromSeconds(-3600));
    world.timeTracking->OnApplicationWillEnterForeground();
    EXPECT_EQ(Inventory().GetSecondsLeftUntilItemRegenerate("Heart"), 1800);
    world.Advance(600);
    EXPECT_EQ(Inventory().GetSecondsLeftUntilItemRegenerate("Heart"), 1200)
        << "restarted now, not in the future";
}

TEST_F(RegenerationTest, TokensAndShortPeriodsNeverStartATimer) {
    world.SetLimit("Ads_FreeToken", 3);
    // This entry has room and a usable 60 s period, so it is the token item itself that is refused
    // a timer.
    world.SetRegeneration("Ads_FreeToken", 60, 1, true);
    world.SetLimit("Star", 10);
    world.SetRegeneration("Star", 0, 1, true);
    world.BootCompleted();
    EXPECT_FALSE(Inventory().IsItemRegenerating("Ads_FreeToken"));
    EXPECT_FALSE(Inventory().IsItemRegenerating("Star"));
    // A change of the count is another moment at which a timer could start, so the zero period is
    // checked again after it.
    world.Grant("Star", 1);
    EXPECT_FALSE(Inventory().IsItemRegenerating("Star"));
}

TEST_F(RegenerationTest, ARunningTimerWhosePeriodDroppedBelowOneSecondPaysOnceAndStops) {
    world.BootCompleted();
    // The running timer keeps its 1800 s length, but the amount of 2 is read when it pays. With a
    // period of 0 there are no further periods to count, so it pays 2 once and starts no new
    // timer.
    world.SetRegeneration("Heart", 0, 2, true);
    world.Advance(1800);
    world.Advance(1);
    EXPECT_EQ(world.Count("Heart"), 2);
    EXPECT_FALSE(Inventory().IsItemRegenerating("Heart"));
}

} // namespace

} // namespace RegenerationTest
