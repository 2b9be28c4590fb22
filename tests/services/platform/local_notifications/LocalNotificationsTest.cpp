/*
 * Runs the local notification service on in-memory doubles for clock, storage, platform and resume
 * signal, and checks what it sends, stores and reports. A schedule or cancel enters at the
 * analytics decorator and goes on to the service, which updates the stored list and passes the
 * call to the platform only while notifications are on; received events travel back from the
 * platform to the scheduler's subscribers. The doubles outlive a Restart, which separates stored
 * state from state held in memory. Further tests cover the record's text, the reminder time,
 * feature requirements and the builder that joins the parts.
 */
#include "core/json/JsonText.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/platform/local_notifications/LocalNotificationService.h"
#include "services/platform/local_notifications/LocalNotificationsSystem.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace LocalNotificationsTest {

using namespace KorvaneModules::LocalNotifications;

// Time stands still until a test changes now. UtcNow reads it at each call, so a change also
// reaches services built earlier.
class Clock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(now); }
    std::int64_t now = 1'700'000'000;
};

Notification At(const std::string& id, std::int64_t unixSeconds, std::string body = "Body") {
    Notification n(id);
    n.UtcWhen = System::DateTime::FromUnixTimeSeconds(unixSeconds);
    n.Body = std::move(body);
    return n;
}

// The optional keeps a record that is absent apart from one saved as empty text: Load returns an
// empty string for both, and Exists tells them apart. Tests also write text directly to plant a
// stored record.
class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override {
        text = data;
        ++saves;
    }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
    int saves = 0;
};

// Every call the service makes of its platform, as "schedule a", "update a", "cancel a",
// "schedule [a,b]", "cancel all", "process".
class RecordingPlatform final : public PlatformAdapters::IPlatformAdapter {
public:
    Engine::Signal<const NotificationReceivedEvent&>& NotificationReceived() override { return received; }
    void Initialize() override { calls.push_back("initialize"); }
    void Schedule(const KorvaneNotification& n) override { calls.push_back("schedule " + n.Id.value_or("")); }
    void Update(const KorvaneNotification& n) override { calls.push_back("update " + n.Id.value_or("")); }
    void Cancel(const std::string& id) override { calls.push_back("cancel " + id); }
    void ProcessLastNotificationReceived() override { calls.push_back("process"); }
    // A whole list makes one entry, ids a and b giving "schedule [a,b]", so a test can tell one
    // batch from two single calls.
    void Schedule(const std::vector<KorvaneNotification>& list) override {
        std::string ids;
        for (const auto& n : list)
            ids += (ids.empty() ? "" : ",") + n.Id.value_or("");
        calls.push_back("schedule [" + ids + "]");
    }
    void CancelAll() override { calls.push_back("cancel all"); }
    Engine::Signal<const NotificationReceivedEvent&> received;
    std::vector<std::string> calls;
};

class Resumes final : public INotificationsLifeCycleEvents {
public:
    Engine::Signal<>& OnResume() override { return resumed; }
    Engine::Signal<> resumed;
};

// The doubles are created once per test and handed to each service built in it, so their content
// crosses a Restart, recorded calls and analytics events included.
struct SchedulerTest : ::testing::Test {
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<MemoryString> list = std::make_shared<MemoryString>();
    std::shared_ptr<MemoryString> enabled = std::make_shared<MemoryString>();
    std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
    std::shared_ptr<Resumes> resumes = std::make_shared<Resumes>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::unique_ptr<KorvaneLocalNotificationService> service;
    std::unique_ptr<SchedulerAnalyticsDecorator> scheduler;

    void SetUp() override { Restart(); }
    // A new run over the same stored records.
    void Restart() {
        scheduler.reset();
        // The repository and the settings are new objects over the same two strings, so what the
        // new run knows of the list and the switch has to come from there.
        auto owned = std::make_shared<KorvaneLocalNotificationService>(
            platform, std::make_shared<NotificationRepository>(list, clock),
            std::make_shared<Settings>(enabled), resumes);
        sharedService = owned;
        scheduler = std::make_unique<SchedulerAnalyticsDecorator>(owned, analytics);
    }
    KorvaneLocalNotificationService& Service() { return *sharedService; }
    // Keeps the scheduler's order, which some tests check, and shows a missing id as an empty
    // string.
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& n : scheduler->GetAllScheduledNotification())
            ids.push_back(n.Id.value_or(""));
        return ids;
    }
    std::shared_ptr<KorvaneLocalNotificationService> sharedService;
};

