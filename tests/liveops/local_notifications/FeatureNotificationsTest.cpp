/*
 * Covers the way from a feature's event to a scheduled local notification. The runner goes through
 * the configured features, per-event schedulers work out a time, and a reserver spreads equal
 * times. The scheduler then looks up the texts and asks the policy, which weighs kill switch,
 * daily limit and quiet hours. The fixture gives one config, clock and record to all of these, so
 * a setting changed in a test counts from the next call on. Rules on local time run in a pinned
 * zone.
 */
#include "liveops/local_notifications/FeatureNotifications.h"

#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/platform/local_notifications/IScheduler.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace FeatureNotificationsTest {

using namespace KorvaneModules::LocalNotifications;

// The zone the local-time rules read: pinned to UTC+1 without daylight saving.
class PinnedZone {
public:
    // TZ belongs to the whole process, so the constructor remembers the old value and the
    // destructor puts it back for the tests that follow.
    PinnedZone() {
        // Copied into a string because the pointer from getenv may no longer hold the old value
        // once setenv has run.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts the offset westwards, so "XXX-1" is one hour ahead of UTC. The text names
        // no summer-time zone, which keeps the offset the same all year.
        setenv("TZ", "XXX-1", 1);
        // Makes the C library read TZ again; the destructor needs the same call after restoring
        // it.
        tzset();
    }
    ~PinnedZone() {
        // A variable that was not set has to be removed again, as an empty TZ is not the same as
        // none.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

class Clock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(now); }
    // 2023-11-14 22:13:20 UTC, the date that LocalAt uses by default. It stands still unless a
    // test changes it.
    std::int64_t now = 1'700'000'000;
};

class TestConfig final : public ILocalNotificationsForFeaturesConfigProvider {
public:
    // Switches on the feature as a whole and all four events, so a test only has to set what it is
    // about.
    TestConfig() {
        config->GeneralSettings->Enabled = true;
        auto& d = *config->GeneralSettings->Defaults;
        d.AboutToStartEnabled = d.StartedEnabled = d.AboutToEndEnabled = d.EndedEnabled = true;
    }
    std::shared_ptr<const LocalNotificationsForFeaturesConfig> Config() override { return config; }
    // Gives write access to the same object that Config() returns as const, so a change made here
    // shows in what Config() has already handed out.
    LocalNotificationsForFeaturesGeneralSettings& General() { return *config->GeneralSettings; }
    std::shared_ptr<LocalNotificationsForFeaturesConfig> config =
        std::make_shared<LocalNotificationsForFeaturesConfig>();
};

// Local 2023-11-14 at hh:mm in the pinned zone, as UTC.
System::DateTime LocalAt(int hour, int minute, int day = 14) {
    // Taking off 3600 seconds turns the pinned zone's time into UTC: 23:30 local becomes 22:30
    // UTC, and 00:30 on the 15th becomes 23:30 on the 14th.
    return System::DateTime(2023, 11, day, hour, minute, 0, System::DateTimeKind::Utc) -
           System::TimeSpan::FromSeconds(3600);
}

class RecordingScheduler final : public IScheduler {
public:
    Engine::Signal<const NotificationReceivedEventArgs&>& NotificationReceived() override { return received; }
    void EnableNotifications() override {}
    void DisableNotifications() override {}
    void ScheduleNotification(Notification n) override { scheduled.push_back(n); }
    void CancelNotification(const std::string& id) override { cancelled.push_back(id); }
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>& g) override {
        // The prefix keeps the cancelling of a group apart from the cancelling of a single id in
        // the same list.
        cancelled.push_back("group " + g.value_or(""));
    }
    bool AreNotificationsEnabled() override { return true; }
    bool Contains(const std::string&) override { return false; }
    std::vector<Notification> GetAllScheduledNotification() override { return scheduled; }
    Engine::Signal<const NotificationReceivedEventArgs&> received;
    std::vector<Notification> scheduled;
    std::vector<std::string> cancelled;
};

