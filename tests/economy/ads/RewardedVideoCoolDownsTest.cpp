/*
 * Checks how long a rewarded video group has to wait after a completed video, and how many it has
 * had today. Completing a video writes a date and a count under the group's own key; the
 * cool-downs and the watched-today retriever read that record through the same store factory and
 * weigh it against the fake clock. Below the daily limit the wait is the configured cool-down, and
 * at the limit it runs to UTC midnight. Records sit in process-wide player prefs, so the fixture
 * clears them before and after each test.
 */
#include "economy/ads/RewardedVideoCoolDowns.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/RewardedVideoAds.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

namespace RewardedVideoCoolDownsTest {

namespace {

using namespace KorvaneModules::Ads;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

// Configures groups by hand: the group's cool-down and daily limit, or nothing.
class Placements final : public IAdConfigurationProvider {
public:
    std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string& context) override {
        auto found = configs.find(context);
        return found == configs.end() ? nullptr : found->second;
    }
    Engine::Signal<>& OnConfigurationChanged() override { return changed; }
    void Set(const std::string& group, std::int32_t coolDown, std::int32_t dailyLimit, bool active = true) {
        auto config = std::make_shared<Configuration::RewardedVideoContextConfiguration>();
        config->RewardedVideoContext = group;
        config->CoolDownInSeconds = coolDown;
        config->DailyLimit = dailyLimit;
        config->IsActive = active;
        configs[group] = config;
    }
    std::map<std::string, std::shared_ptr<Configuration::RewardedVideoContextConfiguration>> configs;
    Engine::Signal<> changed;
};

class CoolDownsTest : public ::testing::Test {
protected:
    CoolDownsTest() {
        KorvanePrefsExtensions::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
        Engine::PlayerPrefs::DeleteAll();
    }
    ~CoolDownsTest() override { Engine::PlayerPrefs::DeleteAll(); }

