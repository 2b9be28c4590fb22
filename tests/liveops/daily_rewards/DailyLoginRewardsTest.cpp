// The daily login's providers under the shared daily-reward rules, over a scripted local calendar:
// its saved state, its merge and its reading of the configured calendar.

#include "liveops/daily_rewards/DailyRewardsProviders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace DailyLoginRewardsTest {

namespace {

using namespace Client::DailyRewards;
using namespace KorvaneModules::DailyRewardCommon;
using System::DateTime;
using System::TimeSpan;

class ScriptedLocalClock final : public System::IClock {
public:
    DateTime now = DateTime(2026, 3, 9, 8, 0, 0);
    DateTime UtcNow() const override { return now; }
    DateTime Now() const override { return now; }
};

// Settings lookups answer null, as the login state comes from SavedState. Only the number of save
// requests matters here.
class Store final : public TestSupport::UserSettingsStub {
public:
    int saves = 0;
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
};

// The same object is returned on each call, so what the provider writes is what the test reads
// back.
class SavedState final : public StateGetter {
public:
    std::shared_ptr<DailyRewardPersistableState> state = std::make_shared<DailyRewardPersistableState>();
    std::shared_ptr<DailyRewardPersistableState> Get() override { return state; }
};

// The configuration modules, holding one "DailyRewardConfig" a test may swap.
class Modules final : public KorvaneModules::Configuration::IConfigurationGetterFactory,
                      public KorvaneModules::Configuration::IConfigurationRepositoryGetter,
                      public std::enable_shared_from_this<Modules> {
public:
    std::shared_ptr<DailyRewardConfig> config;
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        // shared_from_this needs an owning shared_ptr, so this class has to be made with
        // make_shared, as DailyLogin does. An instance on the stack would throw here.
        return shared_from_this();
    }
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // A request for another config type gets null, and so does one for this type while no
        // config is set.
        return type == typeid(DailyRewardConfig) ? config : nullptr;
    }
};

std::shared_ptr<DailyRewardConfig> Calendar(std::vector<std::int32_t> days, std::int32_t levelRequired = 4) {
    auto config = std::make_shared<DailyRewardConfig>();
    config->FeatureEnabled = true;
    config->LevelRequired = levelRequired;
    for (const std::int32_t day : days) {
        DailyRewards listed;
        listed.Day = day;
        // The amount is ten times the listed day, so a payment tells which entry it came from: 30
        // coins mean the entry listed as day 3, even if it is paid on another day of the run.
        listed.Rewards->push_back({"Inventory|Coin", 10 * day});
        config->DailyRewardsList->Rewards->push_back(listed);
    }
    return config;
}

// Level 10 of 20 is above the default requirement of 4, so tests that leave the levels alone pass
// the gate.
class Levels final : public IDailyRewardLevelProvider {
public:
    std::int32_t current = 10;
    std::int32_t total = 20;
    std::int32_t CurrentLevelNumber() override { return current; }
    std::int32_t TotalAvailableLevels() override { return total; }
};

// The real config getter, provider and reward getter, wired over the fakes above. Each member uses
// earlier ones in its initialiser, so their order has to stay as it is.
struct DailyLogin {
    std::shared_ptr<ScriptedLocalClock> clock = std::make_shared<ScriptedLocalClock>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<SavedState> saved = std::make_shared<SavedState>();
    std::shared_ptr<Modules> modules = std::make_shared<Modules>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<DailyRewardConfigGetter> config = std::make_shared<DailyRewardConfigGetter>(modules);
    std::shared_ptr<DailyRewardsProvider> provider =
        std::make_shared<DailyRewardsProvider>(config, saved, store);
    DailyRewardsRewardGetter gifts{config};
    DailyRewardCalendar calendar{DailyRewardFactory(store, levels).Create(provider), clock};

    explicit DailyLogin(std::shared_ptr<DailyRewardConfig> c = Calendar({1, 2, 3, 4, 5, 6, 7})) {
        // The config arrives after the getter and the provider have been built. They must
        // therefore read it when asked, not in their constructors.
        modules->config = std::move(c);
    }
    // One opening of the game: the coins of the day given, 0 when nothing is due.
    std::int32_t Visit() {
        if (!calendar.IsOffered()) return 0;
        // The gift is looked up with the day that Collect returns, before Close can set the saved
        // day back to 0.
        const std::optional<DailyRewards> gift = gifts.GetRewardsForDay(calendar.Collect());
        calendar.Close();
        // A collected day without a gift gives -1, which keeps it apart from 0 for a visit where
        // nothing was due.
        return gift ? gift->Rewards->front().Amount : -1;
    }
    // Reads the persisted record by the provider's key instead of asking the provider, so it shows
    // what would be saved.
    std::int32_t SavedDay() { return (*saved->state->Data)[DailyRewardsProvider::Id]->CurrentDay; }
};