struct Fixture : ::testing::Test {
    // The first member, so the zone is pinned before the others are built and restored after they
    // are gone.
    PinnedZone zone;
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<TestConfig> config = std::make_shared<TestConfig>();
    std::shared_ptr<LocalNotificationsForFeaturesPersistableState> record =
        std::make_shared<LocalNotificationsForFeaturesPersistableState>();
    int saves = 0;
    std::shared_ptr<PlayerLocalTimeConverter> converter = std::make_shared<PlayerLocalTimeConverter>();
    // Both lambdas capture the fixture, so the handler must not be called after it. The record is
    // fetched through the first one; the second only counts how often a save is asked for.
    std::shared_ptr<LocalNotificationsForFeaturesPersistableStateHandler> daily =
        std::make_shared<LocalNotificationsForFeaturesPersistableStateHandler>(
            [this] { return record; }, [this] { ++saves; }, converter, clock);
    // Shares `daily` with the tests, so an id registered there counts towards the limit at the
    // next verdict.
    std::shared_ptr<LocalNotificationSchedulingPolicy> policy =
        std::make_shared<LocalNotificationSchedulingPolicy>(
            config, daily, std::make_shared<QuietHoursChecker>(config, converter));

    // GetScheduledTime answers in two ways: it returns a time and writes the verdict into `state`.
    // The policy may refuse a time but never shifts it, which is checked here for each caller.
    LocalNotificationScheduleState Verdict(const System::DateTime& when) {
        auto state = LocalNotificationScheduleState::AllowedToSchedule;
        EXPECT_EQ(policy->GetScheduledTime(when, state), when) << "the time is never moved";
        return state;
    }
};

using PolicyTest = Fixture;

// The start belongs to the quiet time and the end does not: with 22:00 to 8:00, 22:00 is quiet and
// 8:00 is not. A start later than the end runs over midnight, so both 23:30 and 7:59 are quiet.
// Equal start and end mean no quiet time at all, not a whole day.
TEST_F(PolicyTest, QuietHoursInThePlayersZone) {
    auto& q = *config->General().QuietHours;
    q.Enabled = true;
    struct Case {
        // Start hour and minutes, end hour and minutes, then the local time that is tested.
        int sh, sm, eh, em, hour, minute;
        bool quiet;
    };
    for (const Case& c : std::vector<Case>{{22, 0, 8, 0, 23, 30, true},
                                           {22, 0, 8, 0, 7, 59, true},
                                           {22, 0, 8, 0, 8, 0, false},
                                           {22, 0, 8, 0, 21, 59, false},
                                           {22, 0, 8, 0, 22, 0, true},
                                           {8, 0, 8, 0, 8, 0, false},
                                           {8, 0, 8, 0, 3, 0, false},
                                           {13, 0, 14, 30, 14, 29, true},
                                           {13, 0, 14, 30, 14, 30, false}}) {
        SCOPED_TRACE(std::to_string(c.sh) + ":" + std::to_string(c.sm) + "-" + std::to_string(c.eh) + " at " +
                     std::to_string(c.hour) + ":" + std::to_string(c.minute));
        q.StartHour = c.sh, q.StartMinutes = c.sm, q.EndHour = c.eh, q.EndMinutes = c.em;
        EXPECT_EQ(Verdict(LocalAt(c.hour, c.minute)),
                  c.quiet ? LocalNotificationScheduleState::SkipDueToQuietHours
                          : LocalNotificationScheduleState::AllowedToSchedule);
    }
    q.Enabled = false;
    // The minutes are still those of the last row, which makes the window 22:00 to 8:30. 23:30
    // lies inside it, so only the switch allows the time.
    q.StartHour = 22, q.EndHour = 8;
    EXPECT_EQ(Verdict(LocalAt(23, 30)), LocalNotificationScheduleState::AllowedToSchedule);
}

