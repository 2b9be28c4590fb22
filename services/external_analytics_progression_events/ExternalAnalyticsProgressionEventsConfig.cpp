/*
 * Maps the progression event settings to JSON in two records: the outer one holds the switch and
 * two TrackedValues, the inner one the number lists.
 */
#include "services/external_analytics_progression_events/ExternalAnalyticsProgressionEventsConfig.h"

namespace KorvaneModules::ExternalAnalyticsProgressionEvents {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TrackedValues>& r) {
    r.Name("KorvaneModules.ExternalAnalyticsProgressionEvents.TrackedValues")
        .Field("values", &TrackedValues::Values)
        .Field("inFirst24Hours", &TrackedValues::InFirst24Hours);
}

// The keys "completedLevels" and "completedChapters" differ from the members TrackedLevels and
// TrackedChapters; stored data follows the keys, so they must stay when a member is renamed.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ExternalAnalyticsProgressionEventsConfig>& r) {
    r.Name("KorvaneModules.ExternalAnalyticsProgressionEvents.ExternalAnalyticsProgressionEventsConfig")
        .Field("enabled", &ExternalAnalyticsProgressionEventsConfig::Enabled)
        .Field("completedLevels", &ExternalAnalyticsProgressionEventsConfig::TrackedLevels)
        .Field("completedChapters", &ExternalAnalyticsProgressionEventsConfig::TrackedChapters);
}

} // namespace KorvaneModules::ExternalAnalyticsProgressionEvents
