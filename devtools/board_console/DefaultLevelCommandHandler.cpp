/*
 * Lets a console command set the level number on one progressor shared by the whole process.
 * InjectDependencies has to run before GoToLevel can change anything, and both reach the shared
 * pointer through Progressor. Only GoToLevel is registered as a command.
 */
#include "devtools/board_console/DefaultLevelCommandHandler.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "levels/main_progression/MainLevelsProgression.h"

#include <string>

std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>&
DefaultLevelCommandHandler::Progressor() {
    // Built on first use, so it does not depend on the order in which other statics start. It
    // begins as null and, once set, keeps the progressor alive until another replaces it or the
    // process ends.
    static std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> progressor;
    return progressor;
}

void DefaultLevelCommandHandler::InjectDependencies(
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> mainLevelsProgressor) {
    // Progressor returns a reference, so this assigns the shared slot itself. Passing null empties
    // it, and GoToLevel then only logs again.
    Progressor() = std::move(mainLevelsProgressor);
}

void DefaultLevelCommandHandler::GoToLevel(std::int32_t levelNumber) {
    const auto& progressor = Progressor();
    if (!progressor) {
        // The number is captured by value, so the message does not depend on this call's locals.
        Log([levelNumber] {
            return "Level " + std::to_string(levelNumber) + " not set: no main-levels progressor was given";
        });
        return;
    }
    progressor->SetLevelNumber(levelNumber);
}

void RegisterDefaultLevelCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    auto assembly = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    assembly.Class<DefaultLevelCommandHandler>("DefaultLevelCommandHandler")
        .Static()
        .StaticMethod("GoToLevel", &DefaultLevelCommandHandler::GoToLevel,
                      {.Parameters = {"levelNumber"},
                       .Attributes = {Attr(
                           ConsoleCommand("Level", "GoToLevel", "Goto level number",
                                          KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None))}});
}
