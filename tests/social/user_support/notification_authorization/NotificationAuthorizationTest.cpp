// When the support conversation asks for push permission: the counter of openings, its reset at
// each start, the repeat step and its odd values, and the push service's say.
#include "social/user_support/notification_authorization/NotificationAuthorization.h"

#include "platform/android/DesktopNotificationsPlugin.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/controllers/SupportViewContracts.h"

#include <gtest/gtest.h>
#include <limits>

namespace NotificationAuthorizationTest {

using namespace KorvaneModules::UserSupport;
using Counter = NotificationAuthorizationRequestRepeatCounterStorageData;

// Keeps "nothing saved" apart from "empty text saved": Load answers both with an empty string, and
// Exists tells them apart. The text is public so that a test can look at it or spoil it.
class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
};

// Of all the answers the tests vary just askForPermission. The rest are fixed, and both events
// share one signal because no test raises either.
class Push final : public KorvaneModules::PushNotifications::IPushNotification {
public:
    using Data = KorvaneModules::PushNotifications::PushNotificationData;
    Engine::Signal<const Data&>& PushNotificationReceived() override { return signal_; }
    Engine::Signal<const Data&>& PushNotificationOpened() override { return signal_; }
    bool ShouldAskForPermission() override { return askForPermission; }
    bool IsRegisteredForNotifications() override { return false; }
    bool IsPushNotificationsEnabled() override { return false; }
    std::optional<std::string> GetPlayerId() override { return std::nullopt; }
    void RegisterForPush() override {}
    void RegisterTagsProvider(std::shared_ptr<KorvaneModules::PushNotifications::IPushTagProvider>) override {
    }
    void EnableSubscription() override {}
    void DisableSubscription() override {}
    std::string GetToken() override { return {}; }
    bool askForPermission = true;

private:
    Engine::Signal<const Data&> signal_;
};

// Hands out a copy at each call, so a test that changes the public record affects later calls and
// not a copy already taken. The default is a reset at each start with step 3.
class Configuration final : public IUserSupportConfigurationProvider {
public:
    UserSupportConfiguration GetConfiguration() override { return configuration; }
    UserSupportConfiguration configuration{true, 3};
};

// Counts into an integer owned by the factory, because each prompt is a new short-lived object.
// The factory therefore has to outlive the prompts it creates.
class Prompt final : public View::IUIViewController {
public:
    explicit Prompt(int& shown) : shown_(shown) {}
    Engine::Signal<>& ViewClosed() override { return closed_; }
    void ShowView() override { ++shown_; }
    bool IsShowing() const override { return false; }
    void Close() override {}

private:
    int& shown_;
    Engine::Signal<> closed_;
};

// Creates a real object just for the notification prompt. The other dialogs are null, as the flow
// under test has no use for them.
class Dialogs final : public IUserSupportViewControllerFactory {
public:
    std::shared_ptr<View::IUIViewController> CreateUserInformationInputViewController() override {
        return nullptr;
    }
    std::shared_ptr<View::IUIViewController> CreateBackupDialogueViewController() override { return nullptr; }
    std::shared_ptr<View::IUIViewController> CreateImageUploadViewController() override { return nullptr; }
    std::shared_ptr<View::IUIViewController>
    CreateUrlsViewController(const std::vector<std::string>&) override {
        return nullptr;
    }
    std::shared_ptr<View::IUIViewController> CreateNotificationAuthorizationViewController() override {
        return std::make_shared<Prompt>(shown);
    }
    int shown = 0;
};

// A device that shows the player its notifications, as a phone does, while it lives.
struct Phone {
    // The flag sits in a plugin object reached through Current and shared by the whole process, so
    // it has to be put back when the test ends or it would leak into the next one.
    Phone() { Android::DesktopNotificationsPlugin::Current().showsNotifications = true; }
    ~Phone() { Android::DesktopNotificationsPlugin::Reset(); }
    // A copy would run the destructor a second time and switch notifications off while the first
    // object still needs them.
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;
};

