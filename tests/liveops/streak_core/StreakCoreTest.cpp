/*
 * Checks the rules of a streak through its public interface, with in-memory fakes on every side of
 * it. A progress signal, a reset signal or a paid refill makes the streak work out a new state and
 * hand it to the state access, while rewards and payments land in a recording item store; the
 * tests read both afterwards. The definition and the availability are asked for again as
 * operations run, so a test can swap them between two calls without building a new streak.
 */
#include "liveops/streak_core/StreakCore.h"

#include "tests/liveops/streak_core/StreakFakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace StreakCoreTest {

namespace Core = KorvaneModules::StreakCore;
namespace GI = KorvaneModules::GameItems;

using namespace StreakTesting;
using Core::StreakAvailabilityState;
using Core::StreakRefillResult;

// Members are initialised in the order they are declared, so the composer has to stay below the
// items it takes, and the streak below everything passed to CreateStreak.
class StreakCoreTest : public ::testing::Test {
protected:
    // Tier rewards: [one booster A], [one booster A, 50 coins], [two boosters B]; refills cost 90 gems.
    void SetUp() override { Define(90); }
    // Swaps in a whole new definition, since the old one is held as const. The streak picks it up
    // the next time it asks.
    void Define(std::int32_t refillCost) {
        definition->definition = std::make_shared<const Core::StreakDefinition>(
            std::vector<Core::StreakReward>{
                Core::StreakReward(std::vector<GI::GameItemAmount>{Amount("BoosterA", 1)}),
                Core::StreakReward(
                    std::vector<GI::GameItemAmount>{Amount("BoosterA", 1), Amount("Coins", 50)}),
                Core::StreakReward(std::vector<GI::GameItemAmount>{Amount("BoosterB", 2)})},
            refillCost, Item("Gems"));
    }
    // Writes the stored tier directly, without a signal, so the update counter does not move.
    void At(std::int32_t tier) { state->stored.CurrentTier = tier; }

    std::shared_ptr<StateAccess> state = std::make_shared<StateAccess>();
    std::shared_ptr<Definition> definition = std::make_shared<Definition>();
    std::shared_ptr<Availability> availability = std::make_shared<Availability>();
    std::shared_ptr<Signals> signals = std::make_shared<Signals>();
    std::shared_ptr<RecordingItems> items = std::make_shared<RecordingItems>();
    Core::StreakCoreSystemComposer composer{items};
    // The same object is passed twice: once as the source of progress and once as the source of
    // resets.
    std::shared_ptr<Core::IStreak> streak =
        composer.streakCore->CreateStreak(state, definition, availability, signals, signals);
};

TEST_F(StreakCoreTest, SuccessesClimbToTheTopTierAndAResetDropsToZeroKeepingTheTopLength) {
    struct Expected {
        std::int32_t tier, last, length, top;
    };
    // The fourth raise finds the streak at its top tier. CurrentTier stays 3 because there are
    // only three tiers, LastTier catches up to 3, and the length still grows to 4.
    const std::vector<Expected> climb = {{1, 0, 1, 1}, {2, 1, 2, 2}, {3, 2, 3, 3}, {3, 3, 4, 4}};
    for (const Expected& e : climb) {
        signals->progress.Raise(7); // the value carried is not a tier
        const Core::StreakState s = streak->GetStreakState();
        EXPECT_EQ((std::vector<std::int32_t>{s.CurrentTier, s.LastTier, s.StreakLength, s.StreakTopLength}),
                  (std::vector<std::int32_t>{e.tier, e.last, e.length, e.top}));
        EXPECT_EQ(s.MaxTier, 3);
    }
    // The reset moves the old tier, 3, into LastTier and sets the tier and the length to 0. The
    // top length of 4 survives.
    signals->reset.Raise();
    const Core::StreakState s = streak->GetStreakState();
    EXPECT_EQ((std::vector<std::int32_t>{s.CurrentTier, s.LastTier, s.StreakLength, s.StreakTopLength}),
              (std::vector<std::int32_t>{0, 3, 0, 4}));
    // Four raises and one reset make five updates, so the raise at the top tier is stored as well.
    EXPECT_EQ(state->updates, 5);
}

