/*
 * Ties the two configuration numbers to their JSON keys; a key renamed here no longer matches
 * existing settings, and its field keeps 0.
 */
#include "services/platform/ask_for_notifications/AskForNotificationsConfig.h"

namespace KorvaneModules::AskForNotifications {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AskForNotificationsConfig>& r) {
    r.Name("KorvaneModules.AskForNotifications.AskForNotificationsConfig")
        .Field("LevelRequired", &AskForNotificationsConfig::LevelRequired)
        .Field("RepeatStep", &AskForNotificationsConfig::RepeatStep);
}

} // namespace KorvaneModules::AskForNotifications
