#pragma once

#include "core/json/Record.h"
#include "services/analytics_module/RuntimeEventDefinition.h"

#include <optional>

namespace KorvaneModules::KorvaneAnalyticsModule {

class RuntimeEventDefinitionRepository {
public:
    // The app's text resource of every event definition, read once.
    static constexpr const char* ResourcePath = "KorvaneAnalytics/EventDefinitions";

    // The document of that resource.
    struct Container {
        std::optional<EventDefinitions> Schemata = EventDefinitions();
    };
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuntimeEventDefinitionRepository::Container>& r);

} // namespace KorvaneModules::KorvaneAnalyticsModule
