// The composed game's notifications: the push service is composed over the desktop notifications
// plugin and starts when start-up completes, device registration reads its token, and the settings
// screen's notifications switch asks for permission through it and reads on once granted, also
// after a restart.

#include "economy/items/lives/ILives.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/settings/SettingsView.h"
#include "liveops/local_notifications/FeatureNotifications.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Selectable.h"
#include "services/platform/local_notifications/IScheduler.h"
#include "services/platform/push_notifications/PushNotificationsSystem.h"
#include "tests/app/composition/ComposedGame.h"
#include "ui/buttons/ToggleButton.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace NotificationsCompositionTest {

using namespace KorvaneModules;
using Android::DesktopNotificationsPlugin;

class NotificationsCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    NotificationsCompositionTest() : ComposedGame("notifications-composition-test") {}
    void TearDown() override { ComposedGame::TearDown(); }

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

    // The device forgets nothing, the stand-in does (the restart made it afresh): the stored answer
    // is what counts.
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

// Feature notifications live only in the background: a cold start cancels what the last run left in
// their group before anything is scheduled, the lives notification follows the life count, and a
// pause schedules while a resume cancels.
TEST_F(NotificationsCompositionTest, AColdStartCancelsTheGroupAndAPauseAndResumeScheduleAndCancel) {
    // Midday in the player's zone, out of the shipped quiet hours.
    const int utcHour = System::DateTime::UtcNow().Hour();
    int offset = (12 - utcHour + 24) % 24;
    if (offset > 12) offset -= 24;
    const std::optional<std::string> savedZone =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
    setenv("TZ", ("XXX" + std::to_string(-offset)).c_str(), 1);
    tzset();
    struct RestoreZone {
        std::optional<std::string> zone;
        ~RestoreZone() {
            if (zone)
                setenv("TZ", zone->c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }
    } restore{savedZone};
    StartAtLevel(2);
    auto scheduler = Get<LocalNotifications::IScheduler>();
    ASSERT_NE(scheduler, nullptr);
    LocalNotifications::Notification left("template-feature|AboutToEnd|old");
    left.UtcWhen = System::DateTime::UtcNow() + System::TimeSpan::FromHours(5);
    left.GroupId = LocalNotifications::LocalNotificationsForFeaturesConstants::NOTIFICATION_GROUP_ID;
    left.Title = left.Body = "left over";
    scheduler->ScheduleNotification(left);
    LocalNotifications::Notification other("elsewhere");
    other.UtcWhen = left.UtcWhen;
    scheduler->ScheduleNotification(other);
    Stop();

    Start();
    scheduler = Get<LocalNotifications::IScheduler>();
    EXPECT_FALSE(scheduler->Contains("template-feature|AboutToEnd|old"));
    EXPECT_TRUE(scheduler->Contains("elsewhere")) << "only the feature group goes";

    // A life lost: the lives notification is there while the game runs, until the next resume.
    auto lives = Get<Lives::ILives>();
    ASSERT_NE(lives, nullptr);
    auto module = Get<Configuration::IConfigurationGetterFactory>()
                      ->GetConfiguration<LocalNotifications::LocalNotificationsForFeaturesConfig>()
                      ->Get();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->GeneralSettings->Enabled) << "the shipped module is read";
    lives->ConsumeOneLife(nullptr);
    Step(2);
    EXPECT_TRUE(scheduler->Contains(LocalNotifications::LocalNotificationIds::LivesRegenerated));
    Engine::Scene::BroadcastApplicationPause(true);
    Step(1);
    Engine::Scene::BroadcastApplicationPause(false);
    Step(1);
    for (const auto& n : scheduler->GetAllScheduledNotification())
        EXPECT_NE(n.GroupId,
                  LocalNotifications::LocalNotificationsForFeaturesConstants::NOTIFICATION_GROUP_ID)
            << *n.Id << " outlived the resume";
}

} // namespace NotificationsCompositionTest
