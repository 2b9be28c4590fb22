/*
 * Holds scheduled notifications in memory in scheduled_ and mirrors each edit as a log line and an
 * entry in changes_. Past entries are swept out lazily by DropPast, when something is scheduled or
 * queried, and that sweep leaves no trace in changes_. An id occurs at most once in the list,
 * because ScheduleNotification erases the old holder before it appends. The enabled flag is
 * switched and reported, but scheduling and cancelling do not consult it.
 */
#include "services/platform/local_notifications/DesktopScheduler.h"

#include "base/logging/Log.h"
#include "services/platform/local_notifications/LogCategory.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::LocalNotifications {

namespace {

bool IsBlank(const std::optional<std::string>& id) {
    // An empty text is blank too, since all_of is true for an empty range. The lambda takes
    // unsigned char because isspace is undefined for negative char values.
    return !id || std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string When(const Notification& notification) {
    return std::to_string(notification.UtcWhen.ToUnixTimeSeconds());
}

} // namespace

DesktopScheduler::DesktopScheduler(std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock)
    : clock_(std::move(clock)) {}

void DesktopScheduler::EnableNotifications() {
    if (enabled_) return;
    enabled_ = true;
    KorvaneLogging::Log::Info(LocalNotificationsCategory::Instance(),
                              [] { return std::string("Local notifications switched on"); });
}

void DesktopScheduler::DisableNotifications() {
    if (!enabled_) return;
    enabled_ = false;
    KorvaneLogging::Log::Info(LocalNotificationsCategory::Instance(),
                              [] { return std::string("Local notifications switched off"); });
}

void DesktopScheduler::ScheduleNotification(Notification notification) {
    if (IsBlank(notification.Id)) return;
    notification.AddCustomData(Notification::SourceKey, Notification::LocalSource);
    // Sweeping first means that an expired notification with this id is recorded as Scheduled, not
    // Replaced.
    DropPast();
    // A copy of the id, still needed for changes_ after the notification has been moved into the
    // list.
    const std::string id = *notification.Id;
    const auto old = std::find_if(scheduled_.begin(), scheduled_.end(),
                                  [&](const Notification& n) { return n.Id == notification.Id; });
    const bool replaced = old != scheduled_.end();
    if (replaced) scheduled_.erase(old);
    KorvaneLogging::Log::Info(LocalNotificationsCategory::Instance(), [&] {
        return std::string(replaced ? "Replaced" : "Scheduled") + " local notification " + id + " at " +
               When(notification) + (notification.Body ? ": " + *notification.Body : std::string());
    });
    scheduled_.push_back(std::move(notification));
    changes_.push_back({replaced ? Change::Kind::Replaced : Change::Kind::Scheduled, id});
}

void DesktopScheduler::CancelNotification(const std::string& id) {
    const auto it =
        std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Notification& n) { return n.Id == id; });
    // No sweep comes before this, so an expired entry still in the list is cancelled and recorded
    // like a live one.
    if (it == scheduled_.end()) return;
    scheduled_.erase(it);
    KorvaneLogging::Log::Info(LocalNotificationsCategory::Instance(),
                              [&] { return "Cancelled local notification " + id; });
    changes_.push_back({Change::Kind::Cancelled, id});
}

void DesktopScheduler::CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId) {
    // The ids are copied out first because CancelNotification erases from scheduled_, which would
    // break a loop running over it. An empty groupId selects the notifications without a group.
    std::vector<std::string> ids;
    for (const Notification& n : scheduled_)
        if (n.GroupId == groupId && n.Id) ids.push_back(*n.Id);
    for (const std::string& id : ids)
        CancelNotification(id);
}

bool DesktopScheduler::Contains(const std::string& id) {
    DropPast();
    return std::any_of(scheduled_.begin(), scheduled_.end(),
                       [&](const Notification& n) { return n.Id == id; });
}

std::vector<Notification> DesktopScheduler::GetAllScheduledNotification() {
    DropPast();
    return scheduled_;
}

// A notification of the current second still counts; one of the second before has fired.
void DesktopScheduler::DropPast() {
    const std::int64_t now = clock_->UtcNow().ToUnixTimeSeconds();
    std::erase_if(scheduled_, [&](const Notification& n) { return n.UtcWhen.ToUnixTimeSeconds() < now; });
}

} // namespace KorvaneModules::LocalNotifications
