/*
 * Exercises the wheel's daily allowance, opening conditions, slot choice, reward delivery, state
 * merging and JSON reading without drawing anything. Most tests build a fresh WheelRules, change
 * its clock, config or state, and read the effect through another rule object that shares them.
 * GrantSpin plays the part of a completed spin. The selector, giver and merge tests feed their
 * subjects directly through QueuedRandom, RecordingRewardGiver and StateOf.
 */
#include "core/fibers/Fiber.h"
#include "core/json/JsonSerializer.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/liveops/daily_spin_wheel/DailySpinWheelTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace DailySpinWheelTests {

namespace DailySpinWheelRulesTest {
namespace {

using System::DateTime;

// Steps the routine by hand, so no player loop is needed. The cap of 1000 steps keeps a routine
// that never ends from hanging the run; nothing reports that the cap was hit, so the expectations
// after the call have to notice it.
void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i)
        fiber.Step();
}

// What the wheel's reward flow does with a granted spin.
void GrantSpin(WheelRules& rules, bool adSpin = false) {
    // Both records are needed. The placement conditions get no usage tracker and learn of the spin
    // through the saved login, while the button, cooldown and close rules look at the usage count.
    rules.dailyReward->Save(rules.clock->now);
    rules.usage->RecordSpinUsed();
    // An ad spin is counted by the RecordSpinUsed call above like any other; this adds the ad date
    // on top, which is why one free and one ad spin give a count of 2.
    if (adSpin) rules.usage->RecordAdSpinUsed();
}

TEST(DailySpinWheelDays, OneFreeSpinThenAdSpinThenNothingUntilMidnight) {
    WheelRules rules;
    EXPECT_TRUE(rules.placement->AreConditionsFulfilled());
    EXPECT_FALSE(rules.usage->HasUsedAllSpins());
    EXPECT_EQ(rules.cooldown->GetSecondsUntilNextSpinAvailable(), 0);

    GrantSpin(rules);
    EXPECT_TRUE(rules.usage->HasUsedAllSpins());
    EXPECT_FALSE(rules.usage->HasUsedAdSpin());
    // The scripted clock starts at noon, which leaves 12 hours, or 43200 seconds, to midnight.
    EXPECT_EQ(rules.cooldown->GetSecondsUntilNextSpinAvailable(), 12 * 3600);

    GrantSpin(rules, true);
    EXPECT_TRUE(rules.usage->HasUsedAdSpin());
    EXPECT_EQ(rules.State().SpinsUsedToday, 2);
    EXPECT_EQ(rules.State().AdSpinLastUsedDate, rules.clock->now);
    EXPECT_EQ(rules.State().LastLoggedIn, rules.clock->now);

    rules.clock->now = DateTime(2026, 3, 11, 0, 0, 0);
    // Nothing runs at midnight by itself. These queries notice the new day and reset the stored
    // count and date, so they have to come before the two checks on the raw state.
    EXPECT_FALSE(rules.usage->HasUsedAdSpin());
    EXPECT_FALSE(rules.usage->HasUsedAllSpins());
    EXPECT_EQ(rules.State().SpinsUsedToday, 0);
    EXPECT_EQ(rules.State().SpinsLastDate, DateTime(2026, 3, 11));
}

TEST(DailySpinWheelDays, CooldownRoundsUpAndEndsAtMidnight) {
    WheelRules rules;
    // Only 200 ms remain before midnight. Rounding up gives 1; rounding down would report 0 while
    // the spin is still spent.
    rules.clock->now = DateTime(2026, 3, 10, 23, 59, 59).AddMilliseconds(800);
    GrantSpin(rules);
    EXPECT_EQ(rules.cooldown->GetSecondsUntilNextSpinAvailable(), 1);
    rules.clock->now = DateTime(2026, 3, 10, 0, 0, 0);
    // The spent spin is written straight into the state, to get the longest possible wait: at
    // 00:00:00 a whole day of 24 * 3600 = 86400 seconds lies ahead.
    rules.State().SpinsLastDate = DateTime(2026, 3, 10);
    rules.State().SpinsUsedToday = 1;
    EXPECT_EQ(rules.cooldown->GetSecondsUntilNextSpinAvailable(), 86400);
    rules.clock->now = DateTime(2026, 3, 11, 0, 0, 0);
    EXPECT_EQ(rules.cooldown->GetSecondsUntilNextSpinAvailable(), 0);
}