TEST_F(SchedulerTest, ASecondScheduleOfAnIdSendsAnUpdateAndKeepsTheNewerRecordLast) {
    scheduler->ScheduleNotification(At("a", clock->now + 60, "first"));
    scheduler->ScheduleNotification(At("b", clock->now + 60));
    scheduler->ScheduleNotification(At("a", clock->now + 120, "second"));
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"schedule a", "schedule b", "update a"}));
    // The second schedule of a removes the old record and appends the new one, so a moves behind b
    // and is not listed twice.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(scheduler->GetAllScheduledNotification()[1].Body, "second");
    // Kept across runs.
    Restart();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SchedulerTest, BlankIdsAreIgnoredAndUnknownCancelsDoNothing) {
    // Null, empty, spaces and a tab all count as blank. Such a record could not be told apart by
    // id in a later update or cancel.
    for (const std::optional<std::string>& id :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("   "),
          std::optional<std::string>("\t")}) {
        Notification n(id);
        n.UtcWhen = System::DateTime::FromUnixTimeSeconds(clock->now + 60);
        scheduler->ScheduleNotification(n);
    }
    scheduler->CancelNotification("none");
    scheduler->CancelAllNotificationsWithGroupId(std::string("none"));
    EXPECT_TRUE(scheduler->GetAllScheduledNotification().empty());
    EXPECT_TRUE(platform->calls.empty());
    EXPECT_TRUE(analytics->events.empty()) << "a dropped notification is not reported";
}

TEST_F(SchedulerTest, TheServiceMarksItsNotificationsLocalInTheCallersSharedData) {
    Notification n = At("a", clock->now + 60);
    n.AddCustomData(Notification::OriginIdKey, "offer");
    // Points to the same map as n, not to a copy, so the entry the service adds is visible here
    // after the call. Notifications that share one map would share the mark too.
    const auto callersData = n.CustomData;
    scheduler->ScheduleNotification(n);
    EXPECT_EQ(callersData->find("source")->second, "local");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0]->EventName(), "localNotificationScheduled");
    const auto p = analytics->events[0]->Parameters();
    // The parameters have a fixed order: id, origin, body and the time in Unix seconds as text,
    // here 1700000000 + 60.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(*p[0].value.AsString(), "a");
    EXPECT_EQ(*p[1].value.AsString(), "offer");
    EXPECT_EQ(*p[2].value.AsString(), "Body");
    EXPECT_EQ(*p[3].value.AsString(), "1700000060");
}

TEST_F(SchedulerTest, CancelsByIdAndGroupReachThePlatformOnlyWhileOn) {
    Notification g1 = At("g1", clock->now + 60), g2 = At("g2", clock->now + 60),
                 none = At("n", clock->now + 60);
    g1.GroupId = g2.GroupId = "group";
    for (const auto& n : {g1, At("solo", clock->now + 60), g2, none})
        scheduler->ScheduleNotification(n);
    platform->calls.clear();
    scheduler->CancelNotification("solo");
    scheduler->CancelAllNotificationsWithGroupId(std::string("group"));
    // The platform gets a group cancel as one cancel per id, in list order.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"cancel solo", "cancel g1", "cancel g2"}));
    EXPECT_EQ(Ids(), std::vector<std::string>{"n"});
    scheduler->DisableNotifications();
    scheduler->CancelAllNotificationsWithGroupId(std::nullopt); // a null group matches a null group
    // The last call is still the one from switching off: cancelling n emptied the list without a
    // call to the platform.
    EXPECT_EQ(platform->calls.back(), "cancel all");
    EXPECT_TRUE(Ids().empty());
}

TEST_F(SchedulerTest, ATimeOfTheCurrentSecondIsStillListedAndGoneTheNextSecond) {
    scheduler->ScheduleNotification(At("now", clock->now));
    EXPECT_TRUE(scheduler->Contains("now"));
    EXPECT_EQ(Ids(), std::vector<std::string>{"now"});
    // The bound is inclusive, so the stored second itself still counts. One second on, the
    // notification is past, and moving the clock is enough to drop it from the list.
    ++clock->now;
    EXPECT_FALSE(scheduler->Contains("now"));
    EXPECT_TRUE(Ids().empty());
}

TEST_F(SchedulerTest, TheSwitchStoresFirstRunOnKeepsTheListWhileOffAndResendsIt) {
    // Building the service where no record exists yet stores the default, so a first run leaves
    // one although the switch was not touched.
    EXPECT_EQ(enabled->text, R"({"notificationsAreEnabled":true})");
    scheduler->EnableNotifications();
    EXPECT_TRUE(platform->calls.empty()) << "on when already on sends nothing";
    scheduler->DisableNotifications();
    scheduler->DisableNotifications();
    EXPECT_EQ(platform->calls, std::vector<std::string>{"cancel all"});
    scheduler->ScheduleNotification(At("a", clock->now + 60));
    scheduler->ScheduleNotification(At("past", clock->now + 1));
    EXPECT_EQ(platform->calls.size(), 1u) << "stored, not sent, while off";
    EXPECT_EQ(analytics->events.size(), 2u) << "reported all the same";
    // After 30 s the notification due at +1 is past and the one at +60 is not, so switching on
    // sends a alone, as one batch. The restart in between shows that both the switch and the list
    // were read from storage.
    clock->now += 30;
    Restart();
    EXPECT_FALSE(scheduler->AreNotificationsEnabled());
    scheduler->EnableNotifications();
    EXPECT_EQ(platform->calls.back(), "schedule [a]");
}

