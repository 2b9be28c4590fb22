// The levels a run's elimination weighs, the pot shown as the gem reward and the counter text.
#include "liveops/battle_royale/game/BattleRoyaleShared.h"

#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"

#include <gtest/gtest.h>

namespace BattleRoyaleSharedTest {

namespace {

using BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelDatabase;
using BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelProxy;
using Client::BattleRoyale::BattleRoyaleCounterData;
using Client::BattleRoyale::BattleRoyaleCounterText;
using Client::BattleRoyale::BattleRoyaleGemRewardResolver;
using Client::BattleRoyale::BattleRoyaleUpcomingLevelsRepository;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::GameItems::GameItemsPackage;

// Hands back whatever pointer the test stored. Left unset, `database` is null, which is how the
// "no database" case is expressed.
class Database final : public KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter {
public:
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> database;
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> Get() override { return database; }
};

// Only `index` varies here. CompletedAllAvailableLevels stays false and NumAvailableLevels stays 0
// even in the "every level finished" case, so that case is expressed purely by an index past the
// last level.
class Progression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::int32_t index = 0;
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 0; }

private:
    // Starts as a do-nothing lambda because calling an empty std::function throws
    // std::bad_function_call. It is a member because ProgressionChanged returns a reference to it.
    std::function<void()> changed_ = [] {};
};

// Builds one mock level per entry, keyed by its zero-based position, so difficulties[1] is the
// level met at current index 1.
std::shared_ptr<BrisevaleGameboardGameCoreMockLevelDatabase> Levels(std::vector<std::string> difficulties) {
    BrisevaleGameboardGameCoreMockLevelDatabase::Proxies proxies;
    for (std::size_t i = 0; i < difficulties.size(); ++i)
        proxies[static_cast<std::int32_t>(i)] = std::make_shared<BrisevaleGameboardGameCoreMockLevelProxy>(
            static_cast<std::int32_t>(i), "Regular", difficulties[i], "main", nullptr);
    auto database = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>();
    // The count comes from `difficulties`, since `proxies` is given up by the move in the same
    // call and its size could not be relied on there.
    database->Configure(std::move(proxies), static_cast<std::int32_t>(difficulties.size()));
    return database;
}

// Reduces the levels to their type strings, so a single vector comparison checks length, order and
// casing together.
std::vector<std::string> Types(const std::vector<KorvaneModules::BattleRoyale::BattleRoyaleLevel>& levels) {
    std::vector<std::string> types;
    for (const auto& level : levels)
        types.push_back(level.Type);
    return types;
}

// Each row builds its own database, progression and repository, so no state carries over from one
// case to the next.
TEST(BattleRoyaleUpcomingLevelsTest, TakesLevelsFromTheCurrentOneLowerCasedAndPadsWithNormalOnes) {
    struct Case {
        const char* name;
        bool database;
        std::int32_t currentIndex, amount;
        std::vector<std::string> expected;
    };
    // Indexes refer to the five levels configured in the loop, 0 to 4. Index 1 with amount 3 reads
    // Hard, SuperHard and NORMAL, giving "hard", "superhard", "normal". Index 3 with amount 4
    // finds only NORMAL and Hard, so two "normal" entries fill the rest. Index 5 is already past
    // the end, so the whole answer is padding. The result always has exactly `amount` entries.
    const std::vector<Case> cases = {
        {"from the current level on", true, 1, 3, {"hard", "superhard", "normal"}},
        {"fewer asked than left", true, 0, 2, {"normal", "hard"}},
        {"past the last level: padded", true, 3, 4, {"normal", "hard", "normal", "normal"}},
        {"every level finished: all normal", true, 5, 2, {"normal", "normal"}},
        {"no database: all normal", false, 0, 3, {"normal", "normal", "normal"}},
        {"none asked", true, 0, 0, {}},
    };
    for (const Case& c : cases) {
        auto database = std::make_shared<Database>();
        // The mixed casing, including both "Normal" and "NORMAL", makes the lower-casing visible
        // in the expected values.
        if (c.database) database->database = Levels({"Normal", "Hard", "SuperHard", "NORMAL", "Hard"});
        auto progression = std::make_shared<Progression>();
        progression->index = c.currentIndex;
        BattleRoyaleUpcomingLevelsRepository repository(database, progression);
        EXPECT_EQ(Types(repository.GetUpcomingLevels(c.amount)), c.expected) << c.name;
    }
}

// `pot` is public so that the test can refill it while the resolver already holds this object.
class Rewards final : public KorvaneModules::BattleRoyale::IBattleRoyaleRewards {
public:
    GameItemsPackage pot;
    GameItemsPackage GetRewards() override { return pot; }
    void TryToClaimRewards() override {}
    GameItemsPackage GetFinalReward() override { return pot; }
    void ResetRewardsClaimed() override {}
    bool HasClaimedRewards() override { return false; }
    void ReadyToClaimReward() override {}
};

TEST(BattleRoyaleGemRewardTest, IsTheFirstItemOfThePotUnsharedAndNothingForAnEmptyPot) {
    auto rewards = std::make_shared<Rewards>();
    BattleRoyaleGemRewardResolver resolver(rewards);
    // An empty pot has no first item to read, so the expected answer is a default-constructed
    // amount.
    EXPECT_EQ(resolver.GetGemReward(), GameItemAmount()) << "an empty pot must not fail a view";

    // The pot changes after the resolver was built, so the resolver has to read it on each call
    // instead of keeping the earlier empty result. Order matters too: Coin comes first, so its
    // full 5000 is returned and the two BoosterBomb items are ignored.
    rewards->pot.Items = {GameItemAmount(GameItemId("Inventory", "Coin"), 5000),
                          GameItemAmount(GameItemId("Inventory", "BoosterBomb"), 2)};
    EXPECT_EQ(resolver.GetGemReward(), GameItemAmount(GameItemId("Inventory", "Coin"), 5000));
}

TEST(BattleRoyaleCounterTest, ShowsCurrentOverTotalAndACloneIsIndependent) {
    BattleRoyaleCounterData data{37, 50};
    BattleRoyaleCounterData copy = data.Clone();
    // Changed after the clone was taken: the copy must still read 37 while the source reads 12.
    data.Current = 12;
    EXPECT_EQ(BattleRoyaleCounterText(copy), "37/50");
    EXPECT_EQ(BattleRoyaleCounterText(data), "12/50");
}

} // namespace

} // namespace BattleRoyaleSharedTest
