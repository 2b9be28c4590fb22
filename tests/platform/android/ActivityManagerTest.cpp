/*
 * Drives the activity plugin's entry points and checks which events the game hears, in what order
 * and on which frame. The fixture turns the events it subscribes to into short strings, so one
 * list comparison covers both content and order. OnResume, OnNewIntent and Receive raise their
 * events within the call, while pops and bus messages wait for player steps, so those tests run
 * Frame before they look. The restart test stands outside the fixture because it replaces the
 * whole engine run and needs subscribers from two runs at once.
 */
#include "platform/android/ActivityManager.h"

#include "platform/android/ActivityAndroid.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/DesktopClasses.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "tests/support/EngineRestart.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace ActivityManagerTest {

namespace {

using namespace Android;

// The player is a member initializer, so a run already exists when SetUp subscribes. The test that
// swaps the player afterwards checks only the counts, not the list of events.
class ActivityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        subscriptions.push_back(
            ActivityManager::onResumeEvent().Subscribe([this] { events.push_back("resume"); }));
        subscriptions.push_back(ActivityManager::onResumeNeverIgnoredEvent().Subscribe(
            [this] { events.push_back("resumeNeverIgnored"); }));
        subscriptions.push_back(
            ActivityManager::onNewIntentEvent().Subscribe([this] { events.push_back("newIntent"); }));
        subscriptions.push_back(ActivityManager::onWindowFocusChangedEvent().Subscribe(
            [this](bool focused) { events.push_back(focused ? "focus" : "noFocus"); }));
        subscriptions.push_back(ActivityManager::onRequestPermissionsResultEvent().Subscribe(
            [this](bool granted) { events.push_back(granted ? "granted" : "refused"); }));
        subscriptions.push_back(ActivityManager::onTrimMemoryEvent().Subscribe(
            [this](std::int32_t level) { events.push_back("trim " + std::to_string(level)); }));
        subscriptions.push_back(ActivityManager::onOpenUrlEvent().Subscribe(
            [this](const std::string& url) { events.push_back("url " + url); }));
    }
    // The handlers capture this and write to events, so they are dropped before the fixture's
    // members are destroyed.
    void TearDown() override { subscriptions.clear(); }
    // One player step. A queued bus message needs one of these to arrive, a pop needs two to take
    // effect.
    void Frame() { player->Step(1.0 / 60.0); }

    std::unique_ptr<Engine::Player> player = std::make_unique<Engine::Player>();
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(ActivityManagerTest, OneResumeUsesUpEveryPushAndANewIntentClearsThem) {
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    // Two pushes make the count 2, and any count above 0 means the next resume is ignored.
    EXPECT_TRUE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent());
    ActivityManager::OnResume();
    EXPECT_EQ(events, std::vector<std::string>({"resumeNeverIgnored"}));
    // The resume sets the count from 2 to 0 instead of taking off one, so a second resume would be
    // heard.
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 0);
    // The two pops that belonged to the pushes find nothing to lower.
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    // Two frames let both pops run to their end; the count must still be 0 then, not -2.
    Frame();
    Frame();
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 0);

    events.clear();
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    // The new intent takes the count from 1 back to 0 before the resume arrives, so this time the
    // ordinary resume event is raised too, ahead of the never ignored one.
    ActivityManager::OnNewIntent("{}");
    ActivityManager::OnResume();
    EXPECT_EQ(events, std::vector<std::string>({"newIntent", "resume", "resumeNeverIgnored"}));
}

TEST_F(ActivityManagerTest, APopLowersTheCountOneFrameLater) {
    // A count and a pop left by a run that ended before its frames came, then a new player (often
    // at the old one's address): the new run counts from nothing, its pops on its own frames.
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    // The pop has had no frame yet, so the old player goes away with the count at 1 and one pop
    // still waiting.
    player.reset();
    player = std::make_unique<Engine::Player>();
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 0);
    EXPECT_EQ(ActivityManager::PendingPops(), 0);
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    // The pop has only been queued, so both pushes still count.
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 2);
    Frame(); // the pop's first step only waits
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 2);
    // The second step does the lowering, from 2 to 1, and the finished pop leaves the pending
    // list.
    Frame();
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 1);
    EXPECT_EQ(ActivityManager::PendingPops(), 0);
}

