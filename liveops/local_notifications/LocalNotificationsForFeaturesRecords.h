#pragma once

#include "core/json/Record.h"
#include "liveops/local_notifications/FeatureNotificationSettings.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::LocalNotifications {

// A daily window, in local time, in which nothing is scheduled.
struct LocalNotificationsForFeaturesGeneralSettingsQuietHours {
    bool Enabled = false;
    std::int32_t StartHour = 0;
    std::int32_t StartMinutes = 0;
    std::int32_t EndHour = 0;
    std::int32_t EndMinutes = 0;
};

// The defaults that feature entries fall back to, and the switches for whole kinds of notification.
struct LocalNotificationsForFeaturesParametersForNotificationTypes {
    bool AboutToStartEnabled = false;
    // For an entry that gives 0.
    std::int32_t AboutToStartMinutes = 0;
    bool StartedEnabled = false;
    bool AboutToEndEnabled = false;
    std::int32_t AboutToEndMinutes = 0;
    bool EndedEnabled = false;
};

struct LocalNotificationsForFeaturesGeneralSettings {
    bool Enabled = false;
    // Per local day; below 1: no limit.
    std::int32_t DailyLimit = 0;
    // Minutes added when a notification of higher priority holds the same time.
    std::int32_t Delay = 0;
    std::shared_ptr<LocalNotificationsForFeaturesGeneralSettingsQuietHours> QuietHours =
        std::make_shared<LocalNotificationsForFeaturesGeneralSettingsQuietHours>();
    std::shared_ptr<LocalNotificationsForFeaturesParametersForNotificationTypes> Defaults =
        std::make_shared<LocalNotificationsForFeaturesParametersForNotificationTypes>();
};

// The configuration module "Local Notification for Features".
struct LocalNotificationsForFeaturesConfig {
    std::shared_ptr<LocalNotificationsForFeaturesGeneralSettings> GeneralSettings =
        std::make_shared<LocalNotificationsForFeaturesGeneralSettings>();
    // Highest priority first.
    std::optional<std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings>> FeatureSpecificSettings =
        std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings>();
};

// The notifications scheduled so far; of two copies the later Timestamp wins.
struct LocalNotificationsForFeaturesPersistableState {
    static constexpr const char* SettingsProviderName = "localNotificationsForFeatures";

    // Ticks of 100 ns since 1 January of the year 1, UTC: all 64 bits are kept.
    std::int64_t Timestamp = 0;
    // Notification id to the local day of its time, "yyyy-MM-dd".
    std::optional<System::OrderedMap<std::string, std::optional<std::string>>> ScheduledDateByNotificationId =
        System::OrderedMap<std::string, std::optional<std::string>>();
};

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesGeneralSettingsQuietHours>& r);
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesParametersForNotificationTypes>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesGeneralSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesPersistableState>& r);

} // namespace KorvaneModules::LocalNotifications