TEST_F(PolicyTest, KillSwitchFirstThenTheDailyLimitPerLocalDay) {
    // The two ids registered below fill the 14th, so a third on that day is refused while the 15th
    // is still empty.
    config->General().DailyLimit = 2;
    daily->Register("a", LocalAt(10, 0));
    daily->Register("b", LocalAt(23, 59));
    // 00:30 local on the 15th is still the 14th in UTC: the local day counts.
    EXPECT_EQ(Verdict(LocalAt(12, 0)), LocalNotificationScheduleState::SkipDueToDailyLimit);
    EXPECT_EQ(Verdict(LocalAt(0, 30, 15)), LocalNotificationScheduleState::AllowedToSchedule);
    EXPECT_EQ(record->ScheduledDateByNotificationId->at("b"), "2023-11-14");
    config->General().DailyLimit = 0;
    EXPECT_EQ(Verdict(LocalAt(12, 0)), LocalNotificationScheduleState::AllowedToSchedule) << "0: no limit";
    config->General().Enabled = false;
    config->General().QuietHours->Enabled = true;
    EXPECT_EQ(Verdict(LocalAt(12, 0)), LocalNotificationScheduleState::SkipDueToGlobalKillswitch);
    // The record is saved with its time on every change, and only on a change.
    const int before = saves;
    // An id that was never registered changes nothing, so no save follows.
    daily->Unregister("unknown");
    EXPECT_EQ(saves, before);
    daily->Clear();
    EXPECT_EQ(saves, before + 1);
    EXPECT_EQ(record->Timestamp, clock->UtcNow().Ticks());
}

// The delay is set in minutes, the times are in seconds. With `six` taken and a delay of 15, the
// first free time is 900 seconds later; once that is taken too, it is 1800 seconds later.
TEST(ReserverTest, ASecondAtTheSameTimeMovesOnByTheDelayWithinItsLimit) {
    auto config = std::make_shared<TestConfig>();
    NotificationScheduleTimeReserver reserver(config);
    const std::int64_t six = 1'700'064'000; // 18:00:00
    // A value that neither success nor failure gives here, so the checks show that the call wrote
    // to it.
    std::int64_t free = -1;
    config->General().Delay = 15;
    reserver.Reserve(six);
    EXPECT_TRUE(reserver.TryFindFreeTime(six, six + 3600, free));
    EXPECT_EQ(free, six + 15 * 60);
    reserver.Reserve(six + 15 * 60);
    EXPECT_TRUE(reserver.TryFindFreeTime(six, six + 3600, free));
    EXPECT_EQ(free, six + 30 * 60);
    // The start and the start + 15 minutes are taken, and the next step, + 30, lies beyond the
    // limit of 20. The search fails and sets the result to 0 instead of leaving the earlier find
    // in place.
    EXPECT_FALSE(reserver.TryFindFreeTime(six, six + 20 * 60, free));
    EXPECT_EQ(free, 0);
    config->General().Delay = 0;
    EXPECT_TRUE(reserver.TryFindFreeTime(six, six, free));
    EXPECT_EQ(free, six) << "no delay: the same second for both";
    // Forgets the reservations. With start and limit equal there is no room to move on, so the
    // search below succeeds only because that second is free again; it also shows that the limit
    // itself may be used.
    reserver.Clear();
    config->General().Delay = 15;
    EXPECT_TRUE(reserver.TryFindFreeTime(six, six, free));
    EXPECT_EQ(free, six);
}

// An id is feature type, event and instance joined by bars. Texts are stored per type and event,
// so their lookup needs the id without its instance.
TEST(NotificationIdsTest, TypeEventInstanceAndTheLookupWithoutTheInstance) {
    struct Case {
        std::string id, without, instance;
    };
    EXPECT_EQ(LocalNotificationIdGetter::NotificationId("level-rush-2", FeatureEvent::Ended, "42"),
              "level-rush-2|Ended|42");
    EXPECT_EQ(LocalNotificationIdGetter::TextId("team-collection", FeatureEvent::AboutToStart),
              "team-collection|AboutToStart");
    // The last bar separates the instance: "a|b" splits into "a" and "b". An id without a bar,
    // such as "lives_regenerated", comes back whole from both methods, so it still finds its text.
    for (const Case& c : std::vector<Case>{{"level-rush-2|Ended|42", "level-rush-2|Ended", "42"},
                                           {"lives_regenerated", "lives_regenerated", "lives_regenerated"},
                                           {"a|b", "a", "b"},
                                           {"", "", ""}}) {
        EXPECT_EQ(LocalNotificationIdGetter::WithoutInstance(c.id), c.without) << c.id;
        EXPECT_EQ(LocalNotificationIdGetter::InstanceId(c.id), c.instance) << c.id;
    }
}

