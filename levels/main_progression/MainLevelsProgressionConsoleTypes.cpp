/*
 * Describes the main-level progression package to the reflection registry, so that its composer
 * can be built and its console commands found by name. RegisterMainLevelsProgressionTypes is the
 * wider entry point and ends by calling the console registration, which can also be called alone.
 * Both file their types under the same assembly name.
 */
#include "levels/main_progression/MainLevelsProgressionConsoleTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace KorvaneModules::MainLevelsProgression {

// The handler is registered as static because its commands are static functions that need no
// instance. The parameter list follows the function's signature: one name for SetMainLevelNumber,
// none for PrintAvailableLevels.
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

void RegisterMainLevelsProgressionTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.mainlevelsprogression");
    // Puts the namespace in front, so "MainLevelsDatabaseId" becomes
    // "KorvaneModules.MainLevelsProgression.MainLevelsDatabaseId".
    const auto named = [](const char* name) {
        return std::string("KorvaneModules.MainLevelsProgression.") + name;
    };
    // The id of the main levels' database: a value the composition supplies when it composes this
    // package's own progression (the games hub's decorator stands in front of it in the game).
    assembly.Class<MainLevelsDatabaseId>(named("MainLevelsDatabaseId"));
    // The constructor's types and the parameter names must stay in the order of the C++
    // constructor. The three fields are the products which that constructor fills, so they can be
    // read once the system has been built.
    assembly.Class<MainLevelsProgressionSystem>(named("MainLevelsProgressionSystem"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<MainLevelsDatabaseId, std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter>,
                     std::shared_ptr<IMainLevelsProgressionSettings>>(
            {.Parameters = {"mainLevelsDatabaseId", "levelDatabaseGetter", "userSettings"}})
        .Field("mainLevelsProgression", &MainLevelsProgressionSystem::mainLevelsProgression)
        .Field("mainLevelsProgressor", &MainLevelsProgressionSystem::mainLevelsProgressor)
        .Field("mainLevelsDatabaseGetter", &MainLevelsProgressionSystem::mainLevelsDatabaseGetter);
    // Calling this function already covers the commands; a caller need not register them
    // separately.
    RegisterMainLevelsProgressionConsoleTypes(registry);
}

} // namespace KorvaneModules::MainLevelsProgression
