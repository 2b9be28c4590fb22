/*
 * Composes the push notification services over the desktop plugin and follows one path: a life
 * cycle signal or explicit request reaches the plugin, its answer waits as an Android message, and
 * delivering that message updates preferences, events, analytics and deep links. Nothing happens
 * by itself, so tests must compose first, then boot, run frames or resume, and deliver messages
 * before they check. The plugin's state, answers and last opened notification are set by hand to
 * play permission changes, malformed data and taps.
 */
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonText.h"
#include "core/system_info/AndroidPluginManager.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/DesktopClasses.h"
#include "platform/android/DesktopDevice.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/deep_links/DeepLinking.h"
#include "services/platform/push_notifications/PushNotificationsService.h"
#include "services/platform/push_notifications/PushNotificationsSystem.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace PushNotificationsTest {

namespace {

using namespace KorvaneModules::PushNotifications;
using Android::DesktopNotificationsPlugin;
using Service = KorvanePushNotificationsService;

// Holds the two signals the services listen to. The fixture raises them directly, so a test
// decides when the boot ends and when the game returns to the foreground.
class LifeCycle : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    // The previous session counts as fully booted in these tests.
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

class Links : public KorvaneModules::DeepLinks::IDeeplinksController {
public:
    void NotifyDeepLinkHandlers(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;
};

// The source entry is what lets this payload count as remote; tests below drop or change it to see
// the notification ignored.
const std::string kRemoteWithLink =
    R"({"notificationId":"n1","title":"Lives","body":"Full again","data":{"source":"remote","deepLinkUrl":"korvanebrisevale://offer?offerId=7"}})";

class PushNotificationsTest : public ::testing::Test {
protected:
    // The test's own engine context gives it fresh messages, plugins and classes.
    void SetUp() override {
        // Preferences live in the fixture's own folder and are emptied, so a test starts with no
        // stored state or token.
        Engine::PlayerPrefs::Open(folder.Path());
        Engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        // The composer goes while the preferences are still open, so nothing it does on its way
        // out meets a closed store.
        composer.reset();
        Engine::PlayerPrefs::Close();
    }
    // Wires the services to the recording links. The service comes out null when the plugin
    // manager cannot be reached, so tests that use it depend on the plugin being registered.
    void Compose() {
        composer = std::make_unique<PushNotificationsSystemComposer>(analytics, lifeCycle, links);
        service = composer->Service();
    }
    // Delivers once after the signal, so an answer the boot step asked for has been handled on
    // return. The refresh needs further frames.
    void Boot() {
        lifeCycle->boot.Raise();
        Android::AndroidMessages::Deliver();
    }
    // Fibers run before messages are delivered, so a request sent in a frame is answered in that
    // same frame. After Frames(10) the refresh request of the tenth frame is thus already handled;
    // with the order reversed its answer would still be waiting.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Fibers::FiberCtrl::instance().Update();
            Android::AndroidMessages::Deliver();
        }
    }
    void Resume() {
        lifeCycle->foreground.Raise();
        Android::AndroidMessages::Deliver();
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event->EventName());
        return names;
    }
    // Looked up on each call instead of being kept, so that after an engine restart no earlier
    // plugin is used.
    static DesktopNotificationsPlugin& Plugin() { return DesktopNotificationsPlugin::Current(); }

    TestSupport::TempFolder folder;
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<Links> links = std::make_shared<Links>();
    std::unique_ptr<PushNotificationsSystemComposer> composer;
    std::shared_ptr<Service> service;
};

TEST_F(PushNotificationsTest, AFirstRunStoresWhatThePluginReportsAndOnlyADecisionStartsTheRefresh) {
    struct Case {
        int pluginState;
        int requestsAfterTenFrames;
        bool requested;
    };
    // State 0 leaves the refresh off, while 1 and 2 are decisions and lead to one request. A
    // denial therefore counts as a decision too.
    for (const Case c : {Case{0, 0, false}, Case{1, 1, true}, Case{2, 1, true}}) {
        SCOPED_TRACE(c.pluginState);
        // A first run on a fresh device.
        TearDown();
        // The restart sits between closing and reopening the preferences. The first pass closes
        // what the framework's own SetUp opened, and the last SetUp is matched by the framework's
        // TearDown.
        TestSupport::RestartEngine();
        SetUp();
        Plugin().authorizationState = c.pluginState;
        Compose();
        EXPECT_EQ(DesktopNotificationsPlugin::CallCount("initialize"), 0) << "nothing asked at composition";
        Boot();
        // The default of -1 tells a missing key from a stored 0, which is a real state here.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Service::AuthorizationStateKey, -1), c.pluginState);
        EXPECT_EQ(service->HasAuthorizationBeenRequested(), c.requested);
        // The request goes out in the tenth frame: nine frames give none, and one more gives the
        // count of the case.
        Frames(9);
        EXPECT_EQ(DesktopNotificationsPlugin::CallCount("requestAuthorization"), 0);
        Frames(1);
        EXPECT_EQ(DesktopNotificationsPlugin::CallCount("requestAuthorization"), c.requestsAfterTenFrames);
    }
}

