/*
 * Maps the log transport's JSON onto its settings; the key Enable fills IsEnabled, so renaming the
 * member leaves the JSON unchanged.
 */
#include "services/crash_log_filter/EmbraceTransportConfiguration.h"

namespace KorvaneModules::EmbraceLogTransport {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EmbraceTransportConfiguration>& r) {
    r.Name("KorvaneModules.EmbraceLogTransport.EmbraceTransportConfiguration")
        .Field("Enable", &EmbraceTransportConfiguration::IsEnabled)
        .Field("AllowedLogs", &EmbraceTransportConfiguration::AllowedLogs);
}

} // namespace KorvaneModules::EmbraceLogTransport
