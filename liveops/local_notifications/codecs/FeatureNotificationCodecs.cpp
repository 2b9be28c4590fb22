/*
 * Registers the JSON-described settings and state records of feature notifications with the codec
 * registry, along with the config of the notification permission prompt.
 */
#include "liveops/local_notifications/codecs/FeatureNotificationCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/local_notifications/LocalNotificationsForFeaturesRecords.h"
#include "services/platform/ask_for_notifications/AskForNotificationsConfig.h"

namespace Codecs {

void AddFeatureNotificationCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::LocalNotifications;

    // The nested records are registered in their own right, beside the config that contains them.
    registry.Register<LocalNotificationsForFeaturesConfig>();
    registry.Register<LocalNotificationsForFeaturesGeneralSettings>();
    registry.Register<LocalNotificationsForFeaturesGeneralSettingsQuietHours>();
    registry.Register<LocalNotificationsForFeaturesParametersForNotificationTypes>();
    registry.Register<LocalNotificationsForFeaturesPersistableState>();
    registry.Register<KorvaneModules::AskForNotifications::AskForNotificationsConfig>();
}

} // namespace Codecs