// One run of the game over prefs that outlive it: the openings at which the prompt showed.
struct Openings {
    Openings(std::shared_ptr<MemoryString> prefs, std::shared_ptr<Configuration> configuration,
             std::shared_ptr<Push> push)
        : store(std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Counter>>(
              std::move(prefs))) {
        // One state object serves both the view conditions, which read the counter, and the flow,
        // which counts the opening. With two objects the reset of a new run would not be shared. A
        // new state is what makes a new run, while the saved text carries over from the last.
        auto state = std::make_shared<NotificationAuthorizationRequestRepeatCountState>(store, configuration);
        flow = std::make_shared<NotificationAuthorizationRequestFlow>(
            std::make_shared<NotificationAuthorizationViewConditions>(
                std::move(push), state,
                std::make_shared<NotificationAuthorizationRequestSettings>(configuration)),
            dialogs, state);
    }
    std::vector<int> Open(int times) {
        std::vector<int> shownAt;
        for (int opening = 1; opening <= times; ++opening) {
            // Compares the prompt count before and after each opening and records openings from 1,
            // so {1, 4} means that the first and fourth showed the prompt.
            const int before = dialogs->shown;
            flow->Run();
            if (dialogs->shown > before) shownAt.push_back(opening);
        }
        return shownAt;
    }
    std::shared_ptr<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Counter>> store;
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<NotificationAuthorizationRequestFlow> flow;
};

TEST(NotificationAuthorizationTest, TheRepeatRuleTakesTheRemainderWithTheCountersSign) {
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t counter, step;
        bool due;
    };
    // The remainder decides, and its sign plays no part: -3 with step 3 leaves 0 and is due, 4
    // with step -3 leaves 1 and is not. A step of 0 cannot be divided by and needs its own answer,
    // due at counter 0 alone. The smallest integer is tried as a step too, since it has no
    // positive counterpart.
    const Case cases[] = {{0, 3, true},  {1, 3, false},  {3, 3, true},   {4, 3, false},   {-3, 3, true},
                          {6, -3, true}, {4, -3, false}, {5, 1, true},   {5, -1, true},   {0, 0, true},
                          {1, 0, false}, {-1, 0, false}, {0, min, true}, {5, min, false}, {min, min, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsRepeatDue(c.counter, c.step), c.due) << c.counter << " % " << c.step;
}

