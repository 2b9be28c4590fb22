/*
 * Tests the model that keeps one level index per game in a single saved record. A game is tied to
 * a level database when it is registered, and that database's size decides clamping and
 * completion. The fixture reads and writes the record directly as well as through the model, to
 * set up or check stored values that the model would adjust. Indexes count from 0 and level
 * numbers from 1.
 */
#include "game/games_hub/MultiGameMainProgression.h"

#include "core/json/JsonSerializer.h"
#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace MultiGameMainProgressionTest {

using namespace KorvaneModules;
using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::Progression;

// The one record this model keeps, and how often it was saved.
class RecordStore final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<MultiGameMainProgressionState> state = std::make_shared<MultiGameMainProgressionState>();
    int saves = 0;
    // Any other record type gets null, so the model can rely on nothing but its own record here.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(MultiGameMainProgressionState) ? state : nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
};

// Reports whatever level count a test asks for. The proxies come from a mock, since these tests
// depend on the count and not on level content.
class CountedDatabase final : public LevelAbstractions::ILevelDatabase {
public:
    CountedDatabase(std::string id, std::int32_t count) : id_(std::move(id)), count_(count) {}
    std::string Id() const override { return id_; }
    std::int32_t NumAvailableLevels() const override { return count_; }
    std::shared_ptr<LevelAbstractions::ILevelProxy> GetProxy(std::int32_t index) override {
        return blank_.GetProxy(index);
    }

private:
    std::string id_;
    std::int32_t count_;
    BrisevaleGameboardGameCore::LevelDatabase::BrisevaleGameboardGameCoreMockLevelDatabase blank_;
};

class MultiGameMainProgressionFixture : public ::testing::Test {
protected:
    MultiGameMainProgressionFixture() {
        databases->Register(std::make_shared<CountedDatabase>("three", 3));
        databases->Register(std::make_shared<CountedDatabase>("ten", 10));
        databases->Register(std::make_shared<CountedDatabase>("none", 0));
        changed = model.ProgressionChanged().Subscribe(
            [this](const GameId& id) { events.push_back(id.ToString()); });
    }
    // Reads the raw stored index past the model, so clamping on reading cannot hide a wrong value.
    // -100 means no entry; it lies outside every index the tests store, including the damaged -3.
    std::int32_t Stored(const std::string& id) {
        const std::int32_t* index = store->state->LevelIndexByGameId->TryGetValue(id);
        return index ? *index : -100;
    }

    std::shared_ptr<RecordStore> store = std::make_shared<RecordStore>();
    std::shared_ptr<LevelAbstractions::LevelDatabaseGetter> databases =
        std::make_shared<LevelAbstractions::LevelDatabaseGetter>();
    // Must follow the store and the databases, which it is built from.
    MultiGameMainProgressionModel model{store, databases};
    std::vector<std::string> events;
    Engine::Subscription changed;
    const GameId a{"a"}, b{"b"}, c{"c"};
};

TEST_F(MultiGameMainProgressionFixture, AGameProgressesPastItsLastLevelIntoCompletion) {
    model.RegisterGame(a, "three");
    EXPECT_EQ(model.GetCurrentLevelIndex(a), 0);
    EXPECT_EQ(model.GetCurrentLevelNumber(a), 1);
    EXPECT_FALSE(model.CompletedAllAvailableLevels(a));
    EXPECT_EQ(model.NumAvailableLevels(a), 3);

    // Jumps to index 2, the last of three levels, without going through the model, so this adds no
    // save and no event to the counts below.
    store->state->LevelIndexByGameId->insert_or_assign("a", 2);
    model.ProgressToNextLevel(a);
    EXPECT_EQ(Stored("a"), 3);
    EXPECT_EQ(model.GetCurrentLevelNumber(a), 4);
    // Complete once the index reaches the level count: 3 of 3. The level number is then 4, one
    // past the last real level.
    EXPECT_TRUE(model.CompletedAllAvailableLevels(a));
    model.ProgressToNextLevel(a);
    EXPECT_EQ(Stored("a"), 4) << "no upper bound";
    // One save and one event for each of the two steps.
    EXPECT_EQ(store->saves, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "a"}));
}

TEST_F(MultiGameMainProgressionFixture, SetLevelNumberClampsToTheAvailableLevels) {
    model.RegisterGame(a, "ten");
    model.RegisterGame(b, "none");
    // Pairs of level number and stored index. The number is held between 1 and 10 and then lowered
    // by one: 4 gives 3, 99 gives 9, and 0 or -5 gives 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {-5, 0}, {1, 0}, {4, 3}, {10, 9}, {99, 9}};
    for (auto [number, index] : cases) {
        model.SetLevelNumber(a, number);
        EXPECT_EQ(Stored("a"), index) << number;
    }
    // Drops the events of the cases above, so that only a change to "b" could add one.
    events.clear();
    model.SetLevelNumber(b, 3);
    EXPECT_EQ(Stored("b"), -100) << "a game without levels is left alone";
    EXPECT_TRUE(events.empty());
}