TEST_F(ActivityManagerTest, APushPopAndResumeInOneFrameStillIgnoreTheResumeAndAPopAtZeroStaysThere) {
    // Push, pop and a resume in the same frame: the resume is still ignored.
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    // The count is still 1 here because the pop waits for its frames. If a pop lowered it at once,
    // the count would be 0 and "resume" would be heard as well.
    ActivityManager::OnResume();
    EXPECT_EQ(events, std::vector<std::string>({"resumeNeverIgnored"}));
    Frame();
    Frame();
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 0);

    // A pop at 0 stays at 0.
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    Frame();
    Frame();
    EXPECT_EQ(ActivityManager::IgnoreNextOnResumeCount(), 0);
}

// The plugin's events and their bridges from the engine's pause and focus are the run's: after a
// restart the engine's changes reach the new run's subscribers, once, and not the old run's.
TEST(ActivityManagerRestartTest, TheEnginesChangesReachOnlyTheRunningGamesSubscribers) {
    std::vector<std::string> heard;
    // The handlers copy run, since the string passed in is a temporary that is gone after the
    // call, but refer to heard, which outlives them. The caller keeps the returned subscriptions.
    const auto subscribe = [&heard](const std::string& run) {
        std::vector<Engine::Subscription> subscriptions;
        subscriptions.push_back(
            ActivityManager::onResumeEvent().Subscribe([&heard, run] { heard.push_back(run + " resume"); }));
        subscriptions.push_back(ActivityManager::onWindowFocusChangedEvent().Subscribe(
            [&heard, run](bool focused) { heard.push_back(run + (focused ? " focus" : " blur")); }));
        return subscriptions;
    };
    // Going into pause adds nothing to the list; coming back from it is what is heard as a resume.
    // Losing focus then gives the blur, so one call yields exactly two entries per listening run.
    const auto pauseAndBlur = [] {
        Engine::Application::SetPaused(true);
        Engine::Application::SetPaused(false);
        Engine::Application::SetFocus(false);
    };
    const auto old = subscribe("old");
    pauseAndBlur();
    EXPECT_EQ(heard, (std::vector<std::string>{"old resume", "old blur"}));

    heard.clear();
    // The old subscriptions are still held across the restart, so the old run's silence below
    // comes from the restart and not from unsubscribing.
    TestSupport::RestartEngine();
    const auto fresh = subscribe("new");
    pauseAndBlur();
    EXPECT_EQ(heard, (std::vector<std::string>{"new resume", "new blur"}));
}

TEST_F(ActivityManagerTest, MessagesAreReadAsThePluginWritesThem) {
    // One message as the plugin would send it; an empty events list means the message must raise
    // nothing.
    struct Case {
        const char* method;
        const char* text;
        std::vector<std::string> events;
    };
    // Each method reads its text by its own rule. Focus is gained only on "1", so even "true"
    // counts as lost. A permission answer ignores case, and a word that is neither true nor false
    // raises no event. A trim level must be a whole 32-bit number: "15x" is refused although its
    // start would parse, and 99999999999 is above the limit of 2147483647.
    const Case cases[] = {
        {"onWindowFocusChanged", "1", {"focus"}},
        {"onWindowFocusChanged", "0", {"noFocus"}},
        {"onWindowFocusChanged", "true", {"noFocus"}},
        {"onRequestPermissionsResult", "TRUE", {"granted"}},
        {"onRequestPermissionsResult", "false", {"refused"}},
        {"onRequestPermissionsResult", "yes", {}},
        {"onTrimMemory", "15", {"trim 15"}},
        {"onTrimMemory", "-5", {"trim -5"}},
        {"onTrimMemory", "15x", {}},
        {"onTrimMemory", "99999999999", {}},
        {"onOpenUrl", "korvanebrisevale://offer", {"url korvanebrisevale://offer"}},
        {"noSuchMethod", "x", {}},
    };
    for (const auto& c : cases) {
        // Without this, the events of earlier cases would add up and every later comparison would
        // fail.
        events.clear();
        ActivityManager::Receive(c.method, c.text);
        EXPECT_EQ(events, c.events) << c.method << " " << c.text;
    }
}

