/*
 * Maps the notification settings to JSON: the event enum by member name, the settings record by
 * the short keys f, e and m.
 */
#include "liveops/local_notifications/FeatureNotificationSettings.h"

namespace KorvaneModules::LocalNotifications {

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<FeatureEvent>& e) {
    e.Name("KorvaneModules.LocalNotifications.FeatureEvent")
        .Member("AboutToStart", FeatureEvent::AboutToStart)
        .Member("Started", FeatureEvent::Started)
        .Member("AboutToEnd", FeatureEvent::AboutToEnd)
        .Member("Ended", FeatureEvent::Ended);
}

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesSpecificFeatureSettings>& r) {
    using S = LocalNotificationsForFeaturesSpecificFeatureSettings;
    // The strings are the data format: a C++ member can be renamed freely, but a changed key stops
    // matching existing data.
    r.Name("KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesSpecificFeatureSettings")
        .Field("f", &S::FeatureType)
        .Field("e", &S::Event)
        .Field("m", &S::Minutes);
}

} // namespace KorvaneModules::LocalNotifications
