/*
 * Covers how the main progression moves, clamps, saves and merges its level index. The fixture
 * joins a database with a chosen number of levels to an in-memory store, and both saving and the
 * change notice append to one log, so a test can check their order. The index counts from 0 and
 * the level number from 1.
 */
#include "levels/main_progression/MainLevelsProgression.h"

#include "levels/abstractions/LevelAbstractionsSystem.h"

#include <gtest/gtest.h>

namespace MainLevelsProgressionTest {
using namespace KorvaneModules::LevelAbstractions;
using namespace KorvaneModules::MainLevelsProgression;

class CountedDatabase : public ILevelDatabase {
public:
    explicit CountedDatabase(int levels) : levels(levels) {}
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailableLevels() const override { return levels; }
    std::shared_ptr<ILevelProxy> GetProxy(std::int32_t) override { return nullptr; }
    int levels;
};

// Hands out its state by reference, so tests can set the index directly and the progression sees
// it at once.
class StoreFake : public IMainLevelsProgressionSettings {
public:
    MainLevelsProgressionState& GetSettings() override { return state; }
    void SaveLocalSettings() override { log += "save;"; }
    MainLevelsProgressionState state;
    std::string log;
};

struct Fixture {
    explicit Fixture(int levels) : database(std::make_shared<CountedDatabase>(levels)) {
        abstractions.levelDatabaseRegistry->Register(database);
        system = std::make_unique<MainLevelsProgressionSystem>(MainLevelsDatabaseId("main"),
                                                               abstractions.levelDatabaseGetter, store);
        // The callback captures this, so a Fixture has to stay where it was built. It writes to
        // the store's log, which puts notices and saves in one sequence.
        system->mainLevelsProgression->ProgressionChanged() = [this] {
            store->log +=
                "changed@" + std::to_string(system->mainLevelsProgression->CurrentLevelIndex()) + ";";
        };
    }
    LevelAbstractionsSystem abstractions;
    std::shared_ptr<CountedDatabase> database;
    std::shared_ptr<StoreFake> store = std::make_shared<StoreFake>();
    std::unique_ptr<MainLevelsProgressionSystem> system;
};

TEST(MainLevelsProgression, AdvancesPastTheLastLevelAndSavesBeforeAnnouncing) {
    Fixture f(10);
    auto& progression = *f.system->mainLevelsProgression;
    EXPECT_EQ(progression.CurrentLevelIndex(), 0);
    EXPECT_EQ(progression.CurrentLevelNumber(), 1);
    EXPECT_FALSE(progression.CompletedAllAvailableLevels());
    // Index 9 is the last of ten levels and still to be played, so all levels count as completed
    // only from index 10 on.
    f.store->state.MainLevelIndex = 9;
    EXPECT_FALSE(progression.CompletedAllAvailableLevels());
    f.system->mainLevelsProgressor->ProgressToNextLevel();
    EXPECT_EQ(progression.CurrentLevelIndex(), 10);
    EXPECT_EQ(progression.CurrentLevelNumber(), 11);
    EXPECT_TRUE(progression.CompletedAllAvailableLevels());
    // Progress does not stop at the end: the index goes on to 11 although only ten levels exist.
    f.system->mainLevelsProgressor->ProgressToNextLevel();
    EXPECT_EQ(progression.CurrentLevelIndex(), 11);
    EXPECT_EQ(f.store->log, "save;changed@10;save;changed@11;");
    EXPECT_EQ(f.system->mainLevelsDatabaseGetter->Get(), f.database);
}

TEST(MainLevelsProgression, SetLevelNumberClampsIntoTheAvailableLevels) {
    Fixture f(10);
    // Pairs of level number and expected index. 4 gives 3, anything below 1 gives 0, and 999 gives
    // 9. INT32_MIN is there because subtracting 1 from it before clamping would overflow.
    const std::pair<int, int> cases[] = {{0, 0}, {-3, 0}, {999, 9}, {4, 3}, {INT32_MIN, 0}};
    for (auto [number, index] : cases) {
        f.system->mainLevelsProgressor->SetLevelNumber(number);
        EXPECT_EQ(f.store->state.MainLevelIndex, index) << number;
    }
}

TEST(MainLevelsProgression, NoLevelsRefusesSetLevelNumberWithoutSaving) {
    Fixture f(0);
    f.store->state.MainLevelIndex = 4;
    // With no levels there is no range to clamp into, so the call throws before it changes the
    // index or saves.
    EXPECT_THROW(f.system->mainLevelsProgressor->SetLevelNumber(2), System::ArgumentException);
    EXPECT_EQ(f.store->state.MainLevelIndex, 4);
    EXPECT_EQ(f.store->log, "");
    // Index 4 is past a count of 0, yet an empty database does not count as completed.
    EXPECT_FALSE(f.system->mainLevelsProgression->CompletedAllAvailableLevels());
}

TEST(MainLevelsProgression, UnregisteredDatabaseFailsAsTheGetterDoes) {
    LevelAbstractionsSystem abstractions;
    // Construction succeeds without the database; the lookup happens when the count is asked for,
    // and that is where the exception arises.
    MainLevelsProgressionSystem system(MainLevelsDatabaseId("main"), abstractions.levelDatabaseGetter,
                                       std::make_shared<StoreFake>());
    EXPECT_THROW(system.mainLevelsProgression->NumAvailableLevels(), System::KeyNotFoundException);
}

TEST(MainLevelsProgressionState, MergeKeepsTheFurthestIndex) {
    MainLevelsProgressionState local{5}, newest{7};
    // The larger index wins, so 5 merged with 7 gives 7. Either argument may be null.
    local.MergeFromOther(&newest, nullptr);
    EXPECT_EQ(local.MainLevelIndex, 7);
    MainLevelsProgressionState ahead{7}, behind{5};
    ahead.MergeFromOther(&behind, nullptr);
    EXPECT_EQ(ahead.MainLevelIndex, 7);
    // The older state now comes as the second argument and must not pull the index back either.
    ahead.MergeFromOther(nullptr, &behind);
    EXPECT_EQ(ahead.MainLevelIndex, 7);
}

} // namespace MainLevelsProgressionTest
