#include "levels/main_progression/MainLevelsProgressionConsoleTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace KorvaneModules::MainLevelsProgression {

void RegisterMainLevelsProgressionConsoleTypes(ReflectionUtilities::TypeRegistry& registry) {
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    auto assembly = registry.Assembly("com.zarozudidado.mainlevelsprogression");
    assembly
        .Class<MainLevelsProgressionCommandHandler>(
            "KorvaneModules.MainLevelsProgression.MainLevelsProgressionCommandHandler")
        .Static()
        .StaticMethod("SetMainLevelNumber", &MainLevelsProgressionCommandHandler::SetMainLevelNumber,
                      {.Parameters = {"levelNumber"},
                       .Attributes = {Attr(ConsoleCommand("MainLevels", "SetMainLevelNumber",
                                                          "Goto main level number", None))}})
        .StaticMethod("PrintAvailableLevels", &MainLevelsProgressionCommandHandler::PrintAvailableLevels,
                      {.Attributes = {Attr(ConsoleCommand("MainLevels", "PrintAvailableLevels",
                                                          "Print the number of available levels", None))}});
}

} // namespace KorvaneModules::MainLevelsProgression
