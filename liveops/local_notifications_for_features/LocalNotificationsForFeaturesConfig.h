/*
 * Holds the configured lead, in levels, as plain records, and declares the JSON descriptions that
 * map them. The level requirement reads the configuration afresh and picks a matching entry before
 * the general value.
 */
#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::LocalNotificationsForFeatures {

struct LocalNotificationsForFeaturesGeneralSettings {
    std::int32_t LevelsBeforeFeatureUnlockToScheduleNotifications = 0;
};

struct LocalNotificationsForFeaturesSpecificFeatureSettings {
    // An entry without a type matches no feature and is skipped by the lookup.
    std::optional<std::string> FeatureType;
    std::int32_t LevelsBeforeFeatureUnlockToScheduleNotifications = 0;
};

// How many levels before a feature unlocks its local notifications are scheduled: in general and
// per feature type.
struct LocalNotificationsForFeaturesConfig {
    // Made up front so that a default config carries a lead of 0; the reader still checks for
    // null.
    std::shared_ptr<LocalNotificationsForFeaturesGeneralSettings> GeneralSettings =
        std::make_shared<LocalNotificationsForFeaturesGeneralSettings>();
    std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings> FeatureSpecificSettings;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesGeneralSettings>& r);
void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesSpecificFeatureSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LocalNotificationsForFeaturesConfig>& r);

} // namespace Client::LocalNotificationsForFeatures
