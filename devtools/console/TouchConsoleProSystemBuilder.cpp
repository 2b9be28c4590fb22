/*
 * Chooses which console the process gets and wraps it in the system that offers it to the rest of
 * the game. A release build gets the null console; a development build gets a working one joined
 * to the log and to an overlay. The second function describes the package's types to reflection.
 */
#include "devtools/console/TouchConsoleProSystemBuilder.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "devtools/console/BaseCommandHandler.h"
#include "devtools/console/ConsoleOverlay.h"
#include "devtools/console/DevelopmentConsole.h"
#include "devtools/console/NullRuntimeConsole.h"

namespace KorvaneModules::TouchConsolePro {

bool TouchConsoleProSystemBuilder::DevelopmentBuild() {
    return Brisevale::Build::IsDevelopmentBuild();
}

std::shared_ptr<Foundation::ISystem> TouchConsoleProSystemBuilder::Build() {
    // Returning here means a release build never touches the fade or input objects and creates
    // neither log transport nor overlay.
    if (!development_)
        return std::make_shared<TouchConsoleProSystem>(
            std::make_shared<RuntimeConsole::NullRuntimeConsole>());
    auto console = std::make_shared<DevelopmentConsole>(cameraFade_, input_);
    // The transport holds the console weakly, so attaching does not keep it alive; the system
    // returned below shares ownership. Attaching before the overlay exists means log lines written
    // during its creation can already reach the console.
    ConsoleLogTransport::Attach(console);
    ConsoleOverlay::Create(console);
    return std::make_shared<TouchConsoleProSystem>(console);
}

void RegisterTouchConsoleProTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto touchConsole = registry.Assembly("com.zarozudidado.touch-console-pro");
    touchConsole.Class<BaseCommandHandler>("BaseCommandHandler").Abstract();
    touchConsole.Class<LogCategory>("KorvaneModules.TouchConsolePro.LogCategory")
        .NonPublic()
        .Implements<KorvaneLogging::ILogCategory>();
    touchConsole.Interface<ICameraFade>("KorvaneModules.TouchConsolePro.ICameraFade");
    touchConsole.Interface<IInput>("KorvaneModules.TouchConsolePro.IInput");
    // The field is registered under a string name, so renaming the C++ member leaves the reflected
    // name unchanged.
    touchConsole.Class<TouchConsoleProSystem>("KorvaneModules.TouchConsolePro.TouchConsoleProSystem")
        .Implements<Foundation::ISystem>()
        .Field("runtimeConsole", &TouchConsoleProSystem::runtimeConsole);
    touchConsole.Class<DevelopmentConsole>("KorvaneModules.TouchConsolePro.DevelopmentConsole")
        .Implements<RuntimeConsole::IRuntimeConsole>();
    touchConsole
        .Class<TouchConsoleProSystemBuilder>("KorvaneModules.TouchConsolePro.TouchConsoleProSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<ICameraFade>, std::shared_ptr<IInput>>(
            {.Parameters = {"cameraFade", "input"}});
}

} // namespace KorvaneModules::TouchConsolePro