TEST(DailySpinWheelDays, TwoSpinsPerDayCountTheAdSpinToo) {
    WheelRules rules;
    // With two spins allowed, one used leaves the wheel open and the second closes it. The ad spin
    // then takes the count to 3, so the count is not capped at the allowance.
    rules.config->config->SpinsPerDay = 2;
    GrantSpin(rules);
    EXPECT_FALSE(rules.usage->HasUsedAllSpins());
    GrantSpin(rules);
    EXPECT_TRUE(rules.usage->HasUsedAllSpins());
    GrantSpin(rules, true);
    EXPECT_EQ(rules.State().SpinsUsedToday, 3);
}

TEST(DailySpinWheelDays, NoFreeSpinWhenSpinsPerDayIsZero) {
    WheelRules rules;
    // Nothing has been used, yet a count of 0 already reaches an allowance of 0.
    rules.config->config->SpinsPerDay = 0;
    EXPECT_TRUE(rules.usage->HasUsedAllSpins());
}

TEST(DailySpinWheelDays, ClockSetBackResetsSpinsButKeepsTheWheelClosed) {
    WheelRules rules;
    GrantSpin(rules);
    // The clock now stands a day before the saved spin. The count belongs to another day and
    // resets, but the last login of 10 March lies in the future, which makes the day invalid and
    // keeps the placement closed. Turning the clock back therefore wins no extra opening.
    rules.clock->now = DateTime(2026, 3, 9, 12, 0, 0);
    EXPECT_FALSE(rules.usage->HasUsedAllSpins());
    EXPECT_TRUE(rules.dailyReward->IsInvalidDay(rules.clock->now));
    EXPECT_FALSE(rules.placement->AreConditionsFulfilled());
    // Once the clock passes the day of the saved login, the wheel opens again with no repair of
    // the state.
    rules.clock->now = DateTime(2026, 3, 11, 8, 0, 0);
    EXPECT_TRUE(rules.placement->AreConditionsFulfilled());
}

TEST(DailySpinWheelPlacement, OpensOncePerRunOnADayWithoutSpin) {
    WheelRules rules;
    // LevelRequired is 3 in WheelRules, so 2 and 3 are the two sides of the limit.
    rules.levels->current = 2;
    EXPECT_FALSE(rules.placement->AreConditionsFulfilled());
    rules.levels->current = 3;
    EXPECT_TRUE(rules.placement->AreConditionsFulfilled());
    // Showing the view closes the placement for this run even though no spin was used. The first
    // call also stores the ever-shown flag and saves; the second finds it set and does not save
    // again.
    rules.viewStatus->MarkAsShown();
    EXPECT_FALSE(rules.placement->AreConditionsFulfilled());
    EXPECT_TRUE(rules.State().WasMainViewEverShown);
    EXPECT_EQ(rules.store->saves, 1);
    rules.viewStatus->MarkAsShown();
    EXPECT_EQ(rules.store->saves, 1);

    // A new run on the same day after a spin stays closed, and opens on the next day.
    WheelRules nextRun;
    // Both runs now point at the same state object, with the ever-shown flag already true. What
    // makes this a new run is its own viewStatus, which has not been marked, so only the saved
    // login can close it below.
    nextRun.store->state = rules.store->state;
    GrantSpin(nextRun);
    EXPECT_FALSE(nextRun.placement->AreConditionsFulfilled());
    nextRun.clock->now = DateTime(2026, 3, 11, 0, 0, 1);
    EXPECT_TRUE(nextRun.placement->AreConditionsFulfilled());
}

