#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneAnalyticsModule {

// A global-state value an event carries: the name it is sent under and the name the analytics code
// asks for.
struct GlobalStateParamInfo {
    std::optional<std::string> EncodedName;
    std::optional<std::string> ParameterName;
};

// One parameter of an event. Its value type stays a name until someone asks for it.
class ParameterInfo {
public:
    std::optional<std::string> EncodedName;
    std::optional<std::string> ParameterName;
    bool Required = false;

    // The full name of the parameter's value type, as loaded.
    const std::optional<std::string>& ParameterType() const { return ParameterTypeString; }

private:
    std::optional<std::string> ParameterTypeString;

    friend struct ParameterInfoProperties;
};

// The type name's accessors, for the parameter's codec.
struct ParameterInfoProperties {
    static const std::optional<std::string>& GetParameterTypeString(const ParameterInfo& p) {
        return p.ParameterTypeString;
    }
    static void SetParameterTypeString(ParameterInfo& p, std::optional<std::string> text) {
        p.ParameterTypeString = std::move(text);
    }
};

// The definition of one analytics event.
struct RuntimeEventDefinition {
    std::optional<std::string> EventName;
    std::optional<std::string> Hash;
    bool UnregisteredDeviceEvent = false;
    std::optional<std::vector<ParameterInfo>> Parameters = std::vector<ParameterInfo>();
    std::optional<std::vector<GlobalStateParamInfo>> GlobalStateParams = std::vector<GlobalStateParamInfo>();
};

// The definitions by event name.
using EventDefinitions = System::OrderedMap<std::string, RuntimeEventDefinition>;

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GlobalStateParamInfo>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ParameterInfo>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuntimeEventDefinition>& r);

} // namespace KorvaneModules::KorvaneAnalyticsModule
