/*
 * Registers the codecs of six configuration and document types with the registry it is given.
 * Three of these types, the log transport, the progression events and the live profiler, are also
 * named as baked configurations by AnalyticsModule.
 */
#include "services/analytics_module/codecs/AnalyticsAndProfilingCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "services/analytics_module/RuntimeEventDefinitionRepository.h"
#include "services/crash_log_filter/EmbraceTransportConfiguration.h"
#include "services/external_accounts/ExternalAccountsSynchronizationConfiguration.h"
#include "services/external_analytics_progression_events/ExternalAnalyticsProgressionEventsConfig.h"
#include "services/live_profiling/LiveProfilerConfig.h"

namespace Codecs {

void AddAnalyticsAndProfilingCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::ExternalAnalyticsProgressionEvents;

    registry.Register<KorvaneModules::EmbraceLogTransport::EmbraceTransportConfiguration>();
    registry.Register<KorvaneModules::ExternalAccountsSynchronization::Configuration::
                          ExternalAccountsSynchronizationConfiguration>();
    registry.Register<ExternalAnalyticsProgressionEventsConfig>();
    registry.Register<TrackedValues>();
    registry.Register<KorvaneModules::LiveProfiling::Config::LiveProfilerConfig>();
    // The event, parameter and global-state records get no registration here; they occur as the
    // types of fields inside this container.
    registry.Register<KorvaneModules::KorvaneAnalyticsModule::RuntimeEventDefinitionRepository::Container>();
}

} // namespace Codecs
