/*
 * Describes the features' local notifications to the module system as one table: type
 * registration, codecs, persisted settings and the baked configuration. The callbacks are stored
 * as addresses, so building the table runs none of them.
 */
#include "liveops/local_notifications/module/FeatureNotificationsModule.h"

#include "liveops/local_notifications/FeatureNotificationsSystem.h"
#include "liveops/local_notifications/LocalNotificationsForFeaturesRecords.h"
#include "liveops/local_notifications/codecs/FeatureNotificationCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
// Ties the persisted notification state to its settings key. The list is made when a caller
// invokes this function, not while the module table is built.
std::vector<Korvane::SettingsProvider> FeatureNotificationsSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<LocalNotifications::LocalNotificationsForFeaturesPersistableState>(
            "localNotificationsForFeatures", false),
    };
}
} // namespace

const FeatureModule& FeatureNotificationsModule() {
    // Built once on the first call, so the reference stays valid for later callers.
    static const FeatureModule module{
        .Folder = "liveops/local_notifications",
        .DIPackages =
            {
                {"com.zarozudidado.local.featurenotifications",
                 &LocalNotifications::RegisterLocalNotificationsForFeaturesTypes,
                 {typeid(LocalNotifications::LocalNotificationsForFeaturesSystemComposer)}},
            },
        .Types = {{.Phase = "FeatureNotifications"}},
        .Codecs = {{"FeatureNotifications", &::Codecs::AddFeatureNotificationCodecs}},
        .SettingsProviders = &FeatureNotificationsSettingsProviders,
        .BakedConfigurations = {{"Local Notification for Features",
                                 "KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