// Between the braces, case, blanks and tabs do not count, so "{Feat ure The me}" is a placeholder.
// A line break does count, and so does any extra letter. In "{ {feature theme}" the first brace
// stays as text and the inner one starts the match.
TEST(ThemePlaceholderTest, AnyCaseWithBlanksAndTabsIsReplacedAndAnythingElseStays) {
    struct Case {
        std::string text, expected;
    };
    for (const Case& c : std::vector<Case>{{"{Feature Theme} starting soon.", "Spring Bloom starting soon."},
                                           {"{ feature   THEME }!", "Spring Bloom!"},
                                           {"{FEATURE\ttheme}{feature theme}", "Spring BloomSpring Bloom"},
                                           {"{FeatureTheme} too", "Spring Bloom too"},
                                           {"{Feat ure The me}", "Spring Bloom"},
                                           {"{ {feature theme}", "{ Spring Bloom"},
                                           {"{Feature} stays", "{Feature} stays"},
                                           {"{feature\ntheme} stays", "{feature\ntheme} stays"},
                                           {"{feature themes} stays", "{feature themes} stays"},
                                           {"{Feature Theme open", "{Feature Theme open"},
                                           {"no placeholder", "no placeholder"}})
        EXPECT_EQ(LocalNotificationDataGetter::ReplaceThemePlaceholder(c.text, "Spring Bloom"), c.expected)
            << c.text;
}

// Given a function instead of a string, the replacement calls it only on meeting a placeholder,
// and uses the one answer for all placeholders in the text.
TEST(ThemePlaceholderTest, TheThemeIsAskedOnceAndOnlyWhenAPlaceholderIsThere) {
    int asked = 0;
    auto theme = [&asked] {
        ++asked;
        return std::string("Spring Bloom");
    };
    EXPECT_EQ(
        LocalNotificationDataGetter::ReplaceThemePlaceholder("{feature theme} and {FeatureTheme}", theme),
        "Spring Bloom and Spring Bloom");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(LocalNotificationDataGetter::ReplaceThemePlaceholder("Lives are full", theme),
              "Lives are full");
    // Still 1: the text without a placeholder did not ask for the theme.
    EXPECT_EQ(asked, 1);
}

TEST(DatabaseTest, CommonEntriesFirstThenFeatureEntries) {
    // "both|Started" appears twice, as a common id and as feature type "both" with event 1, so the
    // title shows which list is searched first. Event 3 is found under "rush|Ended". Event 9
    // stands for no known event, and its entry is left out while the rest is kept.
    auto database = LocalNotificationsDatabase::Read(R"({
        "commonNotifications": [{"id": "lives_regenerated", "title": "Lives", "body": "Full"},
                                {"id": "both|Started", "title": "Common", "body": "C"}],
        "featureNotifications": [{"featureType": "both", "eventType": 1, "title": "Feature", "body": "F"},
                                 {"featureType": "rush", "eventType": 3, "title": "Rush over", "body": ""},
                                 {"featureType": "bad", "eventType": 9}]})");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->GetTitle("both|Started"), "Common");
    EXPECT_EQ(database->GetTitle("rush|Ended"), "Rush over");
    EXPECT_EQ(database->GetTitle("missing"), std::nullopt);
    EXPECT_EQ(database->featureNotifications.size(), 2u) << "an unknown event is dropped";
    // Text that is not JSON gives a null database, not an exception.
    EXPECT_EQ(LocalNotificationsDatabase::Read("not json"), nullptr);
}

// Knows a theme for instance "42" only and notes each id it is asked for, so a test can see that
// the instance alone is passed on, not the full id.
class Themes final : public ILocalNotificationFeatureThemeResolver {
public:
    std::string GetThemeName(const std::string& instanceId) override {
        asked.push_back(instanceId);
        return instanceId == "42" ? "Spring Bloom" : "";
    }
    std::vector<std::string> asked;
};

using SchedulerTest = Fixture;