TEST(DailyLoginRewards, AScriptedCalendarOfVisitsPaysTheDaysTheRulesGive) {
    struct Visit {
        // Counted from the previous visit, not from the first one, so a row adds up: 0, 24 and 72
        // end 96 hours after the start.
        double hoursLater;
        std::int32_t coins; // 0: nothing due
    };
    struct Case {
        const char* name;
        DateTime first;
        std::vector<Visit> visits;
    };
    // In the first row 10:00 plus 20 hours is 06:00 on the 10th, a new date after less than a day,
    // so it pays. Two hours later is still the 10th and pays nothing. In the last row the clock
    // goes to the 8th, back to 08:00 on the 9th, to 22:00, and then to 10:00 on the 10th, which
    // pays day 2.
    const Case cases[] = {
        {"the next calendar day 20 h later, then the same day again",
         DateTime(2026, 3, 9, 10, 0, 0),
         {{0, 10}, {20, 20}, {2, 0}}},
        {"23:00 then 00:30 the next date (25.5 h) still counts as yesterday",
         DateTime(2026, 3, 9, 23, 0, 0),
         {{0, 10}, {25.5, 20}}},
        {"08:00 then 09:00 the next day (25 h) advances", DateTime(2026, 3, 9, 8, 0, 0), {{0, 10}, {25, 20}}},
        {"08:00 then 08:00 two days on (48 h) starts again at day 1",
         DateTime(2026, 3, 9, 8, 0, 0),
         {{0, 10}, {48, 10}}},
        {"47 h later, two dates on, is still under 48 h and advances",
         DateTime(2026, 3, 9, 8, 0, 0),
         {{0, 10}, {47, 20}}},
        {"a missed day starts again at day 1", DateTime(2026, 3, 9, 8, 0, 0), {{0, 10}, {24, 20}, {72, 10}}},
        {"after day 7 the next day is day 1, and so is a later one",
         DateTime(2026, 3, 9, 8, 0, 0),
         {{0, 10}, {24, 20}, {24, 30}, {24, 40}, {24, 50}, {24, 60}, {24, 70}, {24, 10}, {24, 20}}},
        {"the clock set a day back pays nothing until its date is past the saved one",
         DateTime(2026, 3, 9, 8, 0, 0),
         {{0, 10}, {-24, 0}, {24, 0}, {14, 0}, {12, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyLogin login;
        login.clock->now = c.first;
        std::vector<std::int32_t> paid, expected;
        for (const Visit& v : c.visits) {
            // Passing minutes lets a row use half hours: 25.5 hours become 1530 minutes.
            login.clock->now += TimeSpan::FromMinutes(v.hoursLater * 60);
            paid.push_back(login.Visit());
            expected.push_back(v.coins);
        }
        EXPECT_EQ(paid, expected);
    }
}

TEST(DailyLoginRewards, TheFirstVisitSavesDayOneAndTheLastDaySavesZero) {
    DailyLogin login(Calendar({1, 2}));
    EXPECT_EQ(login.provider->GetDailyRewardData().CurrentDay, 0) << "a fresh record";
    EXPECT_EQ(login.Visit(), 10);
    // Two days are enough to see both saved values: 1 after the first visit, and 0 after the
    // second, which is the last day of this track.
    EXPECT_EQ(login.SavedDay(), 1);
    EXPECT_EQ(login.saved->state->LastLoggedIn, login.clock->now);
    // The count is noted between the visits, so the final check proves that the second visit saved
    // as well.
    const int saves = login.store->saves;
    EXPECT_GT(saves, 0);
    login.clock->now += TimeSpan::FromDays(1);
    EXPECT_EQ(login.Visit(), 20);
    EXPECT_EQ(login.SavedDay(), 0) << "the next visit starts again at day 1";
    EXPECT_GT(login.store->saves, saves);
}

TEST(DailyLoginRewards, TheLevelGateLetsThroughAPlayerWhoFinishedEveryLevel) {
    struct Case {
        std::int32_t current, total;
        bool due;
    };
    // The default calendar requires level 4. Level 3 of 20 fails and 4 passes, so the limit is
    // inclusive. Level 3 of 3 passes because every level is done, while 2 of 3 is neither finished
    // nor high enough.
    const Case cases[] = {{3, 20, false}, {4, 20, true}, {3, 3, true}, {2, 3, false}};
    for (const Case& c : cases) {
        DailyLogin login;
        login.levels->current = c.current;
        login.levels->total = c.total;
        EXPECT_EQ(login.calendar.IsOffered(), c.due) << c.current << " of " << c.total;
    }
    DailyLogin off;
    // The level gate is open here, with 10 against 4, so the switch alone withholds the reward.
    off.modules->config->FeatureEnabled = false;
    EXPECT_FALSE(off.calendar.IsOffered());
}

TEST(DailyLoginRewards, TheMergeKeepsTheCopyWithTheLatestDateWithItsCalendar) {
    const DateTime today(2026, 3, 9, 9, 0, 0);
    // The day marks where a copy came from: 3 for the own state, 5 for the newest and 7 for the
    // last. Whichever day survives the merge names the winner.
    const auto copy = [](DateTime at, std::int32_t day) {
        DailyRewardPersistableState s;
        s.LastLoggedIn = at;
        (*s.Data)[DailyRewardsProvider::Id] = std::make_shared<DailyRewardData>(DailyRewardData{day});
        return s;
    };
    struct Case {
        const char* name;
        DateTime newest;
        std::optional<DateTime> last;
        std::int32_t day;
        DateTime kept;
    };
    // Copies are compared by calendar date: one from 14:00 today does not beat the own copy from
    // 09:00, and the earlier time is kept. A last copy takes part only where a row gives one, and
    // it wins when its date is ahead of the other two.
    const Case cases[] = {
        {"a cloud copy dated yesterday loses", today - TimeSpan::FromDays(1), std::nullopt, 3, today},
        {"a cloud copy dated tomorrow replaces both", today + TimeSpan::FromDays(1), std::nullopt, 5,
         today + TimeSpan::FromDays(1)},
        {"the same date, later in the day, keeps the own copy", today + TimeSpan::FromHours(5), std::nullopt,
         3, today},
        {"the last copy ahead of both wins", today - TimeSpan::FromDays(2), today + TimeSpan::FromDays(2), 7,
         today + TimeSpan::FromDays(2)},
        {"the newest beats a last copy it is ahead of", today + TimeSpan::FromDays(3),
         today + TimeSpan::FromDays(1), 5, today + TimeSpan::FromDays(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRewardPersistableState own = copy(today, 3);
        const DailyRewardPersistableState newest = copy(c.newest, 5);
        const std::optional<DailyRewardPersistableState> last =
            c.last ? std::optional(copy(*c.last, 7)) : std::nullopt;
        // The last copy may be absent and is then passed as null. Otherwise the pointer refers to
        // the local optional, which outlives the call.
        own.MergeFromOther(&newest, last ? &*last : nullptr);
        // Day and date are checked together, because the winner's record must come with its own
        // date and not be mixed with the other copy's.
        EXPECT_EQ((*own.Data)[DailyRewardsProvider::Id]->CurrentDay, c.day);
        EXPECT_EQ(own.LastLoggedIn, c.kept);
    }
}

TEST(DailyLoginRewards, ACalendarWithGapsOrRepeatedDaysIsReportedOnceAndThoseDaysSkipped) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> listed;
        std::vector<std::int32_t> coinsByDay; // the gift of day 1, 2, ...
        std::vector<std::string> problems;
    };
    // Entries are sorted, days below 1 and repeats are dropped, and the rest are numbered again
    // without gaps. The listed days 1, 3 and 4 thus become days 1, 2 and 3 that pay 10, 30 and 40.
    // Out-of-order listing alone is not a problem, and neither is an empty calendar.
    const Case cases[] = {
        {"days 1 to 3 in order", {1, 2, 3}, {10, 20, 30}, {}},
        {"listed out of order", {3, 1, 2}, {10, 20, 30}, {}},
        {"day 2 missing: day 3 takes its place", {1, 3, 4}, {10, 30, 40}, {"day 2 is missing"}},
        {"days 2 to 4 missing", {1, 5}, {10, 50}, {"days 2 to 4 are missing"}},
        {"day 2 twice: its first entry",
         {1, 2, 2, 3},
         {10, 20, 30},
         {"day 2 is listed more than once; its first entry is kept"}},
        {"day 0 and a negative day",
         {0, 1, -3, 2},
         {10, 20},
         {"day 0 is before day 1 and is skipped", "day -3 is before day 1 and is skipped"}},
        {"an empty calendar", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadCalendar returns its findings as texts, so the rows can compare them directly
        // without going through the log.
        const CalendarOfDays read = ReadCalendar(*Calendar(c.listed));
        EXPECT_EQ(read.problems, c.problems);
        std::vector<std::int32_t> coins;
        for (std::size_t i = 0; i < read.days.size(); ++i) {
            // Whatever was listed, the day equals the position plus one. Looking up a gift by the
            // day of the run depends on that.
            EXPECT_EQ(read.days[i].Day, static_cast<std::int32_t>(i) + 1);
            coins.push_back(read.days[i].Rewards->front().Amount);
        }
        EXPECT_EQ(coins, c.coinsByDay);
    }

    // Through the providers: reported once per module, the run follows the read calendar.
    TestSupport::LogCapture logs;
    DailyLogin login(Calendar({1, 3, 3}));
    // Listed as 1, 3, 3, the calendar loses the repeat and closes the gap, which leaves two days.
    // The second visit pays the 30 coins of the entry listed as day 3, and asking for day 3 itself
    // finds nothing.
    EXPECT_EQ(login.provider->GetDays(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(login.Visit(), 10);
    login.clock->now += TimeSpan::FromDays(1);
    EXPECT_EQ(login.Visit(), 30);
    EXPECT_FALSE(login.gifts.GetRewardsForDay(3).has_value());
    std::size_t reported = 0;
    for (const std::string& line : logs.Errors())
        if (line.find("DailyRewardConfig: day 2 is missing") != std::string::npos) ++reported;
    // Days and gifts were requested several times by now, across two visits, yet the gap is logged
    // once for this config.
    EXPECT_EQ(reported, 1u);
}

} // namespace

} // namespace DailyLoginRewardsTest
