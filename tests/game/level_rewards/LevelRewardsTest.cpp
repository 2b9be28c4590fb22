/*
 * Checks what a finished level pays: coins and items configured per difficulty, coins for moves
 * and boosters left, and rewards from added providers, merged into one list. The fixture wires the
 * rewards composition to session events, a fake configuration, a settable difficulty and recorders
 * for given items and holds. Tests set the configuration, play a session through those events,
 * then read the merged list or what was given. Board counts matter only between the attempt's end
 * and the session's end, so the order of events decides the result. One test swaps the recorder
 * for the economy world, and the last two query the config object directly.
 */
#include "game/level_rewards/LevelRewards.h"

#include "economy/items/items_service/IItems.h"
#include "game/level_progress/LevelBoardState.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "tests/game/level_rewards/LevelRewardsTestSupport.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace LevelRewardsTest {
namespace {

using namespace Client::LevelRewards;
using namespace LevelRewardsTestSupport;
using Client::MapElementsVisuals::MapLevelDifficulty;
using KorvaneModules::LevelAbstractions::LevelSessionEvents;

// Builds the same item that the configuration text "Inventory|Star" names, so expected lists can
// be compared with paid ones.
GameItemAmount Stars(std::int32_t amount) {
    return GameItemAmount(GameItemId("Inventory", "Star"), amount);
}

LevelDifficultyRewards Entry(MapLevelDifficulty difficulty, std::vector<LevelRewardItem> rewards) {
    return LevelDifficultyRewards{difficulty, std::move(rewards)};
}

// What the items service was asked to give, and why.
class RecordingItems final : public KorvaneModules::Items::IItems {
public:
    void Give(const std::vector<GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        // The items and their context are pushed together, so the same index in both vectors
        // belongs to the same call.
        given.push_back(items);
        contexts.push_back(context);
    }
    void Spend(const GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    std::int32_t GetAmount(const GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // Makes the body a coroutine that finishes at once and leaves the result object untouched.
        co_return;
    }
    std::vector<std::vector<GameItemAmount>> given;
    std::vector<KorvaneModules::Items::ItemContext> contexts;
};

// Returns the same list on each call, whatever the session or board holds, so any change in a
// merged total comes from the other providers.
class PayingProvider final : public ILevelRewardsProvider {
public:
    explicit PayingProvider(std::vector<GameItemAmount> rewards) : rewards_(std::move(rewards)) {}
    std::vector<GameItemAmount> GetRewards() override { return rewards_; }

private:
    std::vector<GameItemAmount> rewards_;
};

// The level-rewards composition over a real session, its board-state access and its config.
class LevelRewardsTest : public ::testing::Test {
protected:
    LevelRewardsTest() {
        // Built in the constructor body, when the members it is handed already exist. It is
        // declared last, so it is also destroyed first, before the objects it was given.
        composer.emplace(events, configuration, items, nullptr, nullptr, holds, nullptr, difficulty,
                         boardState.levelBoardStateProvider);
    }
    // A session that ends its attempt with these moves and boosters left, then its final result.
    void FinishLevel(bool completed, std::int32_t movesLeft, std::int32_t boostersLeft) {
        // The order matters: the attempt's end supplies the moves and boosters, the final result
        // triggers the giving, and the session's end comes last because it clears the board state.
        auto data = Session(completed);
        events->InvokeSessionStarted(data);
        EndAttempt(*data, movesLeft, boostersLeft);
        events->InvokeFinalResult(data);
        events->InvokeSessionEnded(data);
    }
    // The merged rewards as the won flow reads them, between the attempt's end and the session's.
    std::vector<GameItemAmount> RewardsAfter(std::int32_t movesLeft, std::int32_t boostersLeft,
                                             bool won = true) {
        // No final result is invoked on this path, so the list is read without anything being
        // given or queued.
        auto data = Session(won);
        events->InvokeSessionStarted(data);
        EndAttempt(*data, movesLeft, boostersLeft);
        auto rewards = composer->levelRewardsProviderRepository->GetAllRewards();
        events->InvokeSessionEnded(data);
        return rewards;
    }
    void Configure(LevelRewardsConfig config) {
        // The composer exists before a test calls this, so rewards have to follow the
        // configuration current when they are read, not the one at construction.
        configuration->Set(std::make_shared<LevelRewardsConfig>(std::move(config)));
    }

