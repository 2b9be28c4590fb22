/*
 * Runs the Android notification adapter against the desktop notification center and checks what
 * arrives there. The fixture gives successive adapters the same in-memory string and settable
 * clock, so building a second adapter plays a restart over the first one's saved records. Tests
 * schedule, update, cancel, deliver or tap, then read the center's channels, calls and scheduled
 * entries or the adapter's records. The time zone is pinned because one check reads a fire time's
 * local hour.
 */
#include "services/platform/local_notifications/PlatformAdapterAndroid.h"

#include "core/signed_prefs/ILocalStorageString.h"
#include "platform/android/DesktopClasses.h"
#include "platform/android/DesktopDevice.h"
#include "platform/sdk/notifications/AndroidNotificationCenter.h"
#include "tests/support/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace PlatformAdapterAndroidTest {

using namespace KorvaneModules::LocalNotifications;
using namespace KorvaneModules::LocalNotifications::PlatformAdapters;
using Center = Sdk::Notifications::AndroidNotificationCenter;

class Clock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(now); }
    std::int64_t now = 1'700'000'000;
};

// Absent and empty text stay distinct: Exists tells them apart, while Load gives an empty string
// for both.
class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
};

KorvaneNotification At(const std::string& id, std::int64_t unixSeconds) {
    KorvaneNotification n(id);
    n.UtcWhen = System::DateTime::FromUnixTimeSeconds(unixSeconds);
    n.Title = "Title";
    n.Body = "Body";
    return n;
}

class PlatformAdapterAndroidTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied, since setenv may invalidate the pointer getenv returned. With no TZ set, saved_
        // stays empty and TearDown removes the variable again.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // Pinned: an hour east of UTC.
        setenv("TZ", "XXX-1", 1);
        tzset();
    }
    void TearDown() override {
        adapter.reset();
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The new adapter is built before the assignment destroys the old one. References from an
    // earlier call dangle afterwards, so tests that call this twice go on through adapter.
    PlatformAdapterAndroid& Make() {
        adapter = std::make_unique<PlatformAdapterAndroid>(store, clock);
        return *adapter;
    }

    std::optional<std::string> saved_;
    std::shared_ptr<MemoryString> store = std::make_shared<MemoryString>();
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::unique_ptr<PlatformAdapterAndroid> adapter;
};

TEST_F(PlatformAdapterAndroidTest, ImportantGoesToDefaultElseUnintrusiveAndAPictureAddsTheBigPictureStyle) {
    auto& platform = Make();
    ASSERT_EQ(Center::Channels().size(), 2u);
    EXPECT_EQ(Center::Channels()[0].Id, "default");
    EXPECT_EQ(Center::Channels()[0].Importance, Sdk::Notifications::Importance::High);
    EXPECT_EQ(Center::Channels()[1].Id, "unintrusive");
    EXPECT_EQ(Center::Channels()[1].Importance, Sdk::Notifications::Importance::Default);
    KorvaneNotification important = At("a", clock->now + 60);
    important.IsImportant = true;
    important.IconUrl = "https://example.invalid/p.png";
    platform.Schedule(important);
    platform.Schedule(At("b", clock->now + 60));
    ASSERT_EQ(Center::Scheduled().size(), 2u);
    const auto& first = Center::Scheduled()[0];
    EXPECT_EQ(first.Channel, "default");
    ASSERT_TRUE(first.Notification.BigPicture);
    EXPECT_EQ(first.Notification.BigPicture->ContentTitle, "Title");
    EXPECT_EQ(first.Notification.BigPicture->ContentDescription, "Body");
    EXPECT_EQ(first.Notification.IntentData, R"({"id":"a"})");
    // 1,700,000,060 is 22:14:20 UTC and the pinned zone adds an hour; a fire time handed over in
    // UTC would read 22.
    EXPECT_EQ(first.Notification.FireTime.Hour(), 23) << "22:14 UTC in the device's zone";
    EXPECT_EQ(Center::Scheduled()[1].Channel, "unintrusive");
    EXPECT_FALSE(Center::Scheduled()[1].Notification.BigPicture);
    EXPECT_EQ(important.CustomData->find("id")->second, "a") << "the caller's shared data holds the id";
}

