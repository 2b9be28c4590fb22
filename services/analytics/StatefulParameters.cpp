/*
 * Keeps the stateful parameters in registration order and turns their current values into JSON for
 * the log line. Register admits a parameter only if its name is new. CollectValues then asks each
 * one for its declared type and current value, fills in a default where the value is missing and
 * refuses a value of another type. Nothing is cached, so every call reads the parameters again.
 */
#include "services/analytics/StatefulParameters.h"

#include "platform/system/Format.h"

namespace KorvaneModules::Analytics {

namespace {

// Expects a value that is present: a monostate would fall through to Boolean, which is why
// CollectValues deals with missing values first.
StatefulParameterType TypeOf(const StatefulValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return StatefulParameterType::Int32;
    if (std::holds_alternative<std::string>(value)) return StatefulParameterType::String;
    return StatefulParameterType::Boolean;
}

JSON::Value DefaultOf(StatefulParameterType type) {
    switch (type) {
    case StatefulParameterType::Int32:
        return JSON::Value(std::int32_t{0});
    case StatefulParameterType::String:
        return JSON::Value(std::string());
    case StatefulParameterType::Boolean:
        return JSON::Value(false);
    }
    // Reached only by a number cast to the enum that matches none of its kinds.
    return JSON::Value();
}

JSON::Value ToJson(const StatefulValue& value) {
    return std::visit(
        [](const auto& held) -> JSON::Value {
            using T = std::decay_t<decltype(held)>;
            // Settled at compile time for each alternative, so no JSON value is ever built from a
            // monostate itself.
            if constexpr (std::is_same_v<T, std::monostate>)
                return JSON::Value();
            else
                return JSON::Value(held);
        },
        value);
}

} // namespace

const char* StatefulParameterRegistry::TypeName(StatefulParameterType type) {
    switch (type) {
    case StatefulParameterType::Int32:
        return "Int32";
    case StatefulParameterType::String:
        return "String";
    case StatefulParameterType::Boolean:
        return "Boolean";
    }
    return "Unknown";
}

void StatefulParameterRegistry::Register(std::shared_ptr<IStatefulParameter> statefulParameter) {
    if (statefulParameter == nullptr) throw System::ArgumentNullException("statefulParameter");
    const std::string name = statefulParameter->GetName();
    // Names are compared exactly, so "level" and "Level" can both be registered. The check runs
    // before the list changes, so a refused parameter leaves it as it was.
    for (const auto& registered : parameters_) {
        if (registered->GetName() == name)
            throw StatefulParameterAlreadyRegisteredException("Stateful parameter " + name +
                                                              " is already registered");
    }
    parameters_.push_back(std::move(statefulParameter));
}

std::vector<StatefulParameterValue> StatefulParameterRegistry::CollectValues() const {
    std::vector<StatefulParameterValue> values;
    values.reserve(parameters_.size());
    for (const auto& parameter : parameters_) {
        const StatefulParameterType expected = parameter->GetValueType();
        const StatefulValue value = parameter->GetValue();
        // A missing value is not a type error: a parameter declared Int32 without a value is
        // reported as 0, a String as empty text and a Boolean as false.
        if (std::holds_alternative<std::monostate>(value)) {
            values.push_back({parameter->GetName(), DefaultOf(expected)});
            continue;
        }
        // Kinds are never converted: a bool from a parameter declared Int32 throws, and the values
        // gathered so far are discarded with it.
        if (TypeOf(value) != expected)
            throw System::InvalidOperationException(
                System::Format("Parameter {0} has value of type {1} but expected type is {2}",
                               parameter->GetName(), TypeName(TypeOf(value)), TypeName(expected)));
        values.push_back({parameter->GetName(), ToJson(value)});
    }
    return values;
}

} // namespace KorvaneModules::Analytics