    std::shared_ptr<System::FakeClock> clock =
        std::make_shared<System::FakeClock>(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
    std::shared_ptr<Placements> placements = std::make_shared<Placements>();
    std::shared_ptr<RewardedVideoStoreFactory> stores = std::make_shared<RewardedVideoStoreFactory>(clock);
    RewardedVideoCoolDowns coolDowns{placements, stores, clock};
    // Shares stores and clock with coolDowns, so it counts the videos that coolDowns records.
    RewardedVideoAmountWatchedTodayRetriever watched{stores, clock};
};

TEST_F(CoolDownsTest, CoolDownCountsDownTruncatedAndTheTextDropsWholeDays) {
    struct Case {
        std::int32_t coolDown;
        double afterSeconds;
        std::int32_t left;
        const char* text;
    };
    // Seconds are cut, not rounded: 300 less 0.4 is 299.6 and reads 299, and the last half second
    // already reads 0. For the text, 86500 s is one day and 100 s, which shows as 01:40; hours
    // show only in 13:05:09, where some are left besides whole days.
    const std::vector<Case> cases{
        {300, 0.4, 299, "04:59"},         {300, 53, 247, "04:07"},       {300, 300, 0, ""},
        {50000, 2891, 47109, "13:05:09"}, {90000, 3500, 86500, "01:40"}, {90000, 89999.5, 0, ""},
    };
    for (const Case& c : cases) {
        // Without a fresh start the previous case's video would still count against this one. The
        // limit of 10 stays out of reach, leaving the cool-down alone to decide.
        Engine::PlayerPrefs::DeleteAll();
        clock->SetUtcNow(DateTime(2026, 3, 10, 0, 0, 0, DateTimeKind::Utc));
        placements->Set("Shop", c.coolDown, 10);
        EXPECT_FALSE(coolDowns.IsInCooldown("Shop"));
        coolDowns.VideoWasCompleted("Shop");
        clock->Advance(TimeSpan::FromSeconds(c.afterSeconds));
        EXPECT_EQ(coolDowns.SecondsLeft("Shop"), c.left) << c.coolDown << " " << c.afterSeconds;
        EXPECT_EQ(coolDowns.GetTimeLeftString("Shop"), c.text);
        EXPECT_EQ(coolDowns.IsInCooldown("Shop"), c.left > 0);
    }
}

TEST_F(CoolDownsTest, AtTheDailyLimitTheWaitRunsToUtcMidnightAndANewDayCountsFromOne) {
    placements->Set("OutOfLives", 10, 3);
    for (int i = 0; i < 3; ++i) {
        coolDowns.VideoWasCompleted("OutOfLives");
        clock->Advance(TimeSpan::FromSeconds(60));
    }
    EXPECT_EQ(watched.Retrieve({"OutOfLives"}), 3);
    // 12:03 UTC: cool-down long over, limit reached.
    EXPECT_EQ(coolDowns.SecondsLeft("OutOfLives"), 12 * 3600 - 180);
    EXPECT_EQ(watched.Retrieve({"Shop"}), 0); // groups keep their own records

    clock->SetUtcNow(DateTime(2026, 3, 11, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_EQ(coolDowns.SecondsLeft("OutOfLives"), 0);
    // The last video was on the day before, so its count of 3 reads as 0 and the next video counts
    // as 1.
    EXPECT_EQ(watched.Retrieve({"OutOfLives"}), 0);
    coolDowns.VideoWasCompleted("OutOfLives");
    EXPECT_EQ(watched.Retrieve({"OutOfLives"}), 1);
}

TEST_F(CoolDownsTest, ADailyLimitOfZeroLetsOneVideoADayThrough) {
    placements->Set("Aftermath", 0, 0);
    EXPECT_FALSE(coolDowns.IsInCooldown("Aftermath"));
    coolDowns.VideoWasCompleted("Aftermath");
    // One completed video reaches the limit, so even with a cool-down of 0 the wait is the 43200 s
    // from noon to midnight.
    EXPECT_EQ(coolDowns.SecondsLeft("Aftermath"), 12 * 3600);
}

TEST_F(CoolDownsTest, NoConfigurationIsNeverEnabledNorCoolingAndAnInactiveGroupStillCountsDown) {
    EXPECT_FALSE(coolDowns.IsPlacementEnabled("Nowhere"));
    coolDowns.VideoWasCompleted("Nowhere");
    EXPECT_EQ(coolDowns.SecondsLeft("Nowhere"), 0);
    EXPECT_EQ(coolDowns.GetTimeLeftString("Nowhere"), "");
    placements->Set("Shop", 100, 5, false);
    coolDowns.VideoWasCompleted("Shop");
    EXPECT_FALSE(coolDowns.IsPlacementEnabled("Shop"));
    // Being inactive switches the placement off but leaves its wait running, so the two questions
    // have to be asked separately.
    EXPECT_EQ(coolDowns.SecondsLeft("Shop"), 100);
}

TEST_F(CoolDownsTest, TheRecordIsSignedUnderItsGroupKeyAndAForeignDateReadsAsNever) {
    placements->Set("Shop", 300, 5);
    coolDowns.VideoWasCompleted("Shop");
    KorvaneModules::KorvanePrefs::PlayerPrefsSignedString stored("RewardedVideoStore",
                                                                 "WatchVideoCooldown_Shop");
    EXPECT_EQ(stored.Load(), R"({"lastPlayedDate":"2026-03-10 12:00:00","totalPlayedToday":1})");
    EXPECT_EQ(coolDowns.GetDateForLastVideoShown("Shop"), DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
    // Written through the same signed entry, so the date's format is the only difference from the
    // record above. A date that can't be read counts as no video at all, and the group isn't
    // cooling despite its count of 1.
    stored.Save(R"({"lastPlayedDate":"03/10/2026 12:00:00","totalPlayedToday":1})");
    EXPECT_EQ(coolDowns.GetDateForLastVideoShown("Shop"), DateTime::MinValue);
    EXPECT_FALSE(coolDowns.IsInCooldown("Shop"));
}

} // namespace

} // namespace RewardedVideoCoolDownsTest