TEST_F(ActivityManagerTest, TheBusDeliversOnTheMainThreadInOrderToNamedObjects) {
    // Messages are addressed to a game object by name, so the receiver must exist before the frame
    // that delivers them.
    ActivityManager::CreateReceiver();
    ASSERT_NE(Engine::GameObject::Find("ActivityManager"), nullptr);
    std::thread android([] {
        AndroidMessages::SendMessage("ActivityManager", "onNewIntent", "{}");
        AndroidMessages::SendMessage("NoSuchObject", "onResume", "");
        AndroidMessages::SendMessage("ActivityManager", "onResume", "");
    });
    // Joining first guarantees that all three messages were sent before the checks, so the empty
    // list is no accident of timing.
    android.join();
    EXPECT_TRUE(events.empty()); // nothing reaches the game off the main thread
    Frame();
    EXPECT_EQ(events, std::vector<std::string>({"newIntent", "resume", "resumeNeverIgnored"}));
    // The message to the unknown object was dropped too: it neither stays queued nor holds up the
    // resume sent after it.
    EXPECT_EQ(AndroidMessages::QueuedCount(), 0u);
    // One byte over the limit is refused on sending, so nothing is queued.
    AndroidMessages::SendMessage("ActivityManager", "onOpenUrl",
                                 std::string(AndroidMessages::MaxMessageBytes + 1, 'x'));
    EXPECT_EQ(AndroidMessages::QueuedCount(), 0u);
}

TEST_F(ActivityManagerTest, TheFacadeAsksTheActivityPluginAndAnswersDefaultsWithoutIt) {
    DesktopDevice::Current().packageVersionCode = 321;
    EXPECT_EQ(ActivityAndroid::getPackageVersionCode(), 321);
    EXPECT_TRUE(ActivityAndroid::checkSelfPermission("android.permission.POST_NOTIFICATIONS"));
    // The permission answer comes back as a message to the receiver, so the receiver is created
    // before the request and the answer is heard only after a frame.
    ActivityManager::CreateReceiver();
    ActivityAndroid::requestPermissions({"android.permission.POST_NOTIFICATIONS"}, 7);
    EXPECT_EQ(DesktopPlugins::Current().requestedPermissions,
              std::vector<std::string>({"android.permission.POST_NOTIFICATIONS"}));
    Frame();
    EXPECT_EQ(events, std::vector<std::string>({"granted"}));
}

TEST_F(ActivityManagerTest, WithoutAPluginManagerTheFacadeAnswersItsDefaults) {
    // No plugin manager: every query answers its default, two of them true.
    ClassRegistry::Unregister(DesktopClassNames::PluginManager);
    EXPECT_TRUE(ActivityAndroid::getIsAdTrackingEnabled());
    EXPECT_TRUE(ActivityAndroid::getIsAdvertisingInfoAvailable());
    EXPECT_EQ(ActivityAndroid::getPackageVersionCode(), -1);
    EXPECT_EQ(ActivityAndroid::getAvailableStorage(), -1);
    EXPECT_EQ(ActivityAndroid::getAdvertisingId(), "");
    EXPECT_FALSE(ActivityAndroid::checkSelfPermission("x"));
}

} // namespace

} // namespace ActivityManagerTest