TEST_F(StreakCoreTest, AnUnavailableStreakIgnoresItsSignalsButStillAnswers) {
    for (StreakAvailabilityState unavailable :
         {StreakAvailabilityState::Disabled, StreakAvailabilityState::Locked}) {
        availability->state = unavailable;
        At(2);
        signals->progress.Raise(1);
        signals->reset.Raise();
        // The counter is not cleared between the two passes, so this also shows that neither state
        // let a signal through.
        EXPECT_EQ(state->updates, 0);
        EXPECT_EQ(streak->GetStreakState().CurrentTier, 2);
        EXPECT_EQ(streak->GetStreakState().AvailabilityState, unavailable);
        // Rewards for tier 2 are still worked out while the streak is unavailable: BoosterA and
        // Coins make two entries.
        EXPECT_EQ(streak->GetCurrentStreakTierRewards().Items.size(), 2u);
        EXPECT_FALSE(streak->CanRefillStreak());
    }
}

// Tiers count from one, and tier N collects the rewards of tiers 1 to N. At tier 2 the two single
// BoosterA merge into an amount of 2 at the place where the item first appeared, followed by the
// 50 coins.
TEST_F(StreakCoreTest, CurrentRewardsAccumulateTiersOneToTheCurrentSummingEqualItemsInPlace) {
    struct Case {
        std::int32_t tier;
        std::vector<GI::GameItemAmount> expected;
    };
    // Tiers of zero or below collect nothing, and a stored tier beyond the definition collects
    // just the three tiers that exist.
    const Case cases[] = {
        {0, {}},
        {-1, {}},
        {1, {Amount("BoosterA", 1)}},
        {2, {Amount("BoosterA", 2), Amount("Coins", 50)}},
        {3, {Amount("BoosterA", 2), Amount("Coins", 50), Amount("BoosterB", 2)}},
        {9, {Amount("BoosterA", 2), Amount("Coins", 50), Amount("BoosterB", 2)}}, // the definition shrank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        At(c.tier);
        EXPECT_EQ(streak->GetCurrentStreakTierRewards().Items, c.expected);
    }
    // Asking for one tier does not accumulate. Valid numbers are 1 to 3 here, and a number outside
    // them gives an empty reward instead of an error.
    EXPECT_TRUE(streak->GetStreakTierRewards(0).IsEmpty());
    EXPECT_TRUE(streak->GetStreakTierRewards(4).IsEmpty());
    EXPECT_EQ(streak->GetStreakTierRewards(1).Items, std::vector<GI::GameItemAmount>{Amount("BoosterA", 1)});
    // A stored tier of 9 is left as it is until the next progress signal, which limits the new
    // tier to 3 rather than going to 10.
    At(9);
    signals->progress.Raise(1);
    EXPECT_EQ(streak->GetStreakState().CurrentTier, 3) << "the next increment comes down to the top tier";
}

TEST_F(StreakCoreTest, AGrantCarriesTheContextAndTheCurrentTierAsItsMilestone) {
    At(2);
    Core::StreakContext context{"winStreak", "tierReward", "levelStart", "instance-1"};
    streak->GrantCurrentStreakTierRewards(context);
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].items,
              (std::vector<GI::GameItemAmount>{Amount("BoosterA", 2), Amount("Coins", 50)}));
    // The first four fields come from the caller's context unchanged. The milestone is filled in
    // by the streak as the current tier in text form, here "2".
    const auto& given = items->given[0].context;
    EXPECT_EQ((std::vector<std::string>{given.SourceCategory, given.SourceDetails, given.Location,
                                        given.FeatureInstanceId, given.Milestone}),
              (std::vector<std::string>{"winStreak", "tierReward", "levelStart", "instance-1", "2"}));
    // Tier 0 has no rewards and the second call passes an empty reward. Both stop before the item
    // store, so the single grant from above remains the only one.
    At(0);
    streak->GrantCurrentStreakTierRewards(context);
    streak->GrantRewardsForStreak({}, context);
    EXPECT_EQ(items->given.size(), 1u) << "nothing to grant gives nothing";
}

