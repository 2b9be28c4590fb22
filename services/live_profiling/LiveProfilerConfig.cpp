/*
 * Ties the JSON keys of the live profiling configuration to the struct's members; FeatureEnabled
 * is stored under the key "Enabled", while the other three keys equal their member names.
 */
#include "services/live_profiling/LiveProfilerConfig.h"

namespace KorvaneModules::LiveProfiling::Config {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LiveProfilerConfig>& r) {
    r.Name("KorvaneModules.LiveProfiling.Config.LiveProfilerConfig")
        .Field("Enabled", &LiveProfilerConfig::FeatureEnabled)
        .Field("EnabledForEveryNthDevice", &LiveProfilerConfig::EnabledForEveryNthDevice)
        .Field("ReportANRErrors", &LiveProfilerConfig::ReportANRErrors)
        .Field("ANRThresholdSeconds", &LiveProfilerConfig::ANRThresholdSeconds);
}

} // namespace KorvaneModules::LiveProfiling::Config
