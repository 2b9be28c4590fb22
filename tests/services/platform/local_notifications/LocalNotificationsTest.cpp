#include "services/platform/local_notifications/DesktopScheduler.h"
#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/platform/local_notifications/LocalNotificationsSystem.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace LocalNotificationsTest {

using namespace KorvaneModules::LocalNotifications;
using Change = DesktopScheduler::Change;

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

struct SchedulerTest : ::testing::Test {
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    DesktopScheduler scheduler{clock};
};

TEST_F(SchedulerTest, ASecondScheduleOfAnIdReplacesTheFirstAndMovesItLast) {
    TestSupport::LogCapture capture;
    scheduler.ScheduleNotification(At("a", clock->now + 60, "first"));
    scheduler.ScheduleNotification(At("b", clock->now + 60));
    scheduler.ScheduleNotification(At("a", clock->now + 120, "second"));
    const auto all = scheduler.GetAllScheduledNotification();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Id, "b");
    EXPECT_EQ(all[1].Id, "a");
    EXPECT_EQ(all[1].Body, "second");
    EXPECT_EQ(scheduler.Changes(), (std::vector<Change>{{Change::Kind::Scheduled, "a"},
                                                        {Change::Kind::Scheduled, "b"},
                                                        {Change::Kind::Replaced, "a"}}));
    EXPECT_TRUE(capture.Logged("LocalNotifications: Replaced local notification a at 1700000120: second"));
}

TEST_F(SchedulerTest, TheSchedulerMarksItsNotificationsLocalInTheCallersSharedData) {
    Notification n = At("a", clock->now + 60);
    n.AddCustomData(Notification::OriginIdKey, "TestFeature");
    const auto callersData = n.CustomData;
    EXPECT_FALSE(n.IsLocal());
    scheduler.ScheduleNotification(n);
    EXPECT_EQ(callersData->find("source")->second, "local");
    EXPECT_EQ(callersData->find("originId")->second, "TestFeature");
    EXPECT_TRUE(scheduler.GetAllScheduledNotification()[0].IsLocal());
}

TEST_F(SchedulerTest, ABlankIdIsDroppedAndAnUnknownCancelDoesNothing) {
    scheduler.ScheduleNotification(At("   ", clock->now + 60));
    scheduler.ScheduleNotification(Notification());
    scheduler.CancelNotification("none");
    EXPECT_TRUE(scheduler.GetAllScheduledNotification().empty());
    EXPECT_TRUE(scheduler.Changes().empty());
}

TEST_F(SchedulerTest, CancelByIdAndByGroupAreRecorded) {
    Notification grouped = At("g1", clock->now + 60);
    grouped.GroupId = "group";
    Notification grouped2 = At("g2", clock->now + 60);
    grouped2.GroupId = "group";
    scheduler.ScheduleNotification(grouped);
    scheduler.ScheduleNotification(At("solo", clock->now + 60));
    scheduler.ScheduleNotification(grouped2);
    scheduler.CancelNotification("solo");
    scheduler.CancelAllNotificationsWithGroupId(std::string("group"));
    EXPECT_TRUE(scheduler.GetAllScheduledNotification().empty());
    EXPECT_EQ(std::vector<Change>(scheduler.Changes().begin() + 3, scheduler.Changes().end()),
              (std::vector<Change>{{Change::Kind::Cancelled, "solo"},
                                   {Change::Kind::Cancelled, "g1"},
                                   {Change::Kind::Cancelled, "g2"}}));
}

TEST_F(SchedulerTest, ANotificationOfTheCurrentSecondIsListedAndGoneTheNextSecond) {
    scheduler.ScheduleNotification(At("now", clock->now));
    EXPECT_TRUE(scheduler.Contains("now"));
    ++clock->now;
    EXPECT_FALSE(scheduler.Contains("now"));
    EXPECT_TRUE(scheduler.GetAllScheduledNotification().empty());
}

TEST_F(SchedulerTest, TheSwitchStartsOnAndChangesOnlyOnAChange) {
    TestSupport::LogCapture capture;
    EXPECT_TRUE(scheduler.AreNotificationsEnabled());
    scheduler.EnableNotifications();
    scheduler.DisableNotifications();
    scheduler.DisableNotifications();
    EXPECT_FALSE(scheduler.AreNotificationsEnabled());
    EXPECT_EQ(capture.LinesOf("LocalNotifications"),
              std::vector<std::string>{"LocalNotifications: Local notifications switched off"});
}

TEST(NotificationFireTimeTest, TheReminderIsSummedIn64BitsAndNoneForAnEndPast32Bits) {
    struct Case {
        std::int64_t end;
        std::int32_t before;
        std::optional<std::int64_t> fire;
    };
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
    second->satisfied = true;
    EXPECT_TRUE(registry.AreRequirementsSatisfied("TestFeature"));
}

TEST(LocalNotificationsComposerTest, PublishesOneRegistryUnderBothFaces) {
    LocalNotificationsSystemComposer composer;
    ASSERT_NE(composer.scheduler, nullptr);
    composer.localNotificationsFeatureRequirementRegisterer->Register(
        std::make_shared<Requirement>("TestFeature", false));
    EXPECT_FALSE(
        composer.localNotificationsFeatureRequirementRegistry->AreRequirementsSatisfied("TestFeature"));
}

} // namespace LocalNotificationsTest
