#pragma once

#include "core/di/SystemComposition.h"
#include "devtools/console/IRuntimeConsole.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::RuntimeConsole {

// The runtime-console package's entry point. It builds nothing of use: the console is supplied
// by the touch-console package and stays the null console.
class RuntimeConsoleSystemBuilder : public Foundation::ISystemBuilder {
public:
    class EmptySystem : public Foundation::ISystem {};

    explicit RuntimeConsoleSystemBuilder(std::shared_ptr<IRuntimeConsole> runtimeConsole)
        : runtimeConsole_(std::move(runtimeConsole)) {}
    std::shared_ptr<Foundation::ISystem> Build() override { return std::make_shared<EmptySystem>(); }
    std::type_index GetSystemType() override { return typeid(EmptySystem); }

private:
    std::shared_ptr<IRuntimeConsole> runtimeConsole_;
};

// The marker, the console contract and its null form, the collector and the entry point.
void RegisterRuntimeConsoleTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RuntimeConsole