TEST_F(SchedulerTest, ANotificationNeedsItsTextsAndThePolicysConsent) {
    auto database = LocalNotificationsDatabase::Read(R"({"commonNotifications": [],
        "featureNotifications": [{"featureType": "level-rush-2", "eventType": 3, "title": "{Feature Theme} ended",
                                  "body": "See how you did"},
                                 {"featureType": "level-rush-2", "eventType": 2, "title": "Soon over", "body": ""}]})");
    auto themes = std::make_shared<Themes>();
    auto scheduler = std::make_shared<RecordingScheduler>();
    // Takes the same policy and daily handler as the fixture, so what gets scheduled here ends up
    // in `record`.
    LocalNotificationSchedulerFactory factory(
        policy, daily, scheduler, std::make_shared<LocalNotificationDataGetter>(database, themes));
    // The texts are found under "level-rush-2|Ended", and the instance "42" gives the theme that
    // replaces the placeholder in the title.
    EXPECT_TRUE(factory.Create("level-rush-2|Ended|42", "group")->Schedule(LocalAt(12, 0)));
    ASSERT_EQ(scheduler->scheduled.size(), 1u);
    EXPECT_EQ(scheduler->scheduled[0].Title, "Spring Bloom ended");
    EXPECT_EQ(scheduler->scheduled[0].GroupId, "group");
    EXPECT_FALSE(scheduler->scheduled[0].IsImportant);
    EXPECT_EQ(themes->asked.back(), "42");
    // This entry has a title but an empty body, and that is enough for a refusal even though the
    // policy would agree.
    EXPECT_FALSE(factory.Create("level-rush-2|AboutToEnd|42", "group")->Schedule(LocalAt(12, 0)))
        << "no body";
    config->General().Enabled = false;
    // The texts for this id exist, so the refusal comes from the switch that was just turned off.
    EXPECT_FALSE(factory.Create("level-rush-2|Ended|43", "group")->Schedule(LocalAt(12, 0)));
    EXPECT_EQ(scheduler->scheduled.size(), 1u);
    EXPECT_EQ(record->ScheduledDateByNotificationId->size(), 1u) << "refused ones are not recorded";
    // A new scheduler object cancels what another one scheduled, because the id is what counts.
    // Cancelling works with the switch off, and it removes the id from the daily record as well,
    // so it no longer uses up the limit.
    factory.Create("level-rush-2|Ended|42", "group")->Cancel();
    EXPECT_EQ(scheduler->cancelled, std::vector<std::string>{"level-rush-2|Ended|42"});
    EXPECT_TRUE(record->ScheduledDateByNotificationId->empty());
}

TEST_F(SchedulerTest, TheLivesNotificationFiresWhenTheLivesAreFull) {
    class Recorder final : public ILocalNotificationScheduler {
    public:
        bool Schedule(const System::DateTime& when) override {
            calls.push_back("schedule " + std::to_string(when.ToUnixTimeSeconds()));
            return true;
        }
        void Cancel() override { calls.push_back("cancel"); }
        std::vector<std::string> calls;
    };
    auto recorder = std::make_shared<Recorder>();
    // Three lives out of five, 600 seconds for each: two are missing, so the notification is due 2
    // * 600 = 1200 seconds from now.
    LivesRegeneratedNotification::Lives lives{3, 5, 600};
    LivesRegeneratedNotification notification(
        recorder, [&] { return lives; }, clock);
    // Each change cancels first and then schedules anew if lives are missing, so an outdated time
    // does not remain. At five of five only the cancel is left, hence the three calls in the list.
    notification.LivesChanged();
    lives.count = 5;
    notification.LivesChanged();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{
                                   "cancel", "schedule " + std::to_string(clock->now + 1200), "cancel"}));
}

// Plays both the cache that is built and the provider that is read, which is why the runner
// receives it twice.
class Snapshot final : public ILocalNotificationsFeatureManagerDataProvider,
                       public ILocalNotificationsFeatureManagerDataCache {
public:
    void Build() override { ++builds; }
    std::vector<FeatureNotificationInstance> GetInstancesForEvent(const std::string& type,
                                                                  FeatureEvent event) override {
        // A pair without an entry gives an empty list, so the test only fills in the features it
        // needs.
        auto it = instances.find({type, event});
        return it == instances.end() ? std::vector<FeatureNotificationInstance>{} : it->second;
    }
    std::int64_t GetCurrentTime() override { return now; }
    // The one type without a handler; its settings and instances exist, yet nothing may be
    // scheduled for it.
    bool DoesFeatureTypeHandlerExist(const std::string& type) override { return type != "unknown"; }
    std::map<std::pair<std::string, FeatureEvent>, std::vector<FeatureNotificationInstance>> instances;
    std::int64_t now = 1'700'000'000;
    int builds = 0;
};