    std::shared_ptr<LevelSessionEvents> events = std::make_shared<LevelSessionEvents>();
    std::shared_ptr<TestSupport::FakeConfiguration> configuration =
        std::make_shared<TestSupport::FakeConfiguration>();
    std::shared_ptr<RecordingItems> items = std::make_shared<RecordingItems>();
    std::shared_ptr<RecordingHolds> holds = std::make_shared<RecordingHolds>();
    // Tests that leave this alone are paid from the Normal entry.
    std::shared_ptr<FixedDifficulty> difficulty = std::make_shared<FixedDifficulty>();
    // Takes events in its initialiser, so it must stay declared below that member.
    Client::LevelProgress::LevelBoardStateAccessSystemComposer boardState{events};
    std::optional<LevelRewardsSystemComposer> composer;
};

TEST_F(LevelRewardsTest, ProvidersMergeIntoOneEntryPerItemAtItsFirstPlace) {
    struct Case {
        const char* name;
        MapLevelDifficulty difficulty;
        LevelRewardsConfig config;
        std::int32_t movesLeft, boostersLeft;
        std::vector<GameItemAmount> expected;
    };
    // Each config lists the entries, then the coins per move, then the coins per booster. The
    // first case pays 50 + 3 * 1 + 2 * 1 = 55 coins; the second keeps the star in front and pays
    // 20 + 4 * 1 = 24. SuperHard has no entry but still earns 3 * 2 = 6. Rates of zero or below
    // add no coins and never take any away, and they leave no zero entry in the list.
    const Case cases[] = {
        {"configured coins, moves and boosters make one amount",
         MapLevelDifficulty::Hard,
         {{Entry(MapLevelDifficulty::Hard, {{"Inventory|Coin", 50}})}, 1, 1},
         3,
         2,
         {Coins(55)}},
        {"moves coins join the configured coins behind the star",
         MapLevelDifficulty::Normal,
         {{Entry(MapLevelDifficulty::Normal, {{"Inventory|Star", 1}, {"Inventory|Coin", 20}})}, 1, 1},
         4,
         0,
         {Stars(1), Coins(24)}},
        {"an item twice in one difficulty is summed",
         MapLevelDifficulty::Normal,
         {{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 10}, {"Inventory|Coin", 5}})}, 0, 0},
         3,
         3,
         {Coins(15)}},
        {"only the first entry of a difficulty counts",
         MapLevelDifficulty::Normal,
         {{Entry(MapLevelDifficulty::Normal, {{"Inventory|Star", 2}}),
           Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 99}})},
          0,
          0},
         0,
         0,
         {Stars(2)}},
        {"a difficulty without an entry still pays the moves",
         MapLevelDifficulty::SuperHard,
         {{Entry(MapLevelDifficulty::Hard, {{"Inventory|Coin", 50}})}, 2, 1},
         3,
         0,
         {Coins(6)}},
        {"a zero rate pays no moves coins", MapLevelDifficulty::Normal, {{}, 0, 1}, 9, 0, {}},
        {"a negative rate pays nothing", MapLevelDifficulty::Normal, {{}, -3, -1}, 4, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so both the configuration and the difficulty are set anew
        // each time.
        Configure(c.config);
        difficulty->difficulty = c.difficulty;
        EXPECT_EQ(RewardsAfter(c.movesLeft, c.boostersLeft), c.expected);
    }
}

TEST_F(LevelRewardsTest, WithoutAConfigurationRecordTheDefaultRatesPay) {
    // With whole rates that are not negative, 3 moves and 2 boosters make 5 coins only if each
    // rate is 1.
    EXPECT_EQ(RewardsAfter(3, 2), (std::vector<GameItemAmount>{Coins(5)}));
}

TEST_F(LevelRewardsTest, BeforeTheAttemptEndsOnlyTheConfiguredRewardsCount) {
    // Rates of 5 would show up clearly if moves or boosters were counted without a finished
    // attempt.
    Configure({{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 10}})}, 5, 5});
    // No session at all, as the pre-level preview asks.
    EXPECT_EQ(composer->levelRewardsProviderRepository->GetAllRewards(),
              (std::vector<GameItemAmount>{Coins(10)}));
}

