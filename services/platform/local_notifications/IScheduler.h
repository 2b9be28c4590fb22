#pragma once

#include "platform/engine/core/Signal.h"
#include "services/platform/local_notifications/Notification.h"

#include <string>
#include <vector>

namespace KorvaneModules::LocalNotifications {

// Schedules local notifications; what the rest of the game receives.
class IScheduler {
public:
    virtual ~IScheduler() = default;
    virtual Engine::Signal<const NotificationReceivedEventArgs&>& NotificationReceived() = 0;
    virtual void EnableNotifications() = 0;
    virtual void DisableNotifications() = 0;
    // A notification with the same id is replaced; one without a usable id is dropped.
    virtual void ScheduleNotification(Notification notification) = 0;
    // An unknown id does nothing.
    virtual void CancelNotification(const std::string& id) = 0;
    virtual void CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId) = 0;
    virtual bool AreNotificationsEnabled() = 0;
    // Scheduled and not yet past.
    virtual bool Contains(const std::string& id) = 0;
    virtual std::vector<Notification> GetAllScheduledNotification() = 0;
};

} // namespace KorvaneModules::LocalNotifications