TEST(DailySpinWheelPlacement, PastEveryLevelCountsAsTheRequiredLevel) {
    WheelRules rules;
    // Level 50 can't be reached when only 20 levels exist, so standing on level 20 is enough.
    // CompletedAllAvailableLevels is false here, as 20 > 20 does not hold, so the pass does not
    // depend on it.
    rules.config->config->LevelRequired = 50;
    rules.levels->current = 20;
    rules.levels->available = 20;
    EXPECT_TRUE(rules.dailyReward->HasRequiredLevel());
}

TEST(DailySpinWheelPlacement, DisabledOrEmptyWheelNeverOpensNorShowsItsButton) {
    WheelRules rules;
    // Without this the side button would be hidden for never having been opened, and its checks
    // would prove nothing about the disabled or empty config.
    rules.State().WasMainViewEverShown = true;
    rules.config->config->FeatureEnabled = false;
    EXPECT_FALSE(rules.placement->AreConditionsFulfilled());
    EXPECT_FALSE(rules.sideButton->AreFulfilled());

    rules.config->config->FeatureEnabled = true;
    rules.config->config->Rewards->clear();
    // Capture starts before the two checks, which together must leave a single warning, not one
    // each.
    TestSupport::LogCapture logs;
    EXPECT_FALSE(rules.placement->AreConditionsFulfilled());
    EXPECT_FALSE(rules.sideButton->AreFulfilled());
    EXPECT_EQ(logs.Count(KorvaneModules::KorvaneLogging::Level::Warning), 1);
    EXPECT_TRUE(logs.Contains("no slots"));
}

TEST(DailySpinWheelSideButton, ShowsAfterFirstOpeningAndHidesWhenSpinsAreGoneIfAsked) {
    WheelRules rules;
    EXPECT_FALSE(rules.sideButton->AreFulfilled());
    rules.viewStatus->MarkAsShown();
    EXPECT_TRUE(rules.sideButton->AreFulfilled());
    GrantSpin(rules);
    // By default a spent wheel keeps its button and its view. HideFeatureIfNoSpinsAvailable turns
    // both answers round, and the button returns at midnight with the new day's spin.
    EXPECT_TRUE(rules.sideButton->AreFulfilled());
    EXPECT_FALSE(rules.close->ShouldCloseAfterReward({}));
    rules.config->config->HideFeatureIfNoSpinsAvailable = true;
    EXPECT_FALSE(rules.sideButton->AreFulfilled());
    EXPECT_TRUE(rules.close->ShouldCloseAfterReward({}));
    rules.clock->now = DateTime(2026, 3, 11, 0, 0, 0);
    EXPECT_TRUE(rules.sideButton->AreFulfilled());
}

// A saved null calendar counts as none: the wheel starts it over and keeps the new one.
TEST(DailySpinWheelProvider, ANullDayEntryIsReplacedByAFreshOne) {
    WheelRules rules;
    rules.State().Data->insert_or_assign("DailySpinWheel", nullptr);
    EXPECT_EQ(rules.provider->GetDailyRewardData().CurrentDay, 0);
    // The entry comes back by reference, so this write has to land in the saved state. A temporary
    // replacement for the null would lose the 2.
    rules.provider->GetDailyRewardData().CurrentDay = 2;
    ASSERT_NE(rules.State().Data->at("DailySpinWheel"), nullptr);
    EXPECT_EQ(rules.State().Data->at("DailySpinWheel")->CurrentDay, 2);
}

TEST(DailySpinWheelProvider, KeepsItsDayEntryAndLastLogin) {
    WheelRules rules;
    EXPECT_EQ(rules.provider->Identifier(), "DailySpinWheel");
    EXPECT_EQ(rules.provider->GetDays(), std::vector<std::int32_t>{1});
    rules.provider->GetDailyRewardData().CurrentDay = 4;
    ASSERT_TRUE(rules.State().Data->TryGetValue("DailySpinWheel"));
    EXPECT_EQ((*rules.State().Data->TryGetValue("DailySpinWheel"))->CurrentDay, 4);
    int heard = 0;
    auto subscription = rules.dailyReward->UserLoggedIn().Subscribe([&] { ++heard; });
    // The saved time is the argument, 9:30, and not the clock's noon. One call notifies the
    // subscriber once and writes the settings once.
    rules.dailyReward->Save(DateTime(2026, 3, 10, 9, 30, 0));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(rules.provider->GetLastLoggedIn(), DateTime(2026, 3, 10, 9, 30, 0));
    EXPECT_EQ(rules.store->saves, 1);
}

