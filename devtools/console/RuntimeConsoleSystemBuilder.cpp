/*
 * Connects the console to the commands declared in a type registry, and describes the package's
 * types to reflection. Build does the connecting only when the development flag is set and a
 * console was supplied; in every case it returns an empty system, since its effect lies in what it
 * registers. The type registration is a separate function that Build does not call.
 */
#include "devtools/console/RuntimeConsoleSystemBuilder.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "devtools/console/CommandCollector.h"
#include "devtools/console/NullRuntimeConsole.h"
#include "devtools/console/ReflectionCommands.h"

namespace KorvaneModules::RuntimeConsole {

bool RuntimeConsoleSystemBuilder::DevelopmentBuild() {
    return Brisevale::Build::IsDevelopmentBuild();
}

std::shared_ptr<Foundation::ISystem> RuntimeConsoleSystemBuilder::Build() {
    // Both conditions matter: the flag keeps a release build from registering or collecting, and
    // the pointer is dereferenced below.
    if (development_ && runtimeConsole_) {
        // The package's own command exists only where a console can run it.
        RegisterReflectionCommandTypes(registry_ != nullptr ? *registry_
                                                            : ReflectionUtilities::TypeRegistry::Default());
        // The collector is a local, but the console may keep the collected sequence and enumerate
        // it after Build has returned.
        CommandCollector collector(ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(registry_),
                                   registry_);
        runtimeConsole_->RegisterCommands(collector.Collect());
    }
    // The concrete type has to agree with the one GetSystemType reports.
    return std::make_shared<EmptySystem>();
}

void RegisterRuntimeConsoleTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto console = registry.Assembly("com.zarozudidado.runtime-console");
    console.AttributeType<ConsoleCommand>("KorvaneModules.RuntimeConsole.ConsoleCommand")
        .Sealed()
        .NotInherited();
    console.AttributeType<AutoCompleteAttribute>("KorvaneModules.RuntimeConsole.AutoCompleteAttribute")
        .Sealed();
    console.Interface<IOptionsProvider>("KorvaneModules.RuntimeConsole.IOptionsProvider").NonPublic();
    console.Class<DirectOptionsProvider>("KorvaneModules.RuntimeConsole.DirectOptionsProvider")
        .NonPublic()
        .Implements<IOptionsProvider>();
    console.Class<ReflectionOptionsProvider>("KorvaneModules.RuntimeConsole.ReflectionOptionsProvider")
        .NonPublic()
        .Implements<IOptionsProvider>();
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
    // Only the console is a registered parameter, so construction with that one argument leaves
    // the development flag and the registry at their defaults.
    console.Class<RuntimeConsoleSystemBuilder>("KorvaneModules.RuntimeConsole.RuntimeConsoleSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<IRuntimeConsole>>({.Parameters = {"runtimeConsole"}});
}

} // namespace KorvaneModules::RuntimeConsole