TEST_F(SchedulerTest, OnlyLocalNotificationsAreReportedAfterTheirAnalytics) {
    std::vector<std::pair<std::string, bool>> heard;
    auto subscription =
        scheduler->NotificationReceived().Subscribe([&](const NotificationReceivedEventArgs& e) {
            // Takes the newest analytics event at the moment the subscriber is called, so the
            // right name in the pair proves that the event was tracked first.
            heard.emplace_back(analytics->events.back()->EventName(), e.ReceivedInBackground);
        });
    Notification local = At("lives_regenerated", clock->now);
    local.AddCustomData("source", "local");
    Notification other = At("push", clock->now);
    // The push has no local mark and does not reach the subscriber. For the marked one the flag
    // decides the event: true is reported as clicked, false as received.
    platform->received.Raise({other, true});
    platform->received.Raise({local, true});
    platform->received.Raise({local, false});
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"localNotificationClicked", true},
                                                                {"localNotificationReceived", false}}));
    resumes->resumed.Raise();
    EXPECT_EQ(platform->calls, std::vector<std::string>{"process"});
}

TEST_F(SchedulerTest, AStoredListThatDoesNotReadIsEmptyAndABadEntryIsDropped) {
    TestSupport::LogCapture log;
    // Three unreadable lists: no JSON, an object instead of an array, and an array holding a
    // number and a record with a bad date. The switch's text is an array too, and it falls back to
    // on.
    for (const char* stored : {"not json", "{}", "[1, {\"utcWhen\":\"yesterday\"}]"}) {
        list->text = stored;
        enabled->text = "[true]";
        Restart();
        EXPECT_TRUE(Ids().empty()) << stored;
        EXPECT_TRUE(scheduler->AreNotificationsEnabled());
    }
    scheduler->ScheduleNotification(At("a", clock->now + 60));
    auto good = *list->text;
    // Strips the brackets from the list with one good record and adds 42, giving [record,42]. The
    // bad entry costs only itself, so a is still listed.
    list->text = "[" + good.substr(1, good.size() - 2) + ",42]";
    Restart();
    EXPECT_EQ(Ids(), std::vector<std::string>{"a"});
    EXPECT_FALSE(log.Warnings().empty());
}

