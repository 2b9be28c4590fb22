#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace KorvaneModules::LiveProfiling::Config {

// The "LiveProfilerConfig" configuration module: live profiling on every Nth device (none for 0)
// and the reporting of frames longer than the not-responding threshold.
struct LiveProfilerConfig {
    static constexpr const char* ConfigurationKey = "LiveProfilerConfig";

    bool FeatureEnabled = false;
    std::int32_t EnabledForEveryNthDevice = 0;
    bool ReportANRErrors = true;
    float ANRThresholdSeconds = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LiveProfilerConfig>& r);

} // namespace KorvaneModules::LiveProfiling::Config