// The preview names what only the win's end counts, at the configured rates; a rate that pays
// nothing is not named.
TEST_F(LevelRewardsTest, ThePreviewNamesTheCoinsCountedAtTheEnd) {
    struct Case {
        std::int32_t perMove, perBooster;
        std::vector<std::string> described;
    };
    // The wording follows the rate: 1 gives "coin" and 2 or more gives "coins". Moves are named
    // before power pieces.
    const Case cases[] = {
        {1, 1, {"+1 coin per move left", "+1 coin per power piece left"}},
        {2, 0, {"+2 coins per move left"}},
        {0, 3, {"+3 coins per power piece left"}},
        {0, -1, {}},
    };
    for (const Case& c : cases) {
        Configure({{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 10}})}, c.perMove, c.perBooster});
        EXPECT_EQ(composer->levelRewardsProviderRepository->DescribeRewardsCountedAtTheEnd(), c.described)
            << c.perMove << " a move, " << c.perBooster << " a booster";
    }
}

// The failed view shows what the level pays before a retry: a lost or quit attempt's moves and
// power pieces left are no part of it (level 9 read 25, then 28 out of moves, 43 quit with 18 left).
TEST_F(LevelRewardsTest, ALostAttemptsMovesAndBoostersLeftPayNothing) {
    Configure({{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 25}})}, 1, 1});
    // Three boosters left at a rate of 1 would make 28 if a lost attempt counted them. The last
    // check repeats the quit attempt's 18 moves as a win, which pays 25 + 18 = 43, so only the
    // outcome makes the difference.
    EXPECT_EQ(RewardsAfter(0, 3, false), (std::vector<GameItemAmount>{Coins(25)})) << "out of moves";
    EXPECT_EQ(RewardsAfter(18, 0, false), (std::vector<GameItemAmount>{Coins(25)})) << "quit";
    EXPECT_EQ(RewardsAfter(18, 0, true), (std::vector<GameItemAmount>{Coins(43)})) << "won";
}

TEST_F(LevelRewardsTest, FeatureProvidersComeAfterTheBuiltInOnes) {
    Configure({{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 10}})}, 1, 1});
    // The provider lists its ticket before its coin, so the expected order can only come from the
    // merge.
    composer->levelRewardsProviderRegistry->Register(std::make_shared<PayingProvider>(
        std::vector<GameItemAmount>{GameItemAmount(GameItemId("Team", "Ticket"), 2), Coins(1)}));
    // Coins are 10 configured, 2 for moves and 1 from the added provider. They stay first because
    // a built-in provider named them first; the ticket is new and goes to the end.
    EXPECT_EQ(RewardsAfter(2, 0),
              (std::vector<GameItemAmount>{Coins(13), GameItemAmount(GameItemId("Team", "Ticket"), 2)}));
}

TEST_F(LevelRewardsTest, ACompletedLevelGivesOnceAndQueuesTheSameList) {
    Configure({{Entry(MapLevelDifficulty::Hard, {{"Inventory|Coin", 50}})}, 1, 1});
    difficulty->difficulty = MapLevelDifficulty::Hard;
    FinishLevel(true, 3, 2);

    // An assertion that stops the test, since the lines below index the first element of both
    // vectors.
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0], (std::vector<GameItemAmount>{Coins(55)}));
    EXPECT_EQ(items->contexts[0].SourceCategory, "LevelWin");
    EXPECT_EQ(items->contexts[0].Location, "FinalResult");
    EXPECT_EQ(items->contexts[0].SourceDetails, "");
    EXPECT_FALSE(items->contexts[0].AnalyticsTag.has_value());
    // The queue for the visuals must hold the same merged list that was given, or the player would
    // see a different amount from the one received.
    EXPECT_EQ(composer->pendingVisualRewardsRepository->Get(), (std::vector<GameItemAmount>{Coins(55)}));
    // Giving the list also leaves one hold in place; the lost and empty cases in the next test
    // create none.
    EXPECT_EQ(holds->Held(), 1u);
}