TEST_F(PushNotificationsTest, TheRefreshOfAnAuthorizedDeviceStoresItsTokenAndRaisesTheChangeOnce) {
    Plugin().authorizationState = 1;
    Compose();
    std::vector<std::pair<std::string, std::string>> changes;
    auto subscription =
        service->OnPushNotificationTokenChanged.Subscribe([&](const DeviceTokenChangedEvent& e) {
            changes.emplace_back(e.PreviousDeviceToken.Value(), e.CurrentDeviceToken.Value());
        });
    // Boot stores the state, and the tenth frame asks for the token. Both are needed before the
    // single change from empty to the plugin's token can appear.
    Boot();
    Frames(10);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", Plugin().deviceToken}}));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Service::DeviceTokenKey), Plugin().deviceToken);
    EXPECT_TRUE(service->IsAuthorized());
    EXPECT_TRUE(composer->legacyPushNotification->IsRegisteredForNotifications());
    EXPECT_EQ(composer->legacyPushNotification->GetToken(), Plugin().deviceToken);
    // Unchanged state and token: nothing at all.
    Resume();
    EXPECT_EQ(changes.size(), 1u);
    // Covers the whole test: neither the refresh that brought the first token nor the resume
    // without a change sends an analytics event.
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(PushNotificationsTest, ARevokedPermissionClearsTheTokenAndIsReportedAsDeregistered) {
    Plugin().authorizationState = 1;
    Compose();
    Boot();
    Frames(10);
    int settingsChanges = 0;
    // Starts at a value the test does not expect, so Denied below has to come from the event. An
    // event without settings would show as NotDetermined.
    AuthorizationState newState = AuthorizationState::Authorized;
    auto subscription =
        service->OnNotificationSettingsChanged.Subscribe([&](const NotificationSettingsChangedEvent& e) {
            ++settingsChanges;
            newState =
                e.NewSettings ? e.NewSettings->GetAuthorizationState() : AuthorizationState::NotDetermined;
            // The event carries the token that was just removed, since the preferences no longer
            // hold it once the resume is over.
            EXPECT_EQ(e.PreviousDeviceToken.Value(), Plugin().deviceToken);
            EXPECT_TRUE(e.NewDeviceToken.IsEmpty());
        });
    Plugin().authorizationState = 2; // turned off in the system settings
    Resume();
    EXPECT_EQ(settingsChanges, 1);
    EXPECT_EQ(newState, AuthorizationState::Denied);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Service::DeviceTokenKey));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Service::AuthorizationStateKey), 2);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"notificationsDeregistered"});
    // A stored denial still asks on every resume, and a denial without a token changes nothing.
    const int asked = DesktopNotificationsPlugin::CallCount("requestAuthorization");
    Resume();
    Resume();
    EXPECT_EQ(DesktopNotificationsPlugin::CallCount("requestAuthorization"), asked + 2);
    // The later denials find no token to remove, so the count stays at the one change made when
    // the permission was revoked.
    EXPECT_EQ(settingsChanges, 1);
}

