/*
 * Links developer console commands to one shared flask choice. InjectDependencies puts the choice
 * in a single static slot, the setters forward to whatever the slot holds, and the registration
 * function publishes the setters to the console through reflection attributes.
 */
#include "board/rules/power/MagicConsoleCommands.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"

namespace BoardEngine::ConsoleCommands {

namespace {
std::shared_ptr<MagicFlaskChoice>& Target() {
    // Built on first use, so it does not depend on the initialisation order of other statics. It
    // shares ownership and keeps the choice alive until it is replaced or the program ends.
    static std::shared_ptr<MagicFlaskChoice> choice;
    return choice;
}
} // namespace

void MagicConsoleCommands::InjectDependencies(std::shared_ptr<MagicFlaskChoice> choice) {
    // Replaces any earlier choice; a null pointer detaches the commands again.
    Target() = std::move(choice);
}

// Returns the slot itself, so a later injection shows through a kept reference. Copy the pointer
// to hold on to one choice.
const std::shared_ptr<MagicFlaskChoice>& MagicConsoleCommands::Choice() {
    return Target();
}

void MagicConsoleCommands::SetUseSuperMagicFlask() {
    if (Target()) Target()->SetUseSuperMagicFlask();
}

void MagicConsoleCommands::SetUseNormalMagicFlask() {
    if (Target()) Target()->SetUseNormalMagicFlask();
}

void MagicConsoleCommands::SetUseDefaultMagicFlask() {
    if (Target()) Target()->SetUseDefaultMagicFlask();
}

void RegisterMagicConsoleCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    constexpr auto None = KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None;
    constexpr const char* kGroup = "Magic";
    using C = MagicConsoleCommands;
    // The strings are independent of the C++ names: renaming a setter does not rename its
    // reflected method or its console command, which drops the "Set" prefix.
    registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName)
        .Class<C>("BoardEngine.ConsoleCommands.MagicConsoleCommands")
        .Constructor<>()
        .StaticMethod("SetUseSuperMagicFlask", &C::SetUseSuperMagicFlask,
                      {.Attributes = {Attr(
                           ConsoleCommand(kGroup, "UseSuperMagicFlask", "Use super magic flask", None))}})
        .StaticMethod("SetUseNormalMagicFlask", &C::SetUseNormalMagicFlask,
                      {.Attributes = {Attr(
                           ConsoleCommand(kGroup, "UseNormalMagicFlask", "Use normal magic flask", None))}})
        .StaticMethod("SetUseDefaultMagicFlask", &C::SetUseDefaultMagicFlask,
                      {.Attributes = {Attr(ConsoleCommand(kGroup, "UseDefaultMagicFlask",
                                                          "Use default magic flask", None))}});
}

} // namespace BoardEngine::ConsoleCommands