TEST_F(LevelRewardsTest, NothingIsGivenForALostLevelOrAnEmptyList) {
    Configure({{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 50}})}, 1, 1});
    FinishLevel(false, 3, 2);
    // The second half is a win with nothing to pay: no entries, no moves and no boosters, although
    // the rates are 1. Both halves share the same recorders, so the checks at the end cover them
    // together.
    Configure({{}, 1, 1});
    FinishLevel(true, 0, 0);
    EXPECT_TRUE(items->given.empty());
    EXPECT_FALSE(composer->pendingVisualRewardsRepository->HasPendingRewards());
    EXPECT_TRUE(holds->holds.empty());
}

TEST_F(LevelRewardsTest, TheRewardsGiveRealCoinsThroughTheItemsService) {
    TestSupport::EconomyWorld world;
    // This composition listens to the world's own events, and its board state provider must use
    // those same events, or the moves and boosters would not be seen. The fixture's composer stays
    // idle because its events are never invoked here.
    LevelRewardsSystemComposer real(
        world.levelSessionEvents, world.configuration, world.items->items, nullptr, nullptr, holds, nullptr,
        difficulty,
        std::make_shared<Client::LevelProgress::SessionDataLevelBoardStateProvider>(
            *world.levelSessionEvents));
    world.configuration->Set(std::make_shared<LevelRewardsConfig>(
        LevelRewardsConfig{{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 20}})}, 2, 1}));
    // The difference is checked, not the total, so the test does not depend on how many coins the
    // world starts with.
    const std::int32_t before = world.Count("Coin");
    auto data = Session(true);
    world.levelSessionEvents->InvokeSessionStarted(data);
    EndAttempt(*data, 4, 1);
    world.levelSessionEvents->InvokeFinalResult(data);
    // 20 configured, 4 moves at 2 coins and 1 booster at 1 coin make 29.
    EXPECT_EQ(world.Count("Coin"), before + 29);
}

TEST(LevelRewardsConfigTest, DifficultyListIsTheStoredOneAndReadOnly) {
    LevelRewardsConfig config{{Entry(MapLevelDifficulty::Hard, {{"Inventory|Coin", 5}})}, 1, 1};
    // Checked while compiling: returning a copy or a reference that allows changes would stop the
    // build.
    static_assert(std::is_same_v<decltype(config.GetRewardsForLevelDifficulty(MapLevelDifficulty::Hard)),
                                 const std::vector<LevelRewardItem>&>,
                  "callers may not change the configuration in force");
    // Comparing addresses proves that the list is the stored one; an equal copy would fail.
    EXPECT_EQ(&config.GetRewardsForLevelDifficulty(MapLevelDifficulty::Hard),
              &config.RewardsPerLevelDifficulty[0].Rewards);
    // A difficulty without an entry gives an empty list, so callers need no separate check for a
    // missing one.
    EXPECT_TRUE(config.GetRewardsForLevelDifficulty(MapLevelDifficulty::Normal).empty());
}

TEST(LevelRewardsConfigTest, ItemAmountSumsByItemWhateverTheDomain) {
    // The ids cover a domain before a bar, a domain before a dot, no domain at all and no id.
    LevelRewardsConfig config{{Entry(MapLevelDifficulty::Normal, {{"Inventory|Coin", 5},
                                                                  {"Inventory|Star", 7},
                                                                  {"Other|Coin", 3},
                                                                  {"Coin", 2},
                                                                  {"Legacy.Coin", 1},
                                                                  {std::nullopt, 9}}),
                               Entry(MapLevelDifficulty::Hard, {{"Inventory|Coin", 100}})},
                              1,
                              1};
    // Coin adds up 5 + 3 + 2 + 1 = 11 across the different domains. The item without an id is
    // skipped, and the 100 belongs to Hard.
    EXPECT_EQ(config.GetItemAmount(MapLevelDifficulty::Normal, "Coin"), 11);
    EXPECT_EQ(config.GetItemAmount(MapLevelDifficulty::Normal, "Star"), 7);
    // No entry for the difficulty means an amount of zero, not an error.
    EXPECT_EQ(config.GetItemAmount(MapLevelDifficulty::SuperHard, "Coin"), 0);
}

} // namespace
} // namespace LevelRewardsTest