TEST_F(PushNotificationsTest, ExplicitRequestsReportRegistrationOnlyWithAToken) {
    Compose();
    Boot();
    std::vector<bool> granted;
    auto subscription = composer->pushNotificationsService->OnAuthorizationCompleted().Subscribe(
        [&](const Domain::AuthorizationCompletedEvent& e) {
            granted.push_back(e.AuthorizationResult.Granted);
        });
    // The legacy and the current interface share one state: a request made through the first shows
    // up in the token, the completion event and the answer of the second.
    EXPECT_TRUE(composer->legacyPushNotification->ShouldAskForPermission());
    composer->legacyPushNotification->RegisterForPush();
    Android::AndroidMessages::Deliver();
    EXPECT_EQ(granted, std::vector<bool>{true});
    EXPECT_EQ(composer->pushNotificationsService->GetPushToken().Token, Plugin().deviceToken);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"notificationsRegistered"});
    EXPECT_EQ(*analytics->events[0]->Parameters()[0].value.AsString(), Plugin().deviceToken);
    EXPECT_FALSE(composer->legacyPushNotification->ShouldAskForPermission());

    // Granted without a token: no registration; denied: none either.
    Plugin().scriptedAuthorizationAnswer = R"({"granted":true})";
    service->RequestAuthorization();
    Android::AndroidMessages::Deliver();
    Plugin().scriptedAuthorizationAnswer = R"({"granted":false})";
    service->RequestAuthorization();
    Android::AndroidMessages::Deliver();
    // The three requests complete once each, in order, while the analytics list still holds just
    // the first registration.
    EXPECT_EQ(granted, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(EventNames().size(), 1u);
    // An absent token would turn into the one-character text and fail, so the token has to be
    // present and empty.
    EXPECT_FALSE(composer->pushNotificationsService->GetPushToken().Token.value_or("x").size());
}

TEST_F(PushNotificationsTest, MalformedPluginAnswersDegradeToDefaultsAndNothingRaises) {
    Plugin().scriptedSettings = "{not json";
    Compose();
    Boot();
    // Unreadable settings are stored as state 0, not skipped: a missing key would give -1.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Service::AuthorizationStateKey, -1), 0);
    EXPECT_FALSE(service->HasAuthorizationBeenRequested());
    // Well-formed JSON with a state name that is not known; the service reads it as NotDetermined
    // below.
    Plugin().scriptedSettings = R"({"authorizationState":"Sideways"})";
    TestSupport::LogCapture log;
    std::vector<std::string> errors;
    auto subscription = service->OnAuthorizationComplete.Subscribe(
        [&](const AuthorizationResult& r) { errors.push_back(r.Error.value_or("")); });
    // Empty text, a null, an array and a cut-off object all fail to give an answer object. Each
    // still completes the request with an error, so a waiting caller is not left without a result.
    for (const char* answer : {"", "null", "[1,2]", "{\"granted\":"}) {
        Plugin().scriptedAuthorizationAnswer = answer;
        service->RequestAuthorization();
        Android::AndroidMessages::Deliver();
    }
    EXPECT_EQ(errors, std::vector<std::string>(4, "Dto is null"));
    EXPECT_TRUE(service->GetDeviceToken().IsEmpty());
    EXPECT_EQ(service->GetAuthorizationState(), AuthorizationState::NotDetermined);
    // The last text is readable and has an id, but its data is a text instead of an object. None
    // of the four may throw or yield a link.
    for (const char* notification : {"", "garbage", "42", R"({"notificationId":"x","data":"text"})"})
        DesktopNotificationsPlugin::Receive(notification);
    Android::AndroidMessages::Deliver();
    EXPECT_TRUE(links->links.empty());
    // The raw answer is logged even when it cannot be used.
    EXPECT_TRUE(log.Logged("KorvanePushNotifications: Authorization Result: [1,2]"));
}

