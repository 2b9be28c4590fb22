/*
 * Ties the JSON key "map" to the container's table of event definitions, whose values use the
 * record described for RuntimeEventDefinition.
 */
#include "services/analytics_module/RuntimeEventDefinitionRepository.h"

namespace KorvaneModules::KorvaneAnalyticsModule {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuntimeEventDefinitionRepository::Container>& r) {
    r.Name("KorvaneModules.KorvaneAnalyticsModule.RuntimeEventDefinitionRepository.Container")
        .Field("map", &RuntimeEventDefinitionRepository::Container::Schemata);
}

} // namespace KorvaneModules::KorvaneAnalyticsModule
