#include "devtools/console/RuntimeConsoleSystemBuilder.h"

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "devtools/console/CommandCollector.h"
#include "devtools/console/NullRuntimeConsole.h"

namespace KorvaneModules::RuntimeConsole {

void RegisterRuntimeConsoleTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto console = registry.Assembly("com.zarozudidado.runtime-console");
    console.AttributeType<ConsoleCommand>("KorvaneModules.RuntimeConsole.ConsoleCommand")
        .Sealed()
        .NotInherited();
    console
        .AttributeType<ConsoleParameterSuggestions>(
            "KorvaneModules.RuntimeConsole.ConsoleParameterSuggestions")
        .Sealed();
    console.Enum<ConsoleCommandOptions>("KorvaneModules.RuntimeConsole.ConsoleCommandOptions");
    console.Interface<IRuntimeConsole>("KorvaneModules.RuntimeConsole.IRuntimeConsole");
    // No constructor: the one console comes from the touch-console system.
    console.Class<NullRuntimeConsole>("KorvaneModules.RuntimeConsole.NullRuntimeConsole")
        .Implements<IRuntimeConsole>();
    console.Class<CommandCollector>("KorvaneModules.RuntimeConsole.CommandCollector")
        .Constructor<std::shared_ptr<ReflectionUtilities::IAssembliesScanner>>(
            {.Parameters = {"assembliesScanner"}});
    console.Class<RuntimeConsoleSystemBuilder::EmptySystem>("EmptySystem")
        .NestedIn<RuntimeConsoleSystemBuilder>()
        .Implements<Foundation::ISystem>();
    console.Class<RuntimeConsoleSystemBuilder>("KorvaneModules.RuntimeConsole.RuntimeConsoleSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<IRuntimeConsole>>({.Parameters = {"runtimeConsole"}});
}

} // namespace KorvaneModules::RuntimeConsole
