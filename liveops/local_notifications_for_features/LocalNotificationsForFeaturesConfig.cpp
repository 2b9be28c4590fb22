/*
 * Maps the notification lead settings to short JSON keys. A key has meaning only inside its own
 * record: "l" is a lead in levels in both settings records, while "f" is a feature type in an
 * entry but the list of entries in the root.
 */
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesConfig.h"

namespace Client::LocalNotificationsForFeatures {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesGeneralSettings>& r) {
    r.Name("Client.LocalNotificationsForFeatures.LocalNotificationsForFeaturesGeneralSettings")
        .Field(
            "l",
            &LocalNotificationsForFeaturesGeneralSettings::LevelsBeforeFeatureUnlockToScheduleNotifications);
}

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesSpecificFeatureSettings>& r) {
    r.Name("Client.LocalNotificationsForFeatures.LocalNotificationsForFeaturesSpecificFeatureSettings")
        .Field("f", &LocalNotificationsForFeaturesSpecificFeatureSettings::FeatureType)
        .Field("l", &LocalNotificationsForFeaturesSpecificFeatureSettings::
                        LevelsBeforeFeatureUnlockToScheduleNotifications);
}

// For example, {"g":{"l":5},"f":[{"f":"season-pass-2","l":3}]} gives season-pass-2 a lead of 3 and
// other types 5.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesConfig>& r) {
    r.Name("Client.LocalNotificationsForFeatures.LocalNotificationsForFeaturesConfig")
        .Field("g", &LocalNotificationsForFeaturesConfig::GeneralSettings)
        .Field("f", &LocalNotificationsForFeaturesConfig::FeatureSpecificSettings);
}

} // namespace Client::LocalNotificationsForFeatures
