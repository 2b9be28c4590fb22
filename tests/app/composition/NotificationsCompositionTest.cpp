// The composed game's notifications: the push service is composed over the desktop notifications
// plugin and starts when start-up completes, device registration reads its token, and the settings
// screen's notifications switch asks for permission through it and reads on once granted, also
// after a restart.

#include "game/settings/SettingsView.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "services/platform/push_notifications/PushNotificationsSystem.h"
#include "tests/app/composition/ComposedGame.h"
#include "ui/buttons/ToggleButton.h"

#include <gtest/gtest.h>

namespace NotificationsCompositionTest {

using namespace KorvaneModules;
using Android::DesktopNotificationsPlugin;

class NotificationsCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    NotificationsCompositionTest() : ComposedGame("notifications-composition-test") {}
    void SetUp() override { DesktopNotificationsPlugin::Reset(); }
    void TearDown() override {
        ComposedGame::TearDown();
        DesktopNotificationsPlugin::Reset();
    }

    Code::Settings::SettingsView* OpenSettings() {
        Engine::GameObject* slot = Engine::GameObject::Find("SettingsButton");
        if (slot == nullptr) return nullptr;
        auto* settingsButton = slot->GetComponent<Code::Settings::SettingsButton>();
        if (settingsButton == nullptr || !settingsButton->button) return nullptr;
        settingsButton->button->onClick().Invoke();
        Step(2);
        Engine::GameObject* screen = Engine::GameObject::Find("SettingsView(Clone)");
        return screen != nullptr ? screen->GetComponent<Code::Settings::SettingsView>() : nullptr;
    }
    static Code::UI::ToggleButton* NotificationsSwitch(Code::Settings::SettingsView& view) {
        auto groups =
            view.gameObject()->GetComponentsInChildren<Code::Settings::SettingsNotificationsGroup>();
        return groups.size() == 1 ? groups.front()->notificationsToggle.get() : nullptr;
    }
};

TEST_F(NotificationsCompositionTest, TheSwitchAsksThePushServiceAndAGrantedPermissionSurvivesARestart) {
    StartAtLevel(2);
    auto push = Get<PushNotifications::Domain::IPushNotificationsService>();
    auto legacy = Get<PushNotifications::IPushNotification>();
    ASSERT_NE(std::dynamic_pointer_cast<PushNotifications::DefaultPushNotificationsService>(push), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<PushNotifications::LegacyPushNotification>(legacy), nullptr);
    EXPECT_GE(DesktopNotificationsPlugin::CallCount("initialize"), 1) << "started when start-up completed";
    EXPECT_FALSE(push->HasAuthorizationBeenRequested());

    Code::Settings::SettingsView* view = OpenSettings();
    ASSERT_NE(view, nullptr);
    Code::UI::ToggleButton* notifications = NotificationsSwitch(*view);
    ASSERT_NE(notifications, nullptr);
    EXPECT_FALSE(notifications->IsOn());
    notifications->button->onClick().Invoke();
    Step(3);
    EXPECT_EQ(DesktopNotificationsPlugin::CallCount("requestAuthorization"), 1);
    EXPECT_TRUE(push->IsAuthorized());
    EXPECT_TRUE(notifications->IsOn());
    EXPECT_EQ(legacy->GetToken(), DesktopNotificationsPlugin::DefaultToken);
    Stop();

    // The device forgets nothing, the stand-in does: the stored answer is what counts.
    DesktopNotificationsPlugin::Reset();
    Start();
    push = Get<PushNotifications::Domain::IPushNotificationsService>();
    EXPECT_TRUE(push->HasAuthorizationBeenRequested());
    EXPECT_EQ(Get<PushNotifications::IPushNotification>()->GetToken(),
              DesktopNotificationsPlugin::DefaultToken);
    Step(12); // the refresh, ten frames after start-up
    EXPECT_TRUE(push->IsAuthorized());
    view = OpenSettings();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(NotificationsSwitch(*view), nullptr);
    EXPECT_TRUE(NotificationsSwitch(*view)->IsOn());
}

} // namespace NotificationsCompositionTest
