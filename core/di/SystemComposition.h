#pragma once

#include <memory>
#include <typeindex>

// The three entry shapes through which packages contribute systems to the container.

namespace KorvaneModules::SystemComposition {
// A class whose public constructor takes its dependencies and whose public fields and
// properties are the products it offers.
class ISystemComposer {
public:
    virtual ~ISystemComposer() = default;
};
} // namespace KorvaneModules::SystemComposition

namespace KorvaneModules::Foundation {
// The object a builder builds; its public fields and properties are the products it offers.
class ISystem {
public:
    virtual ~ISystem() = default;
};

class ISystemBuilder {
public:
    virtual ~ISystemBuilder() = default;
    virtual std::shared_ptr<ISystem> Build() = 0;
    // Must not depend on constructor state: it is also asked of a builder made with absent
    // arguments. The type must be registered.
    virtual std::type_index GetSystemType() = 0;
};
} // namespace KorvaneModules::Foundation
