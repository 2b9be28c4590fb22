/*
 * Helpers on a notification that write custom data, work out a reminder time and recognise the
 * scheduler's mark.
 */
#include "services/platform/local_notifications/Notification.h"

#include <limits>

namespace KorvaneModules::LocalNotifications {

void Notification::AddCustomData(const std::string& key, const std::string& value) {
    // The pointer is public and may have been reset, so the map is recreated on demand.
    if (!CustomData) CustomData = std::make_shared<NotificationCustomData>();
    CustomData->insert_or_assign(key, value);
}

std::optional<System::DateTime> Notification::FireTimeBefore(std::int64_t endUnixSeconds,
                                                             std::int32_t secondsBefore) {
    if (endUnixSeconds > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    // An end of 1000 with 1000 seconds before gives 0 and is kept; with 1001 it gives -1 and is
    // refused.
    const std::int64_t fire = endUnixSeconds - secondsBefore;
    // Before the epoch there is nothing left to remind of.
    if (fire < 0) return std::nullopt;
    return System::DateTime::FromUnixTimeSeconds(fire);
}

bool Notification::IsLocal() const {
    if (!CustomData) return false;
    const auto it = CustomData->find(SourceKey);
    return it != CustomData->end() && it->second == LocalSource;
}

} // namespace KorvaneModules::LocalNotifications