TEST_F(PlatformAdapterAndroidTest, UpdatesAndCancelsReachTheRightPlatformIdsAndSurviveARestart) {
    auto& platform = Make();
    platform.Schedule(At("a", clock->now + 60));
    // Scheduling an id again adds a second platform notification instead of replacing the first: a
    // now holds 1 and 3, b holds 2.
    platform.Schedule(std::vector<KorvaneNotification>{At("b", clock->now + 60), At("a", clock->now + 90)});
    platform.Update(At("b", clock->now + 120));
    // An id without a record leads to no platform call, as the list below shows.
    platform.Update(At("unknown", clock->now + 120));
    Make(); // a new run over the stored ids
    // Cancels both platform notifications of a, the later one first, using ids read back from the
    // store. The record of b remains.
    adapter->Cancel("a");
    EXPECT_EQ(Center::Calls(),
              (std::vector<std::string>{"send 1 unintrusive", "send 2 unintrusive", "send 3 unintrusive",
                                        "update 2 unintrusive", "cancel 3", "cancel 1"}));
    ASSERT_EQ(adapter->Records().size(), 1u);
    EXPECT_EQ(adapter->Records()[0].AndroidId, 2);
}

TEST_F(PlatformAdapterAndroidTest, ARecordStaysUntilItsLocalFireTimeHasPassed) {
    auto& platform = Make();
    platform.Schedule(At("soon", clock->now + 10));
    // Now equals the fire time. A record goes once now is greater, so one more second is needed.
    clock->now += 10;
    Make();
    EXPECT_EQ(adapter->Records().size(), 1u) << "the fire time itself has not passed";
    clock->now += 1;
    Make();
    EXPECT_TRUE(adapter->Records().empty());
}

TEST_F(PlatformAdapterAndroidTest, ATappedNotificationIsReportedOnceAndADeliveredOneWhileRunning) {
    auto& platform = Make();
    std::vector<std::pair<std::string, bool>> received;
    auto subscription = platform.NotificationReceived().Subscribe([&](const NotificationReceivedEvent& e) {
        received.emplace_back(e.Notification.Id.value_or("<none>"), e.ReceivedInBackground);
    });
    platform.Schedule(At("lives_regenerated", clock->now + 60));
    platform.Schedule(At("other", clock->now + 60));
    // Platform ids follow the scheduling order: 2 is other, 1 is lives_regenerated.
    ASSERT_TRUE(Center::Deliver(2));
    ASSERT_TRUE(Center::Tap(1));
    platform.Initialize();
    platform.ProcessLastNotificationReceived();
    EXPECT_EQ(received,
              (std::vector<std::pair<std::string, bool>>{{"other", false}, {"lives_regenerated", true}}));
    // Intent data without an id gives a notification without one.
    Sdk::Notifications::AndroidNotificationIntentData bare;
    bare.Notification.IntentData = "not json";
    EXPECT_FALSE(PlatformAdapterAndroid::FromPlatform(bare).Id.has_value());
}

TEST_F(PlatformAdapterAndroidTest, AStoredListThatDoesNotReadStartsEmpty) {
    TestSupport::LogCapture log;
    store->text = R"([{"id":"a","androidId":"x"},7)";
    Make();
    EXPECT_TRUE(adapter->Records().empty());
    // The fire time lies far past the fixed clock, so the first entry does not count as over. The
    // second has a number as its id and no platform id; it is left out without costing its
    // neighbour.
    store->text = R"([{"id":"a","androidId":4,"fireTime":"01/01/2100 00:00:00"},{"id":1}])";
    Make();
    ASSERT_EQ(adapter->Records().size(), 1u);
    EXPECT_EQ(adapter->Records()[0].AndroidId, 4);
}

} // namespace PlatformAdapterAndroidTest
