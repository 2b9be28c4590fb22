// The end-of-content level walk: in order, then from the start again, a shortened list, levels the
// database lacks, resets, the merge of save copies and the moves change.

#include "liveops/end_of_content_levels/EndOfContentLevels.h"

#include "levels/asset_databases/LevelAssetDatabases.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace EndOfContentLevelsTest {

namespace {

using namespace KorvaneModules::EndOfContentLevelSelection;
namespace LAD = KorvaneModules::LevelAssetDatabases;

struct Settings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return state; }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<EndOfContentLevelsPersistableState> state =
        std::make_shared<EndOfContentLevelsPersistableState>();
    int saves = 0;
};

struct Database final : LAD::ILevelAssetDatabase {
    std::string Id() const override { return "eoc"; }
    std::int32_t NumAvailable() const override { return available; }
    std::int32_t GetRevision() const override { return 1; }
    std::string GetAssetBundleName() const override { return ""; }
    bool IsLoaded() const override { return true; }
    std::shared_ptr<LAD::ILevelAssetProxy> Get(std::int32_t, const std::string&) override { return nullptr; }
    std::shared_ptr<LAD::LevelAssetDatabaseMetaData> MetaData() const override { return nullptr; }
    std::int32_t available = 100;
};

struct FixedDatabase final : IEndOfContentLevelDatabase {
    std::shared_ptr<LAD::ILevelAssetDatabase> Load() override { return present ? db : nullptr; }
    bool IsAvailable() override { return present; }
    std::shared_ptr<Database> db = std::make_shared<Database>();
    bool present = true;
};

struct Levels final : IEndOfContentLevelsProvider {
    bool HasData() override { return valid; }
    EndOfContentLevels GetLevels() override { return levels; }
    bool valid = true;
    EndOfContentLevels levels{{{10, 30}, {11, 20}, {12, 25}}};
};

struct Active final : IEndOfContentLevelsFeatureVerifier {
    bool IsFeatureActive() override { return true; }
    bool IsActivatedInstanceOfTournamentType(const std::string&) override { return true; }
};

class EocLevelsTest : public ::testing::Test {
protected:
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<FixedDatabase> database = std::make_shared<FixedDatabase>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<EndOfContentLevelProgression> progression =
        std::make_shared<EndOfContentLevelProgression>(settings, levels, database);
    EndOfContentLevelSelector selector{database, std::make_shared<Active>(), levels, progression};
};

TEST_F(EocLevelsTest, TheListIsWalkedInOrderThenFromTheStartWhileTheProgressionCounts) {
    EXPECT_EQ(progression->GetCurrentTournamentLevelIndex(), 0);
    EXPECT_EQ(progression->CurrentProgress(), 1);
    std::vector<std::int32_t> positions, progress;
    for (int i = 0; i < 4; ++i) {
        progression->ProgressToNextTournamentLevel();
        positions.push_back(progression->CurrentLevelIndex());
        progress.push_back(progression->CurrentProgress());
    }
    EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 0, 1}));
    EXPECT_EQ(progress, (std::vector<std::int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(selector.GetCurrentLevelIndex(), 11);
    EXPECT_TRUE(selector.HasAvailableLevel());
}

TEST_F(EocLevelsTest, APlacePastAShortenedListStartsAgainAndALevelTheDatabaseLacksIsNone) {
    settings->state->CurrentLevelIndex = 5;
    settings->state->CurrentProgression = 9;
    EXPECT_EQ(selector.GetCurrentLevelIndex(), 10);
    EXPECT_EQ(settings->state->CurrentLevelIndex, 0);
    EXPECT_EQ(settings->state->CurrentProgression, 9) << "the progression stays";

    database->db->available = 10;
    EXPECT_EQ(selector.GetCurrentLevelIndex(), -1) << "index 10 is not below 10 available";
    database->present = false;
    EXPECT_EQ(selector.GetCurrentLevelIndex(), -1);
    EXPECT_FALSE(selector.HasAvailableLevel());
    database->present = true;
    levels->valid = false;
    EXPECT_EQ(selector.GetCurrentLevelIndex(), -1);
    levels->valid = true;
    levels->levels.Levels.clear();
    EXPECT_EQ(selector.GetCurrentLevelIndex(), -1);
}

TEST_F(EocLevelsTest, AResetAtTheStartDoesNotSaveAndAnIndexResetKeepsTheProgression) {
    settings->state->CurrentLevelIndex = 0;
    settings->state->CurrentProgression = 1;
    progression->ResetAll();
    EXPECT_EQ(settings->saves, 0);
    settings->state->CurrentLevelIndex = 2;
    settings->state->CurrentProgression = 6;
    progression->ResetLevelIndex();
    EXPECT_EQ(settings->state->CurrentLevelIndex, 0);
    EXPECT_EQ(settings->state->CurrentProgression, 6);
    progression->ResetAll();
    EXPECT_EQ(settings->state->CurrentProgression, 1);
    EXPECT_EQ(settings->saves, 2);
}

TEST(EocLevelsMerge, AFurtherLastCopyLendsItsProgressUnlessTheKeptOneIsAsFar) {
    auto copy = [](std::int32_t index, std::int32_t progression, const char* name) {
        EndOfContentLevelsPersistableState state;
        state.CurrentLevelIndex = index;
        state.CurrentProgression = progression;
        state.CurrentLevelName = name;
        return state;
    };
    const auto newest = copy(1, 4, "newest");
    const auto last = copy(2, 7, "last");
    struct Case {
        std::int32_t keptProgression;
        bool withLast;
        std::int32_t index, progression;
        const char* name;
    };
    for (const Case& c :
         {Case{5, true, 0, 7, "last"}, Case{8, true, 0, 8, "kept"}, Case{5, false, 1, 4, "newest"}}) {
        auto kept = copy(0, c.keptProgression, "kept");
        kept.MergeFromOther(&newest, c.withLast ? &last : nullptr);
        EXPECT_EQ(kept.CurrentLevelIndex, c.index);
        EXPECT_EQ(kept.CurrentProgression, c.progression);
        EXPECT_EQ(kept.CurrentLevelName, c.name);
    }
}

TEST(EocLevelsMoves, TheLevelStartsWithItsListedMoves) {
    Levels levels;
    EXPECT_EQ(EndOfContentMovesAdjustment(levels, 2, 20), 5) << "listed 25, basic 20";
    EXPECT_EQ(EndOfContentMovesAdjustment(levels, 1, 25), -5);
    EXPECT_EQ(EndOfContentMovesAdjustment(levels, 3, 25), 0) << "outside the list";
    levels.valid = false;
    EXPECT_EQ(EndOfContentMovesAdjustment(levels, 0, 25), 0);
}

} // namespace

} // namespace EndOfContentLevelsTest
