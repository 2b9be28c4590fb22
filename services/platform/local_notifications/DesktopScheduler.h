#pragma once

#include "foundation/runtime_tools/DateHelper.h"
#include "services/platform/local_notifications/IScheduler.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::LocalNotifications {

// A desktop has no notification centre: the scheduler keeps what it was asked to show, logs every
// change and records it, so that a developer (or a test) can see what a phone would have shown.
class DesktopScheduler final : public IScheduler {
public:
    struct Change {
        enum class Kind { Scheduled, Replaced, Cancelled };
        Kind kind = Kind::Scheduled;
        std::string id;
        bool operator==(const Change&) const = default;
    };

    explicit DesktopScheduler(std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock =
                                  std::make_shared<RuntimeTools::KorvaneDateTime>());

    Engine::Signal<const NotificationReceivedEventArgs&>& NotificationReceived() override {
        return received_;
    }
    void EnableNotifications() override;
    void DisableNotifications() override;
    void ScheduleNotification(Notification notification) override;
    void CancelNotification(const std::string& id) override;
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId) override;
    bool AreNotificationsEnabled() override { return enabled_; }
    bool Contains(const std::string& id) override;
    std::vector<Notification> GetAllScheduledNotification() override;

    // Every schedule, replacement and cancellation, oldest first.
    const std::vector<Change>& Changes() const { return changes_; }

private:
    void DropPast();

    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock_;
    Engine::Signal<const NotificationReceivedEventArgs&> received_;
    bool enabled_ = true;
    // Stored order: a replaced notification moves to the end.
    std::vector<Notification> scheduled_;
    std::vector<Change> changes_;
};

} // namespace KorvaneModules::LocalNotifications