TEST_F(PushNotificationsTest, OnlyRemoteNotificationsAreReportedAndAnOpenedOneOncePerRun) {
    Plugin().authorizationState = 1;
    Compose();
    Boot();
    Frames(10);
    std::vector<PushNotificationData> opened;
    auto subscription = composer->legacyPushNotification->PushNotificationOpened().Subscribe(
        [&](const PushNotificationData& data) { opened.push_back(data); });
    // A local source and, after it, data without a source: both are looked at on resume and
    // neither counts as opened.
    Plugin().lastOpenedNotification = R"({"notificationId":"local","data":{"source":"local"}})";
    Resume();
    Plugin().lastOpenedNotification = R"({"notificationId":"none","data":{}})";
    Resume();
    EXPECT_TRUE(opened.empty());
    Plugin().lastOpenedNotification = kRemoteWithLink;
    Resume();
    // The test leaves the last opened notification as it was, so this resume meets the same one
    // again and must not report it twice.
    Resume();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].payload.launchURL, "korvanebrisevale://offer?offerId=7");
    EXPECT_EQ(opened[0].payload.title, "Lives");
    EXPECT_EQ(links->links, std::vector<std::string>{"korvanebrisevale://offer?offerId=7"});
    ASSERT_EQ(EventNames(), std::vector<std::string>{"pushNotificationClicked"});
    const auto parameters = analytics->events[0]->Parameters();
    // Guards the indexing below, where 3 holds the data written back as JSON and 4 the link on its
    // own.
    ASSERT_EQ(parameters.size(), 5u);
    EXPECT_EQ(*parameters[3].value.AsString(),
              R"({"source":"remote","deepLinkUrl":"korvanebrisevale://offer?offerId=7"})");
    EXPECT_EQ(*parameters[4].value.AsString(), "korvanebrisevale://offer?offerId=7");

    // A remote notification arriving while the game runs takes its link the same way.
    DesktopNotificationsPlugin::Receive(
        R"({"notificationId":"n2","data":{"source":"remote","deepLinkUrl":"korvanebrisevale://shop"}})");
    // Has a link but no source. It arrives after the shop link, so if it were passed on, both the
    // last link and the count of 2 would be wrong.
    DesktopNotificationsPlugin::Receive(
        R"({"notificationId":"n3","data":{"deepLinkUrl":"korvanebrisevale://x"}})");
    Android::AndroidMessages::Deliver();
    EXPECT_EQ(links->links.back(), "korvanebrisevale://shop");
    EXPECT_EQ(links->links.size(), 2u);
    EXPECT_EQ(EventNames().back(), "pushNotificationReceivedWhileGameRunning");
}

TEST_F(PushNotificationsTest, APayloadsLinkPassesTheDeepLinkChecks) {
    // The real controller behind the notifications: a link it refuses reaches no handler.
    class Handler : public KorvaneModules::DeepLinks::IDeepLinkHandler {
    public:
        std::string GetDomain() override { return "offer"; }
        void Handle(const KorvaneModules::DeepLinks::DeepLink&) override { ++handled; }
        int handled = 0;
    };
    // Reports no link of its own, so whatever reaches the handler came from a notification.
    class NoLink : public KorvaneModules::DeepLinks::IDeepLinkRetriever {
    public:
        bool HasDeepLink() override { return false; }
        std::string GetUrl() override { return {}; }
        void Consume() override {}
    };
    auto registry = std::make_shared<KorvaneModules::DeepLinks::DeepLinkHandlersRegistry>();
    auto handler = std::make_shared<Handler>();
    registry->Add(handler);
    auto controller = std::make_shared<KorvaneModules::DeepLinks::DeepLinksController>(
        std::make_shared<NoLink>(), registry,
        std::make_shared<KorvaneModules::DeepLinks::AnalyticsReporter>(analytics), lifeCycle);
    // Composed by hand because Compose would wire in the recording links, which accept whatever
    // they are given. Storing it in the fixture's members leaves the cleanup to TearDown.
    composer = std::make_unique<PushNotificationsSystemComposer>(analytics, lifeCycle, controller);
    service = composer->Service();
    Boot();
    TestSupport::LogCapture log;
    // The prefix has 27 characters, so the link exceeds the limit by 27. It names the handler's
    // own domain, which leaves its length as the reason to refuse it.
    const std::string tooLong =
        "korvanebrisevale://offer?x=" +
        std::string(KorvaneModules::DeepLinks::DeepLinksController::MaxUrlLength, 'a');
    for (const std::string& link : {std::string(), std::string("not a link"), tooLong,
                                    std::string("korvanebrisevale://offer?offerId=3")}) {
        // The writer builds the data part, so the link is quoted and escaped as JSON needs.
        KorvaneModules::JSON::Hashtable data{{"source", "remote"}, {"deepLinkUrl", link}};
        std::string json = R"({"notificationId":"n","data":)" +
                           KorvaneModules::JSON::JsonText::Write(KorvaneModules::JSON::Value(data)) + "}";
        DesktopNotificationsPlugin::Receive(json);
        Android::AndroidMessages::Deliver();
    }
    // Four links go in and one is handled: the empty, the malformed and the overlong one stop at
    // the controller.
    EXPECT_EQ(handler->handled, 1);
}

TEST_F(PushNotificationsTest, TheToggleWritesOnceAndTheStatusNeedsAToken) {
    Compose();
    Boot();
    EXPECT_FALSE(service->IsPushNotificationsEnabled()) << "no token stored";
    service->RequestAuthorization();
    Android::AndroidMessages::Deliver();
    EXPECT_TRUE(service->IsPushNotificationsEnabled());
    // Subscribed after the request, so the arrival of the first token is not in the list.
    std::vector<std::pair<std::string, std::string>> changes;
    auto subscription =
        service->OnPushNotificationTokenChanged.Subscribe([&](const DeviceTokenChangedEvent& e) {
            changes.emplace_back(e.PreviousDeviceToken.Value(), e.CurrentDeviceToken.Value());
        });
    service->DisablePushNotifications();
    // The second call finds the toggle already off and raises nothing.
    service->DisablePushNotifications();
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{Plugin().deviceToken, ""}}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Service::PushEnabledKey), 0);
    EXPECT_FALSE(service->IsPushNotificationsEnabled());
    // The change events tell what the token amounts to with the toggle applied, empty while off,
    // whereas the stored token stays and is what enabling reports again.
    EXPECT_EQ(service->GetDeviceToken().Value(), Plugin().deviceToken) << "the toggle keeps the token";
    service->EnablePushNotifications();
    EXPECT_EQ(changes.back(), std::make_pair(std::string(), Plugin().deviceToken));
    EXPECT_TRUE(service->IsPushNotificationsEnabled());
}

