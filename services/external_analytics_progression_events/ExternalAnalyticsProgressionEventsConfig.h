#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::ExternalAnalyticsProgressionEvents {

// Level or chapter numbers, from 1, whose completion is reported; those of InFirst24Hours only
// within a day of the first install.
struct TrackedValues {
    std::optional<std::vector<std::int32_t>> Values = std::vector<std::int32_t>();
    std::optional<std::vector<std::int32_t>> InFirst24Hours = std::vector<std::int32_t>();
};

// The "ExternalAnalyticsProgressionEventsConfig" configuration module: which completed levels and
// chapters the external analytics partners hear of.
struct ExternalAnalyticsProgressionEventsConfig {
    static constexpr const char* ConfigurationKey = "ExternalAnalyticsProgressionEventsConfig";

    bool Enabled = false;
    std::shared_ptr<TrackedValues> TrackedLevels;
    std::shared_ptr<TrackedValues> TrackedChapters;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TrackedValues>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ExternalAnalyticsProgressionEventsConfig>& r);

} // namespace KorvaneModules::ExternalAnalyticsProgressionEvents
