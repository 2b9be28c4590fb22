#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "devtools/console/IRuntimeConsole.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::RuntimeConsole {

// The runtime-console package's entry point. In a development build it registers the package's
// own command and hands the console every command declared in the runtime assemblies (collected anew whenever
// the console asks); the null console of a release build never looks at them.
class RuntimeConsoleSystemBuilder : public Foundation::ISystemBuilder {
public:
    class EmptySystem : public Foundation::ISystem {};

    // `registry`: where the commands are looked for, the default registry when null.
    explicit RuntimeConsoleSystemBuilder(std::shared_ptr<IRuntimeConsole> runtimeConsole,
                                         bool development = DevelopmentBuild(),
                                         ReflectionUtilities::TypeRegistry* registry = nullptr)
        : runtimeConsole_(std::move(runtimeConsole)), development_(development), registry_(registry) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(EmptySystem); }

private:
    static bool DevelopmentBuild();

    std::shared_ptr<IRuntimeConsole> runtimeConsole_;
    bool development_;
    ReflectionUtilities::TypeRegistry* registry_;
};

// The marker, the console contract and its null form, the collector and the entry point. The
// package's own command ("Reflection" "ExecuteMethod") is registered by a development build's Build.
void RegisterRuntimeConsoleTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RuntimeConsole