TEST_F(MultiGameMainProgressionFixture, UnregisteredAndInvalidIdsAnswerDefaultsAndChangeNothing) {
    // "c" has a stored index but is never registered, as with a game that is in the save but not
    // in the running build. Its entry must survive untouched.
    store->state->LevelIndexByGameId->insert_or_assign("c", 6);
    model.ProgressToNextLevel(c);
    model.SetLevelNumber(c, 2);
    EXPECT_EQ(Stored("c"), 6);
    EXPECT_EQ(model.GetCurrentLevelIndex(c), 6) << "reading needs no registration";
    EXPECT_FALSE(model.CompletedAllAvailableLevels(c));
    EXPECT_EQ(model.NumAvailableLevels(c), 0);
    EXPECT_EQ(model.GetLevelDatabaseId(c), "");
    // Registering an invalid id has no effect, so the calls after it still behave as for an
    // unknown game.
    for (const GameId& invalid : {GameId::None, GameId("")}) {
        model.RegisterGame(invalid, "three");
        EXPECT_EQ(model.GetCurrentLevelIndex(invalid), 0);
        model.ProgressToNextLevel(invalid);
        EXPECT_FALSE(model.CompletedAllAvailableLevels(invalid));
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store->saves, 0);
}

TEST_F(MultiGameMainProgressionFixture, RegisteringAgainReplacesTheDatabaseAndKeepsOneEntry) {
    model.RegisterGame(b, "three");
    model.RegisterGame(a, "three");
    model.RegisterGame(b, "ten");
    // "b" was registered again last and still comes first: a repeated registration swaps the
    // database but keeps the place in the order.
    EXPECT_EQ(model.RegisteredGameIds(), (std::vector<GameId>{b, a}));
    EXPECT_EQ(model.GetLevelDatabaseId(b), "ten");
    EXPECT_EQ(model.NumAvailableLevels(b), 10);
}

TEST_F(MultiGameMainProgressionFixture, TotalProgressionCountsRegisteredGamesOnly) {
    model.RegisterGame(a, "ten");
    model.RegisterGame(b, "ten");
    // "c" is stored but not registered, so its 50 is left out and the total is 4 + 6 = 10.
    store->state->LevelIndexByGameId =
        MultiGameMainProgressionState::LevelIndexes{{"a", 4}, {"b", 6}, {"c", 50}};
    EXPECT_EQ(model.TotalProgression(), 10);
}

TEST_F(MultiGameMainProgressionFixture, DamagedSaveDataReadsAsTheFirstLevel) {
    model.RegisterGame(a, "ten");
    store->state->LevelIndexByGameId->insert_or_assign("a", -3);
    EXPECT_EQ(model.GetCurrentLevelIndex(a), 0);
    model.ProgressToNextLevel(a);
    // The step starts from the corrected 0 and not from the stored -3, which would have given -2.
    // One step therefore repairs the record.
    EXPECT_EQ(Stored("a"), 1);

    // A stored index that is not a number is not a level either.
    std::shared_ptr<MultiGameMainProgressionState> decoded =
        JsonSerializer::Decode<MultiGameMainProgressionState>(R"({"idx": {"a": "x", "b": 3}})");
    // Decoding may give no record at all, so an empty one takes its place. Either way "a" has no
    // usable index and reads as 0.
    store->state = decoded ? decoded : std::make_shared<MultiGameMainProgressionState>();
    EXPECT_EQ(model.GetCurrentLevelIndex(a), 0);
}

// Merges entry by entry: "a" keeps the higher of 5 and 3, "b" exists only locally and "c" only in
// the other record. Neither side can take progress away from the other.
TEST(MultiGameMainProgressionState, MergeKeepsTheHigherIndexPerGame) {
    MultiGameMainProgressionState local;
    local.LevelIndexByGameId = MultiGameMainProgressionState::LevelIndexes{{"a", 5}, {"b", 2}};
    MultiGameMainProgressionState newest;
    newest.LevelIndexByGameId = MultiGameMainProgressionState::LevelIndexes{{"a", 3}, {"c", 7}};
    local.MergeFromOther(&newest, nullptr);
    EXPECT_EQ(JsonSerializer::Encode(local), R"({"idx":{"a":5,"b":2,"c":7}})");
    MultiGameMainProgressionState empty;
    // The key is written even with no entries, so a saved record always has it.
    EXPECT_EQ(JsonSerializer::Encode(empty), R"({"idx":{}})") << "always written";
}

TEST_F(MultiGameMainProgressionFixture, AGameCoreHearsOnlyItsOwnChanges) {
    model.RegisterGame(a, "ten");
    model.RegisterGame(b, "ten");
    // The model is a member of the fixture, so the deleter does nothing; an ordinary shared
    // pointer would delete an object it does not own.
    auto shared = std::shared_ptr<IMultiGameMainProgressionModel>(&model, [](auto*) {});
    GameCore::GameCoreProgression progression(shared, a);
    int heard = 0;
    // Assigned and not subscribed: this is a single callback slot, so a second assignment would
    // replace the first.
    progression.ProgressionChanged() = [&heard] { ++heard; };
    model.ProgressToNextLevel(b);
    // The model announces the change of "b" to its listeners, and the wrapper for "a" filters it
    // out.
    EXPECT_EQ(heard, 0);
    progression.ProgressToNextLevel();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(progression.CurrentLevelNumber(), 2);
    progression.SetLevelNumber(7);
    EXPECT_EQ(heard, 2);
    // Level number 7 is stored as index 6, by the same conversion as in the model.
    EXPECT_EQ(progression.CurrentLevelIndex(), 6);
    EXPECT_EQ(progression.NumAvailableLevels(), 10);
}

} // namespace MultiGameMainProgressionTest
