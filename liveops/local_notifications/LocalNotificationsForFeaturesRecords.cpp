/*
 * Maps the notification settings and the saved state to JSON by pairing short keys with struct
 * members. The keys are the data format: a member can be renamed freely, but a changed key no
 * longer matches existing data.
 */
#include "liveops/local_notifications/LocalNotificationsForFeaturesRecords.h"

namespace KorvaneModules::LocalNotifications {

// Start and end are stored as separate hour and minute numbers, so 22:30 is "sh" 22 and "sm" 30.
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesGeneralSettingsQuietHours>& r) {
    using Q = LocalNotificationsForFeaturesGeneralSettingsQuietHours;
    r.Name("KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesGeneralSettingsQuietHours")
        .Field("qhe", &Q::Enabled)
        .Field("sh", &Q::StartHour)
        .Field("sm", &Q::StartMinutes)
        .Field("eh", &Q::EndHour)
        .Field("em", &Q::EndMinutes);
}

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesParametersForNotificationTypes>& r) {
    using P = LocalNotificationsForFeaturesParametersForNotificationTypes;
    // Only the two "about to" kinds have a minutes key, as the other two have no lead time to set.
    r.Name("KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesParametersForNotificationTypes")
        .Field("atse", &P::AboutToStartEnabled)
        .Field("atsm", &P::AboutToStartMinutes)
        .Field("se", &P::StartedEnabled)
        .Field("atee", &P::AboutToEndEnabled)
        .Field("atem", &P::AboutToEndMinutes)
        .Field("ee", &P::EndedEnabled);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesGeneralSettings>& r) {
    using G = LocalNotificationsForFeaturesGeneralSettings;
    // "qh" and "gd" hold nested records, described by the two functions above.
    r.Name("KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesGeneralSettings")
        .Field("e", &G::Enabled)
        .Field("dl", &G::DailyLimit)
        .Field("d", &G::Delay)
        .Field("qh", &G::QuietHours)
        .Field("gd", &G::Defaults);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesConfig>& r) {
    r.Name("KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesConfig")
        .Field("g", &LocalNotificationsForFeaturesConfig::GeneralSettings)
        .Field("f", &LocalNotificationsForFeaturesConfig::FeatureSpecificSettings);
}

// Keys are scoped to their record: "d" is the date map here but the delay in the general settings.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesPersistableState>& r) {
    r.Name("KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesPersistableState")
        .Field("t", &LocalNotificationsForFeaturesPersistableState::Timestamp)
        .Field("d", &LocalNotificationsForFeaturesPersistableState::ScheduledDateByNotificationId);
}

} // namespace KorvaneModules::LocalNotifications