// One row of the table: the slot weights, the raw value drawn, and the index that has to win.
struct DrawCase {
    std::vector<float> weights;
    float r;
    int expected;
};

// The winner is the first slot whose running total reaches the draw. For weights 1, 0, 3 the
// totals are 1, 1, 4: a draw of 1.0 stops at slot 0, and 1.001 passes the weightless slot and
// stops at 2. A draw of exactly 0 takes slot 0 even at weight 0, a negative weight counts as 0,
// and a draw beyond the total, such as 9 against 2, falls to the last slot.
TEST(DailySpinWheelSelector, WalksTheWeightsToTheDraw) {
    const std::vector<DrawCase> cases = {
        {{1, 0, 3}, 0.0F, 0}, {{1, 0, 3}, 1.0F, 0}, {{1, 0, 3}, 1.001F, 2}, {{1, 0, 3}, 4.0F, 2},
        {{0, 2}, 0.0F, 0},    {{0, 2}, 0.001F, 1},  {{-5, 1, 1}, 0.5F, 1},  {{1, 1}, 9.0F, 1},
    };
    for (const auto& c : cases) {
        auto random = std::make_shared<QueuedRandom>();
        random->floats.push_back(c.r);
        std::vector<DailySpinWheelRewardData> rewards;
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            rewards.push_back({static_cast<std::int32_t>(i), "Inventory|Coin", 1, c.weights[i]});
        EXPECT_EQ(DailySpinWheelRewardSelector(random).Select(rewards).RewardIndex, c.expected)
            << "r=" << c.r;
    }
}

TEST(DailySpinWheelSelector, UniformWithoutPositiveWeightsAndNoDrawForOneSlot) {
    auto random = std::make_shared<QueuedRandom>();
    // No weight is positive, so the slot comes from one integer draw instead of the weighted walk.
    random->ints.push_back(2);
    std::vector<DailySpinWheelRewardData> rewards = {{0, "a", 1, 0}, {1, "b", 1, -1}, {2, "c", 1, 0}};
    EXPECT_EQ(DailySpinWheelRewardSelector(random).Select(rewards).RewardIndex, 2);
    EXPECT_EQ(random->draws, 1);
    // A lone slot wins without touching the random source, so draws stays at 1. Index 7 shows that
    // the slot's own RewardIndex is kept, not its position in the list.
    EXPECT_EQ(DailySpinWheelRewardSelector(random).Select({{7, "x", 1, 0}}).RewardIndex, 7);
    EXPECT_EQ(random->draws, 1);
}

TEST(DailySpinWheelGiver, GivesOneAmountWithItsContextOrNothing) {
    auto giver = std::make_shared<RecordingRewardGiver>();
    DailySpinWheelRewardGiver wheelGiver(giver);
    RunToEnd(wheelGiver.Give({0, "Inventory|Coin", 25, 1}));
    ASSERT_EQ(giver->flows.size(), 1U);
    const auto& flow = *giver->flows[0];
    ASSERT_EQ(flow.Rewards().size(), 1U);
    EXPECT_EQ(flow.Rewards()[0].Id.ItemName(), "Coin");
    EXPECT_EQ(flow.Rewards()[0].Id.DomainName(), "Inventory");
    EXPECT_EQ(flow.Rewards()[0].Amount, 25);
    EXPECT_EQ(flow.Title(), "Reward");
    EXPECT_TRUE(flow.ShouldDarkenBackground());
    EXPECT_TRUE(flow.RequireClick());
    EXPECT_EQ(giver->contexts[0].SourceCategory, "DailySpinWheel");
    EXPECT_EQ(giver->contexts[0].SourceDetails, "SpinWheel");

    // A reward without an id or without an amount starts no flow at all, so the recorded count
    // stays at 1.
    for (DailySpinWheelRewardData empty :
         {DailySpinWheelRewardData{0, "", 5, 1}, DailySpinWheelRewardData{0, "Inventory|Coin", 0, 1}}) {
        RunToEnd(wheelGiver.Give(empty));
    }
    EXPECT_EQ(giver->flows.size(), 1U);
}

