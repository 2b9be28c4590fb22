#include "services/platform/local_notifications/Notification.h"

namespace KorvaneModules::LocalNotifications {

void Notification::AddCustomData(const std::string& key, const std::string& value) {
    if (!CustomData) CustomData = std::make_shared<NotificationCustomData>();
    CustomData->insert_or_assign(key, value);
}

bool Notification::IsLocal() const {
    if (!CustomData) return false;
    const auto it = CustomData->find(SourceKey);
    return it != CustomData->end() && it->second == LocalSource;
}

} // namespace KorvaneModules::LocalNotifications
