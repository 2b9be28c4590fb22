/*
 * Runs the shared daily-reward rules against a hand-set clock, a fake provider and fake player
 * levels. A visit asks whether a reward is offered, collects it and closes, which moves the saved
 * day on through the track and back to 0 after the last one. The tests cover the 48-hour limit, a
 * clock that was set back, tracks of odd shapes, the level gate and the saving of the login date.
 * Time moves only when a test changes the clock.
 */
#include "liveops/daily_reward_common/DailyReward.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace DailyRewardCalendarTest {

namespace {

using namespace KorvaneModules::DailyRewardCommon;
using System::DateTime;
using System::TimeSpan;

// Both readings return the same value, so no time zone shift can move a test across a date
// boundary.
class ScriptedLocalClock final : public System::IClock {
public:
    DateTime now = DateTime(2026, 3, 9, 10, 0, 0); // a Monday
    DateTime UtcNow() const override { return now; }
    DateTime Now() const override { return now; }
};

// No settings are kept; the store just counts the saves, so a test can tell that one was
// requested.
class Store final : public TestSupport::UserSettingsStub {
public:
    int saves = 0;
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
};

// Plain fields take the place of a saved record. GetDailyRewardData hands out a reference, so the
// rules change `data` directly and a test sees the new day at once.
class Provider final : public IDailyRewardsProvider {
public:
    std::vector<std::int32_t> days{1, 2, 3, 4, 5, 6, 7};
    DailyRewardData data;
    DateTime lastLoggedIn;
    bool enabled = true;
    std::int32_t levelRequired = 1;
    std::string Identifier() override { return "calendar"; }
    bool FeatureEnabled() override { return enabled; }
    std::int32_t LevelRequired() override { return levelRequired; }
    std::vector<std::int32_t> GetDays() override { return days; }
    DailyRewardData& GetDailyRewardData() override { return data; }
    DateTime GetLastLoggedIn() override { return lastLoggedIn; }
    void SetLastLoggedIn(DateTime date) override { lastLoggedIn = date; }
};

// By default the player is at level 10 of 100 and the provider requires level 1, so the level gate
// is open unless a test closes it.
class Levels final : public IDailyRewardLevelProvider {
public:
    std::int32_t current = 10;
    std::int32_t total = 100;
    std::int32_t CurrentLevelNumber() override { return current; }
    std::int32_t TotalAvailableLevels() override { return total; }
};

// The declaration order matters: the reward is made from store, levels and provider, and the
// calendar from reward and clock. The reward stays reachable, so a test can try a single rule
// without a whole visit.
struct Calendar {
    std::shared_ptr<ScriptedLocalClock> clock = std::make_shared<ScriptedLocalClock>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<Provider> provider = std::make_shared<Provider>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<IDailyReward> reward = DailyRewardFactory(store, levels).Create(provider);
    DailyRewardCalendar calendar{reward, clock};

    // One visit: collects when offered and answers the paid day (0 when nothing was offered).
    std::int32_t Visit() {
        if (!calendar.IsOffered()) return 0;
        const std::int32_t day = calendar.Collect();
        // Closing sets a finished track back from 7 to 0, so it follows each collection. The day
        // was read beforehand and is not affected.
        calendar.Close();
        return day;
    }
};

TEST(DailyRewardCalendar, SevenConsecutiveDaysWalkTheTrackAndStartOver) {
    Calendar c;
    std::vector<std::int32_t> paid;
    // Eight visits on a seven-day track: the seventh pays 7 and leaves 0 behind, so the eighth
    // pays 1 again.
    for (int i = 0; i < 8; ++i) {
        paid.push_back(c.Visit());
        if (i == 6)
            EXPECT_EQ(c.provider->data.CurrentDay, 0) << "closing the last day goes back before day 1";
        c.clock->now += TimeSpan::FromDays(1);
    }
    EXPECT_EQ(paid, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 1}));
    EXPECT_GT(c.store->saves, 0);
}

