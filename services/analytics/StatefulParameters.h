#pragma once

#include "core/json/Value.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace KorvaneModules::Analytics {

// The value kinds a stateful parameter may declare.
enum class StatefulParameterType : std::int32_t { Int32 = 0, String = 1, Boolean = 2 };

// A boxed current value; the monostate is a missing value.
using StatefulValue = std::variant<std::monostate, std::int32_t, std::string, bool>;

// A value the analytics service reads afresh for every event it sends.
class IStatefulParameter {
public:
    virtual ~IStatefulParameter() = default;
    virtual StatefulValue GetValue() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDescription() = 0;
    virtual StatefulParameterType GetValueType() = 0;
};

class StatefulParameterAlreadyRegisteredException final : public System::InvalidOperationException {
public:
    using InvalidOperationException::InvalidOperationException;
};

class IStatefulParameterRegistry {
public:
    virtual ~IStatefulParameterRegistry() = default;
    // Raises StatefulParameterAlreadyRegisteredException for a name registered before.
    virtual void Register(std::shared_ptr<IStatefulParameter> statefulParameter) = 0;
};

struct StatefulParameterValue {
    std::string name;
    JSON::Value value;
};

// The registered parameters in registration order.
class StatefulParameterRegistry final : public IStatefulParameterRegistry {
public:
    void Register(std::shared_ptr<IStatefulParameter> statefulParameter) override;

    // Every parameter's current value; a missing one is its type's default. Raises an
    // invalid-operation error naming the first parameter whose value has another type.
    std::vector<StatefulParameterValue> CollectValues() const;
    bool Empty() const { return parameters_.empty(); }

    // The name the type check reports for a kind ("Int32", "String", "Boolean").
    static const char* TypeName(StatefulParameterType type);

private:
    std::vector<std::shared_ptr<IStatefulParameter>> parameters_;
};

} // namespace KorvaneModules::Analytics
