/*
 * Checks the table of stat keys, the model that writes stats into a persisted record, the composer
 * that feeds that model, and the record's merge and encoding. The fixture tests share one
 * in-memory settings object. A test that needs earlier data must seed it through State() before
 * building the model, because construction already copies legacy keys, stamps the time and saves.
 * Assertions then read the same live record, so they see what the model wrote without a reload.
 */
#include "core/json/JsonSerializer.h"
#include "services/analytics/InstallTime.h"
#include "social/user_stats/UserStatsModel.h"
#include "tests/social/user_stats/MemoryUserSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace UserStatsTest {

using namespace Client::UserStats;
using ProfileTests::MemoryUserSettings;

class FixedInstallTime final : public KorvaneModules::Analytics::IInstallTime {
public:
    std::int32_t GetSecondsSinceFirstInstall() override { return 86'400; }
};

namespace Tracking = KorvaneModules::LevelStreakTracking;

// Keeps the observer that the composer registers, so a test can play the tracking module and raise
// a final result by hand.
class RecordingRegisterer final : public Tracking::ILevelStreakTrackingFinalResultObserverRegisterer {
public:
    void Register(std::shared_ptr<Tracking::ILevelStreakTrackingFinalResultObserver> o) override {
        observer = std::move(o);
    }
    std::shared_ptr<Tracking::ILevelStreakTrackingFinalResultObserver> observer;
};

struct UserStatsFixture : ::testing::Test {
    std::shared_ptr<MemoryUserSettings> settings = std::make_shared<MemoryUserSettings>();
    std::shared_ptr<System::FakeClock> clock =
        std::make_shared<System::FakeClock>(System::DateTime::FromUnixTimeSeconds(1'750'000'000));

    // The getter and the save target are the same `settings`, so the values a test reads and the
    // saves it counts come from one place. The save made during construction counts too.
    std::shared_ptr<UserStatsModel> MakeModel() {
        return std::make_shared<UserStatsModel>(
            std::make_shared<Korvane::UserSettingsGetter<UserStatsPersistableState>>(settings), settings,
            clock);
    }
    // Tests call this before a model exists, so the lookup has to yield a record even when nothing
    // else has asked for one.
    UserStatsPersistableState& State() { return *settings->State<UserStatsPersistableState>(); }
};

TEST(UserStatMap, EveryValueHasItsKeyAndLegacyKey) {
    EXPECT_EQ(UserStatMap::Entries().size(), 37u);
    EXPECT_EQ(UserStatMap::GetKey(UserStat::WinStreakCurrent), "wsc");
    EXPECT_EQ(UserStatMap::GetKey(UserStat::InstallDateInSeconds), "ids");
    EXPECT_EQ(UserStatMap::GetKey(UserStat::EocTotalScore), "eoctotal");
    EXPECT_EQ(UserStatMap::LegacyKey(UserStat::WinStreakCurrent), "19");
    EXPECT_EQ(UserStatMap::FromKey("bclu"), UserStat::BoosterClearSingleUsed);
    // A number outside the enum gives an empty result instead of a made-up key.
    EXPECT_FALSE(UserStatMap::GetKey(static_cast<UserStat>(999)));
    // Legacy keys belong to a separate set: "19" leads to WinStreakCurrent in old records but does
    // not count as a current key.
    EXPECT_FALSE(UserStatMap::IsKey("19"));
}

TEST_F(UserStatsFixture, LegacyKeyIsCopiedAtStartAndKept) {
    // The two keys get different values to show which one wins: 7 under "19" replaces 2 under
    // "wsc", and the old entry stays in place.
    State().UserStats->insert_or_assign("19", 7);
    State().UserStats->insert_or_assign("wsc", 2);
    auto model = MakeModel();
    EXPECT_EQ(model->GetStat(UserStat::WinStreakCurrent), 7);
    EXPECT_EQ(model->UserStats().at("19"), 7);
    EXPECT_EQ(model->UserStats().at("wsc"), 7);
}

TEST_F(UserStatsFixture, EveryStartStampsTheRecordAndSavesOnce) {
    State().Timestamp = 5;
    auto model = MakeModel();
    EXPECT_EQ(State().Timestamp, 1'750'000'000);
    EXPECT_EQ(settings->saves, 1);
    // Moving the clock between the two saves shows that SetStat reads the time afresh:
    // 1'750'000'000 + 30 gives 1'750'000'030.
    clock->Advance(System::TimeSpan::FromSeconds(30));
    model->SetStat(UserStat::Wins, 3);
    EXPECT_EQ(State().Timestamp, 1'750'000'030);
    EXPECT_EQ(settings->saves, 2);
}

TEST_F(UserStatsFixture, AddToStatStartsFromTheValueAndAdds) {
    auto model = MakeModel();
    EXPECT_EQ(model->GetStat(UserStat::Losses), 0);
    model->AddToStat(UserStat::Losses, 4);
    model->AddToStat(UserStat::Losses, 3);
    EXPECT_EQ(model->GetStat(UserStat::Losses), 7);
    // One save from construction plus one for each of the two additions makes 3.
    EXPECT_EQ(settings->saves, 3);
}

TEST_F(UserStatsFixture, UnknownStatIsLoggedAndNeitherStoredNorRead) {
    TestSupport::LogCapture log;
    auto model = MakeModel();
    // Taken after construction, which saves by itself, so the later comparison covers just the
    // rejected calls.
    const int saves = settings->saves;
    model->SetStat(static_cast<UserStat>(999), 5);
    model->AddToStat(static_cast<UserStat>(999), 5);
    EXPECT_EQ(model->GetStat(static_cast<UserStat>(999)), 0);
    EXPECT_TRUE(State().UserStats->empty());
    EXPECT_EQ(settings->saves, saves);
    ASSERT_FALSE(log.Console().empty());
    EXPECT_EQ(log.Console().front().message, "User stat could not be set for 999");
}

TEST_F(UserStatsFixture, ComposerSetsInstallAgeAndStreakStatsInOrder) {
    auto registerer = std::make_shared<RecordingRegisterer>();
    UserStatsSystemComposer composer(std::make_shared<Korvane::UserSettingsGetterFactory>(settings), settings,
                                     std::make_shared<FixedInstallTime>(), registerer);
    EXPECT_EQ(composer.userStatsModel->GetStat(UserStat::InstallDateInSeconds), 86'400);
    ASSERT_TRUE(registerer->observer);
    Tracking::LevelStreakTrackingState state;
    state.CurrentWinStreak = 4;
    state.LongestWinStreak = 9;
    state.TotalFirstAttemptWins = 12;
    state.CurrentFirstAttemptStreak = 2;
    state.LongestFirstAttemptStreak = 5;
    registerer->observer->HandleFinalResult(state);
    // Copying into a vector makes the order part of the comparison. The entries must come out as
    // they were first set, "ids" from construction and then the streak stats; sorted by key,
    // "fasc" would come first.
    std::vector<std::pair<std::string, std::int64_t>> stored(State().UserStats->begin(),
                                                             State().UserStats->end());
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"ids", 86'400}, {"wsc", 4}, {"wstl", 9}, {"wft", 12}, {"fasc", 2}, {"fastl", 5}};
    EXPECT_EQ(stored, expected);
}

TEST(UserStatsPersistableState, MergeTakesOneCopyWholeByTimestamp) {
    UserStatsPersistableState newest, last, merged;
    newest.Timestamp = 100;
    newest.UserStats->insert_or_assign("w", 1);
    // Equal timestamps are the edge case: at 100 against 100 the second argument wins, and its map
    // is taken whole, so "w" does not survive.
    last.Timestamp = 100;
    last.UserStats->insert_or_assign("l", 2);
    merged.MergeFromOther(&newest, &last);
    EXPECT_EQ(merged.Timestamp, 100);
    EXPECT_TRUE(merged.UserStats->contains("l"));
    EXPECT_FALSE(merged.UserStats->contains("w"));

    // At 99 against 100 the first argument wins. `merged` still holds "l" from the previous merge,
    // so its absence afterwards shows that the target's own content is replaced too.
    last.Timestamp = 99;
    merged.MergeFromOther(&newest, &last);
    EXPECT_TRUE(merged.UserStats->contains("w"));
    EXPECT_FALSE(merged.UserStats->contains("l"));

    UserStatsPersistableState alone;
    // With no second copy to compare, the first is taken whatever its timestamp.
    alone.MergeFromOther(&newest, nullptr);
    EXPECT_EQ(alone.UserStats->at("w"), 1);
}

TEST(UserStatsPersistableState, NewRecordEncodesEmpty) {
    EXPECT_EQ(JsonSerializer::Encode(UserStatsPersistableState()), R"({"s":{},"t":0})");
}

} // namespace UserStatsTest
