/*
 * Ties JSON field names to the members of the three types that make up an analytics event
 * definition. An event's record nests the other two, since its parameter and global-state lists
 * hold values of those types.
 */
#include "services/analytics_module/RuntimeEventDefinition.h"

namespace KorvaneModules::KorvaneAnalyticsModule {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GlobalStateParamInfo>& r) {
    // The JSON keys are spelled out apart from the member names, so renaming a member leaves the
    // document format as it is.
    r.Name("KorvaneModules.KorvaneAnalyticsModule.GlobalStateParamInfo")
        .Field("encodedName", &GlobalStateParamInfo::EncodedName)
        .Field("parameterName", &GlobalStateParamInfo::ParameterName);
}

// "parameterType" is reached through the codec's accessor of the type name.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ParameterInfo>& r) {
    r.Name("KorvaneModules.KorvaneAnalyticsModule.ParameterInfo")
        .Field("encodedName", &ParameterInfo::EncodedName)
        .Field("parameterName", &ParameterInfo::ParameterName)
        .Field("required", &ParameterInfo::Required);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuntimeEventDefinition>& r) {
    // Both list members start as empty lists but are optional, so code that reads them has to
    // handle null as well as empty.
    r.Name("KorvaneModules.KorvaneAnalyticsModule.RuntimeEventDefinition")
        .Field("eventName", &RuntimeEventDefinition::EventName)
        .Field("hash", &RuntimeEventDefinition::Hash)
        .Field("unregisteredDeviceEvent", &RuntimeEventDefinition::UnregisteredDeviceEvent)
        .Field("parameters", &RuntimeEventDefinition::Parameters)
        .Field("globalStateParams", &RuntimeEventDefinition::GlobalStateParams);
}

} // namespace KorvaneModules::KorvaneAnalyticsModule