class Recording final : public ILocalNotificationSchedulerFactory {
public:
    // Writes each scheduled id and time straight into the owner's list, which keeps the order of
    // the calls. It holds the owner by reference, so the Recording has to outlive it.
    class One final : public ILocalNotificationScheduler {
    public:
        One(Recording& owner, std::string id) : owner_(owner), id_(std::move(id)) {}
        bool Schedule(const System::DateTime& when) override {
            owner_.fired.emplace_back(id_, when.ToUnixTimeSeconds());
            return true;
        }
        void Cancel() override {}

    private:
        Recording& owner_;
        std::string id_;
    };
    std::shared_ptr<ILocalNotificationScheduler> Create(const std::string& id, const std::string&) override {
        return std::make_shared<One>(*this, id);
    }
    std::vector<std::pair<std::string, std::int64_t>> fired;
};

// Follows six settings through a whole pass. The first two both want end - 3600; the one listed
// first gets it, and the other moves on by the 10 minutes to end - 3000. "unknown" has no handler.
// "past" is due in 60 seconds, so an hour earlier is already gone. That leaves four entries.
TEST(FeatureNotificationPassTest, EqualSecondsSpreadInListOrderAndPastOrEndlessOnesAreSkipped) {
    auto config = std::make_shared<TestConfig>();
    config->General().Delay = 10;
    // Used by "season", whose own AboutToStart setting is 0 minutes: the default steps in and
    // gives end - 1800. Started takes no lead time and fires at `end`.
    config->General().Defaults->AboutToStartMinutes = 30;
    const std::int64_t end = 1'700'100'000;
    config->config->FeatureSpecificSettings =
        std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings>{
            {"team-collection", FeatureEvent::AboutToEnd, 60},
            {"level-rush-2", FeatureEvent::AboutToEnd, 60},
            {"unknown", FeatureEvent::AboutToEnd, 60},
            {"season", FeatureEvent::AboutToStart, 0},
            {"season", FeatureEvent::Started, 0},
            {"past", FeatureEvent::AboutToEnd, 60}};
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->instances[{"team-collection", FeatureEvent::AboutToEnd}] = {{"t1", end}};
    snapshot->instances[{"level-rush-2", FeatureEvent::AboutToEnd}] = {{"r1", end}};
    snapshot->instances[{"unknown", FeatureEvent::AboutToEnd}] = {{"u1", end}};
    snapshot->instances[{"season", FeatureEvent::AboutToStart}] = {{"s1", end}};
    snapshot->instances[{"season", FeatureEvent::Started}] = {{"s1", end}};
    snapshot->instances[{"past", FeatureEvent::AboutToEnd}] = {{"p1", snapshot->now + 60}};
    auto factory = std::make_shared<Recording>();
    // One reserver serves all the event schedulers and the runner, so a second taken by one is
    // taken for the others too.
    auto reserver = std::make_shared<NotificationScheduleTimeReserver>(config);
    auto requirements = std::make_shared<LocalNotificationsFeatureRequirementRegistry>();
    auto registry = std::make_shared<LocalNotificationsForFeaturesEventSchedulerRegistry>();
    // One scheduler per event, registered for the runner to find.
    for (FeatureEvent event :
         {FeatureEvent::AboutToStart, FeatureEvent::Started, FeatureEvent::AboutToEnd, FeatureEvent::Ended})
        registry->Register(std::make_shared<LocalNotificationsForFeaturesEventScheduler>(
            event, snapshot, config, factory, reserver, requirements));
    LocalNotificationsForFeaturesRunner runner(snapshot, snapshot, config, registry, reserver);
    runner.ScheduleAll();
    // The snapshot is built once for the whole pass, not once per feature or event.
    EXPECT_EQ(snapshot->builds, 1);
    EXPECT_EQ(factory->fired, (std::vector<std::pair<std::string, std::int64_t>>{
                                  {"team-collection|AboutToEnd|t1", end - 3600},
                                  {"level-rush-2|AboutToEnd|r1", end - 3000},
                                  {"season|AboutToStart|s1", end - 1800},
                                  {"season|Started|s1", end}}));
    // A second pass starts afresh.
    factory->fired.clear();
    runner.ScheduleAll();
    // Had the first pass left its reservations behind, the first entry would now be pushed to a
    // later second.
    EXPECT_EQ(factory->fired.front().second, end - 3600);
}

} // namespace FeatureNotificationsTest