// The checks run in order: the tier must be 0, then the currency must cover the price, then the
// spend must really take it. The tier is raised only after the last one.
TEST_F(StreakCoreTest, ARefillIsPaidOnlyFromTierZeroWithEnoughCurrencyAndOnlyWhenTheSpendTakesIt) {
    struct Case {
        const char* name;
        std::int32_t tier;
        std::int32_t gems;
        bool spendSucceeds;
        StreakRefillResult expected;
        // The query sees the tier and the balance but cannot foresee a refused spend, so the last
        // case expects true here although the refill then fails.
        bool canRefill;
        std::int32_t tierAfter;
        std::int32_t gemsAfter;
    };
    const Case cases[] = {
        {"exactly the price at tier 0", 0, 90, true, StreakRefillResult::Succeeded, true, 3, 0},
        {"more than the price", 0, 200, true, StreakRefillResult::Succeeded, true, 3, 110},
        {"the streak still runs", 1, 200, true, StreakRefillResult::AlreadyProgressed, false, 1, 200},
        {"one short", 0, 89, true, StreakRefillResult::LackOfFunds, false, 0, 89},
        {"the spend is refused", 0, 90, false, StreakRefillResult::LackOfFunds, true, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LastTier starts at 2 so that the 0 expected after a refill shows it was overwritten with
        // the tier the refill started from.
        state->stored = Core::StreakPersistableState{c.tier, 2, 5, 6};
        items->held = {{Item("Gems").SerializedId(), c.gems}};
        items->spent.clear();
        items->spendsSucceed = c.spendSucceeds;
        EXPECT_EQ(streak->CanRefillStreak(), c.canRefill);
        EXPECT_EQ(streak->TryRefillStreak({"winStreak", "refill", "levelEnd", ""}), c.expected);
        EXPECT_EQ(state->stored.CurrentTier, c.tierAfter);
        EXPECT_EQ(items->GetAmount(Item("Gems")), c.gemsAfter);
        if (c.expected == StreakRefillResult::Succeeded) {
            EXPECT_EQ(state->stored.LastTier, 0);
            EXPECT_EQ(state->stored.StreakLength, 5) << "a refill buys the tier, not the length";
        }
        // A spend is attempted only once the tier and the balance pass. The refused case therefore
        // has one recorded spend and still 90 gems; as Spend returns nothing, the unchanged
        // balance is the sign of the refusal.
        const bool asked = c.tier == 0 && c.gems >= 90;
        ASSERT_EQ(items->spent.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(items->spent[0].items, std::vector<GI::GameItemAmount>{Amount("Gems", 90)});
            EXPECT_EQ(items->spent[0].context.Milestone, "3") << "the tier count";
            EXPECT_EQ(items->spent[0].context.Location, "levelEnd");
        }
    }
    EXPECT_EQ(streak->GetStreakRefillCost(), 90);
}

// TryRefillStreak succeeds on a locked streak, so a caller that wants availability respected has
// to ask CanRefillStreak first.
TEST_F(StreakCoreTest, TheRefillAsksNoAvailabilityButCanRefillDoes) {
    availability->state = StreakAvailabilityState::Locked;
    items->held = {{Item("Gems").SerializedId(), 90}};
    EXPECT_FALSE(streak->CanRefillStreak());
    EXPECT_EQ(streak->TryRefillStreak({}), StreakRefillResult::Succeeded);
    EXPECT_EQ(state->stored.CurrentTier, 3);
}

TEST_F(StreakCoreTest, TheDefinitionIsAskedAgainOnEveryOperation) {
    At(3);
    // A definition with no reward list has no tiers, so the stored tier of 3 now collects nothing,
    // while the refill cost of 5 is still read from it.
    definition->definition = std::make_shared<const Core::StreakDefinition>(std::nullopt, 5, Item("Gems"));
    EXPECT_EQ(streak->GetStreakState().MaxTier, 0);
    EXPECT_TRUE(streak->GetCurrentStreakTierRewards().IsEmpty());
    EXPECT_EQ(streak->GetStreakRefillCost(), 5);
    definition->definition = nullptr;
    EXPECT_EQ(streak->GetStreakState().MaxTier, 0) << "no definition reads as an empty one";
}

} // namespace StreakCoreTest
