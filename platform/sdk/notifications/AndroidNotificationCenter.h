#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The engine's Android notifications package as the game calls it: channels, notifications sent on
// a channel under an integer id, updates and cancels by that id, the intent that opened the app and
// a callback for each notification delivered while the app runs. The desktop has no notification
// centre: the package keeps what it was given, logs it, and lets a developer or a test tap or
// deliver a notification.
namespace Sdk::Notifications {

enum class Importance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct AndroidNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    Importance Importance = Importance::Default;
};

struct BigPictureStyle {
    std::string Picture;
    std::string ContentTitle;
    std::string ContentDescription;
};

struct AndroidNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    // Local time of the device.
    System::DateTime FireTime;
    bool ShouldAutoCancel = false;
    bool ShowTimestamp = false;
    std::string IntentData;
    std::optional<BigPictureStyle> BigPicture;
};

struct AndroidNotificationIntentData {
    std::int32_t Id = 0;
    std::string Channel;
    AndroidNotification Notification;
};

class AndroidNotificationCenter {
public:
    // The intent extras in which the opening notification travels.
    static constexpr const char* IdExtra = "com.brisevale.notifications.id";
    static constexpr const char* NotificationExtra = "com.brisevale.notifications.notification";

    // Whether the device shows the player the notifications sent to it: the desktop does not, so
    // nothing may promise the player a notification there.
    static bool ShowsNotifications();
    static void RegisterNotificationChannel(const AndroidNotificationChannel& channel);
    static std::int32_t SendNotification(const AndroidNotification& notification, const std::string& channel);
    static void UpdateScheduledNotification(std::int32_t id, const AndroidNotification& notification,
                                            const std::string& channel);
    static void CancelNotification(std::int32_t id);
    static void CancelAllNotifications();
    // The notification the player tapped to open the app, while the activity's intent carries it.
    static std::optional<AndroidNotificationIntentData> GetLastNotificationIntent();
    static Engine::Signal<const AndroidNotificationIntentData&>& OnNotificationReceived();

    // ---- the desktop's side ----
    static const std::vector<AndroidNotificationChannel>& Channels();
    // What is scheduled or shown, in the order sent.
    static const std::vector<AndroidNotificationIntentData>& Scheduled();
    // Every call, "send 3 default", "update 3 unintrusive", "cancel 3", "cancel all".
    static const std::vector<std::string>& Calls();
    // The player taps notification `id`: it opens the app (its intent carries it).
    static bool Tap(std::int32_t id);
    // Notification `id` reaches the device while the app runs.
    static bool Deliver(std::int32_t id);
    static void Reset();
};

} // namespace Sdk::Notifications