DailySpinWheelPersistableState StateOf(DateTime login, DateTime spinDay, DateTime adDay, int used,
                                       bool shown = false) {
    DailySpinWheelPersistableState state;
    state.LastLoggedIn = login;
    state.SpinsLastDate = spinDay;
    state.AdSpinLastUsedDate = adDay;
    state.SpinsUsedToday = used;
    state.WasMainViewEverShown = shown;
    return state;
}

// The copy holding the latest day wins, whichever of its dates that is, and its dates and count
// are taken together. The ever-shown flag is apart from this: once true in a copy, it stays true
// even if that copy loses.
TEST(DailySpinWheelMerge, TakesTheRecordWholeFromTheLatestCopy) {
    const DateTime today(2026, 3, 10, 9, 0, 0), yesterday(2026, 3, 9, 22, 0, 0),
        tomorrow(2026, 3, 11, 1, 0, 0);
    {
        auto own = StateOf(today, today.Date(), DateTime(), 1);
        const auto newest = StateOf(yesterday, yesterday.Date(), DateTime(), 5, true);
        own.MergeFromOther(&newest, nullptr);
        EXPECT_EQ(own.SpinsUsedToday, 1);
        EXPECT_EQ(own.LastLoggedIn, today);
        EXPECT_TRUE(own.WasMainViewEverShown);
    }
    {
        auto own = StateOf(today, today.Date(), today, 1);
        // Login and spin day are older than ours, but the ad date of 11 March is the latest of
        // all. The whole record follows it, so LastLoggedIn even moves back to yesterday.
        const auto newest = StateOf(yesterday, yesterday.Date(), tomorrow, 7);
        own.MergeFromOther(&newest, nullptr);
        EXPECT_EQ(own.SpinsUsedToday, 7);
        EXPECT_EQ(own.LastLoggedIn, yesterday);
        EXPECT_EQ(own.AdSpinLastUsedDate, tomorrow);
    }
    {
        // The same day at a later hour is not newer.
        auto own = StateOf(DateTime(2026, 3, 10, 1, 0, 0), today.Date(), DateTime(), 1);
        const auto newest = StateOf(DateTime(2026, 3, 10, 23, 0, 0), today.Date(), DateTime(), 2);
        // This copy has no login, yet its spin day of 11 March beats both others, so its count of
        // 3 wins.
        const auto last = StateOf(DateTime(), tomorrow.Date(), DateTime(), 3, true);
        own.MergeFromOther(&newest, &last);
        EXPECT_EQ(own.SpinsUsedToday, 3);
        EXPECT_TRUE(own.WasMainViewEverShown);
    }
}

TEST(DailySpinWheelRecords, ConfigAndStateReadTheirKeys) {
    auto config = JsonSerializer::Decode<DailySpinWheelConfig>(
        R"({"Enabled":true,"LevelRequired":3,"Rewards":[{"reward":{"id":"Inventory|Coin","amount":50},"weight":2.5},{}]})");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->FeatureEnabled);
    // The JSON has no key for this, so the default of one spin a day remains.
    EXPECT_EQ(config->SpinsPerDay, 1);
    const auto rewards = RewardDataOf(*config);
    ASSERT_EQ(rewards.size(), 2U);
    EXPECT_EQ(rewards[0].RewardId, "Inventory|Coin");
    EXPECT_EQ(rewards[0].RewardAmount, 50);
    EXPECT_FLOAT_EQ(rewards[0].Weight, 2.5F);
    // The index comes from the slot's position. An empty entry still takes a place on the wheel,
    // with no id and a weight of 1.
    EXPECT_EQ(rewards[1].RewardIndex, 1);
    EXPECT_TRUE(rewards[1].RewardId.empty());
    EXPECT_FLOAT_EQ(rewards[1].Weight, 1.0F);
}

} // namespace
} // namespace DailySpinWheelRulesTest

} // namespace DailySpinWheelTests