TEST(StoredNotificationTest, TheRecordKeepsItsKeysTheIconUnderTheKeyWithABlank) {
    Notification n("a");
    n.UtcWhen = System::DateTime::FromUnixTimeSeconds(1'700'000'000);
    n.Title = "T";
    n.IsImportant = true;
    n.BadgeCount = 3;
    n.GroupId = "g";
    n.IconUrl = "https://example.invalid/p.png";
    n.AddCustomData("source", "local");
    // Stored records depend on this text, so key names and date form have to stay. The icon's key
    // ends in a blank; without it the icon of a record already stored would not be found. An unset
    // subtitle is written as empty text, an unset body as null. The date puts the month first and
    // is in UTC: 1700000000 is 11/14/2023 22:13:20.
    const std::string text = KorvaneModules::JSON::JsonText::Write(StoredForm::Write(n));
    EXPECT_EQ(text, R"({"utcWhen":"11/14/2023 22:13:20","title":"T","subtitle":"","body":null,)"
                    R"("isImportant":true,"badgeCount":3,"id":"a","customData":{"source":"local"},)"
                    R"("groupId":"g","iconUrl ":"https://example.invalid/p.png"})");
    auto back = StoredForm::Read(StoredForm::Write(n));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IconUrl, n.IconUrl);
    EXPECT_EQ(back->UtcWhen.ToUnixTimeSeconds(), 1'700'000'000);
    EXPECT_EQ(back->BadgeCount, 3);
    EXPECT_TRUE(back->IsLocal());
}

TEST(NotificationFireTimeTest, TheReminderIsSummedIn64BitsAndNoneForAnEndPast32Bits) {
    struct Case {
        std::int64_t end;
        std::int32_t before;
        std::optional<std::int64_t> fire;
    };
    // The result is end minus before: 1700003600 - 3600 = 1700000000. A negative lead adds, and
    // 2147483647 + 2147483647 = 4294967294 does not fit a signed 32-bit value. An end of
    // 2147483648 is one past the 32-bit limit and gives nothing, as does the largest 64-bit end.
    // 30 - 60 would be -30, before the epoch, and gives nothing either.
    for (const Case& c : std::vector<Case>{{1'700'003'600, 3600, 1'700'000'000},
                                           {2'147'483'647, -2'147'483'647, 4'294'967'294},
                                           {2'147'483'648, 60, std::nullopt},
                                           {9'223'372'036'854'775'807, 60, std::nullopt},
                                           {30, 60, std::nullopt}}) {
        SCOPED_TRACE(c.end);
        const auto fire = Notification::FireTimeBefore(c.end, c.before);
        ASSERT_EQ(fire.has_value(), c.fire.has_value());
        if (fire) EXPECT_EQ(fire->ToUnixTimeSeconds(), *c.fire);
    }
}

class Requirement final : public ILocalNotificationsFeatureRequirement {
public:
    // In satisfied(satisfied) the outer name is the member and the inner one the parameter. The
    // member is public so that a test can change the answer after registering.
    Requirement(std::string type, bool satisfied) : type_(std::move(type)), satisfied(satisfied) {}
    std::string FeatureType() const override { return type_; }
    bool IsSatisfied() override { return satisfied; }

private:
    std::string type_;

public:
    bool satisfied;
};

TEST(FeatureRequirementRegistryTest, EveryRequirementOfTheTypeMustHoldAndNoneMeansSatisfied) {
    LocalNotificationsFeatureRequirementRegistry registry;
    EXPECT_TRUE(registry.AreRequirementsSatisfied("TestFeature"));
    auto first = std::make_shared<Requirement>("TestFeature", true);
    auto second = std::make_shared<Requirement>("TestFeature", false);
    registry.Register(first);
    registry.Register(std::make_shared<Requirement>("Other", true));
    EXPECT_TRUE(registry.AreRequirementsSatisfied("TestFeature"));
    registry.Register(second);
    EXPECT_FALSE(registry.AreRequirementsSatisfied("TestFeature"));
    EXPECT_TRUE(registry.AreRequirementsSatisfied("Other"));
    EXPECT_TRUE(registry.AreRequirementsSatisfied("testfeature")) << "types compare exactly";
    // The registry asks its requirements again at each call and keeps no earlier answer, so one
    // that becomes true later counts without being registered again.
    second->satisfied = true;
    EXPECT_TRUE(registry.AreRequirementsSatisfied("TestFeature"));
}

TEST(LocalNotificationsComposerTest, PublishesOneRegistryUnderBothFaces) {
    // Analytics and life cycle are both null here, and the builder still has to yield a scheduler.
    LocalNotificationsSystemBuilder composer(
        nullptr, nullptr,
        std::make_shared<KorvaneLocalNotificationService>(
            std::make_shared<PlatformAdapters::NullPlatformAdapter>(),
            std::make_shared<NotificationRepository>(std::make_shared<MemoryString>(),
                                                     std::make_shared<Clock>()),
            std::make_shared<Settings>(std::make_shared<MemoryString>()), nullptr));
    ASSERT_NE(composer.scheduler, nullptr);
    // Registered through one face and read through the other: the answer can turn false only if
    // both lead to the same registry.
    composer.localNotificationsFeatureRequirementRegisterer->Register(
        std::make_shared<Requirement>("TestFeature", false));
    EXPECT_FALSE(
        composer.localNotificationsFeatureRequirementRegistry->AreRequirementsSatisfied("TestFeature"));
}

} // namespace LocalNotificationsTest

namespace LocalNotificationsTest {

TEST(LocalNotificationsComposerTest, TheServiceStartsAtTheFirstBootCompletedOnly) {
    class LifeCycle : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
    public:
        Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
        Engine::Signal<>& BootCompleted() override { return boot; }
        void BootWasCompleted() override { boot.Raise(); }
        bool DidCompleteBootstrappingPreviousSession() override { return true; }
        Engine::Signal<> foreground, boot;
    };
    auto lifeCycle = std::make_shared<LifeCycle>();
    auto platform = std::make_shared<RecordingPlatform>();
    LocalNotificationsSystemBuilder composer(
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>(), lifeCycle,
        std::make_shared<KorvaneLocalNotificationService>(
            platform,
            std::make_shared<NotificationRepository>(std::make_shared<MemoryString>(),
                                                     std::make_shared<Clock>()),
            std::make_shared<Settings>(std::make_shared<MemoryString>()), nullptr));
    // Building the parts must not touch the platform; its setup waits for the boot signal.
    EXPECT_TRUE(platform->calls.empty());
    lifeCycle->boot.Raise();
    lifeCycle->boot.Raise();
    // The second raise adds no call, so a repeated boot signal does not set the platform up twice.
    EXPECT_EQ(platform->calls, std::vector<std::string>{"initialize"});
}

} // namespace LocalNotificationsTest