TEST(DailyRewardCalendar, ScriptedClockEdgeCases) {
    // Each case: last collection Monday 10:00 on day 2 of [1..7], then one visit at `next`.
    struct Case {
        const char* name;
        DateTime next;
        std::int32_t paid; // 0: nothing offered
        bool invalid;
    };
    const DateTime monday(2026, 3, 9, 10, 0, 0);
    // A new date within 48 hours advances from 2 to 3, even two dates on: Monday 10:00 to
    // Wednesday 09:00 is 47 hours. At exactly 48 hours the run is already broken and day 1 is
    // paid. The same date pays nothing, and an earlier date is also reported as invalid.
    const std::vector<Case> cases{
        {"same date, later hour", DateTime(2026, 3, 9, 23, 59, 0), 0, false},
        {"next date", DateTime(2026, 3, 10, 8, 0, 0), 3, false},
        {"47 hours, two dates on", DateTime(2026, 3, 11, 9, 0, 0), 3, false},
        {"49 hours, two dates on", DateTime(2026, 3, 11, 11, 0, 0), 1, false},
        {"exactly 48 hours", DateTime(2026, 3, 11, 10, 0, 0), 1, false},
        {"clock set back a day", DateTime(2026, 3, 8, 10, 0, 0), 0, true},
        {"clock set back years", DateTime(1, 1, 1, 0, 0, 0), 0, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Calendar c;
        c.provider->data.CurrentDay = 2;
        c.provider->lastLoggedIn = monday;
        c.clock->now = k.next;
        EXPECT_EQ(c.reward->IsInvalidDay(k.next), k.invalid);
        EXPECT_EQ(c.Visit(), k.paid);
        if (k.paid == 0) EXPECT_EQ(c.provider->lastLoggedIn, monday) << "nothing offered, nothing saved";
    }
}

TEST(DailyRewardCalendar, TwentySixHoursOverTwoDatesStillCountsAsYesterday) {
    Calendar c;
    c.provider->lastLoggedIn = DateTime(2026, 3, 9, 23, 0, 0);
    EXPECT_TRUE(c.reward->HasLoggedInYesterday(DateTime(2026, 3, 11, 1, 0, 0)));
    EXPECT_FALSE(c.reward->HasLoggedInYesterday(DateTime(2026, 3, 9, 23, 30, 0))) << "same date";
}

TEST(DailyRewardCalendar, AClockThatWentBackIsRefusedUntilItPassesTheSavedDate) {
    Calendar c;
    EXPECT_EQ(c.Visit(), 1);
    // Day 1 was collected on the 9th. The 8th is before the saved date and the 9th equals it, so
    // both are refused; the 10th pays day 2, and the detour has not broken the run.
    c.clock->now -= TimeSpan::FromDays(1);
    EXPECT_EQ(c.Visit(), 0);
    c.clock->now += TimeSpan::FromDays(1);
    EXPECT_EQ(c.Visit(), 0) << "the saved date itself: already collected";
    c.clock->now += TimeSpan::FromDays(1);
    EXPECT_EQ(c.Visit(), 2);
}

TEST(DailyRewardCalendar, TheTrackIsAsLongAsItsLargestListedDay) {
    struct Case {
        std::vector<std::int32_t> days;
        std::int32_t current;
        std::int32_t numberOfDays;
        bool valid;
        bool last;
    };
    // The days 1, 2 and 5 make a track of five, not three, in whatever order they are listed. Day
    // 3 is valid although no entry names it, while day 6 is past the end. With no days the length
    // is 0, and 0 is both valid and last.
    const std::vector<Case> cases{
        {{1, 2, 5}, 5, 5, true, true}, {{1, 2, 5}, 3, 5, true, false}, {{5, 1, 2}, 6, 5, false, false},
        {{}, 0, 0, true, true},        {{}, 1, 0, false, false},
    };
    for (const auto& k : cases) {
        Calendar c;
        c.provider->days = k.days;
        c.provider->data.CurrentDay = k.current;
        SCOPED_TRACE(testing::Message() << "days " << k.days.size() << " current " << k.current);
        EXPECT_EQ(c.reward->GetNumberOfDays(), k.numberOfDays);
        EXPECT_EQ(c.reward->IsValidCurrentDay(), k.valid);
        EXPECT_EQ(c.reward->IsLastDay(), k.last);
    }
}

TEST(DailyRewardCalendar, BeyondTheLastDayResetsOnCloseAndAnEmptyListPaysDayOne) {
    Calendar c;
    c.provider->days = {1, 2, 3};
    // Day 4 lies past a track of three, as can happen when the configured list gets shorter.
    // Closing treats it like the last day, while day 2 is left alone.
    c.provider->data.CurrentDay = 4;
    c.reward->ResetOnLastDay();
    EXPECT_EQ(c.provider->data.CurrentDay, 0);
    c.provider->data.CurrentDay = 2;
    c.reward->ResetOnLastDay();
    EXPECT_EQ(c.provider->data.CurrentDay, 2);

    // An empty list: 0 + 1 is not a valid day, so every collection lands on day 1.
    Calendar empty;
    empty.provider->days = {};
    // Yesterday's date makes this visit continue a run, so it tries 0 + 1 instead of starting
    // afresh.
    empty.provider->lastLoggedIn = empty.clock->now - TimeSpan::FromDays(1);
    EXPECT_EQ(empty.Visit(), 1);
    empty.clock->now += TimeSpan::FromDays(1);
    EXPECT_EQ(empty.Visit(), 1);
}

TEST(DailyRewardCalendar, ActivationGatesOnTheSwitchAndTheLevelUnlessContentEnded) {
    struct Case {
        bool enabled;
        std::int32_t required, current, total;
        bool hasLevel, offered;
    };
    // The first row passes at level 5 with 20 required, because 5 of 5 means no levels are left.
    // With 100 levels the same player is refused. The requirement is inclusive, as 20 at 20
    // passes, and the last row shows the switch blocking a player whose level is high enough.
    const std::vector<Case> cases{
        {true, 20, 5, 5, true, true}, // end of content
        {true, 20, 5, 100, false, false},
        {true, 20, 20, 100, true, true},
        {false, 1, 20, 100, true, false},
    };
    for (const auto& k : cases) {
        Calendar c;
        c.provider->enabled = k.enabled;
        c.provider->levelRequired = k.required;
        c.levels->current = k.current;
        c.levels->total = k.total;
        SCOPED_TRACE(testing::Message() << k.required << " at " << k.current << " of " << k.total);
        EXPECT_EQ(c.reward->HasRequiredLevel(), k.hasLevel);
        EXPECT_EQ(c.calendar.IsOffered(), k.offered);
    }
}

TEST(DailyRewardCalendar, SavingRaisesUserLoggedInThroughTheCombinedObject) {
    Calendar c;
    int raised = 0;
    auto sub = c.reward->UserLoggedIn().Subscribe([&] { ++raised; });
    const int savesBefore = c.store->saves;
    // Save is called directly, without a visit, so the one event, the stored date and the one
    // extra save all come from this call.
    c.reward->Save(c.clock->now);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(c.provider->lastLoggedIn, c.clock->now);
    EXPECT_EQ(c.store->saves, savesBefore + 1);
}

} // namespace

} // namespace DailyRewardCalendarTest