TEST(NotificationAuthorizationTest, TheRhythmOfOpeningsAcrossRuns) {
    struct Case {
        const char* name;
        bool resetAfterBoot;
        std::int32_t step;
        std::vector<int> firstRun, secondRun;
    };
    // An opening is counted before the question is asked. Counted across runs, opening 3 sees 3
    // and is due; after seven openings the second run starts at 8, so its openings 2 and 5 see 9
    // and 12. With a restart, the first question sets the 1 back to 0, so openings 1, 4 and 7 see
    // 0, 3 and 6.
    const Case cases[] = {
        {"step 3, restarted each run", true, 3, {1, 4, 7}, {1, 4, 7}},
        {"step 3, counted across runs", false, 3, {3, 6}, {2, 5}},
        {"step 1", false, 1, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
        {"step 0, restarted each run", true, 0, {1}, {1}},
        {"step 0, counted across runs", false, 0, {}, {}},
        {"step -3 counts as 3", true, -3, {1, 4, 7}, {1, 4, 7}},
    };
    const Phone phone;
    for (const Case& c : cases) {
        auto prefs = std::make_shared<MemoryString>();
        auto configuration = std::make_shared<Configuration>();
        configuration->configuration = {c.resetAfterBoot, c.step};
        auto push = std::make_shared<Push>();
        EXPECT_EQ(Openings(prefs, configuration, push).Open(7), c.firstRun) << c.name;
        // The second run is a new object over the same preferences, so nothing but the saved
        // counter passes from one run to the other.
        EXPECT_EQ(Openings(prefs, configuration, push).Open(7), c.secondRun) << c.name;
    }
}

TEST(NotificationAuthorizationTest, WithoutADueRequestNothingShowsButEveryOpeningCounts) {
    const Phone phone;
    auto prefs = std::make_shared<MemoryString>();
    auto configuration = std::make_shared<Configuration>();
    auto push = std::make_shared<Push>();
    push->askForPermission = false;
    Openings run(prefs, configuration, push);
    EXPECT_TRUE(run.Open(4).empty());
    // The counter stands at 4 although this configuration resets it at each start, because no
    // question has read it yet.
    EXPECT_EQ(run.store->Load().RepeatCounter, 4);
    // The reset of the run waits for the first question that reads the counter.
    push->askForPermission = true;
    // The fifth opening raises the counter to 5, then the first question resets it to 0 and the
    // prompt shows. Three openings later it is 3 and due again.
    EXPECT_EQ(run.Open(4), (std::vector<int>{1, 4}));
}

// The prompt promises notifications: the desktop, which never shows one, is not asked to allow them.
TEST(NotificationAuthorizationTest, ADeviceThatShowsNoNotificationsIsNeverAskedToAllowThem) {
    // Puts the flag back to its own default first, so the result does not depend on a test that
    // ran earlier in the same process.
    Android::DesktopNotificationsPlugin::Reset();
    ASSERT_FALSE(Android::DesktopNotificationsPlugin::Current().showsNotifications)
        << "the desktop's own say";
    auto prefs = std::make_shared<MemoryString>();
    auto configuration = std::make_shared<Configuration>();
    // Step 1 makes each opening due, so the device is the one reason left for not showing the
    // prompt.
    configuration->configuration = {true, 1};
    auto push = std::make_shared<Push>();
    Openings desktop(prefs, configuration, push);
    EXPECT_TRUE(desktop.Open(3).empty());
    EXPECT_EQ(desktop.store->Load().RepeatCounter, 3) << "every opening still counts";
    // The device changes in the middle of the run, and the very next opening shows the prompt: the
    // flag is asked at each opening and not kept from the start.
    const Phone phone;
    EXPECT_EQ(desktop.Open(2), (std::vector<int>{1, 2}));
}

TEST(NotificationAuthorizationTest, TheCounterWrapsToZeroAndAnUnreadableOneReadsAsZero) {
    auto prefs = std::make_shared<MemoryString>();
    auto configuration = std::make_shared<Configuration>();
    // No reset at the start, or the stored values under test would be replaced by 0.
    configuration->configuration = {false, 3};
    KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Counter> store(prefs);
    // The state works on a second store over the same preferences, so each value has to pass
    // through the saved text in both directions.
    NotificationAuthorizationRequestRepeatCountState state(
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<Counter>>(prefs),
        configuration);
    struct Case {
        std::int32_t stored, after;
    };
    // The largest integer goes to 0 instead of overflowing, and a negative count also goes to 0,
    // so -5 does not become -4. The value 16777216 has to be reached exactly, one by one.
    for (const Case& c :
         {Case{0, 1}, Case{16777215, 16777216}, Case{2147483647, 0}, Case{-1, 0}, Case{-5, 0}}) {
        store.Save(Counter{c.stored});
        state.Increment();
        EXPECT_EQ(store.Load().RepeatCounter, c.after) << c.stored;
    }
    // Pins the short key of the saved record. Under another key, counts that are already saved
    // would no longer be found.
    EXPECT_NE(prefs->text->find("\"rc\":"), std::string::npos) << *prefs->text;
    prefs->text = "not a record";
    // A text that cannot be decoded counts as a fresh start and throws nothing.
    EXPECT_EQ(state.Get(), 0);
}

} // namespace NotificationAuthorizationTest