TEST_F(PushNotificationsTest, WithoutThePluginTheGameGetsInertServicesAndOneClientError) {
    // Off the device the plugin manager cannot be had.
    Android::ClassRegistry::Unregister(Android::DesktopClassNames::PluginManager);
    TestSupport::LogCapture log;
    Compose();
    EXPECT_EQ(service, nullptr);
    // The interface stays usable although the concrete service is null, so callers need no null
    // check of their own. Permission counts as already requested, and ShouldAskForPermission is
    // false, which gives the game no reason to prompt.
    auto& current = *composer->pushNotificationsService;
    EXPECT_TRUE(current.HasAuthorizationBeenRequested());
    EXPECT_FALSE(current.IsAuthorized());
    EXPECT_TRUE(current.IsPushNotificationsEnabled());
    EXPECT_EQ(current.GetPushToken().Token, "");
    EXPECT_FALSE(composer->legacyPushNotification->ShouldAskForPermission());
    EXPECT_EQ(composer->legacyPushNotification->GetToken(), "");
    ASSERT_EQ(EventNames(), std::vector<std::string>{"clientError"});
    EXPECT_EQ(*analytics->events[0]->Parameters()[0].value.AsString(), "push-notifications");
    Boot(); // nothing to start
}

TEST_F(PushNotificationsTest, ResultTextsAndTheConsoleDumps) {
    EXPECT_EQ(AuthorizationResult::Denied().ToString(),
              "AuthorizationResult: Denied, DeviceToken: , Error: ");
    // Succeeded means that the request got an answer, not that permission was given: a denial
    // passes, an error does not.
    EXPECT_TRUE(AuthorizationResult::Denied().Succeeded());
    EXPECT_FALSE(AuthorizationResult::Failed("x").Succeeded());
    // A token that is absent and one that is empty compare as equal, so going from one to the
    // other is no change.
    EXPECT_FALSE(DeviceToken().IsNotEqualTo(DeviceToken(std::string())));
    EXPECT_TRUE(DeviceToken(std::string("a")).IsNotEqualTo(DeviceToken()));
    Compose();
    Boot();
    EXPECT_EQ(NotificationsConsoleCommands::StateText(*service),
              "---- Notifications State ----\nAuthorization State: NotDetermined\nIs Authorized?: False\n"
              "Push Notifications Enabled?: False\nDevice Token: \nHas Permission Been Requested? False\n"
              "--------------------------------");
    // Takes the same payload the resume test uses; the data entries are printed in the order they
    // have in the JSON.
    auto notification = ReadNotification(kRemoteWithLink);
    ASSERT_TRUE(notification);
    EXPECT_EQ(NotificationsConsoleCommands::NotificationText(*notification),
              "---- Notification ----\nId: n1\nTitle: Lives\nBody: Full again\n--- Data\nsource: remote\n"
              "deepLinkUrl: korvanebrisevale://offer?offerId=7");
    TestSupport::LogCapture log;
    NotificationsConsoleCommands::GetToken();
    EXPECT_TRUE(log.Logged("PushNotifications: No token yet"));
}

} // namespace

} // namespace PushNotificationsTest
