/*
 * Describes the analytics feature as one constant record: its folder, the function that adds its
 * codecs and its configurations by type name.
 */
#include "services/analytics_module/module/AnalyticsModule.h"

#include "services/analytics_module/codecs/AnalyticsAndProfilingCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& AnalyticsModule() {
    // Built on the first call and kept until exit, so callers may hold the reference. The type
    // names are plain text that the compiler can't check.
    static const FeatureModule module{
        .Folder = "services/analytics_module",
        .Codecs = {{"AnalyticsAndProfiling", &Codecs::AddAnalyticsAndProfilingCodecs}},
        .BakedConfigurations =
            {{"LiveProfilerConfig", "KorvaneModules.LiveProfiling.Config.LiveProfilerConfig"},
             {"ExternalAnalyticsProgressionEventsConfig", "KorvaneModules.ExternalAnalyticsProgressionEvents."
                                                          "ExternalAnalyticsProgressionEventsConfig"},
             {"EmbraceLogTransport", "KorvaneModules.EmbraceLogTransport.EmbraceTransportConfiguration"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
